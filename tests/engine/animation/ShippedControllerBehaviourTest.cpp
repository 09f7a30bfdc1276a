// The shipped controllers driven the way the game drives them.
#include "AnimationTestSupport.h"

#include "engine/core/Resources.h"

#include <string>

using namespace Engine;

namespace {

// Loads controllers from the game's own asset folder and plays them through the same stepped scene
// as the other animator tests. SetUp points the resource root at the assets and TearDown puts the
// old root back, since the root is shared by the whole process and later tests would otherwise
// read from the wrong place. Each test loads one controller, sets triggers or parameters, steps
// frames and checks the states and recorded events.
class ShippedBehaviour : public AnimationTest {
protected:
    void SetUp() override
    {
        m_OldRoot = Resources::Root();
        Resources::SetRoot(RESTAURANT_ASSETS_DIR);
    }
    void TearDown() override { Resources::SetRoot(m_OldRoot); }

    Animator& Load(const char* i_Resource)
    {
        const auto controller = AnimatorController::Load(i_Resource);
        // An EXPECT and not an ASSERT, because ASSERT macros can only be used in functions that
        // return void.
        EXPECT_FALSE(controller->Empty()) << i_Resource;
        return m_Scene.CreateObject(i_Resource).AddComponent<Animator>(controller);
    }

private:
    std::string m_OldRoot;
};

} // namespace

TEST_F(ShippedBehaviour, CustomerWalksSitsEatsAndWalksOutOnItsTriggers)
{
    Animator& a = Load("animation/Customer.json");
    a.SetSpeed(2.0f); // the upgraded walking speed plays the clips faster
    struct Step {
        const char* Trigger;
        const char* State;
    };
    const Step visit[] = {{"Walk", "Walk"}, {"SitDown", "Sit"}, {"Eating", "Eat"}, {"Walk", "Walk"}, {"Idle", "Idle"}};
    // The order of the rows matters: each trigger is sent from the state the row before ended in.
    for (const Step& s : visit) {
        SCOPED_TRACE(s.Trigger);
        if (std::string(s.Trigger) == "Idle") a.ResetTrigger("Walk"); // as the movement code does before Idle
        a.SetTrigger(s.Trigger);
        Frames(5);
        EXPECT_EQ(a.CurrentStateName(), s.State);
        // The trigger was used by the transition and is not left waiting for a later state.
        EXPECT_FALSE(a.GetBool(s.Trigger));
    }
}

TEST_F(ShippedBehaviour, PlayerRunsAndTakesTheCarryingPoseFromItsParameters)
{
    Animator& a = Load("animation/Player.json");
    const int carry = a.ParameterId("WithOrder");
    const int move = a.ParameterId("MoveSpeed");
    struct Step {
        bool Carry;
        float Move;
        const char* State;
    };
    const Step steps[] = {{false, 0.0f, "Idle"},     {false, 1.0f, "Run"},  {true, 1.0f, "CarryRun"},
                          {true, 0.0f, "CarryIdle"}, {false, 0.0f, "Idle"}, {true, 0.5f, "CarryRun"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.State);
        a.SetBool(carry, s.Carry);
        a.SetFloat(move, s.Move);
        // From the fifth row to the last both parameters change at once. Three frames leave room
        // for more than one transition on the way to CarryRun.
        Frames(3);
        EXPECT_EQ(a.CurrentStateName(), s.State);
    }
}

TEST_F(ShippedBehaviour, PanelOpensAndClosesInHalfASecond)
{
    Animator& a = Load("animation/Panel.json");
    Record(a);
    a.SetTrigger("Open");
    Frames(1, 0.25f);
    EXPECT_EQ(a.CurrentStateName(), "Open");
    Frames(1, 0.25f);
    const std::vector<std::pair<int, std::string>> opened{{2, "Opened"}};
    EXPECT_EQ(m_Events, opened);
    a.SetTrigger("Close");
    // Frames 3 and 4 together make the half second of the closing clip, so its event comes on
    // frame 4.
    Frames(2, 0.25f);
    EXPECT_EQ(a.CurrentStateName(), "Close");
    ASSERT_EQ(m_Events.size(), 2u);
    EXPECT_EQ(m_Events[1], (std::pair<int, std::string>{4, "Closed"}));
    a.SetTrigger("FadeIn");
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "FadeIn");
}

TEST_F(ShippedBehaviour, PlayerLabelPushesOnceAndSaysWhenThePushEnds)
{
    Animator& a = Load("animation/PlayerLabel.json");
    Record(a);
    a.SetTrigger("Push");
    Frames(1);
    EXPECT_TRUE(a.IsInState("CashPush"));
    // With the frame above this makes six frames of 0.1 s, the whole clip. The event and the
    // return to Idle both belong to the sixth.
    Frames(5); // 0.6 s clip
    EXPECT_TRUE(a.IsInState("Idle"));
    const std::vector<std::pair<int, std::string>> expected{{6, "ResetCollectedAmount"}};
    EXPECT_EQ(m_Events, expected);
}

TEST_F(ShippedBehaviour, EventButtonSlidesInAndOutAndSaysWhenHidden)
{
    Animator& a = Load("animation/EventButton.json");
    Record(a);
    a.SetTrigger("Enable");
    Frames(5);
    EXPECT_TRUE(a.IsInState("Enable"));
    a.SetTrigger("Disable");
    Frames(5);
    EXPECT_TRUE(a.IsInState("Disable"));
    // The list holds a single entry, so sliding in reports nothing. The event comes on frame 10,
    // the fifth after Disable.
    const std::vector<std::pair<int, std::string>> expected{{10, "OnAnimationEnd"}};
    EXPECT_EQ(m_Events, expected);
}
