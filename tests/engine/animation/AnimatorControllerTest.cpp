// Reading controllers: names resolved to indices, bad records left out with a line, shipped assets.
#include "AnimationTestSupport.h"

#include "engine/core/Resources.h"

#include "support/LogCapture.h"

#include <functional>

#include <string>

using namespace Engine;

namespace {

// Feeds JSON text and shipped asset files to AnimatorController and checks the tables and log
// lines that come out. Names must become indices, and transitions and events must land in shared
// tables that each state addresses by a first index and a count. Bad input is sorted into three
// outcomes: the whole controller is refused, one record is left out, or one field keeps its
// default. This text is authored out of order on purpose: the late event precedes the early one,
// the exit-time transition precedes the conditional one, and the default state is the second.
const char* const FullController = R"({
  "name": "Full",
  "parameters": [
    { "name": "Go", "type": "trigger" },
    { "name": "Carry", "type": "bool", "default": true },
    { "name": "Pick", "type": "int", "default": 2 },
    { "name": "Pace", "type": "float", "default": 1.5 }
  ],
  "defaultState": "B",
  "states": [
    { "name": "A", "length": 0.5, "loop": true, "speed": 2, "speedParameter": "Pace",
      "events": [{ "name": "Late", "time": 0.75 }, { "name": "Early", "time": 0.25 }] },
    { "name": "B" }
  ],
  "transitions": [
    { "from": "A", "to": "B", "exitTime": 0.9 },
    { "from": "A", "to": "B", "conditions": [{ "parameter": "Pick", "mode": "greater", "value": 3 }] },
    { "from": "Any State", "to": "A", "conditions": [{ "parameter": "Go", "mode": "trigger" }],
      "canTransitionToSelf": true, "duration": 0.25, "offset": 0.1 }
  ]
})";

} // namespace

TEST(AnimatorController, ResolvesNamesToIndicesAndGroupsTransitionsByKind)
{
    const auto c = AnimatorController::FromJsonText(FullController, "full");
    ASSERT_FALSE(c->Empty());
    // The name in the JSON wins over the "full" passed by the caller.
    EXPECT_EQ(c->Name(), "Full");
    ASSERT_EQ(c->Parameters().size(), 4u);
    EXPECT_TRUE(c->Parameters()[1].DefaultBool);
    EXPECT_EQ(c->Parameters()[2].DefaultInt, 2);
    EXPECT_FLOAT_EQ(c->Parameters()[3].DefaultFloat, 1.5f);
    // B is the second state, so this also shows that the default is not simply index 0.
    EXPECT_EQ(c->DefaultState(), c->StateIndex("B"));

    const AnimatorState& a = c->States()[0];
    EXPECT_FLOAT_EQ(a.Length, 0.5f);
    EXPECT_TRUE(a.Loop);
    // The reference is stored as an index into Parameters(), here 3 for Pace, and not as a name.
    EXPECT_EQ(a.SpeedParameter, c->ParameterIndex("Pace"));
    const AnimatorState& b = c->States()[1];
    EXPECT_FLOAT_EQ(b.Length, 1.0f); // defaults: a one-second clip that does not loop
    EXPECT_FALSE(b.Loop);

    // Events come sorted by time, so a step fires them in order.
    ASSERT_EQ(a.EventCount, 2u);
    // Events() is one table for the whole controller, so a state's events are read from FirstEvent
    // onwards. Early (0.25) was authored after Late (0.75) and must come first.
    EXPECT_EQ(c->Events()[a.FirstEvent].Name, "Early");
    EXPECT_EQ(c->Events()[a.FirstEvent + 1].Name, "Late");

    // The conditional transition comes before the exit-time one, whatever the authored order.
    ASSERT_EQ(a.TransitionCount, 2u);
    // The count marks where the state's range splits: with 2 transitions and 1 conditional, offset
    // 0 holds the conditional one and offset 1 the exit-time one.
    EXPECT_EQ(a.ConditionalTransitionCount, 1u);
    EXPECT_FALSE(c->StateTransitions()[a.FirstTransition].HasExitTime);
    EXPECT_TRUE(c->StateTransitions()[a.FirstTransition + 1].HasExitTime);
    EXPECT_FLOAT_EQ(c->StateTransitions()[a.FirstTransition + 1].ExitTime, 0.9f);

    // Transitions from any state live in a list of their own, which is why A counts 2 transitions
    // although the JSON has three.
    ASSERT_EQ(c->AnyStateTransitions().size(), 1u);
    const AnimatorTransition& any = c->AnyStateTransitions()[0];
    // From holds a reserved value here, since no single state is the source.
    EXPECT_EQ(any.From, AnimatorTransition::AnyState);
    EXPECT_TRUE(any.CanTransitionToSelf);
    EXPECT_FLOAT_EQ(any.Duration, 0.25f);
    EXPECT_FLOAT_EQ(any.Offset, 0.1f);
    // An unknown name gives -1, so a caller has to check the result before using it as an index.
    EXPECT_EQ(c->StateIndex("Nope"), -1);
    EXPECT_EQ(c->ParameterIndex("Nope"), -1);
}

// A refused controller is still a valid object that reports Empty(), so callers test for that and
// not for null.
TEST(AnimatorController, ControllerThatCannotRunIsRefusedWithOneLine)
{
    struct Case {
        const char* What;
        const char* Json;
        const char* Says;
    };
    // Each expected text is a fragment of the log line. For malformed JSON it stops inside the
    // parser's message, so the rest of that wording is free to vary.
    const Case cases[] = {
        {"malformed JSON", R"({ "states": [ { "name": "A" } )", "bad: [json.exception.parse_error"},
        {"not an object", R"([1, 2])", "bad: the top level is an array, not an object"},
        {"no states", R"({ "states": [] })", "bad: states: no usable state; the controller is refused"},
        {"states not a list", R"({ "states": 3 })", "bad: states: expected an array, got 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Two classes share this name: the global one from AnimationTestSupport.h offers only
        // Text(), while this one can count and list lines. The qualifier picks the right one. A
        // new capture per row keeps lines of earlier rows out of the count.
        TestSupport::LogCapture log;
        const auto controller = AnimatorController::FromJsonText(c.Json, "bad");
        ASSERT_NE(controller, nullptr);
        EXPECT_TRUE(controller->Empty());
        EXPECT_EQ(log.Count({c.Says}), 1u) << log.All();
    }
    TestSupport::LogCapture log;
    // The refusal is indirect here: the nameless state is left out first, and then no usable state
    // remains. Only the line about the missing name is counted.
    const auto nameless = AnimatorController::FromJsonText(R"({ "states": [ { "length": 1 } ] })", "bad");
    EXPECT_TRUE(nameless->Empty()) << "its only state is left out";
    EXPECT_EQ(log.Count({"bad: states[0].name: missing; it is left out"}), 1u) << log.All();
}

// Each row carries a single fault, so the controller must still load, log exactly one line and
// keep everything the fault does not touch.
TEST(AnimatorController, BadRecordIsLeftOutAndBadFieldKeepsItsDefaultWithOneLine)
{
    // Json is a std::string because the helpers below build most rows from pieces. Check looks at
    // the loaded controller once the log has been verified.
    struct Case {
        const char* What;
        std::string Json;
        const char* Says; // the line, after "bad: "
        std::function<void(const AnimatorController&)> Check;
    };
    // Wraps one transition in a controller that has the states A and B. The states stay usable
    // whatever is wrong with the transition, so leaving it out cannot empty the controller.
    const auto withTransition = [](const std::string& i_Params, const std::string& i_Transition) {
        return R"({ "parameters": [)" + i_Params + R"(], "states": [{ "name": "A" }, { "name": "B" }],
                    "transitions": [)" +
               i_Transition + "] }";
    };
    // Wraps a list of states and, if given, a list of parameters. Without the second argument the
    // parameter list is present but empty.
    const auto states = [](const std::string& i_States, const std::string& i_Params = "") {
        return R"({ "parameters": [)" + i_Params + R"(], "states": [)" + i_States + "] }";
    };
    // One parameter of each type, so that the rows below can pair a condition mode with a type it
    // does not fit, such as 'equals' with a float.
    const std::string boolParam = R"({ "name": "On", "type": "bool" })";
    const std::string intParam = R"({ "name": "N", "type": "int" })";
    const std::string floatParam = R"({ "name": "F", "type": "float" })";
    const std::string trigParam = R"({ "name": "T", "type": "trigger" })";
    // The explicit return type hands back a reference into the controller instead of a copy. at()
    // throws if there is no state, where [] would be undefined.
    const auto first = [](const AnimatorController& i_C) -> const AnimatorState& { return i_C.States().at(0); };
    // Leaving a transition out must also leave none of its conditions behind. In the row with the
    // unknown parameter Q, condition 0 on T is valid and condition 1 is not, and the conditions
    // table must still end up empty.
    const auto transitionLeftOut = [](const AnimatorController& i_C) {
        EXPECT_EQ(i_C.States().size(), 2u);
        EXPECT_TRUE(i_C.StateTransitions().empty());
        EXPECT_TRUE(i_C.AnyStateTransitions().empty());
        EXPECT_TRUE(i_C.Conditions().empty());
    };
    // Rows follow the parts of a controller: states, events, speed parameters, default state,
    // parameters, then transitions. A bad field mostly falls back while its neighbours survive: a
    // length of 0 becomes 1 and loop stays true. A record that makes no sense without the field is
    // dropped: the event at 1.5 goes, and F at 0.5 moves to index 0. For duplicate names the first
    // declaration wins, so On stays a bool.
    const Case cases[] = {
        {"state without name", states(R"({ "length": 1 }, { "name": "B" })"), "states[0].name: missing; it is left out",
         [](const AnimatorController& c) { ASSERT_EQ(c.States().size(), 1u); EXPECT_EQ(c.StateIndex("B"), 0); }},
        {"state declared twice", states(R"({ "name": "A" }, { "name": "A", "length": 3 })"),
         "states[1].name: 'A' is declared twice; the first one is kept",
         [&](const AnimatorController& c) { ASSERT_EQ(c.States().size(), 1u); EXPECT_FLOAT_EQ(first(c).Length, 1.0f); }},
        {"reserved state name", states(R"({ "name": "Any State" }, { "name": "B" })"), "states[0].name: the name is reserved",
         [](const AnimatorController& c) { EXPECT_EQ(c.States().size(), 1u); }},
        {"zero length", states(R"({ "name": "A", "length": 0, "loop": true })"), "states[0].length: 0 is not above 0 seconds; keeping 1",
         [&](const AnimatorController& c) { EXPECT_FLOAT_EQ(first(c).Length, 1.0f); EXPECT_TRUE(first(c).Loop); }},
        {"length not a number", states(R"({ "name": "A", "length": "long" })"),
         R"(states[0].length: expected a number, got "long"; keeping 1)",
         [&](const AnimatorController& c) { EXPECT_FLOAT_EQ(first(c).Length, 1.0f); }},
        {"negative speed", states(R"({ "name": "A", "speed": -1, "length": 2 })"), "states[0].speed: -1 is below 0; keeping 1",
         [&](const AnimatorController& c) { EXPECT_FLOAT_EQ(first(c).Speed, 1.0f); EXPECT_FLOAT_EQ(first(c).Length, 2.0f); }},
        {"loop not a bool", states(R"({ "name": "A", "loop": 1 })"), "states[0].loop: expected true or false, got 1",
         [&](const AnimatorController& c) { EXPECT_FALSE(first(c).Loop); }},
        {"event outside the clip", states(R"({ "name": "A", "events": [ { "name": "E", "time": 1.5 }, { "name": "F", "time": 0.5 } ] })"),
         "states[0].events[0].time: expected a normalised time in 0..1; it is left out",
         [&](const AnimatorController& c) { ASSERT_EQ(first(c).EventCount, 1u); EXPECT_EQ(c.Events()[0].Name, "F"); }},
        {"event without time", states(R"({ "name": "A", "events": [ { "name": "E" } ] })"),
         "states[0].events[0].time: missing; it is left out", [&](const AnimatorController& c) { EXPECT_EQ(first(c).EventCount, 0u); }},
        {"unknown speed parameter", states(R"({ "name": "A", "speedParameter": "P" })"),
         "states[0].speedParameter: 'P' is not a parameter; the speed stays fixed",
         [&](const AnimatorController& c) { EXPECT_EQ(first(c).SpeedParameter, -1); }},
        {"speed parameter not a float", states(R"({ "name": "A", "speedParameter": "P" })", R"({ "name": "P", "type": "int" })"),
         "states[0].speedParameter: 'P' is not a float", [&](const AnimatorController& c) { EXPECT_EQ(first(c).SpeedParameter, -1); }},
        {"unknown default state", R"({ "defaultState": "Z", "states": [ { "name": "A" }, { "name": "B" } ] })",
         "defaultState: 'Z' is not a state; keeping the first state", [](const AnimatorController& c) { EXPECT_EQ(c.DefaultState(), 0); }},
        {"unknown parameter type", states(R"({ "name": "A" })", R"({ "name": "P", "type": "vector" })"),
         R"(parameters[0].type: unknown name "vector"; it is left out)",
         [](const AnimatorController& c) { EXPECT_EQ(c.ParameterIndex("P"), -1); }},
        {"parameter declared twice", states(R"({ "name": "A" })", boolParam + "," + R"({ "name": "On", "type": "int" })"),
         "parameters[1].name: 'On' is declared twice",
         [](const AnimatorController& c) { ASSERT_EQ(c.Parameters().size(), 1u); EXPECT_EQ(c.Parameters()[0].Type, AnimatorParameterType::Bool); }},
        {"bool default not a bool", states(R"({ "name": "A" })", R"({ "name": "P", "type": "bool", "default": 1 })"),
         "parameters[0].default: expected true or false, got 1; keeping false",
         [](const AnimatorController& c) { ASSERT_EQ(c.Parameters().size(), 1u); EXPECT_FALSE(c.Parameters()[0].DefaultBool); }},
        {"int default not whole", states(R"({ "name": "A" })", R"({ "name": "P", "type": "int", "default": 1.5 })"),
         "parameters[0].default: expected an integer, got 1.5; keeping 0",
         [](const AnimatorController& c) { ASSERT_EQ(c.Parameters().size(), 1u); EXPECT_EQ(c.Parameters()[0].DefaultInt, 0); }},
        {"trigger with default", states(R"({ "name": "A" })", R"({ "name": "P", "type": "trigger", "default": true })"),
         "parameters[0].default: a trigger has no default; ignored", [](const AnimatorController& c) { EXPECT_EQ(c.Parameters().size(), 1u); }},
        {"unknown target state",
         withTransition(trigParam, R"({ "from": "A", "to": "C", "conditions": [ { "parameter": "T", "mode": "trigger" } ] })"),
         "transitions[0].to: unknown state 'C'; it is left out", transitionLeftOut},
        {"unknown source state",
         withTransition(trigParam, R"({ "from": "X", "to": "B", "conditions": [ { "parameter": "T", "mode": "trigger" } ] })"),
         "transitions[0].from: unknown state 'X'", transitionLeftOut},
        {"unknown condition parameter",
         withTransition(trigParam, R"({ "from": "A", "to": "B", "conditions": [ { "parameter": "T", "mode": "trigger" }, { "parameter": "Q", "mode": "trigger" } ] })"),
         "transitions[0].conditions[1].parameter: unknown parameter 'Q'; the transition is left out", transitionLeftOut},
        {"trigger mode on a bool",
         withTransition(boolParam, R"({ "from": "A", "to": "B", "conditions": [ { "parameter": "On", "mode": "trigger" } ] })"),
         "transitions[0].conditions[0].mode: mode 'trigger' does not apply to bool", transitionLeftOut},
        {"true mode on a trigger",
         withTransition(trigParam, R"({ "from": "A", "to": "B", "conditions": [ { "parameter": "T", "mode": "true" } ] })"),
         "transitions[0].conditions[0].mode: mode 'true' does not apply to trigger", transitionLeftOut},
        {"greater on a bool",
         withTransition(boolParam, R"({ "from": "A", "to": "B", "conditions": [ { "parameter": "On", "mode": "greater", "value": 1 } ] })"),
         "transitions[0].conditions[0].mode: mode 'greater' does not apply to bool", transitionLeftOut},
        {"equals on a float",
         withTransition(floatParam, R"({ "from": "A", "to": "B", "conditions": [ { "parameter": "F", "mode": "equals", "value": 1 } ] })"),
         "transitions[0].conditions[0].mode: mode 'equals' does not apply to float", transitionLeftOut},
        {"int value not whole",
         withTransition(intParam, R"({ "from": "A", "to": "B", "conditions": [ { "parameter": "N", "mode": "less", "value": 2.5 } ] })"),
         "transitions[0].conditions[0].value: expected a whole number; the transition is left out", transitionLeftOut},
        {"value missing",
         withTransition(intParam, R"({ "from": "A", "to": "B", "conditions": [ { "parameter": "N", "mode": "equals" } ] })"),
         "transitions[0].conditions[0].value: mode 'equals' needs a value", transitionLeftOut},
        {"unknown mode",
         withTransition(intParam, R"({ "from": "A", "to": "B", "conditions": [ { "parameter": "N", "mode": "atLeast", "value": 1 } ] })"),
         "transitions[0].conditions[0].mode: unknown mode 'atLeast'", transitionLeftOut},
        {"neither conditions nor exit time", withTransition(intParam, R"({ "from": "A", "to": "B" })"),
         "transitions[0]: neither conditions nor an exit time; it is left out", transitionLeftOut},
        {"exit time from any state", withTransition(intParam, R"({ "from": "Any State", "to": "B", "exitTime": 1 })"),
         "transitions[0].exitTime: a transition from any state cannot have an exit time", transitionLeftOut},
        {"offset outside the clip", withTransition(intParam, R"({ "from": "A", "to": "B", "exitTime": 1, "offset": 2 })"),
         "transitions[0].offset: 2 is outside [0, 1]; keeping 0",
         [](const AnimatorController& c) {
             // Unlike an event time outside the clip, a bad offset does not cost the record: 2
             // becomes 0 and the transition keeps its exit time of 1.
             ASSERT_EQ(c.StateTransitions().size(), 1u);
             EXPECT_FLOAT_EQ(c.StateTransitions()[0].Offset, 0.0f);
             EXPECT_FLOAT_EQ(c.StateTransitions()[0].ExitTime, 1.0f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TestSupport::LogCapture log;
        // These texts have no name of their own, so the "bad" given here is the prefix expected on
        // the log line.
        const auto controller = AnimatorController::FromJsonText(c.Json, "bad");
        // A failed ASSERT here ends the whole test, so later rows do not run. An ASSERT inside a
        // row's Check only leaves that lambda, and the loop goes on.
        ASSERT_FALSE(controller->Empty()) << log.All();
        // The total is checked as well as the text: one fault must not set off further complaints,
        // for instance about a transition that was already left out.
        ASSERT_EQ(log.Lines().size(), 1u) << log.All();
        EXPECT_EQ(log.Count({std::string("bad: ") + c.Says}), 1u) << log.All();
        // Runs last because the checks index into states, which needs a controller known not to be
        // empty.
        c.Check(*controller);
    }
}

TEST(AnimatorController, UnknownKeyIsLoggedButTheControllerLoads)
{
    // This is the global capture; reading Text() ends it, and later calls return the same stored
    // text.
    LogCapture log;
    // The misspelt key stands beside the correct one. With exittime alone the transition would
    // have neither conditions nor an exit time and would be left out with a line of its own.
    const auto c = AnimatorController::FromJsonText(
        R"({ "states": [ { "name": "A" }, { "name": "B" } ],
             "transitions": [ { "from": "A", "to": "B", "exittime": 1, "exitTime": 1 } ] })",
        "typo");
    EXPECT_FALSE(c->Empty());
    EXPECT_NE(log.Text().find("unknown key 'exittime'"), std::string::npos) << log.Text();
}

// Points the resource root at the shipped assets for each test and puts the previous root back
// afterwards. The root is shared by the whole process, so a test that left it changed would affect
// those that run after it. TearDown also runs when an assertion ends the test early.
class ShippedControllers : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_OldRoot = Resources::Root();
        Resources::SetRoot(RESTAURANT_ASSETS_DIR);
    }
    void TearDown() override { Resources::SetRoot(m_OldRoot); }

private:
    std::string m_OldRoot;
};

// Guards the names that code and assets have to agree on: renaming a state or parameter in a JSON
// file fails here.
TEST_F(ShippedControllers, LoadWithTheStatesAndParametersTheGameUses)
{
    // The lists are a minimum: an asset may hold further states or parameters, since only the
    // presence of the listed names is checked.
    struct Case {
        const char* Resource;
        std::vector<const char*> States;
        std::vector<const char*> Parameters;
    };
    const Case cases[] = {
        {"animation/Customer.json", {"Idle", "Walk", "Sit", "Eat"}, {"Idle", "Walk", "SitDown", "Eating"}},
        {"animation/Waiter.json", {"Idle", "Walk"}, {"Idle", "Walk"}},
        {"animation/Player.json", {"Idle", "Run", "CarryIdle", "CarryRun"}, {"WithOrder", "MoveSpeed"}},
        {"animation/Panel.json",
         {"Idle", "Open", "Close", "FadeIn", "FadeOut"},
         {"Open", "Close", "FadeIn", "FadeOut"}},
        {"animation/PlayerLabel.json", {"Idle", "CashPush"}, {"Push"}},
        {"animation/EventButton.json", {"Idle", "Enable", "Disable"}, {"Enable", "Disable"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Resource);
        const auto controller = AnimatorController::Load(c.Resource);
        // Stops before the default state is used as an index below, which an empty controller
        // could not support.
        ASSERT_FALSE(controller->Empty());
        // EXPECT lets the loop go on, so one run reports all the names an asset lacks.
        for (const char* s : c.States)
            EXPECT_GE(controller->StateIndex(s), 0) << s;
        for (const char* p : c.Parameters)
            EXPECT_GE(controller->ParameterIndex(p), 0) << p;
        EXPECT_EQ(controller->States()[static_cast<std::size_t>(controller->DefaultState())].Name, "Idle");
    }
    // The half second differs from the 1 second a state gets by default, so a length missing from
    // the file would show up here.
    for (const char* clip : {"Open", "Close", "FadeIn", "FadeOut"}) {
        const auto panel = AnimatorController::Load("animation/Panel.json");
        EXPECT_FLOAT_EQ(panel->States()[static_cast<std::size_t>(panel->StateIndex(clip))].Length, 0.5f) << clip;
    }
}

TEST_F(ShippedControllers, LoadSharesOneControllerPerNameAndGivesAnEmptyOneForAMissingFile)
{
    const auto a = AnimatorController::Load("animation/Customer.json");
    const auto b = AnimatorController::Load("animation/Customer.json");
    // Compares addresses, because a second parse of the same file would give equal content in a
    // different object.
    EXPECT_EQ(a.get(), b.get());

    // Capturing starts after the two good loads, so the text belongs to the missing file alone.
    LogCapture log;
    const auto missing = AnimatorController::Load("animation/NoSuchController.json");
    ASSERT_NE(missing, nullptr);
    // A missing file gives the same result as refused JSON: an object that is empty but not null,
    // plus a log line that names the file.
    EXPECT_TRUE(missing->Empty());
    EXPECT_NE(log.Text().find("NoSuchController.json"), std::string::npos) << log.Text();
}
