// Reading animator controllers from JSON, checking every name and type before use.
#include "engine/animation/AnimatorController.h"

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <type_traits>
#include <string>
#include <unordered_map>

namespace Engine {

namespace {

// A state, parameter, transition, condition or event that cannot mean anything is left
// out with this; a bad optional field keeps its default instead.
constexpr std::string_view s_Skipped = "it is left out";

// Unknown keys are most often typos ("exittime"): a debug line, nothing more.
void NoteUnknownKeys(const JsonValue& i_Object, std::initializer_list<std::string_view> i_Known, std::string_view i_Source)
{
    // Looks only at this object's own keys, so each reader calls it for the object it is about to
    // read. It returns nothing and rejects nothing: the known fields are still read afterwards.
    for (const std::string& key : i_Object.Keys())
        if (std::find(i_Known.begin(), i_Known.end(), key) == i_Known.end())
            Log::Debug("{}: {}: unknown key '{}' (ignored)", i_Source, i_Object.Path(), key);
}

// A local static is built on the first call, so no other static's construction order matters. The
// map owns a share of each controller, which keeps it alive until ClearCache even when no animator
// uses it.
std::unordered_map<std::string, std::shared_ptr<const AnimatorController>>& Cache()
{
    static std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> s_Cache;
    return s_Cache;
}

} // namespace

// These words must match the ones ParseType accepts, since log lines built by ReadCondition show
// them to the author of the file. A new type has to be added to both functions.
const char* TypeName(AnimatorParameterType i_Type)
{
    switch (i_Type) {
    case AnimatorParameterType::Trigger:
        return "trigger";
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Int:
        return "int";
    case AnimatorParameterType::Float:
        return "float";
    }
    // Reached only by a value outside the enumerators. With no default label in the switch, a
    // compiler that warns about unhandled enumerators can point out a new type.
    return "?";
}

// Fills a controller from a document. A bad record is left out with one line and a bad
// optional field keeps its default; only a controller left with no state is refused.
class AnimatorControllerReader {
public:
    // The controller is held by reference and must outlive the reader. A reader is meant for one
    // Read into a fresh controller, because Read appends to the lists and does not clear them
    // first.
    AnimatorControllerReader(AnimatorController& o_Controller, std::string_view i_Source)
        : m_C(o_Controller), m_Source(i_Source)
    {
    }

    // The order is fixed by name lookups: parameters come first because states name a speed
    // parameter and conditions name any parameter, and all states come before the default state
    // and the transitions that refer to them. A transition may therefore name a state declared
    // later in the file than another one that uses it.
    void Read(const JsonValue& i_Root)
    {
        NoteUnknownKeys(i_Root, {"name", "parameters", "defaultState", "states", "transitions"}, m_Source);
        // The source name goes in first, so a document without a usable "name" still has something
        // to be called by.
        m_C.m_Name = m_Source;
        i_Root.Read("name", m_C.m_Name);

        for (const JsonValue& p : i_Root.Array("parameters")) ReadParameter(p);

        // Runs parallel to m_States: ReadState appends exactly one state when it returns true and
        // none when it returns false, so events[i] belongs to state i even after some records were
        // left out.
        std::vector<std::vector<AnimatorEventKey>> events;
        for (const JsonValue& s : i_Root.Array("states")) {
            std::vector<AnimatorEventKey> stateEvents;
            if (ReadState(s, stateEvents)) events.push_back(std::move(stateEvents));
        }
        // Returning here leaves the name and parameters filled in; FromDocument sees the missing
        // states and hands out a blank controller instead.
        if (m_C.m_States.empty()) {
            i_Root.ReportField("states", "no usable state", "the controller is refused");
            return;
        }
        for (std::size_t i = 0; i < events.size(); ++i) {
            AnimatorState& state = m_C.m_States[i];
            // Stable, so events that share a time keep the order they were written in.
            std::stable_sort(events[i].begin(), events[i].end(),
                             [](const AnimatorEventKey& a, const AnimatorEventKey& b) { return a.Time < b.Time; });
            // The start is the size before this state's events are appended. With 2 events in the
            // first state and 3 in the second, the ranges are 0 with count 2 and 2 with count 3; a
            // state with none gets an empty range.
            state.FirstEvent = static_cast<std::uint32_t>(m_C.m_Events.size());
            state.EventCount = static_cast<std::uint32_t>(events[i].size());
            for (auto& e : events[i])
                m_C.m_Events.push_back(std::move(e));
        }

        // Index 0 is valid because at least one state exists by now, and it stands whenever
        // "defaultState" is absent or names no known state.
        m_C.m_DefaultState = 0;
        std::string def;
        if (i_Root.Read("defaultState", def)) {
            const int index = m_C.StateIndex(def);
            if (index >= 0) m_C.m_DefaultState = index;
            else i_Root.ReportField("defaultState", "'" + def + "' is not a state", "keeping the first state");
        }

        // Read into per-state lists first, then lay them out grouped by source state with
        // the conditional ones first, so a frame can check each kind with one range.
        std::vector<std::vector<AnimatorTransition>> conditional(m_C.m_States.size());
        std::vector<std::vector<AnimatorTransition>> timed(m_C.m_States.size());
        for (const JsonValue& tv : i_Root.Array("transitions")) {
            AnimatorTransition t;
            if (!ReadTransition(tv, t)) continue;
            // AnyState is -1, so this test has to come before the casts below, which would turn it
            // into a huge index. These transitions need no split by exit time, since
            // ReadTransition refuses one that has it.
            if (t.From == AnimatorTransition::AnyState)
                m_C.m_AnyTransitions.push_back(t);
            else if (t.HasExitTime)
                timed[static_cast<std::size_t>(t.From)].push_back(t);
            else
                conditional[static_cast<std::size_t>(t.From)].push_back(t);
        }
        // With 2 conditional and 1 timed transition on state 0, and 1 timed on state 1, state 0
        // gets first 0, conditional count 2 and total 3, while state 1 gets first 3, conditional
        // count 0 and total 1. The timed ones of a state thus start at first plus conditional
        // count.
        for (std::size_t s = 0; s < m_C.m_States.size(); ++s) {
            AnimatorState& state = m_C.m_States[s];
            state.FirstTransition = static_cast<std::uint32_t>(m_C.m_StateTransitions.size());
            state.ConditionalTransitionCount = static_cast<std::uint32_t>(conditional[s].size());
            state.TransitionCount = static_cast<std::uint32_t>(conditional[s].size() + timed[s].size());
            m_C.m_StateTransitions.insert(m_C.m_StateTransitions.end(), conditional[s].begin(), conditional[s].end());
            m_C.m_StateTransitions.insert(m_C.m_StateTransitions.end(), timed[s].begin(), timed[s].end());
        }
    }

private:
    // Handed to RequireEnum as the converter. The match is exact and case-sensitive, so "Bool"
    // gives nullopt and the parameter is left out.
    static std::optional<AnimatorParameterType> ParseType(std::string_view i_Name)
    {
        if (i_Name == "trigger") return AnimatorParameterType::Trigger;
        if (i_Name == "bool") return AnimatorParameterType::Bool;
        if (i_Name == "int") return AnimatorParameterType::Int;
        if (i_Name == "float") return AnimatorParameterType::Float;
        return std::nullopt;
    }

    void ReadParameter(const JsonValue& i_P)
    {
        if (!i_P.IsObject()) {
            i_P.Report("expected an object", s_Skipped);
            return;
        }
        NoteUnknownKeys(i_P, {"name", "type", "default"}, m_Source);
        AnimatorParameter p;
        if (!i_P.Require("name", p.Name, s_Skipped)) return;
        // Only accepted parameters are searched. If the first "speed" had a bad type it was never
        // stored, and a second "speed" is then taken as new.
        if (m_C.ParameterIndex(p.Name) >= 0) {
            i_P.ReportField("name", "'" + p.Name + "' is declared twice", "the first one is kept");
            return;
        }
        if (!i_P.RequireEnum("type", p.Type, ParseType, "it is left out (trigger, bool, int or float)")) return;
        // Only the default that fits the type is read; the other default fields keep their initial
        // values.
        switch (p.Type) {
        case AnimatorParameterType::Trigger:
            if (i_P.Has("default")) i_P.ReportField("default", "a trigger has no default", "ignored");
            break;
        case AnimatorParameterType::Bool: i_P.Read("default", p.DefaultBool); break;
        case AnimatorParameterType::Int: i_P.Read("default", p.DefaultInt); break;
        case AnimatorParameterType::Float: i_P.Read("default", p.DefaultFloat); break;
        }
        // The position in this list is the index that states and conditions store, so parameters
        // may only be appended, never reordered or removed, once states are being read.
        m_C.m_Parameters.push_back(std::move(p));
    }

    // Appends the state only at the end, after every check that can refuse it. Its event and
    // transition ranges stay at zero here; Read fills them in once all states are known.
    bool ReadState(const JsonValue& i_S, std::vector<AnimatorEventKey>& o_Events)
    {
        if (!i_S.IsObject()) {
            i_S.Report("expected an object", s_Skipped);
            return false;
        }
        NoteUnknownKeys(i_S, {"name", "length", "loop", "speed", "speedParameter", "events"}, m_Source);
        AnimatorState s;
        if (!i_S.Require("name", s.Name, s_Skipped)) return false;
        // ReadTransition compares "from" with this name before it looks up states, so a state
        // called that could never be the source of a transition.
        if (s.Name == AnimatorController::AnyStateName) {
            i_S.ReportField("name", "the name is reserved for any-state transitions", s_Skipped);
            return false;
        }
        if (m_C.StateIndex(s.Name) >= 0) {
            i_S.ReportField("name", "'" + s.Name + "' is declared twice", "the first one is kept");
            return false;
        }
        // A clip of no length would divide by zero.
        float length = s.Length;
        if (i_S.Read("length", length)) {
            if (length > 0.0f) s.Length = length;
            else i_S.ReportField("length", fmt::format("{} is not above 0 seconds", length), "keeping 1");
        }
        // Must follow the length check, which guarantees a divisor above zero. A length of 4
        // seconds gives 0.25.
        s.InverseLength = 1.0 / static_cast<double>(s.Length);
        i_S.Read("loop", s.Loop);
        i_S.Read("speed", s.Speed, {0.0f, std::numeric_limits<float>::max()});
        std::string speedParameter;
        if (i_S.Read("speedParameter", speedParameter)) {
            // The name is resolved once, here, to an index. Both failures below leave
            // SpeedParameter at -1, which means the state plays at its own Speed alone.
            const int index = m_C.ParameterIndex(speedParameter);
            if (index < 0)
                i_S.ReportField("speedParameter", "'" + speedParameter + "' is not a parameter", "the speed stays fixed");
            else if (m_C.m_Parameters[static_cast<std::size_t>(index)].Type != AnimatorParameterType::Float)
                i_S.ReportField("speedParameter", "'" + speedParameter + "' is not a float", "the speed stays fixed");
            else
                s.SpeedParameter = index;
        }
        // A bad event is skipped on its own and the state survives. The keys are collected in
        // written order; Read sorts them later.
        for (const JsonValue& e : i_S.Array("events")) {
            if (!e.IsObject()) {
                e.Report("expected an object", s_Skipped);
                continue;
            }
            NoteUnknownKeys(e, {"name", "time"}, m_Source);
            AnimatorEventKey key;
            if (!e.Require("name", key.Name, s_Skipped)) continue;
            // An event is its time: a bad one leaves the event out rather than moving it.
            const JsonValue time = e.Field("time");
            if (!time) {
                e.ReportField("time", "missing", s_Skipped);
                continue;
            }
            // Both ends are allowed: 0 and 1 pass, 1.25 is left out. Get must run before the range
            // tests, because they look at the value it stores.
            if (!time.IsNumber() || !time.Get(key.Time) || key.Time < 0.0f || key.Time > 1.0f) {
                time.Report("expected a normalised time in 0..1", s_Skipped);
                continue;
            }
            o_Events.push_back(std::move(key));
        }
        m_C.m_States.push_back(std::move(s));
        return true;
    }

    // Works on a local copy and writes o_T only on success. The controller's condition list is
    // also touched last, so a refused transition leaves no stray conditions behind.
    bool ReadTransition(const JsonValue& i_T, AnimatorTransition& o_T)
    {
        if (!i_T.IsObject()) {
            i_T.Report("expected an object", s_Skipped);
            return false;
        }
        NoteUnknownKeys(i_T, {"from", "to", "conditions", "exitTime", "offset", "duration", "canTransitionToSelf"},
                        m_Source);
        AnimatorTransition t;
        std::string from, to;
        if (!i_T.Require("from", from, s_Skipped) || !i_T.Require("to", to, s_Skipped)) return false;
        // Tested before the state lookup, which would otherwise report the reserved name as an
        // unknown state.
        if (from == AnimatorController::AnyStateName) {
            t.From = AnimatorTransition::AnyState;
        } else if ((t.From = m_C.StateIndex(from)) < 0) {
            i_T.ReportField("from", "unknown state '" + from + "'", s_Skipped);
            return false;
        }
        // "Any State" is not accepted as a target: no state can bear that name, so the lookup
        // gives -1 and the transition is left out.
        if ((t.To = m_C.StateIndex(to)) < 0) {
            i_T.ReportField("to", "unknown state '" + to + "'", s_Skipped);
            return false;
        }
        if (i_T.Has("exitTime")) {
            // An exit time is measured on the clip of one source state. The whole transition goes,
            // not just the field, so it cannot fire earlier than written.
            if (t.From == AnimatorTransition::AnyState) {
                i_T.ReportField("exitTime", "a transition from any state cannot have an exit time", s_Skipped);
                return false;
            }
            // HasExitTime follows the result of the read, not the mere presence of the key. If the
            // read fails, the transition counts as having no exit time and needs conditions to be
            // kept.
            t.HasExitTime = i_T.Read("exitTime", t.ExitTime, {0.0f, std::numeric_limits<float>::max()});
        }
        i_T.Read("offset", t.Offset, {0.0f, 1.0f});
        i_T.Read("duration", t.Duration, {0.0f, std::numeric_limits<float>::max()});
        i_T.Read("canTransitionToSelf", t.CanTransitionToSelf);

        // Conditions are all or nothing: dropping one would make the transition fire when
        // the author did not mean it to.
        std::vector<AnimatorCondition> conditions;
        // Stops at the first bad condition, so later ones in the same transition are not reported
        // until that one is corrected.
        for (const JsonValue& c : i_T.Array("conditions")) {
            AnimatorCondition condition;
            if (!ReadCondition(c, condition)) return false;
            conditions.push_back(condition);
        }
        // It would fire on every frame and lock the machine in a loop of re-entries.
        if (conditions.empty() && !t.HasExitTime) {
            i_T.Report("neither conditions nor an exit time", s_Skipped);
            return false;
        }
        // Taken before the insert, so it points at the first condition about to be added: with 5
        // stored and 2 new ones the range is 5 with count 2. A transition with only an exit time
        // gets count 0.
        t.FirstCondition = static_cast<std::uint32_t>(m_C.m_Conditions.size());
        t.ConditionCount = static_cast<std::uint32_t>(conditions.size());
        m_C.m_Conditions.insert(m_C.m_Conditions.end(), conditions.begin(), conditions.end());
        o_T = t;
        return true;
    }

    // False (after one line) when the condition, and so its transition, is left out.
    bool ReadCondition(const JsonValue& i_C, AnimatorCondition& o_C)
    {
        // Differs from s_Skipped because a bad condition takes its whole transition with it, and
        // the log line has to say so.
        constexpr std::string_view skipped = "the transition is left out";
        if (!i_C.IsObject()) {
            i_C.Report("expected an object", skipped);
            return false;
        }
        NoteUnknownKeys(i_C, {"parameter", "mode", "value"}, m_Source);
        std::string name, mode;
        if (!i_C.Require("parameter", name, skipped)) return false;
        o_C.Parameter = m_C.ParameterIndex(name);
        if (o_C.Parameter < 0) {
            i_C.ReportField("parameter", "unknown parameter '" + name + "'", skipped);
            return false;
        }
        // The cast is sound only after the check above has ruled out -1.
        const AnimatorParameterType type = m_C.m_Parameters[static_cast<std::size_t>(o_C.Parameter)].Type;
        if (!i_C.Require("mode", mode, skipped)) return false;
        // Together with the test below this admits exactly seven modes, which is why the last
        // branch of the chain further down can take anything left over to be "greater" or "less".
        // A new mode must be added here and given its own branch.
        const bool needsValue = mode == "equals" || mode == "notEqual" || mode == "greater" || mode == "less";
        if (!needsValue && mode != "trigger" && mode != "true" && mode != "false") {
            i_C.ReportField("mode", "unknown mode '" + mode + "' (trigger, true, false, equals, notEqual, greater, less)",
                            skipped);
            return false;
        }
        // Reports and returns false, so a branch can refuse the condition with a single return.
        const auto wrongType = [&] {
            i_C.ReportField("mode", "mode '" + mode + "' does not apply to " + TypeName(type) + " parameter '" + name + "'",
                            skipped);
            return false;
        };
        // Checked before the type: "equals" on a bool without a value is reported as lacking a
        // value, not as the wrong mode. A superfluous value, by contrast, is only noted and the
        // condition is kept.
        if (needsValue && !i_C.Has("value")) {
            i_C.ReportField("value", "mode '" + mode + "' needs a value", skipped);
            return false;
        }
        if (!needsValue && i_C.Has("value")) i_C.ReportField("value", "mode '" + mode + "' takes no value", "ignored");

        // A set trigger and a true bool both become If; the type of the parameter tells them
        // apart, which is why the type is checked before the mode is stored.
        if (mode == "trigger") {
            if (type != AnimatorParameterType::Trigger) return wrongType();
            o_C.Mode = AnimatorConditionMode::If;
        } else if (mode == "true" || mode == "false") {
            if (type != AnimatorParameterType::Bool) return wrongType();
            o_C.Mode = mode == "true" ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot;
        } else if (mode == "equals" || mode == "notEqual") {
            // Equality is offered for ints only, so "equals" on a float parameter drops the
            // transition.
            if (type != AnimatorParameterType::Int) return wrongType();
            o_C.Mode = mode == "equals" ? AnimatorConditionMode::IntEquals : AnimatorConditionMode::IntNotEqual;
            if (!ReadThreshold(i_C, o_C.IntThreshold, skipped)) return false;
        } else {
            const bool greater = mode == "greater";
            // The same word maps to a different mode by parameter type, and the mode tells which
            // of the two threshold fields was filled. The other one stays 0.
            if (type == AnimatorParameterType::Int) {
                o_C.Mode = greater ? AnimatorConditionMode::IntGreater : AnimatorConditionMode::IntLess;
                if (!ReadThreshold(i_C, o_C.IntThreshold, skipped)) return false;
            } else if (type == AnimatorParameterType::Float) {
                o_C.Mode = greater ? AnimatorConditionMode::FloatGreater : AnimatorConditionMode::FloatLess;
                if (!ReadThreshold(i_C, o_C.FloatThreshold, skipped)) return false;
            } else {
                return wrongType();
            }
        }
        return true;
    }

    // A threshold has no sensible default: a bad one leaves the transition out.
    template <class T> static bool ReadThreshold(const JsonValue& i_C, T& o_Value, std::string_view i_Skipped)
    {
        const JsonValue value = i_C.Field("value");
        // Picks the check and the message from the type of the threshold field: 2.5 is refused for
        // an int and accepted for a float.
        constexpr bool whole = std::is_same_v<T, int>;
        if (whole ? !value.IsInteger() : !value.IsNumber()) {
            value.Report(whole ? "expected a whole number" : "expected a number", i_Skipped);
            return false;
        }
        // A number that cannot be stored in T also returns false and so drops the transition.
        return value.Get(o_Value);
    }

    AnimatorController& m_C;
    std::string m_Source;
};

std::shared_ptr<const AnimatorController> AnimatorController::FromJsonText(std::string_view i_Text,
                                                                           std::string_view i_Source)
{
    // Nothing is cached on this path: each call parses the text again and returns a separate
    // controller.
    return FromDocument(JsonDocument::Parse(i_Text, i_Source));
}

std::shared_ptr<const AnimatorController> AnimatorController::FromDocument(const JsonDocument& i_Doc)
{
    // Non-const only while the reader fills it; callers receive it as a pointer to const.
    auto controller = std::make_shared<AnimatorController>();
    if (!i_Doc.IsLoaded()) return controller;
    AnimatorControllerReader(*controller, i_Doc.Source()).Read(i_Doc.Root());
    // A controller without states is empty through and through.
    if (controller->m_States.empty()) return std::make_shared<const AnimatorController>();
    return controller;
}

// The cache key is the name exactly as given, so two spellings of one path would load and keep two
// controllers.
std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view i_ResourceName)
{
    // Lives as long as the process, so the hook is registered once however many times the cache is
    // emptied.
    static bool s_HookAdded = false;
    if (!s_HookAdded) {
        s_HookAdded = true;
        Scene::AddResetHook([] { ClearCache(); });
    }
    auto& cache = Cache();
    const std::string key(i_ResourceName);
    if (const auto it = cache.find(key); it != cache.end()) return it->second;
    auto controller = FromDocument(JsonDocument::Load(i_ResourceName));
    // Leaving out empty controllers lets a corrected file be picked up by the next call, at the
    // price of reading a bad one each time.
    if (!controller->Empty()) cache.emplace(key, controller);
    return controller;
}

void AnimatorController::ClearCache()
{
    // Only the cache's shares are released. A controller still held elsewhere lives on, and the
    // next Load of its name builds a new one beside it.
    Cache().clear();
}

// While the reader is still adding states, this sees only those accepted so far, which is how
// ReadState finds duplicates. Names are unique in the list, so the first match is the only one.
int AnimatorController::StateIndex(std::string_view i_Name) const
{
    for (std::size_t i = 0; i < m_States.size(); ++i)
        if (m_States[i].Name == i_Name) return static_cast<int>(i);
    return -1;
}

// Callers must test for -1 before casting the result to an unsigned index, as the reader does.
int AnimatorController::ParameterIndex(std::string_view i_Name) const
{
    for (std::size_t i = 0; i < m_Parameters.size(); ++i)
        if (m_Parameters[i].Name == i_Name) return static_cast<int>(i);
    return -1;
}

} // namespace Engine
