// Toggle switch from its layout, clicked through the event system.
#include "UiShellFixture.h"

#include "framework/ui/ImageToggle.h"
#include "framework/ui/ToggleButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

#include <vector>

using namespace BrindleKit;
using BrindleKit::UI::ToggleButton;

namespace {
// Checks a toggle switch built from its layout: the knob's slide, the image swap, and when the
// state is reported. SetUp makes the canvas and the toggle in a fresh world, and clicks go through
// the event system to the toggle's button. Set places the knob at once and reports to the callback
// it replaces, whereas a click starts a slide that needs Run to finish and reports to the current
// callback.
class ToggleButtonTest : public UiShellTest {
protected:
    void SetUp() override
    {
        // The base has to run first, since it creates the scene in which the canvas is made.
        UiShellTest::SetUp();
        Engine::Canvas& canvas = MakeCanvas();
        m_Toggle = ToggleButton::Create(canvas.GetTransform(), "MusicToggle");
        ASSERT_NE(m_Toggle, nullptr);
    }
    // A local position, so it can be compared with the local positions of the two end markers.
    glm::vec3 Knob() const { return m_Toggle->m_ToggleImage->GetTransform().LocalPosition(); }

    ToggleButton* m_Toggle = nullptr;
};
} // namespace

TEST_F(ToggleButtonTest, LayoutIsBoundAndLargeEnoughForAFinger)
{
    EXPECT_EQ(m_Toggle->GetGameObject().Name(), "MusicToggle");
    ASSERT_NE(m_Toggle->m_Button, nullptr);
    ASSERT_NE(m_Toggle->m_Title, nullptr);
    ASSERT_NE(m_Toggle->m_ToggleImage, nullptr);
    ASSERT_NE(m_Toggle->m_OffPosition, nullptr);
    ASSERT_NE(m_Toggle->m_OnPosition, nullptr);
    // With equal x values the slide checks in the other tests would have no distance to measure.
    EXPECT_NE(m_Toggle->m_OffPosition->LocalPosition().x, m_Toggle->m_OnPosition->LocalPosition().x);
    EXPECT_TRUE(Engine::UiLayout::FindSmallTouchTargets(m_Toggle->GetGameObject()).empty());
}

TEST_F(ToggleButtonTest, ClickSlidesTheKnobSwapsTheImagesAndReportsTheState)
{
    std::vector<bool> reported;
    m_Toggle->Set("Music", false, [&](bool i_State) { reported.push_back(i_State); });
    EXPECT_EQ(m_Toggle->m_Title->GetText(), "Music");
    EXPECT_TRUE(reported.empty()) << "Set reports to the callback it replaces";
    const glm::vec3 off = m_Toggle->m_OffPosition->LocalPosition(), on = m_Toggle->m_OnPosition->LocalPosition();
    EXPECT_EQ(Knob(), off);

    ASSERT_TRUE(m_Events->Click(*m_Toggle->m_Button));
    EXPECT_TRUE(m_Toggle->IsOn());
    // Reported by the click itself, before the knob has moved a frame; the images switch just as
    // early.
    EXPECT_EQ(reported, std::vector<bool>{true});
    EXPECT_TRUE(m_Toggle->m_ToggleImage->OnImage->GetGameObject().ActiveSelf());
    EXPECT_FALSE(m_Toggle->m_ToggleImage->OffImage->GetGameObject().ActiveSelf());
    // Six frames end part-way, and the further 0.2 s below completes the slide.
    Run(0.1);
    EXPECT_GT(Knob().x, off.x);
    EXPECT_LT(Knob().x, on.x) << "still sliding";
    Run(0.2);
    EXPECT_NEAR(Knob().x, on.x, 1e-3f);

    // A second click half-way through a slide turns back from where the knob is.
    ASSERT_TRUE(m_Events->Click(*m_Toggle->m_Button));
    // Three frames into the slide towards off, the next click reverses it. The knob must still
    // settle on the on marker, and each click reports once.
    Run(0.05);
    ASSERT_TRUE(m_Events->Click(*m_Toggle->m_Button));
    Run(0.3);
    EXPECT_NEAR(Knob().x, on.x, 1e-3f);
    EXPECT_EQ(reported, (std::vector<bool>{true, false, true}));
}

TEST_F(ToggleButtonTest, SetReportsToThePreviousCallbackOnly)
{
    int first = 0, second = 0;
    m_Toggle->Set("Sound", false, [&](bool) { ++first; });
    m_Toggle->Set("Sound", true, [&](bool) { ++second; });
    // This one report comes from the second Set, which calls the callback it is replacing; the new
    // one has heard nothing yet.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(Knob(), m_Toggle->m_OnPosition->LocalPosition()) << "Set places the knob at once";
}

// Goes through inactive and back. The click handler is removed on the way out and added on the way
// in, and the return reports the current state without a click.
TEST_F(ToggleButtonTest, BecomingActiveReappliesAndReportsTheStateWhileInactiveTakesNoClicks)
{
    std::vector<bool> reported;
    m_Toggle->Set("Vibration", true, [&](bool i_State) { reported.push_back(i_State); });
    m_Toggle->GetGameObject().SetActive(false);
    EXPECT_EQ(m_Toggle->m_Button->OnClick.HandlerCount(), 0u);
    m_Toggle->GetGameObject().SetActive(true);
    EXPECT_EQ(reported, std::vector<bool>{true});
    ASSERT_TRUE(m_Events->Click(*m_Toggle->m_Button));
    // A doubled handler would flip the state twice in one click and leave it on.
    EXPECT_FALSE(m_Toggle->IsOn()) << "one listener again, not two";
    EXPECT_EQ(reported, (std::vector<bool>{true, false}));
}

TEST(ImageToggle, ShowsExactlyOneImage)
{
    Engine::Scene scene;
    Engine::GameObject& root = scene.CreateObject("Knob");
    auto& toggle = root.AddComponent<BrindleKit::UI::ImageToggle>();
    toggle.OnImage = &scene.CreateObject("On", &root.GetTransform()).AddComponent<Engine::Image>();
    toggle.OffImage = &scene.CreateObject("Off", &root.GetTransform()).AddComponent<Engine::Image>();
    // Ends on true, so the Toggle after the loop must give false; the sequence also crosses both
    // changes of state.
    for (bool state : {true, false, true}) {
        toggle.Set(state);
        EXPECT_EQ(toggle.OnImage->GetGameObject().ActiveSelf(), state);
        EXPECT_EQ(toggle.OffImage->GetGameObject().ActiveSelf(), !state);
    }
    toggle.Toggle();
    EXPECT_FALSE(toggle.State());
}
