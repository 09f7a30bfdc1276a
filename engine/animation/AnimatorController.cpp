// Reading animator controllers from JSON, checking every name and type before use.
#include "engine/animation/AnimatorController.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <unordered_map>

namespace Engine {

namespace {

using Json = nlohmann::json;

// Thrown inside the reader only; the whole controller is refused with its message.
struct Refusal {
    std::string Message;
};

[[noreturn]] void Refuse(std::string i_Message)
{
    throw Refusal{std::move(i_Message)};
}

// Unknown keys are most often typos ("exittime"), which would silently change behaviour:
// they are logged, but do not refuse the controller.
void WarnUnknownKeys(const Json& i_Object, std::initializer_list<std::string_view> i_Known, std::string_view i_Source,
                     const std::string& i_Where)
{
    for (auto it = i_Object.begin(); it != i_Object.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(i_Known.begin(), i_Known.end(), key) == i_Known.end())
            Log::Warning("animator controller '{}': {} has an unknown key '{}' (ignored)", i_Source, i_Where, key);
    }
}

std::string ReadName(const Json& i_Object, const char* i_Key, const std::string& i_Where)
{
    const auto it = i_Object.find(i_Key);
    if (it == i_Object.end()) Refuse(i_Where + " has no \"" + i_Key + "\"");
    if (!it->is_string()) Refuse(i_Where + ": \"" + i_Key + "\" is not a string");
    std::string name = it->get<std::string>();
    if (name.empty()) Refuse(i_Where + ": \"" + i_Key + "\" is empty");
    return name;
}

float ReadFloat(const Json& i_Object, const char* i_Key, float i_Default, const std::string& i_Where)
{
    const auto it = i_Object.find(i_Key);
    if (it == i_Object.end()) return i_Default;
    if (!it->is_number()) Refuse(i_Where + ": \"" + i_Key + "\" is not a number");
    const double value = it->get<double>();
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        Refuse(i_Where + ": \"" + i_Key + "\" is out of range");
    return static_cast<float>(value);
}

int ReadInt(const Json& i_Value, const std::string& i_Where)
{
    if (i_Value.is_number_integer()) {
        if (i_Value.is_number_unsigned()) {
            const auto value = i_Value.get<std::uint64_t>();
            if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
                Refuse(i_Where + " is out of range");
            return static_cast<int>(value);
        }
        const auto value = i_Value.get<std::int64_t>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            Refuse(i_Where + " is out of range");
        return static_cast<int>(value);
    }
    if (i_Value.is_number_float()) {
        const double value = i_Value.get<double>();
        if (std::isfinite(value) && value == std::floor(value) && value >= std::numeric_limits<int>::min() &&
            value <= std::numeric_limits<int>::max())
            return static_cast<int>(value);
    }
    Refuse(i_Where + " is not a whole number");
}

bool ReadBool(const Json& i_Object, const char* i_Key, bool i_Default, const std::string& i_Where)
{
    const auto it = i_Object.find(i_Key);
    if (it == i_Object.end()) return i_Default;
    if (!it->is_boolean()) Refuse(i_Where + ": \"" + i_Key + "\" is not true or false");
    return it->get<bool>();
}

const Json* ReadArray(const Json& i_Object, const char* i_Key, bool i_Required, const std::string& i_Where)
{
    const auto it = i_Object.find(i_Key);
    if (it == i_Object.end()) {
        if (i_Required) Refuse(i_Where + " has no \"" + i_Key + "\" list");
        return nullptr;
    }
    if (!it->is_array()) Refuse(i_Where + ": \"" + i_Key + "\" is not a list");
    return &*it;
}

std::unordered_map<std::string, std::shared_ptr<const AnimatorController>>& Cache()
{
    static std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> s_Cache;
    return s_Cache;
}

} // namespace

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
    return "?";
}

// Fills a controller from a parsed document; throws Refusal on the first fault.
class AnimatorControllerReader {
public:
    AnimatorControllerReader(AnimatorController& o_Controller, std::string_view i_Source)
        : m_C(o_Controller), m_Source(i_Source)
    {
    }

    void Read(const Json& i_Root)
    {
        if (!i_Root.is_object()) Refuse("the document is not a JSON object");
        WarnUnknownKeys(i_Root, {"name", "parameters", "defaultState", "states", "transitions"}, m_Source,
                        "the controller");
        const auto name = i_Root.find("name");
        if (name != i_Root.end() && !name->is_string()) Refuse("\"name\" is not a string");
        m_C.m_Name = name != i_Root.end() ? name->get<std::string>() : std::string(m_Source);

        if (const Json* parameters = ReadArray(i_Root, "parameters", false, "the controller"))
            for (std::size_t i = 0; i < parameters->size(); ++i)
                ReadParameter((*parameters)[i], i);

        const Json* states = ReadArray(i_Root, "states", true, "the controller");
        if (states->empty()) Refuse("the controller has no states");
        std::vector<std::vector<AnimatorEventKey>> events(states->size());
        for (std::size_t i = 0; i < states->size(); ++i)
            ReadState((*states)[i], i, events[i]);
        for (std::size_t i = 0; i < events.size(); ++i) {
            AnimatorState& state = m_C.m_States[i];
            std::stable_sort(events[i].begin(), events[i].end(),
                             [](const AnimatorEventKey& a, const AnimatorEventKey& b) { return a.Time < b.Time; });
            state.FirstEvent = static_cast<std::uint32_t>(m_C.m_Events.size());
            state.EventCount = static_cast<std::uint32_t>(events[i].size());
            for (auto& e : events[i])
                m_C.m_Events.push_back(std::move(e));
        }

        m_C.m_DefaultState = 0;
        if (const auto def = i_Root.find("defaultState"); def != i_Root.end()) {
            if (!def->is_string()) Refuse("\"defaultState\" is not a string");
            m_C.m_DefaultState = m_C.StateIndex(def->get<std::string>());
            if (m_C.m_DefaultState < 0) Refuse("the default state '" + def->get<std::string>() + "' is not a state");
        }

        // Read into per-state lists first, then lay them out grouped by source state with
        // the conditional ones first, so a frame can check each kind with one range.
        std::vector<std::vector<AnimatorTransition>> conditional(m_C.m_States.size());
        std::vector<std::vector<AnimatorTransition>> timed(m_C.m_States.size());
        if (const Json* transitions = ReadArray(i_Root, "transitions", false, "the controller"))
            for (std::size_t i = 0; i < transitions->size(); ++i) {
                AnimatorTransition t = ReadTransition((*transitions)[i], i);
                if (t.From == AnimatorTransition::AnyState)
                    m_C.m_AnyTransitions.push_back(t);
                else if (t.HasExitTime)
                    timed[static_cast<std::size_t>(t.From)].push_back(t);
                else
                    conditional[static_cast<std::size_t>(t.From)].push_back(t);
            }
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
    void ReadParameter(const Json& i_P, std::size_t i_Index)
    {
        std::string where = "parameter " + std::to_string(i_Index);
        if (!i_P.is_object()) Refuse(where + " is not an object");
        AnimatorParameter p;
        p.Name = ReadName(i_P, "name", where);
        where += " ('" + p.Name + "')";
        WarnUnknownKeys(i_P, {"name", "type", "default"}, m_Source, where);
        if (m_C.ParameterIndex(p.Name) >= 0) Refuse(where + " is declared twice");
        const std::string type = ReadName(i_P, "type", where);
        if (type == "trigger")
            p.Type = AnimatorParameterType::Trigger;
        else if (type == "bool")
            p.Type = AnimatorParameterType::Bool;
        else if (type == "int")
            p.Type = AnimatorParameterType::Int;
        else if (type == "float")
            p.Type = AnimatorParameterType::Float;
        else
            Refuse(where + ": unknown type '" + type + "' (trigger, bool, int or float)");

        if (const auto def = i_P.find("default"); def != i_P.end()) {
            switch (p.Type) {
            case AnimatorParameterType::Trigger:
                Refuse(where + ": a trigger has no default");
            case AnimatorParameterType::Bool:
                if (!def->is_boolean()) Refuse(where + ": the default of a bool is not true or false");
                p.DefaultBool = def->get<bool>();
                break;
            case AnimatorParameterType::Int:
                p.DefaultInt = ReadInt(*def, where + ": the default");
                break;
            case AnimatorParameterType::Float:
                p.DefaultFloat = ReadFloat(i_P, "default", 0.0f, where);
                break;
            }
        }
        m_C.m_Parameters.push_back(std::move(p));
    }

    void ReadState(const Json& i_S, std::size_t i_Index, std::vector<AnimatorEventKey>& o_Events)
    {
        std::string where = "state " + std::to_string(i_Index);
        if (!i_S.is_object()) Refuse(where + " is not an object");
        AnimatorState s;
        s.Name = ReadName(i_S, "name", where);
        where += " ('" + s.Name + "')";
        WarnUnknownKeys(i_S, {"name", "length", "loop", "speed", "speedParameter", "events"}, m_Source, where);
        if (s.Name == AnimatorController::AnyStateName)
            Refuse(where + ": the name is reserved for any-state transitions");
        if (m_C.StateIndex(s.Name) >= 0) Refuse(where + " is declared twice");
        s.Length = ReadFloat(i_S, "length", 1.0f, where);
        if (!(s.Length > 0.0f)) Refuse(where + ": \"length\" must be above 0 seconds");
        s.InverseLength = 1.0 / static_cast<double>(s.Length);
        s.Loop = ReadBool(i_S, "loop", false, where);
        s.Speed = ReadFloat(i_S, "speed", 1.0f, where);
        if (s.Speed < 0.0f) Refuse(where + ": \"speed\" is negative");
        if (const auto sp = i_S.find("speedParameter"); sp != i_S.end()) {
            const std::string name = ReadName(i_S, "speedParameter", where);
            s.SpeedParameter = m_C.ParameterIndex(name);
            if (s.SpeedParameter < 0) Refuse(where + ": the speed parameter '" + name + "' is not a parameter");
            if (m_C.m_Parameters[static_cast<std::size_t>(s.SpeedParameter)].Type != AnimatorParameterType::Float)
                Refuse(where + ": the speed parameter '" + name + "' is not a float");
        }
        if (const Json* events = ReadArray(i_S, "events", false, where))
            for (std::size_t i = 0; i < events->size(); ++i) {
                const Json& e = (*events)[i];
                const std::string ewhere = where + " event " + std::to_string(i);
                if (!e.is_object()) Refuse(ewhere + " is not an object");
                WarnUnknownKeys(e, {"name", "time"}, m_Source, ewhere);
                AnimatorEventKey key;
                key.Name = ReadName(e, "name", ewhere);
                if (e.find("time") == e.end()) Refuse(ewhere + " ('" + key.Name + "') has no \"time\"");
                key.Time = ReadFloat(e, "time", 0.0f, ewhere);
                if (key.Time < 0.0f || key.Time > 1.0f)
                    Refuse(ewhere + " ('" + key.Name + "'): \"time\" is not a normalised time in 0..1");
                o_Events.push_back(std::move(key));
            }
        m_C.m_States.push_back(std::move(s));
    }

    AnimatorTransition ReadTransition(const Json& i_T, std::size_t i_Index)
    {
        std::string where = "transition " + std::to_string(i_Index);
        if (!i_T.is_object()) Refuse(where + " is not an object");
        WarnUnknownKeys(i_T, {"from", "to", "conditions", "exitTime", "offset", "duration", "canTransitionToSelf"},
                        m_Source, where);
        AnimatorTransition t;
        const std::string from = ReadName(i_T, "from", where);
        const std::string to = ReadName(i_T, "to", where);
        where += " (" + from + " -> " + to + ")";
        if (from == AnimatorController::AnyStateName)
            t.From = AnimatorTransition::AnyState;
        else if ((t.From = m_C.StateIndex(from)) < 0)
            Refuse(where + ": unknown state '" + from + "'");
        if ((t.To = m_C.StateIndex(to)) < 0) Refuse(where + ": unknown state '" + to + "'");

        t.HasExitTime = i_T.find("exitTime") != i_T.end();
        t.ExitTime = ReadFloat(i_T, "exitTime", 0.0f, where);
        if (t.ExitTime < 0.0f) Refuse(where + ": \"exitTime\" is negative");
        if (t.HasExitTime && t.From == AnimatorTransition::AnyState)
            Refuse(where + ": a transition from any state cannot have an exit time");
        t.Offset = ReadFloat(i_T, "offset", 0.0f, where);
        if (t.Offset < 0.0f || t.Offset > 1.0f) Refuse(where + ": \"offset\" is not a normalised time in 0..1");
        t.Duration = ReadFloat(i_T, "duration", 0.0f, where);
        if (t.Duration < 0.0f) Refuse(where + ": \"duration\" is negative");
        t.CanTransitionToSelf = ReadBool(i_T, "canTransitionToSelf", false, where);

        t.FirstCondition = static_cast<std::uint32_t>(m_C.m_Conditions.size());
        if (const Json* conditions = ReadArray(i_T, "conditions", false, where))
            for (std::size_t i = 0; i < conditions->size(); ++i)
                m_C.m_Conditions.push_back(ReadCondition((*conditions)[i], where + " condition " + std::to_string(i)));
        t.ConditionCount = static_cast<std::uint32_t>(m_C.m_Conditions.size()) - t.FirstCondition;
        // It would fire on every frame and lock the machine in a loop of re-entries.
        if (t.ConditionCount == 0 && !t.HasExitTime) Refuse(where + " has neither conditions nor an exit time");
        return t;
    }

    AnimatorCondition ReadCondition(const Json& i_C, const std::string& i_Where)
    {
        if (!i_C.is_object()) Refuse(i_Where + " is not an object");
        WarnUnknownKeys(i_C, {"parameter", "mode", "value"}, m_Source, i_Where);
        AnimatorCondition c;
        const std::string name = ReadName(i_C, "parameter", i_Where);
        c.Parameter = m_C.ParameterIndex(name);
        if (c.Parameter < 0) Refuse(i_Where + ": unknown parameter '" + name + "'");
        const AnimatorParameterType type = m_C.m_Parameters[static_cast<std::size_t>(c.Parameter)].Type;
        const std::string mode = ReadName(i_C, "mode", i_Where);
        const auto wrongType = [&] {
            Refuse(i_Where + ": mode '" + mode + "' does not apply to " + TypeName(type) + " parameter '" + name + "'");
        };
        const auto value = i_C.find("value");
        const bool needsValue = mode == "equals" || mode == "notEqual" || mode == "greater" || mode == "less";
        if (!needsValue && mode != "trigger" && mode != "true" && mode != "false")
            Refuse(i_Where + ": unknown mode '" + mode + "' (trigger, true, false, equals, notEqual, greater, less)");
        if (needsValue && value == i_C.end()) Refuse(i_Where + ": mode '" + mode + "' needs a \"value\"");
        if (!needsValue && value != i_C.end()) Refuse(i_Where + ": mode '" + mode + "' takes no \"value\"");

        if (mode == "trigger") {
            if (type != AnimatorParameterType::Trigger) wrongType();
            c.Mode = AnimatorConditionMode::If;
        } else if (mode == "true" || mode == "false") {
            if (type != AnimatorParameterType::Bool) wrongType();
            c.Mode = mode == "true" ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot;
        } else if (mode == "equals" || mode == "notEqual") {
            if (type != AnimatorParameterType::Int) wrongType();
            c.Mode = mode == "equals" ? AnimatorConditionMode::IntEquals : AnimatorConditionMode::IntNotEqual;
            c.IntThreshold = ReadInt(*value, i_Where + ": the value");
        } else if (mode == "greater" || mode == "less") {
            const bool greater = mode == "greater";
            if (type == AnimatorParameterType::Int) {
                c.Mode = greater ? AnimatorConditionMode::IntGreater : AnimatorConditionMode::IntLess;
                c.IntThreshold = ReadInt(*value, i_Where + ": the value");
            } else if (type == AnimatorParameterType::Float) {
                c.Mode = greater ? AnimatorConditionMode::FloatGreater : AnimatorConditionMode::FloatLess;
                c.FloatThreshold = ReadFloat(i_C, "value", 0.0f, i_Where);
            } else {
                wrongType();
            }
        }
        return c;
    }

    AnimatorController& m_C;
    std::string m_Source;
};

std::shared_ptr<const AnimatorController> AnimatorController::FromJsonText(std::string_view i_Text,
                                                                           std::string_view i_Source)
{
    Json root;
    try {
        root = Json::parse(i_Text);
    } catch (const Json::exception& e) {
        Log::Error("animator controller '{}' refused: not valid JSON: {}", i_Source, e.what());
        return std::make_shared<const AnimatorController>();
    }
    auto controller = std::make_shared<AnimatorController>();
    try {
        AnimatorControllerReader(*controller, i_Source).Read(root);
    } catch (const Refusal& r) {
        Log::Error("animator controller '{}' refused: {}", i_Source, r.Message);
        return std::make_shared<const AnimatorController>();
    } catch (const Json::exception& e) {
        // The reader checks types before reading; this is a last guard, not a path.
        Log::Error("animator controller '{}' refused: {}", i_Source, e.what());
        return std::make_shared<const AnimatorController>();
    }
    return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view i_ResourceName)
{
    static bool s_HookAdded = false;
    if (!s_HookAdded) {
        s_HookAdded = true;
        Scene::AddResetHook([] { ClearCache(); });
    }
    auto& cache = Cache();
    const std::string key(i_ResourceName);
    if (const auto it = cache.find(key); it != cache.end()) return it->second;
    const auto text = Resources::LoadText(i_ResourceName);
    if (!text) {
        Log::Error("animator controller '{}' refused: the resource could not be read", i_ResourceName);
        return std::make_shared<const AnimatorController>();
    }
    auto controller = FromJsonText(*text, i_ResourceName);
    if (!controller->Empty()) cache.emplace(key, controller);
    return controller;
}

void AnimatorController::ClearCache()
{
    Cache().clear();
}

int AnimatorController::StateIndex(std::string_view i_Name) const
{
    for (std::size_t i = 0; i < m_States.size(); ++i)
        if (m_States[i].Name == i_Name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::ParameterIndex(std::string_view i_Name) const
{
    for (std::size_t i = 0; i < m_Parameters.size(); ++i)
        if (m_Parameters[i].Name == i_Name) return static_cast<int>(i);
    return -1;
}

} // namespace Engine
