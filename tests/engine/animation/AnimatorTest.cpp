// The animator's step: transitions, triggers, exit times, clip time, events and behaviours.
#include "AnimationTestSupport.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>

using namespace Engine;

namespace {

// Both states loop over one second, so a frame of 0.1 s, the length the counts below work out to,
// adds 0.1 to the normalised time. Each state has one way out, on its own trigger, so a move
// between them proves which trigger was used.
const char* const Walker = R"({
  "parameters": [ { "name": "Go", "type": "trigger" }, { "name": "Stop", "type": "trigger" } ],
  "states": [
    { "name": "Idle", "length": 1, "loop": true },
    { "name": "Walk", "length": 1, "loop": true }
  ],
  "transitions": [
    { "from": "Idle", "to": "Walk", "conditions": [ { "parameter": "Go", "mode": "trigger" } ] },
    { "from": "Walk", "to": "Idle", "conditions": [ { "parameter": "Stop", "mode": "trigger" } ] }
  ]
})";

// Counts the hooks of the state it is attached to.
class CountingBehaviour : public StateBehaviour {
public:
    // The counters are public and read straight from the tests, which share ownership of the
    // behaviour with the animator. Keeping the time seen at entry lets a test tell a state started
    // part way through from one started at zero.
    void OnStateEnter(Animator&, const AnimatorStateInfo& i_State) override
    {
        ++Enters;
        EnterTime = i_State.NormalizedTime;
    }
    void OnStateUpdate(Animator&, const AnimatorStateInfo&) override { ++Updates; }
    void OnStateExit(Animator&, const AnimatorStateInfo&) override { ++Exits; }

    int Enters = 0;
    int Updates = 0;
    int Exits = 0;
    // Below any start time the tests use, so a hook that never ran cannot pass for an entry at
    // time 0.
    float EnterTime = -1;
};

} // namespace

// --- triggers and conditions -----------------------------------------------------------

TEST_F(AnimationTest, TriggerMovesOnTheNextStepAndIsConsumedOnce)
{
    Animator& a = Make(Walker);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    a.SetTrigger("Go");
    a.SetTrigger("Go"); // setting it twice is still one trigger
    // Setting a trigger only marks it as pending; the state changes inside a step, so the name
    // still reads Idle here.
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "Walk");
    // GetBool on a trigger tells whether it is still pending, and the transition that used it has
    // cleared it.
    EXPECT_FALSE(a.GetBool("Go"));

    a.SetTrigger("Stop");
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    // Go was set twice at the start. Had the second call been queued as another trigger, these
    // steps would carry Idle back to Walk.
    Frames(3);
    EXPECT_EQ(a.CurrentStateName(), "Idle") << "the used trigger must not fire again";
}

TEST_F(AnimationTest, TriggerWithNoTransitionToTakeWaitsUntilOneUsesItOrItIsReset)
{
    Animator& a = Make(Walker);
    a.SetTrigger("Stop"); // Idle has no transition on Stop
    Frames(3);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    EXPECT_TRUE(a.GetBool("Stop"));
    a.SetTrigger("Go");
    // Stop is pending together with Go, yet this step ends in Walk and not back in Idle: the move
    // on Go uses up the step, and Stop has to wait for the next one.
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "Walk");
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "Idle") << "the waiting Stop is used as soon as Walk can use it";

    a.SetTrigger("Go");
    // The reset comes before any step has seen the trigger, so Idle has nothing left to move on.
    a.ResetTrigger("Go");
    Frames(2);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
}

TEST_F(AnimationTest, ConditionsOnBoolsIntsAndFloats)
{
    struct Case {
        const char* What;
        const char* Conditions;
        bool B;
        int I;
        float F;
        bool Moves;
    };
    // Greater and less are strict: 3 is neither greater nor less than 3. The float limit 0.5 has
    // an exact binary form, so the rows marked "at" compare equal values and not nearly equal
    // ones. In the last two rows the bool holds both times and only the int decides, 1 failing
    // "greater than 1" and 2 passing it.
    const Case cases[] = {
        {"bool true, set", R"({ "parameter": "b", "mode": "true" })", true, 0, 0, true},
        {"bool true, clear", R"({ "parameter": "b", "mode": "true" })", false, 0, 0, false},
        {"bool false, clear", R"({ "parameter": "b", "mode": "false" })", false, 0, 0, true},
        {"bool false, set", R"({ "parameter": "b", "mode": "false" })", true, 0, 0, false},
        {"int equals, equal", R"({ "parameter": "i", "mode": "equals", "value": 3 })", false, 3, 0, true},
        {"int equals, other", R"({ "parameter": "i", "mode": "equals", "value": 3 })", false, 2, 0, false},
        {"int notEqual, equal", R"({ "parameter": "i", "mode": "notEqual", "value": 3 })", false, 3, 0, false},
        {"int notEqual, other", R"({ "parameter": "i", "mode": "notEqual", "value": 3 })", false, -3, 0, true},
        {"int greater, above", R"({ "parameter": "i", "mode": "greater", "value": 3 })", false, 4, 0, true},
        {"int greater, at", R"({ "parameter": "i", "mode": "greater", "value": 3 })", false, 3, 0, false},
        {"int less, below", R"({ "parameter": "i", "mode": "less", "value": 3 })", false, 2, 0, true},
        {"int less, at", R"({ "parameter": "i", "mode": "less", "value": 3 })", false, 3, 0, false},
        {"float greater, above", R"({ "parameter": "f", "mode": "greater", "value": 0.5 })", false, 0, 0.6f, true},
        {"float greater, at", R"({ "parameter": "f", "mode": "greater", "value": 0.5 })", false, 0, 0.5f, false},
        {"float less, below", R"({ "parameter": "f", "mode": "less", "value": 0.5 })", false, 0, 0.4f, true},
        {"float less, at", R"({ "parameter": "f", "mode": "less", "value": 0.5 })", false, 0, 0.5f, false},
        {"all must hold, one fails",
         R"({ "parameter": "b", "mode": "true" }, { "parameter": "i", "mode": "greater", "value": 1 })", true, 1, 0,
         false},
        {"all must hold, all do",
         R"({ "parameter": "b", "mode": "true" }, { "parameter": "i", "mode": "greater", "value": 1 })", true, 2, 0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // The std::string around the first literal is needed, as two plain character pointers
        // cannot be joined with +.
        const std::string json = std::string(R"({
          "parameters": [ { "name": "b", "type": "bool" }, { "name": "i", "type": "int" },
                          { "name": "f", "type": "float" } ],
          "states": [ { "name": "A", "loop": true }, { "name": "B", "loop": true } ],
          "transitions": [ { "from": "A", "to": "B", "conditions": [ )") +
                                 c.Conditions + "] } ] }";
        // Every row adds an animator to the same scene, and the earlier ones keep being stepped.
        // They have parameters of their own, so they cannot influence the row under test.
        Animator& a = Make(json.c_str());
        a.SetBool("b", c.B);
        a.SetInteger("i", c.I);
        a.SetFloat("f", c.F);
        Frames(1);
        EXPECT_EQ(a.CurrentStateName(), c.Moves ? "B" : "A");
    }
}

TEST_F(AnimationTest, ConditionTurningTrueLaterIsNoticedWhileIdleStepsSkipTheCheck)
{
    Animator& a = Make(R"({
      "parameters": [ { "name": "n", "type": "int" } ],
      "states": [ { "name": "A", "loop": true }, { "name": "B", "loop": true } ],
      "transitions": [ { "from": "A", "to": "B", "conditions": [ { "parameter": "n", "mode": "greater", "value": 2 } ] } ]
    })");
    // Looked up once, then used in place of the name by the setter and the getter.
    const int n = a.ParameterId("n");
    // The values 0, 1 and 2 all fail "greater than 2". Of the two frames per value, the second
    // follows a step in which nothing changed, which is when an animator may stop looking at its
    // conditions.
    for (int v = 0; v <= 2; ++v) {
        a.SetInteger(n, v);
        Frames(2);
        EXPECT_EQ(a.CurrentStateName(), "A");
    }
    // The write itself has to bring the check back: 3 is greater than 2, and the very next step
    // must move. If a write did not undo the skipping, the animator would stay in A.
    a.SetInteger(n, 3);
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "B");
    EXPECT_EQ(a.GetInteger(n), 3);
}

// --- any state ---------------------------------------------------------------------------

namespace {
// The order of the transitions matters. Idle to Walk on Hit stands before the any state transition
// on Hit, so taking the first match in the list would end in Walk. Only the transition to Spin may
// lead into the state it starts from; the one to Hurt leaves that unset.
const char* const WithAnyState = R"({
  "parameters": [ { "name": "Hit", "type": "trigger" }, { "name": "Again", "type": "trigger" },
                  { "name": "Go", "type": "trigger" } ],
  "states": [
    { "name": "Idle", "loop": true }, { "name": "Walk", "loop": true },
    { "name": "Hurt", "loop": true }, { "name": "Spin", "loop": true }
  ],
  "transitions": [
    { "from": "Idle", "to": "Walk", "conditions": [ { "parameter": "Go", "mode": "trigger" } ] },
    { "from": "Idle", "to": "Walk", "conditions": [ { "parameter": "Hit", "mode": "trigger" } ] },
    { "from": "Any State", "to": "Hurt", "conditions": [ { "parameter": "Hit", "mode": "trigger" } ] },
    { "from": "Any State", "to": "Spin", "conditions": [ { "parameter": "Again", "mode": "trigger" } ],
      "canTransitionToSelf": true }
  ]
})";
} // namespace

TEST_F(AnimationTest, AnyStateTransitionLeavesEveryStateAndIsCheckedBeforeTheStatesOwn)
{
    Animator& a = Make(WithAnyState);
    a.SetTrigger("Hit"); // Idle -> Walk also listens to Hit; any state comes first
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "Hurt");

    // Play changes the state at once, without a step, so the second Hit is tried from Walk. That
    // shows the any state transition is not tied to the default state.
    a.Play("Walk");
    a.SetTrigger("Hit");
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "Hurt");
}

TEST_F(AnimationTest, AnyStateTransitionIntoTheCurrentStateOnlyWhenAllowed)
{
    Animator& a = Make(WithAnyState);
    auto hurt = std::make_shared<CountingBehaviour>();
    auto spin = std::make_shared<CountingBehaviour>();
    a.AddBehaviour("Hurt", hurt);
    a.AddBehaviour("Spin", spin);

    // Play enters Hurt right away, which is the single entry counted below. Three frames and then
    // the one with Hit add up to 0.4; a restart would have left 0.1 and a second entry.
    a.Play("Hurt");
    Frames(3);
    a.SetTrigger("Hit");
    Frames(1);
    EXPECT_EQ(hurt->Enters, 1) << "Hurt must not restart itself";
    EXPECT_NEAR(a.NormalizedTime(), 0.4, 1e-5);
    EXPECT_TRUE(a.GetBool("Hit")) << "the unused trigger waits";

    a.Play("Spin");
    Frames(3);
    a.SetTrigger("Again");
    Frames(1);
    EXPECT_EQ(spin->Enters, 2);
    EXPECT_NEAR(a.NormalizedTime(), 0.1, 1e-5) << "restarted, then advanced one frame";
}

// --- exit time ---------------------------------------------------------------------------

TEST_F(AnimationTest, ExitTimeWithoutConditionsFiresOnTheStepTheClipReachesIt)
{
    Animator& a = Make(R"({
      "states": [ { "name": "Open", "length": 0.5 }, { "name": "Shown", "loop": true } ],
      "transitions": [ { "from": "Open", "to": "Shown", "exitTime": 1.0 } ]
    })");
    // The clip lasts 0.5 s, so each 0.1 s frame adds 0.2. Four frames give 0.8, and the fifth
    // reaches the exit time of 1.0.
    Frames(4);
    EXPECT_EQ(a.CurrentStateName(), "Open");
    EXPECT_NEAR(a.NormalizedTime(), 0.8, 1e-5);
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "Shown");
    // An exit time is judged after the clip has advanced, so the new state starts at 0 and gets
    // none of this frame. A move on a trigger alone is made before the advance, and its new state
    // already shows 0.1 after the same step.
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 0.0f);
}

TEST_F(AnimationTest, ExitTimeWithAConditionWaitsForBoth)
{
    Animator& a = Make(R"({
      "parameters": [ { "name": "Full", "type": "bool" } ],
      "states": [ { "name": "Eat", "length": 1, "loop": true }, { "name": "Leave", "loop": true } ],
      "transitions": [ { "from": "Eat", "to": "Leave", "exitTime": 0.5,
                         "conditions": [ { "parameter": "Full", "mode": "true" } ] } ]
    })");
    Frames(2);
    a.SetBool("Full", true); // at 0.2: finish to half the loop first
    // These frames bring the clip to 0.4, still short of 0.5 although the condition already holds.
    // The next one reaches 0.5 and both are met.
    Frames(2);
    EXPECT_EQ(a.CurrentStateName(), "Eat");
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "Leave");

    // Set late in a loop, past the exit time: taken at once.
    a.Play("Eat", 0.7f);
    // Full is still true, since neither the transition nor Play resets a bool. The clip starts
    // beyond 0.5, so the transition does not wait for the next loop to come round to it.
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "Leave");
}

TEST_F(AnimationTest, ExitTimeOfALoopIsReachedInEveryLoopEvenWhenAStepRunsPastIt)
{
    Animator& a = Make(R"({
      "parameters": [ { "name": "Done", "type": "bool" } ],
      "states": [ { "name": "Loop", "length": 1, "loop": true }, { "name": "After", "loop": true } ],
      "transitions": [ { "from": "Loop", "to": "After", "exitTime": 0.9,
                         "conditions": [ { "parameter": "Done", "mode": "true" } ] } ]
    })");
    // Steps of 0.25 add up exactly in binary, so the next one lands on 1.0 itself, where the
    // position within the loop is back at 0. Looking only at that position would miss 0.9; the
    // step has to be judged by the stretch of time it covered.
    Frames(3, 0.25f); // at 0.75 of the first loop
    a.SetBool("Done", true);
    Frames(1, 0.25f); // to 1.0: passed 0.9 on the way into the next loop
    EXPECT_EQ(a.CurrentStateName(), "After");
}

// --- clip time and events ------------------------------------------------------------

TEST_F(AnimationTest, LoopingClipEventsFireOncePerLoopOnTheFrameTheyAreReached)
{
    Animator& a = Make(R"({
      "states": [ { "name": "Walk", "length": 1, "loop": true,
                    "events": [ { "name": "Start", "time": 0 }, { "name": "Step", "time": 0.3 },
                                { "name": "End", "time": 1 } ] } ]
    })");
    Record(a);
    // An event at time 0 fires on the first frame of the state. On frame 10 the clip is at the end
    // of one loop and the start of the next, so End and Start both fire, in that order. Frame 25
    // stops at 2.5, after the third Step at 2.3 and before the third End.
    Frames(25); // 2.5 loops of 10 frames
    const std::vector<std::pair<int, std::string>> expected{{1, "Start"}, {3, "Step"}, {10, "End"},   {10, "Start"},
                                                            {13, "Step"}, {20, "End"}, {20, "Start"}, {23, "Step"}};
    EXPECT_EQ(m_Events, expected);
    // The normalised time is not wrapped: the whole part counts finished loops and the fraction is
    // the place in the current one.
    EXPECT_NEAR(a.NormalizedTime(), 2.5, 1e-5);
}

TEST_F(AnimationTest, EventFiresOnTheFrameItsTimeIsReachedForCommonFrameLengths)
{
    // Frame is EventTime times Length divided by Delta. For example 0.25 of a 2 s clip is 0.5 s,
    // which is 15 frames of 1/30 s. These lengths have no exact binary form, so the summed time
    // may land a hair beside the event, and it must still fire on that frame and not one later.
    struct Case {
        float Delta;     // seconds per frame
        float Length;    // clip, seconds
        float EventTime; // normalised
        int Frame;       // first frame whose end is at or past the event
    };
    const Case cases[] = {
        {0.1f, 1.0f, 0.7f, 7},       {0.1f, 1.0f, 0.3f, 3},        {1.0f / 60, 1.0f, 0.5f, 30},
        {1.0f / 60, 0.5f, 1.0f, 30}, {1.0f / 30, 2.0f, 0.25f, 15}, {0.02f, 0.6f, 1.0f, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "delta " << c.Delta << " length " << c.Length << " event " << c.EventTime);
        m_Events.clear();
        const std::string json = R"({ "states": [ { "name": "S", "length": )" + std::to_string(c.Length) +
                                 R"(, "events": [ { "name": "E", "time": )" + std::to_string(c.EventTime) + "} ] } ] }";
        // A scene for each row lets the frames count from 1 and leaves no animators from earlier
        // rows in it.
        Scene scene;
        Animator& a = scene.CreateObject("a").AddComponent<Animator>(AnimatorController::FromJsonText(json));
        int fired = 0;
        int frame = 0;
        // Keeps the first frame the event fired on, with 0 meaning not yet. The counter lives
        // outside the loop and is captured by reference, so the listener reads the number of the
        // frame being stepped.
        a.AnimationEvents().Subscribe(scene.Life(), [&](const AnimationEvent&) { fired = fired == 0 ? frame : fired; });
        // Five frames more than needed, so an event that comes late is reported with its real
        // frame and not as 0.
        for (frame = 1; frame <= c.Frame + 5; ++frame)
            scene.Step(c.Delta);
        EXPECT_EQ(fired, c.Frame);
    }
}

TEST_F(AnimationTest, ClipThatDoesNotLoopFiresItsEventsOnceAndKeepsCounting)
{
    Animator& a =
        Make(R"({ "states": [ { "name": "Sit", "length": 0.5, "events": [ { "name": "Seated", "time": 1 } ] } ] })");
    Record(a);
    // The clip lasts 0.5 s, so frame 5 reaches 1.0 and fires Seated. Twenty frames give 4.0: the
    // time runs on past the end, yet the event does not come round again as it would in a loop.
    Frames(20);
    ASSERT_EQ(m_Events.size(), 1u);
    EXPECT_EQ(m_Events[0].first, 5);
    EXPECT_NEAR(a.NormalizedTime(), 4.0, 1e-5);
}

TEST_F(AnimationTest, PlaybackRateIsAnimatorSpeedTimesStateSpeedTimesSpeedParameter)
{
    struct Case {
        float AnimatorSpeed;
        float Pace;
        float Expected; // normalised time after one second
    };
    // The state's speed of 2 and its length of 2 s cancel out, so after one second the expected
    // time is AnimatorSpeed times Pace: 0.5 times 2 gives 1. Leaving out the state's speed would
    // halve each result that isn't zero. A Pace of -1 gives 0, as a negative rate holds the clip
    // still and does not play it backwards.
    const Case cases[] = {{1, 1, 1}, {2, 1, 2}, {1, 3, 3}, {0.5f, 2, 1}, {0, 1, 0}, {1, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.AnimatorSpeed << " pace " << c.Pace);
        Animator& a = Make(R"({
          "parameters": [ { "name": "Pace", "type": "float", "default": 1 } ],
          "states": [ { "name": "Run", "length": 2, "loop": true, "speed": 2, "speedParameter": "Pace" } ]
        })");
        a.SetSpeed(c.AnimatorSpeed);
        a.SetFloat("Pace", c.Pace);
        Frames(10);
        EXPECT_NEAR(a.NormalizedTime(), c.Expected, 1e-5);
    }
}

TEST_F(AnimationTest, SpeedZeroPausesClipAndEventsButTriggersStillMove)
{
    Animator& a = Make(R"({
      "parameters": [ { "name": "Go", "type": "trigger" } ],
      "states": [ { "name": "Idle", "length": 1, "loop": true, "events": [ { "name": "Tick", "time": 0.5 } ] },
                  { "name": "Walk", "loop": true } ],
      "transitions": [ { "from": "Idle", "to": "Walk", "conditions": [ { "parameter": "Go", "mode": "trigger" } ] } ]
    })");
    Record(a);
    Frames(2);
    a.SetSpeed(0);
    Frames(10);
    EXPECT_NEAR(a.NormalizedTime(), 0.2, 1e-5);
    EXPECT_TRUE(m_Events.empty());

    {
        LogCapture log;
        // A negative speed is refused and logged, and the speed set before stays in force, here 0.
        a.SetSpeed(-1);
        EXPECT_NE(log.Text().find("refused"), std::string::npos);
    }
    EXPECT_FLOAT_EQ(a.Speed(), 0.0f);

    a.SetSpeed(1);
    // The clip goes on from 0.2 and reaches 0.5 on the third frame. The recorded frame is 15
    // because the ten paused frames count too: 2 + 10 + 3.
    Frames(3);
    ASSERT_EQ(m_Events.size(), 1u);
    EXPECT_EQ(m_Events[0].first, 15);

    a.SetSpeed(0);
    a.SetTrigger("Go");
    // Transitions are checked even when the clip stands still. The new state stays at 0 because
    // the animator's speed also holds back the advance that follows the move.
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "Walk");
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 0.0f);
}

TEST_F(AnimationTest, TimeScaleZeroFreezesNormalAnimatorsButNotUnscaledOnes)
{
    const char* json = R"({ "states": [ { "name": "S", "length": 1, "loop": true } ] })";
    Animator& game = Make(json, "game");
    Animator& overlay = Make(json, "overlay");
    overlay.SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    m_Scene.Clock().SetTimeScale(0);
    Frames(5);
    EXPECT_FLOAT_EQ(game.NormalizedTime(), 0.0f);
    EXPECT_NEAR(overlay.NormalizedTime(), 0.5, 1e-5);
    m_Scene.Clock().SetTimeScale(2);
    // With a time scale of 2 these five frames add 1.0 to the normal animator, which stood at 0.
    // The unscaled one ignores the scale and adds 0.5 to the 0.5 it already had, so both end at
    // 1.0.
    Frames(5);
    EXPECT_NEAR(game.NormalizedTime(), 1.0, 1e-5);
    EXPECT_NEAR(overlay.NormalizedTime(), 1.0, 1e-5);
}

// --- behaviours and Play -------------------------------------------------------------

TEST_F(AnimationTest, StateBehaviourHooksRunOncePerEntryAndExitAndEveryStepBetween)
{
    Animator& a = Make(Walker);
    auto idle = std::make_shared<CountingBehaviour>();
    auto walk = std::make_shared<CountingBehaviour>();
    ASSERT_TRUE(a.AddBehaviour("Idle", idle));
    ASSERT_TRUE(a.AddBehaviour("Walk", walk));
    EXPECT_EQ(idle->Enters, 0) << "the default state is entered on the first step";
    // The first of these steps both enters Idle and updates it, so three steps give one entry and
    // three updates.
    Frames(3);
    EXPECT_EQ(idle->Enters, 1);
    EXPECT_EQ(idle->Updates, 3);

    a.SetTrigger("Go");
    // The step that takes the transition already updates the new state, so Walk gets all four
    // updates.
    Frames(4);
    EXPECT_EQ(idle->Exits, 1);
    EXPECT_EQ(walk->Enters, 1);
    EXPECT_EQ(walk->Updates, 4);
    EXPECT_EQ(walk->Exits, 0);

    a.SetTrigger("Stop");
    Frames(1);
    a.SetTrigger("Go");
    Frames(1);
    EXPECT_EQ(walk->Enters, 2);
    EXPECT_EQ(walk->Exits, 1);
    EXPECT_EQ(idle->Enters, 2);

    // Removal goes by the object itself, not by state name. The test's own shared pointer keeps
    // the behaviour alive, so its counters can still be read afterwards.
    a.RemoveBehaviour(*walk);
    a.SetTrigger("Stop");
    Frames(1);
    EXPECT_EQ(walk->Exits, 1) << "a removed behaviour is not called";
}

TEST_F(AnimationTest, EntryCallbackCanDriveTheMachineLikeARandomPick)
{
    // A state whose entry picks a variant, as a dance state picking its next dance does.
    Animator& a = Make(R"({
      "parameters": [ { "name": "Pick", "type": "int", "default": -1 }, { "name": "Dance", "type": "trigger" } ],
      "states": [ { "name": "Idle", "loop": true }, { "name": "Choose", "loop": true },
                  { "name": "DanceA", "loop": true }, { "name": "DanceB", "loop": true } ],
      "transitions": [
        { "from": "Idle", "to": "Choose", "conditions": [ { "parameter": "Dance", "mode": "trigger" } ] },
        { "from": "Choose", "to": "DanceA", "conditions": [ { "parameter": "Pick", "mode": "equals", "value": 0 } ] },
        { "from": "Choose", "to": "DanceB", "conditions": [ { "parameter": "Pick", "mode": "equals", "value": 1 } ] }
      ]
    })");
    int entries = 0;
    // The first entry writes 0 and the second writes 1, since the count is read before it goes up.
    // Until the first write Pick holds its default of -1, which matches neither way out of Choose.
    a.AddStateEnterCallback("Choose", [&entries](Animator& i_A) { i_A.SetInteger("Pick", entries++ % 2); });
    a.SetTrigger("Dance");
    // One step enters Choose and runs the callback, the next takes the transition that the picked
    // value allows.
    Frames(2);
    EXPECT_EQ(a.CurrentStateName(), "DanceA");
    a.Play("Idle");
    a.SetTrigger("Dance");
    // Pick still holds 0 from the first round when Choose is entered again. The callback
    // overwrites it with 1 before the ways out of Choose are checked; checking them first would
    // lead to DanceA once more.
    Frames(2);
    EXPECT_EQ(a.CurrentStateName(), "DanceB");
    EXPECT_EQ(entries, 2);
}

TEST_F(AnimationTest, PlayJumpsToAStateAtATimeAndRunsItsHooksAtOnce)
{
    Animator& a = Make(R"({
      "states": [ { "name": "Idle", "loop": true },
                  { "name": "Sit", "length": 1, "events": [ { "name": "Early", "time": 0.2 }, { "name": "Late", "time": 0.65 } ] } ]
    })");
    auto idle = std::make_shared<CountingBehaviour>();
    auto sit = std::make_shared<CountingBehaviour>();
    a.AddBehaviour("Idle", idle);
    a.AddBehaviour("Sit", sit);
    Record(a);
    // Called before any step has run. Play enters Sit itself, and the entry hook already sees the
    // start time of 0.5.
    ASSERT_TRUE(a.Play("Sit", 0.5f));
    EXPECT_EQ(a.CurrentStateName(), "Sit");
    EXPECT_TRUE(a.IsInState("Sit"));
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 0.5f);
    EXPECT_EQ(sit->Enters, 1);
    EXPECT_FLOAT_EQ(sit->EnterTime, 0.5f);
    EXPECT_EQ(idle->Enters, 0) << "the default state was never entered, so neither entered nor left";
    EXPECT_EQ(idle->Exits, 0);
    // Two frames take the clip from 0.5 to 0.7, passing Late at 0.65 on the second. Early at 0.2
    // lies behind the start time and is skipped.
    Frames(2);
    const std::vector<std::pair<int, std::string>> expected{{2, "Late"}};
    EXPECT_EQ(m_Events, expected) << "events before the start time do not fire";

    // A restart counts as leaving and entering again, so both hooks run although the state's name
    // stays the same.
    ASSERT_TRUE(a.Play("Sit")); // playing the current state restarts it
    EXPECT_EQ(sit->Exits, 1);
    EXPECT_EQ(sit->Enters, 2);
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 0.0f);

    LogCapture log;
    EXPECT_FALSE(a.Play("Stand"));
    EXPECT_NE(log.Text().find("Play('Stand') refused"), std::string::npos) << log.Text();
    EXPECT_EQ(a.CurrentStateName(), "Sit");
}

TEST_F(AnimationTest, EntryHookThatPlaysItsOwnStateIsStoppedNotRecursingForever)
{
    Animator& a = Make(Walker);
    // Each entry calls Play, which enters the state and calls this again. The animator has to
    // break that chain itself, which it reports in the log.
    a.AddStateEnterCallback("Walk", [](Animator& i_A) { i_A.Play("Walk"); });
    LogCapture log;
    a.Play("Walk");
    EXPECT_NE(log.Text().find("keep changing the state"), std::string::npos) << log.Text();
    EXPECT_EQ(a.CurrentStateName(), "Walk");
    // Cutting the chain short must leave a working machine: it rests in Walk and still takes the
    // ordinary transition out of it.
    a.SetTrigger("Stop");
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
}

// --- bad input -------------------------------------------------------------------------

TEST_F(AnimationTest, UnknownNamesAndWrongTypesAreRefusedAndTheAnimatorStillWorks)
{
    Animator& a = Make(R"({
      "parameters": [ { "name": "Go", "type": "trigger" }, { "name": "Carry", "type": "bool" },
                      { "name": "Lean", "type": "float", "default": 0.25 } ],
      "states": [ { "name": "Idle", "loop": true }, { "name": "Walk", "loop": true } ],
      "transitions": [ { "from": "Idle", "to": "Walk", "conditions": [ { "parameter": "Go", "mode": "trigger" } ] } ]
    })");
    // Call makes one wrong call on the animator shared by all the rows, and Reason is a piece of
    // the message it must log.
    struct Case {
        const char* What;
        std::function<void()> Call;
        const char* Reason;
    };
    // Refused setters leave the stored values alone, and the refused getter returns 0. The checks
    // after the loop depend on this: arming Go through SetBool would move the machine to Walk, and
    // storing the NaN would lose the 0.25 in Lean.
    const Case cases[] = {
        {"unknown trigger", [&] { a.SetTrigger("Run"); }, "SetTrigger('Run') refused"},
        {"bool set as trigger", [&] { a.SetTrigger("Carry"); }, "is a bool"},
        {"trigger set as bool", [&] { a.SetBool("Go", true); }, "is a trigger"},
        {"bool set as int", [&] { a.SetInteger("Carry", 1); }, "is a bool"},
        {"unknown float", [&] { EXPECT_EQ(a.GetFloat("Pace"), 0.0f); }, "GetFloat('Pace') refused"},
        {"bad index", [&] { a.SetTrigger(42); }, "no parameter with that index"},
        {"trigger set as float", [&] { a.SetFloat("Go", 1.0f); }, "is a trigger"},
        {"not a number", [&] { a.SetFloat("Lean", std::numeric_limits<float>::quiet_NaN()); }, "not a finite number"},
        {"unknown behaviour state", [&] { EXPECT_FALSE(a.AddStateEnterCallback("Fly", [](Animator&) {})); },
         "'Fly' refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // A new capture for every row, so a message logged by an earlier one cannot satisfy this
        // one's check.
        LogCapture log;
        c.Call();
        EXPECT_NE(log.Text().find(c.Reason), std::string::npos) << log.Text();
    }
    Frames(2);
    EXPECT_EQ(a.CurrentStateName(), "Idle") << "no refused call moved the machine";
    EXPECT_FALSE(a.GetBool("Carry"));
    EXPECT_FLOAT_EQ(a.GetFloat("Lean"), 0.25f);
    a.SetTrigger("Go");
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "Walk");
}

TEST_F(AnimationTest, RefusedControllerDoesNotReplaceAWorkingOneAndAnEmptyOneDoesNothing)
{
    Animator& a = Make(Walker);
    std::shared_ptr<const AnimatorController> broken;
    {
        LogCapture log;
        // The text breaks off in the middle of the JSON. What comes back is used twice: as a
        // replacement, which the animator turns down and keeps Walker, and further down as the
        // only controller of a new animator.
        broken = AnimatorController::FromJsonText("{ \"states\": ", "broken");
        a.SetController(broken);
        EXPECT_NE(log.Text().find("keeping"), std::string::npos) << log.Text();
    }
    // Go exists only in Walker, so reaching Walk shows that the old controller is still the one in
    // use.
    a.SetTrigger("Go");
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "Walk");

    Animator& empty = m_Scene.CreateObject("empty").AddComponent<Animator>(broken);
    EXPECT_FALSE(empty.HasController());
    {
        LogCapture log;
        // With no controller there are no parameters or states to find. Both calls must come back
        // without harm, and Play reports that nothing was started.
        empty.SetTrigger("Go");
        EXPECT_FALSE(empty.Play("Walk"));
    }
    // An animator without a controller still sits in the scene while it is stepped; its time stays
    // at 0 because it has no state to advance.
    Frames(3);
    EXPECT_EQ(empty.CurrentStateName(), "");
    EXPECT_FALSE(empty.IsInState(""));
    EXPECT_FLOAT_EQ(empty.NormalizedTime(), 0.0f);
}
