// An animator's state machine as data: parameters, states with clip lengths, transitions
// with conditions and exit times, and animation events, all names resolved to indices.
//
// Sections: parameter, condition, transition, event and state records; the controller.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// --- records ---------------------------------------------------------------------------

enum class AnimatorParameterType : std::uint8_t { Trigger, Bool, Int, Float };

// "trigger", "bool", "int" or "float", as controller files and log lines name them.
const char* TypeName(AnimatorParameterType i_Type);

struct AnimatorParameter {
    std::string Name;
    AnimatorParameterType Type = AnimatorParameterType::Trigger;
    bool DefaultBool = false; // bools; triggers always start cleared
    int DefaultInt = 0;
    float DefaultFloat = 0;
};

// What a condition asks of its parameter. The JSON names are in brackets.
enum class AnimatorConditionMode : std::uint8_t {
    If,           // trigger set ("trigger"), bool true ("true")
    IfNot,        // bool false ("false")
    IntEquals,    // ("equals")
    IntNotEqual,  // ("notEqual")
    IntGreater,   // ("greater" on an int)
    IntLess,      // ("less" on an int)
    FloatGreater, // ("greater" on a float)
    FloatLess,    // ("less" on a float)
};

struct AnimatorCondition {
    int Parameter = 0; // index into the controller's parameters
    AnimatorConditionMode Mode = AnimatorConditionMode::If;
    int IntThreshold = 0;
    float FloatThreshold = 0;
};

// From a state (or from any state) to a state, taken when every condition holds and,
// with an exit time, once the source state's clip has reached it.
struct AnimatorTransition {
    static constexpr int AnyState = -1;

    int From = AnyState;
    int To = 0;
    std::uint32_t FirstCondition = 0; // range in the controller's conditions
    std::uint32_t ConditionCount = 0;
    bool HasExitTime = false;
    // Normalised time of the source state [Limit: >= 0]. Below 1 on a looping state it is
    // reached again in every loop; otherwise once, when the clip's time passes it.
    float ExitTime = 0;
    // Normalised time the target state starts at [Limit: 0..1].
    float Offset = 0;
    // Seconds; recorded only, transitions are instant.
    float Duration = 0;
    // Any-state transitions only: whether it may fire while already in its target.
    bool CanTransitionToSelf = false;
};

// A name raised when a state's clip passes a normalised time.
struct AnimatorEventKey {
    std::string Name;
    float Time = 0; // normalised time in the clip [Limit: 0..1]
};

struct AnimatorState {
    std::string Name;
    float Length = 1;         // clip length in seconds [Limit: > 0]
    double InverseLength = 1; // 1 / Length
    bool Loop = false;
    float Speed = 1;                   // multiplier of the clip's playback [Limit: >= 0]
    int SpeedParameter = -1;           // float parameter multiplying Speed, or -1
    std::uint32_t FirstTransition = 0; // range in the controller's state transitions
    std::uint32_t TransitionCount = 0; // of them, the ones without exit time come first
    std::uint32_t ConditionalTransitionCount = 0;
    std::uint32_t FirstEvent = 0; // range in the controller's events, sorted by time
    std::uint32_t EventCount = 0;

    bool HasExitTimeTransitions() const { return ConditionalTransitionCount < TransitionCount; }
};

// --- the controller --------------------------------------------------------------------

// Immutable once made, so many animators can share one. A bad record (a state, parameter,
// transition with its conditions, or event) is left out with one log line naming its path,
// a bad optional field keeps its default; a controller left with no state is empty.
class JsonDocument;

class AnimatorController {
public:
    // The name any-state transitions use as their source.
    static constexpr std::string_view AnyStateName = "Any State";

    AnimatorController() = default;

    // Parses a controller from JSON text; i_Source names it in log lines. Never null: a
    // file that does not parse, or has no usable state, gives an empty one and a line.
    static std::shared_ptr<const AnimatorController> FromJsonText(std::string_view i_Text,
                                                                  std::string_view i_Source = "<text>");
    // Loads a resource below the assets folder ("animation/Customer.json"). Controllers that
    // loaded are kept and shared by name until the world is torn down; a refused one is
    // loaded again (and logged again) on the next call. Never null.
    static std::shared_ptr<const AnimatorController> Load(std::string_view i_ResourceName);
    // Drops every loaded controller kept by Load (animators keep theirs).
    static void ClearCache();

    // No states: an animator with it does nothing.
    bool Empty() const { return m_States.empty(); }
    const std::string& Name() const { return m_Name; }

    const std::vector<AnimatorParameter>& Parameters() const { return m_Parameters; }
    const std::vector<AnimatorState>& States() const { return m_States; }
    // Transitions out of states, grouped by source state (see AnimatorState ranges).
    const std::vector<AnimatorTransition>& StateTransitions() const { return m_StateTransitions; }
    // Transitions from any state, in authored order; checked before a state's own.
    const std::vector<AnimatorTransition>& AnyStateTransitions() const { return m_AnyTransitions; }
    const std::vector<AnimatorCondition>& Conditions() const { return m_Conditions; }
    const std::vector<AnimatorEventKey>& Events() const { return m_Events; }
    int DefaultState() const { return m_DefaultState; }

    // Index of a state or parameter by name, or -1. A linear search over a handful of names:
    // for set-up and game calls, not per frame.
    int StateIndex(std::string_view i_Name) const;
    int ParameterIndex(std::string_view i_Name) const;

private:
    friend class AnimatorControllerReader;
    static std::shared_ptr<const AnimatorController> FromDocument(const JsonDocument& i_Doc);

    std::string m_Name;
    std::vector<AnimatorParameter> m_Parameters;
    std::vector<AnimatorState> m_States;
    std::vector<AnimatorTransition> m_StateTransitions;
    std::vector<AnimatorTransition> m_AnyTransitions;
    std::vector<AnimatorCondition> m_Conditions;
    std::vector<AnimatorEventKey> m_Events;
    int m_DefaultState = 0;
};

} // namespace Engine
