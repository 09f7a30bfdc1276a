// Drag tracking through the HUD's full-screen input button: travel in inches per physics step.
#include "UiShellFixture.h"

#include "framework/ui/ExtendedButton.h"
#include "framework/ui/HUDManager.h"
#include "framework/ui/InputManager.h"

#include "engine/core/GameObject.h"

using namespace BrindleKit;

// Checks that finger travel on the HUD's input button becomes a drag in inches, and that the
// screen data is derived from the application's screen. Pointer events go in through the event
// system, and the manager's values are read after a scene step. Drag holds the travel since the
// press, DeltaDrag the share of the latest step.
TEST_F(UiShellTest, DragIsFingerTravelInInchesScaledBySensitivity)
{
    struct Case {
        float Dpi;
        glm::vec2 Sensitivity;
        glm::vec2 MovePixels;
        glm::vec2 ExpectedInches;
    };
    // Inches are pixels over density, times the sensitivity of that axis: 240 pixels at 480 dpi is
    // 0.5 inch, so x with sensitivity 2 gives 1.0 and y with 1 gives 0.5.
    const Case cases[] = {
        {320.0f, {1.0f, 1.0f}, {160.0f, -320.0f}, {0.5f, -1.0f}},
        {480.0f, {2.0f, 1.0f}, {240.0f, 240.0f}, {1.0f, 0.5f}},
        {0.0f, {1.0f, 1.0f}, {320.0f, 0.0f}, {1.0f, 0.0f}}, // no reported density: 320
    };
    for (const Case& c : cases) {
        NewWorld();
        Engine::Application::SetScreen(ScreenWidth, ScreenHeight, c.Dpi);
        // The previous case handed its configuration over, so each case loads one to set its
        // sensitivity on.
        m_Config = GameConfig::Load();
        UseConfig().Input = InputVariablesEditor{c.Sensitivity.x, c.Sensitivity.y};
        m_Scene->CreateObject("StorageManager").AddComponent<StorageManager>();
        InputManager& input = m_Scene->CreateObject("InputManager").AddComponent<InputManager>();
        ASSERT_NE(HUDManager::Build(*m_Scene), nullptr);
        EXPECT_EQ(input.GetScreenData().FinalDPI, c.Dpi > 0 ? c.Dpi : 320.0f);

        const glm::vec2 start(200.0f, 500.0f);
        m_Events->PointerDown(0, start);
        ASSERT_TRUE(input.IsInputDown()) << "the press anywhere reaches the input button";
        // The move is split over two steps so that the total and the last step differ: Drag must
        // show the whole, DeltaDrag half.
        m_Events->PointerMove(0, start + c.MovePixels * 0.5f);
        m_Scene->Step(0.02f);
        m_Events->PointerMove(0, start + c.MovePixels);
        m_Scene->Step(0.02f);
        EXPECT_NEAR(input.Drag().x, c.ExpectedInches.x, 1e-4f) << "dpi " << c.Dpi;
        EXPECT_NEAR(input.Drag().y, c.ExpectedInches.y, 1e-4f) << "dpi " << c.Dpi;
        EXPECT_NEAR(input.DeltaDrag().x, c.ExpectedInches.x * 0.5f, 1e-4f) << "the last step's share";
        m_Scene->Step(0.02f);
        EXPECT_EQ(input.DeltaDrag(), glm::vec2(0.0f)) << "no travel in a still step";

        // The release clears both values at once, with no step in between.
        m_Events->PointerUp(0, start + c.MovePixels);
        EXPECT_FALSE(input.IsInputDown());
        EXPECT_EQ(input.Drag(), glm::vec2(0.0f));
        EXPECT_EQ(input.DeltaDrag(), glm::vec2(0.0f));
    }
}

TEST_F(UiShellTest, ScreenDataFollowsTheApplicationScreen)
{
    Engine::Application::SetScreen(1080, 2160, 432.0f);
    InputManager& input = m_Scene->CreateObject("InputManager").AddComponent<InputManager>();
    const ScreenData& screen = input.GetScreenData();
    EXPECT_EQ(screen.OriginalRes, glm::vec2(1080.0f, 2160.0f));
    EXPECT_EQ(screen.FinalRes, screen.OriginalRes);
    EXPECT_FLOAT_EQ(screen.Scaling, 1.0f);
    // 1080 / 432 = 2.5 inches across; 2160 / 432 = 5 inches down, or 12.7 cm.
    EXPECT_NEAR(screen.ScreenSizeInch.x, 2.5f, 1e-5f);
    EXPECT_NEAR(screen.ScreenSizeCm.y, 5.0f * 2.54f, 1e-4f);
}
