// The logo splash: when it plays, its timeline's marks, and how it ends (run through or
// stopped early).
#include "framework/ui/SplashScreenManager.h"

#include "framework/core/Managers.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
using BrindleKit::SplashScreenManager;

// Steps the logo splash frame by frame and checks its fades, its callbacks and its end. SplashTest
// puts the overlay together by hand and wakes the manager with chosen flags, while SplashBuildTest
// lets SplashScreenManager::Build make it from the game's layout. Two ends are kept apart
// throughout: IsFinished turns true at the finish point, and the finished callback comes later,
// when the canvas is hidden. Stopping early brings on the second without the first.
constexpr float kFrame = 1.0f / 60.0f;

// A manager over an authored overlay: a canvas child with the background and the logo,
// woken with the flags the test gives.
class SplashTest : public ::testing::Test {
protected:
    void Build(bool i_ShowSplash, bool i_ShowOnEditor = false, bool i_WithLogo = true)
    {
        Engine::GameObject& object = m_Scene.CreateObject("SplashScreenManager");
        // Kept inactive until the flags and callbacks are set. On an active object the manager
        // would wake as soon as it is added, with none of them in place.
        object.SetActive(false);
        Engine::Canvas& canvas = Engine::Canvas::Create(m_Scene, "SplashCanvas");
        canvas.GetTransform().SetParent(&object.GetTransform(), false);
        auto& root = *canvas.GetGameObject().GetComponent<Engine::RectTransform>();
        m_Background = &Engine::RectTransform::Create(root, "SplashBackground").GetGameObject().AddComponent<Engine::Image>();
        // Without a logo m_Logo stays null, so tests that build this way must not touch it.
        if (i_WithLogo)
            m_Logo = &Engine::RectTransform::Create(*m_Background->GetGameObject().GetComponent<Engine::RectTransform>(), "SplashLogo")
                          .GetGameObject()
                          .AddComponent<Engine::Image>();
        m_Canvas = &canvas;
        m_Manager = &object.AddComponent<SplashScreenManager>();
        m_Manager->ShowSplash = i_ShowSplash;
        m_Manager->ShowSplashOnEditor = i_ShowOnEditor;
        m_Manager->OnSplashScreenShownStart = [this] { ++m_Starts; };
        m_Manager->OnSplashScreenShownFinished = [this] { ++m_Finishes; };
        // Waking comes last: the canvas, background and logo already exist, so the manager can
        // find them by name, and it sees the test's flags.
        object.SetActive(true);
    }
    void Run(float i_Seconds)
    {
        // Rounded to the nearest frame so that a product just below a whole number does not lose
        // one. The runs of a test add up: 0.1 and then 0.8 s are 6 + 48 = 54 steps, or 0.9 s.
        for (int i = 0; i < static_cast<int>(i_Seconds * 60.0f + 0.5f); ++i) m_Scene.Step(kFrame);
    }

    Engine::Scene m_Scene;
    SplashScreenManager* m_Manager = nullptr;
    Engine::Canvas* m_Canvas = nullptr;
    Engine::Image* m_Background = nullptr;
    Engine::Image* m_Logo = nullptr;
    // Counters rather than flags, so that a callback running twice is noticed.
    int m_Starts = 0;
    int m_Finishes = 0;
};

TEST_F(SplashTest, BindsItsOverlayByName)
{
    Build(false);
    EXPECT_EQ(m_Manager->m_SplashCanvas, m_Canvas);
    EXPECT_EQ(m_Manager->m_SplashBackground, m_Background);
    EXPECT_EQ(m_Manager->m_SplashLogo, m_Logo);
}

TEST_F(SplashTest, WithBothFlagsOffNothingPlays)
{
    Build(false, false);
    // Longer than the whole default timeline, which is over by 4.1 s, so a splash that started by
    // mistake would have hidden the canvas and reported its end.
    Run(6.0f);
    EXPECT_TRUE(m_Canvas->GetGameObject().ActiveSelf()) << "the canvas stays as authored";
    EXPECT_FLOAT_EQ(m_Logo->Alpha(), 1.0f);
    EXPECT_EQ(m_Starts, 0);
    EXPECT_EQ(m_Finishes, 0);
    // A splash that never plays counts as finished, so code waiting for IsFinished is not held up.
    EXPECT_TRUE(m_Manager->IsFinished);
}

TEST_F(SplashTest, TheEditorFlagAloneDoesNotPlayOutsideTheAuthoringTool)
{
    Build(false, true);
    Run(6.0f);
    EXPECT_EQ(m_Finishes, 0);
    EXPECT_TRUE(m_Canvas->GetGameObject().ActiveSelf());
}

TEST_F(SplashTest, TheTimelineRunsItsMarksAtTheDefaultTimes)
{
    Build(true);
    EXPECT_FALSE(m_Manager->IsFinished);
    EXPECT_FLOAT_EQ(m_Manager->FinishPoint(), 3.375f);
    Run(0.1f);
    EXPECT_EQ(m_Starts, 1);
    Run(0.8f); // 0.9 s: the logo still waits
    EXPECT_FLOAT_EQ(m_Logo->Alpha(), 1.0f);
    Run(1.0f); // 1.9 s: fading
    EXPECT_LT(m_Logo->Alpha(), 1.0f);
    EXPECT_GT(m_Logo->Alpha(), 0.0f);
    Run(1.35f); // 3.25 s: logo gone, background fading, not yet finished
    EXPECT_FLOAT_EQ(m_Logo->Alpha(), 0.0f);
    EXPECT_FALSE(m_Manager->IsFinished);
    EXPECT_TRUE(m_Canvas->GetGameObject().ActiveSelf());
    Run(0.25f); // 3.5 s: finished while the background still fades
    // The finish point of 3.375 s lies between this check at 3.5 s and the one at 3.25 s. The
    // callback is still to come, because the background has not faded out.
    EXPECT_TRUE(m_Manager->IsFinished);
    EXPECT_GT(m_Background->Alpha(), 0.0f);
    EXPECT_EQ(m_Finishes, 0);
    Run(0.6f); // 4.1 s: over
    EXPECT_FALSE(m_Canvas->GetGameObject().ActiveSelf());
    EXPECT_EQ(m_Finishes, 1);
    EXPECT_EQ(m_Starts, 1);
}

TEST_F(SplashTest, WithoutALogoTheFinishPointStaysWhereTheTimesPutIt)
{
    Build(true, false, false);
    // 3.3 s and then 3.5 s close in on the same 3.375 s as with a logo, so a missing logo must not
    // shorten the timeline.
    Run(3.3f);
    EXPECT_FALSE(m_Manager->IsFinished);
    Run(0.2f);
    EXPECT_TRUE(m_Manager->IsFinished);
    Run(1.0f);
    EXPECT_EQ(m_Finishes, 1);
}

TEST_F(SplashTest, StoppedEarlyItHidesAndReportsTheEndButIsNotFinished)
{
    Build(true);
    Run(1.5f);
    m_Manager->KillSplash();
    EXPECT_FALSE(m_Canvas->GetGameObject().ActiveSelf());
    EXPECT_EQ(m_Finishes, 1);
    EXPECT_FALSE(m_Manager->IsFinished) << "stopped before its finish point";
    // This goes on to 5.5 s, past both the finish point and the normal end, so a timeline still
    // running after the stop would set IsFinished or report a second end.
    Run(4.0f);
    EXPECT_EQ(m_Finishes, 1) << "the end is reported once";
    EXPECT_FALSE(m_Manager->IsFinished);
}

TEST_F(SplashTest, StoppedAfterItsFinishPointItStaysFinished)
{
    Build(true);
    // Past the finish point at 3.375 s, so IsFinished is already true and the stop must leave it
    // so.
    Run(3.6f);
    m_Manager->KillSplash();
    EXPECT_TRUE(m_Manager->IsFinished);
    EXPECT_EQ(m_Finishes, 1);
}

} // namespace

namespace {

// The overlay as the game builds it: from its layout, under the managers registry.
class SplashBuildTest : public ::testing::Test {
protected:
    // Build reads the overlay's layout from the assets, so the root has to be set before a test
    // calls it.
    void SetUp() override { Engine::Resources::SetRoot(RESTAURANT_ASSETS_DIR); }
    // The company name belongs to the application and not to the scene, so it would carry over
    // into later tests if it were not put back.
    void TearDown() override { Engine::Application::SetCompanyName(""); }
    Engine::Scene m_Scene;
};

TEST_F(SplashBuildTest, TheRegistryHoldsTheSplashWithTheBuildsPublisherOnIt)
{
    Engine::Application::SetCompanyName("Moss & Tide");
    Engine::GameObject& registry = m_Scene.CreateObject("Managers");
    auto& managers = registry.AddComponent<BrindleKit::Managers>();
    SplashScreenManager& splash = SplashScreenManager::Build(registry, true);
    // Reset runs after Build, once the splash exists under the registry, so that the registry can
    // pick it up.
    managers.Reset();
    EXPECT_EQ(managers.SplashScreen, &splash);
    ASSERT_NE(splash.m_SplashCanvas, nullptr);
    ASSERT_NE(splash.m_SplashLogo, nullptr);
    EXPECT_TRUE(splash.m_SplashCanvas->GetGameObject().ActiveSelf()) << "shown while it plays";
    Engine::Transform* name = splash.m_SplashCanvas->GetTransform().FindDeep("Name");
    ASSERT_NE(name, nullptr);
    // The label shows the company name in capitals, so the text differs from what was set above.
    EXPECT_EQ(name->GetGameObject().GetComponent<Engine::Text>()->GetText(), "MOSS & TIDE");
    // 180 steps are 3 s, less than the default finish point of 3.375 s. The splash can be over by
    // now only if Build gave it shorter times.
    for (int i = 0; i < 60 * 3; ++i) m_Scene.Step(1.0f / 60.0f);
    EXPECT_FALSE(splash.m_SplashCanvas->GetGameObject().ActiveSelf()) << "the game's short timing is over by then";
    EXPECT_TRUE(splash.IsFinished);
}

TEST_F(SplashBuildTest, NotShownItsOverlayStaysHidden)
{
    Engine::GameObject& parent = m_Scene.CreateObject("Managers");
    SplashScreenManager& splash = SplashScreenManager::Build(parent, false);
    m_Scene.Step(1.0f / 60.0f);
    ASSERT_NE(splash.m_SplashCanvas, nullptr);
    // Here the canvas is hidden when the splash is not shown, whereas the hand-made overlay of
    // SplashTest stays as authored.
    EXPECT_FALSE(splash.m_SplashCanvas->GetGameObject().ActiveSelf());
    EXPECT_FALSE(splash.IsPlaying());
}

} // namespace
