// Reading controllers: names resolved to indices, bad data refused whole, shipped assets.
#include "AnimationTestSupport.h"

#include "engine/core/Resources.h"

#include <string>

using namespace Engine;

namespace {

// These tests turn JSON text into animator controllers and look at what comes out. One complete
// document is followed into index-linked lists, a table of documents with one defect each must
// give an empty controller and a reason in the log, and the shipped assets are loaded by name
// through the resource root. Both FromJsonText and Load hand back a usable pointer even on
// failure, so Empty() is the check for success. The log checks depend on starting the capture
// before the call that is expected to write.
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

// Events and transitions are read from lists held by the controller, not by the state. A state
// stores only a first index and a count, so its entries are reached as FirstEvent + i and
// FirstTransition + i.
TEST(AnimatorController, ResolvesNamesToIndicesAndGroupsTransitionsByKind)
{
    const auto c = AnimatorController::FromJsonText(FullController, "full");
    ASSERT_FALSE(c->Empty());
    // The "name" inside the document wins over the name passed in, which here differs by its lower
    // case.
    EXPECT_EQ(c->Name(), "Full");
    ASSERT_EQ(c->Parameters().size(), 4u);
    // Parameters keep their authored order: index 1 is Carry, 2 is Pick and 3 is Pace. Index 0 is
    // Go, a trigger, which cannot have a default.
    EXPECT_TRUE(c->Parameters()[1].DefaultBool);
    EXPECT_EQ(c->Parameters()[2].DefaultInt, 2);
    EXPECT_FLOAT_EQ(c->Parameters()[3].DefaultFloat, 1.5f);
    // B is the second state, so this fails if the loader ignores "defaultState" and simply takes
    // the first one.
    EXPECT_EQ(c->DefaultState(), c->StateIndex("B"));

    const AnimatorState& a = c->States()[0];
    EXPECT_FLOAT_EQ(a.Length, 0.5f);
    EXPECT_TRUE(a.Loop);
    EXPECT_EQ(a.SpeedParameter, c->ParameterIndex("Pace"));
    const AnimatorState& b = c->States()[1];
    EXPECT_FLOAT_EQ(b.Length, 1.0f); // defaults: a one-second clip that does not loop
    EXPECT_FALSE(b.Loop);

    // Events come sorted by time, so a step fires them in order.
    ASSERT_EQ(a.EventCount, 2u);
    // The document lists Late at 0.75 before Early at 0.25, so finding Early first shows that
    // loading reordered them.
    EXPECT_EQ(c->Events()[a.FirstEvent].Name, "Early");
    EXPECT_EQ(c->Events()[a.FirstEvent + 1].Name, "Late");

    // The conditional transition comes before the exit-time one, whatever the authored order.
    ASSERT_EQ(a.TransitionCount, 2u);
    // The exit-time transition is authored first and the one on Pick second. After loading, the
    // conditional count of 1 marks where the first group ends: offset 0 is conditional, offset 1
    // waits for the exit time.
    EXPECT_EQ(a.ConditionalTransitionCount, 1u);
    EXPECT_FALSE(c->StateTransitions()[a.FirstTransition].HasExitTime);
    EXPECT_TRUE(c->StateTransitions()[a.FirstTransition + 1].HasExitTime);
    EXPECT_FLOAT_EQ(c->StateTransitions()[a.FirstTransition + 1].ExitTime, 0.9f);

    // The third authored transition lands in a list of its own, which is why A still counts two.
    ASSERT_EQ(c->AnyStateTransitions().size(), 1u);
    const AnimatorTransition& any = c->AnyStateTransitions()[0];
    // "Any State" is not a declared state, so From holds a marker in place of a state index.
    EXPECT_EQ(any.From, AnimatorTransition::AnyState);
    EXPECT_TRUE(any.CanTransitionToSelf);
    EXPECT_FLOAT_EQ(any.Duration, 0.25f);
    EXPECT_FLOAT_EQ(any.Offset, 0.1f);
    // A failed lookup gives -1, so a result must be checked before it is used as an index.
    EXPECT_EQ(c->StateIndex("Nope"), -1);
    EXPECT_EQ(c->ParameterIndex("Nope"), -1);
}

// Refusal is all or nothing: the "unknown target state" document has two good states, A and B, and
// still yields an empty controller.
TEST(AnimatorController, RefusesBadDataWholeWithTheReasonInTheLog)
{
    struct Case {
        const char* What;
        // An owning string, because many documents are joined together at run time and must
        // outlive the expression that built them.
        std::string Json;
        const char* Reason; // a piece of the log line
    };
    const std::string okState = R"({ "name": "A" })";
    // Builds a document with the valid states A and B around one transition, so that only the
    // transition can be at fault. The parameters are pasted between existing brackets and must be
    // passed as bare objects, without a list around them.
    const auto withTransition = [&](const std::string& i_Params, const std::string& i_Transition) {
        return R"({ "parameters": [)" + i_Params + R"(], "states": [)" + okState + R"(, { "name": "B" }],
                    "transitions": [)" +
               i_Transition + "] }";
    };
    // One valid parameter of each type, used to pair a condition mode with a type it does not fit,
    // such as "equals" on a float.
    const std::string boolParam = R"({ "name": "On", "type": "bool" })";
    const std::string intParam = R"({ "name": "N", "type": "int" })";
    const std::string floatParam = R"({ "name": "F", "type": "float" })";
    const std::string trigParam = R"({ "name": "T", "type": "trigger" })";
    // Each entry needs a reason specific enough to show that the intended check refused it. Event
    // times are fractions of the clip, so 1.5 is out of range whatever the length. Whole numbers
    // are demanded in two places, the default of an int parameter (1.5) and the value compared
    // with one (2.5), and each has its own entry.
    const Case cases[] = {
        {"malformed JSON", R"({ "states": [ { "name": "A" } )", "not valid JSON"},
        {"not an object", R"([1, 2])", "not a JSON object"},
        {"no states", R"({ "states": [] })", "no states"},
        {"states not a list", R"({ "states": 3 })", "not a list"},
        {"state without name", R"({ "states": [ { "length": 1 } ] })", "has no \"name\""},
        {"state declared twice", R"({ "states": [ { "name": "A" }, { "name": "A" } ] })", "declared twice"},
        {"reserved state name", R"({ "states": [ { "name": "Any State" } ] })", "reserved"},
        {"zero length", R"({ "states": [ { "name": "A", "length": 0 } ] })", "above 0"},
        {"length not a number", R"({ "states": [ { "name": "A", "length": "long" } ] })", "not a number"},
        {"negative speed", R"({ "states": [ { "name": "A", "speed": -1 } ] })", "negative"},
        {"loop not a bool", R"({ "states": [ { "name": "A", "loop": 1 } ] })", "not true or false"},
        {"event outside the clip", R"({ "states": [ { "name": "A", "events": [ { "name": "E", "time": 1.5 } ] } ] })",
         "0..1"},
        {"event without time", R"({ "states": [ { "name": "A", "events": [ { "name": "E" } ] } ] })", "no \"time\""},
        {"unknown speed parameter", R"({ "states": [ { "name": "A", "speedParameter": "P" } ] })", "not a parameter"},
        {"speed parameter not a float",
         R"({ "parameters": [ { "name": "P", "type": "int" } ], "states": [ { "name": "A", "speedParameter": "P" } ] })",
         "not a float"},
        {"unknown default state", R"({ "defaultState": "Z", "states": [ { "name": "A" } ] })", "'Z' is not a state"},
        {"unknown parameter type",
         R"({ "parameters": [ { "name": "P", "type": "vector" } ], "states": [ { "name": "A" } ] })",
         "unknown type 'vector'"},
        {"parameter declared twice",
         R"({ "parameters": [ )" + boolParam + "," + boolParam + R"( ], "states": [ { "name": "A" } ] })",
         "declared twice"},
        {"bool default not a bool",
         R"({ "parameters": [ { "name": "P", "type": "bool", "default": 1 } ], "states": [ { "name": "A" } ] })",
         "not true or false"},
        {"int default not whole",
         R"({ "parameters": [ { "name": "P", "type": "int", "default": 1.5 } ], "states": [ { "name": "A" } ] })",
         "not a whole number"},
        {"trigger with default",
         R"({ "parameters": [ { "name": "P", "type": "trigger", "default": true } ], "states": [ { "name": "A" } ] })",
         "no default"},
        {"unknown target state",
         withTransition(trigParam,
                        R"({ "from": "A", "to": "C", "conditions": [ { "parameter": "T", "mode": "trigger" } ] })"),
         "unknown state 'C'"},
        {"unknown source state",
         withTransition(trigParam,
                        R"({ "from": "X", "to": "B", "conditions": [ { "parameter": "T", "mode": "trigger" } ] })"),
         "unknown state 'X'"},
        {"unknown condition parameter",
         withTransition(trigParam,
                        R"({ "from": "A", "to": "B", "conditions": [ { "parameter": "Q", "mode": "trigger" } ] })"),
         "unknown parameter 'Q'"},
        {"trigger mode on a bool",
         withTransition(boolParam,
                        R"({ "from": "A", "to": "B", "conditions": [ { "parameter": "On", "mode": "trigger" } ] })"),
         "does not apply to bool"},
        {"true mode on a trigger",
         withTransition(trigParam,
                        R"({ "from": "A", "to": "B", "conditions": [ { "parameter": "T", "mode": "true" } ] })"),
         "does not apply to trigger"},
        {"greater on a bool",
         withTransition(
             boolParam,
             R"({ "from": "A", "to": "B", "conditions": [ { "parameter": "On", "mode": "greater", "value": 1 } ] })"),
         "does not apply to bool"},
        {"equals on a float",
         withTransition(
             floatParam,
             R"({ "from": "A", "to": "B", "conditions": [ { "parameter": "F", "mode": "equals", "value": 1 } ] })"),
         "does not apply to float"},
        {"int value not whole",
         withTransition(
             intParam,
             R"({ "from": "A", "to": "B", "conditions": [ { "parameter": "N", "mode": "less", "value": 2.5 } ] })"),
         "not a whole number"},
        {"value missing",
         withTransition(intParam,
                        R"({ "from": "A", "to": "B", "conditions": [ { "parameter": "N", "mode": "equals" } ] })"),
         "needs a \"value\""},
        {"unknown mode",
         withTransition(
             intParam,
             R"({ "from": "A", "to": "B", "conditions": [ { "parameter": "N", "mode": "atLeast", "value": 1 } ] })"),
         "unknown mode 'atLeast'"},
        {"neither conditions nor exit time", withTransition(intParam, R"({ "from": "A", "to": "B" })"),
         "neither conditions nor an exit time"},
        {"exit time from any state", withTransition(intParam, R"({ "from": "Any State", "to": "B", "exitTime": 1 })"),
         "cannot have an exit time"},
        {"offset outside the clip",
         withTransition(intParam, R"({ "from": "A", "to": "B", "exitTime": 1, "offset": 2 })"), "\"offset\""},
    };
    for (const Case& c : cases) {
        // Adds the case's description to any failure below, since all cases share the same
        // assertion lines.
        SCOPED_TRACE(c.What);
        // Made anew for each case, and before the parse. GoogleTest allows one stderr capture at a
        // time, so the previous one must have ended by now, through Text() or the destructor.
        LogCapture log;
        const auto controller = AnimatorController::FromJsonText(c.Json, "bad");
        // A refused document still gives an object, not null. This is an ASSERT because the next
        // line dereferences it.
        ASSERT_NE(controller, nullptr);
        EXPECT_TRUE(controller->Empty());
        // The first Text() call ends the capture and keeps the result, so the later calls read the
        // same lines. The log shows 'bad', the name passed in, as none of these documents carries
        // a top-level "name".
        EXPECT_NE(log.Text().find("animator controller 'bad' refused"), std::string::npos) << log.Text();
        EXPECT_NE(log.Text().find(c.Reason), std::string::npos) << log.Text();
    }
}

TEST(AnimatorController, UnknownKeyIsLoggedButTheControllerLoads)
{
    LogCapture log;
    // The correctly spelled "exitTime" is needed beside the misspelled key. Without it the
    // transition would have neither conditions nor an exit time, and the whole controller would be
    // refused.
    const auto c = AnimatorController::FromJsonText(
        R"({ "states": [ { "name": "A" }, { "name": "B" } ],
             "transitions": [ { "from": "A", "to": "B", "exittime": 1, "exitTime": 1 } ] })",
        "typo");
    EXPECT_FALSE(c->Empty());
    EXPECT_NE(log.Text().find("unknown key 'exittime'"), std::string::npos) << log.Text();
}

// Points the resource root at the shipped assets for one test and then puts it back. The root is
// shared by the whole process, so a root left changed would reach tests that run later. TearDown
// also runs after a failed ASSERT in the test body.
class ShippedControllers : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must be read before SetRoot replaces it.
        m_OldRoot = Resources::Root();
        Resources::SetRoot(RESTAURANT_ASSETS_DIR);
    }
    void TearDown() override { Resources::SetRoot(m_OldRoot); }

private:
    std::string m_OldRoot;
};

// The check runs one way: each listed name must exist in the asset, while extra states or
// parameters there do not fail the test.
TEST_F(ShippedControllers, LoadWithTheStatesAndParametersTheGameUses)
{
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
        // Stops the test here, because an empty controller has no default state to index below.
        ASSERT_FALSE(controller->Empty());
        for (const char* s : c.States)
            EXPECT_GE(controller->StateIndex(s), 0) << s;
        for (const char* p : c.Parameters)
            EXPECT_GE(controller->ParameterIndex(p), 0) << p;
        // The index is signed because -1 means not found, hence the cast before indexing.
        EXPECT_EQ(controller->States()[static_cast<std::size_t>(controller->DefaultState())].Name, "Idle");
    }
    // Half a second differs from the one-second default, so a clip whose "length" was dropped from
    // the asset is caught.
    for (const char* clip : {"Open", "Close", "FadeIn", "FadeOut"}) {
        const auto panel = AnimatorController::Load("animation/Panel.json");
        EXPECT_FLOAT_EQ(panel->States()[static_cast<std::size_t>(panel->StateIndex(clip))].Length, 0.5f) << clip;
    }
}

TEST_F(ShippedControllers, LoadSharesOneControllerPerNameAndGivesAnEmptyOneForAMissingFile)
{
    const auto a = AnimatorController::Load("animation/Customer.json");
    const auto b = AnimatorController::Load("animation/Customer.json");
    // Both pointers are still held here, so equal addresses mean one shared controller and not
    // memory used again.
    EXPECT_EQ(a.get(), b.get());

    // Started after the two good loads, so the captured text belongs to the missing file alone.
    LogCapture log;
    const auto missing = AnimatorController::Load("animation/NoSuchController.json");
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->Empty());
    EXPECT_NE(log.Text().find("NoSuchController.json"), std::string::npos) << log.Text();
}
