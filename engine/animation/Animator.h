// Plays an AnimatorController on one object: parameters, the current state and its clip
// time, transitions, state behaviours and animation events.
//
// Sections: controller; parameters; states; playback; behaviours and events; stepping.
//
// One step (AnimatorSystem runs it for every enabled animator each frame, after the
// components' Update and the routines, before LateUpdate):
//  1. the default state's entry, on the first step after the animator starts;
//  2. transitions by condition: any-state ones first, then the current state's; at most
//     one is taken; only checked when a parameter or the state changed since the last check;
//  3. the clip time advances by delta x Speed x the state's speed (x its speed parameter);
//  4. animation events passed by that advance fire, in time order, once per loop;
//  5. OnStateUpdate of the state's behaviours;
//  6. the current state's exit-time transitions, so one fires on the step its clip gets there.
// Transitions are instant; triggers are cleared by the transition that uses them.
#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Animator;
class AnimatorSystem;

// Which clock steps the animator.
enum class AnimatorUpdateMode : std::uint8_t {
    Normal,       // scaled time: time scale 0 freezes it
    UnscaledTime, // real time: plays on while the game is frozen (overlays, pause panels)
};

// What every step of an animator reads, and all that an idle step writes. The system
// keeps these of all its animators side by side, so its pass over idle animators walks
// one array instead of the animators themselves.
struct AnimatorStepState {
    double Time = 0;            // normalised, loops included
    double Rate = 0;            // normalised time per second: Speed x state speed / clip length
    double NextEventAt = 1e300; // normalised time, loops included, of the next event
    Animator* Owner = nullptr;  // null for a slot emptied while the system steps
    std::uint64_t SyncedStep = 0; // the system's steps Time includes, while the slot sleeps
    bool Asleep = false;          // left out of the system's steps; Time may lag behind
    std::uint8_t Work = 0;
    AnimatorUpdateMode Mode = AnimatorUpdateMode::Normal;
};

// What an animation event hands to its listeners.
struct AnimationEvent {
    std::string_view Name;  // the event's name in the controller
    std::string_view State; // the state whose clip raised it
    float Time = 0;         // its normalised time in the clip
    Animator* Source = nullptr;
};

class Animator : public Component {
public:
    Animator();
    explicit Animator(std::shared_ptr<const AnimatorController> i_Controller);
    ~Animator() override;

    // --- controller --------------------------------------------------------------------
    // Starts over with this controller: parameters at their defaults, the default state
    // (entered on the next step). Null clears it. An empty (refused) controller is refused
    // in turn, with a log line, and the current one kept. Asked for while the animator is
    // being stepped, it takes effect at the end of that step.
    void SetController(std::shared_ptr<const AnimatorController> i_Controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return m_Controller; }
    bool HasController() const { return m_State >= 0; }

    // --- parameters ----------------------------------------------------------------------
    // Index of a parameter for the calls by index, or -1. Resolve once, use every frame.
    int ParameterId(std::string_view i_Name) const;
    // An unknown name, or one of another type, is refused with a log line.
    void SetTrigger(std::string_view i_Name);
    void SetTrigger(int i_Id);
    void ResetTrigger(std::string_view i_Name);
    void ResetTrigger(int i_Id);
    void SetBool(std::string_view i_Name, bool i_Value);
    void SetBool(int i_Id, bool i_Value);
    // Bools and triggers (whether set); false for unknown names.
    bool GetBool(std::string_view i_Name) const;
    bool GetBool(int i_Id) const;
    void SetInteger(std::string_view i_Name, int i_Value);
    void SetInteger(int i_Id, int i_Value);
    int GetInteger(std::string_view i_Name) const;
    int GetInteger(int i_Id) const;
    // A value that is not a number is refused.
    void SetFloat(std::string_view i_Name, float i_Value);
    void SetFloat(int i_Id, float i_Value);
    float GetFloat(std::string_view i_Name) const;
    float GetFloat(int i_Id) const;

    // --- states ------------------------------------------------------------------------
    // Index of a state, or -1.
    int StateId(std::string_view i_Name) const;
    // Jumps to a state now (exit and entry behaviours run) at a normalised time
    // [Limit: 0..1]; playing the current state restarts it. An unknown state is refused
    // with a log line and false.
    bool Play(std::string_view i_State, float i_NormalizedTime = 0);
    bool Play(int i_State, float i_NormalizedTime = 0);
    // Empty when there is no controller.
    std::string_view CurrentStateName() const;
    int CurrentStateIndex() const { return m_State; }
    bool IsInState(std::string_view i_State) const { return CurrentStateName() == i_State && m_State >= 0; }
    bool IsInState(int i_State) const { return m_State >= 0 && m_State == i_State; }
    // Of the current state: whole loops done plus the fraction of the current one. A clip
    // that does not loop goes on counting past 1 and stays on its last frame.
    float NormalizedTime() const { return static_cast<float>(H().Time); }
    AnimatorStateInfo CurrentStateInfo() const;

    // --- playback ------------------------------------------------------------------------
    // Multiplier of every state's playback [Limit: >= 0]; 0 pauses the clips (transitions
    // by condition still happen). Negative or not-a-number values are refused.
    float Speed() const { return m_Speed; }
    void SetSpeed(float i_Speed);
    AnimatorUpdateMode UpdateMode() const { return H().Mode; }
    void SetUpdateMode(AnimatorUpdateMode i_Mode) { H().Mode = i_Mode; }
    // By default, deactivating the object (a pooled object going back) returns the
    // animator to its default state and its parameters to their defaults; disabling the
    // component alone only pauses it. Set to keep the state across deactivation too.
    bool KeepStateOnDisable() const { return m_KeepStateOnDisable; }
    void SetKeepStateOnDisable(bool i_Keep) { m_KeepStateOnDisable = i_Keep; }

    // --- behaviours and events -------------------------------------------------------
    // Attaches a behaviour to a state; the animator keeps it alive. Refused (false, with a
    // log line) for an unknown state or a null behaviour. Kept by state name across
    // SetController: attached again wherever the new controller has that state.
    bool AddBehaviour(std::string_view i_State, std::shared_ptr<StateBehaviour> i_Behaviour);
    // Shorthands for a behaviour with only an entry or only an exit hook.
    bool AddStateEnterCallback(std::string_view i_State, std::function<void(Animator&)> i_Callback);
    bool AddStateExitCallback(std::string_view i_State, std::function<void(Animator&)> i_Callback);
    // Safe to call from inside a hook.
    void RemoveBehaviour(const StateBehaviour& i_Behaviour);

    // Raised for every animation event passed. Components subscribe with their own
    // Life() token so their handler is dropped when they are destroyed.
    Event<const AnimationEvent&>& AnimationEvents() { return m_AnimationEvents; }

    // --- stepping ------------------------------------------------------------------------
    // One step of i_Delta seconds [Limit: >= 0] of the animator's clock (see the top of
    // this file). The AnimatorSystem calls it every frame; tests and tools may call it directly.
    // [Limit: <= MaxStepSeconds]; longer steps are cut to it.
    void Advance(float i_Delta) { StepBy(ClampDelta(i_Delta)); }

    // The longest step Advance takes, seconds.
    static constexpr float MaxStepSeconds = 3600.0f;
    // Float frame deltas that should land exactly on an event or exit time can fall a hair
    // short (7 x 0.1f < 0.7): a normalised time counts as reached within this much.
    static constexpr double TimeTolerance = 1e-6;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimatorSystem;

    struct Value {
        float Float = 0;
        int Int = 0;
        bool Bool = false; // bools and triggers
    };
    struct BehaviourSlot {
        std::string State;
        int StateIndex = -1;
        std::shared_ptr<StateBehaviour> Behaviour;
    };

    // Bits of m_Work: reasons a step cannot be just a clip advance.
    static constexpr std::uint8_t WorkEvaluate = 1;     // a parameter or the state changed
    static constexpr std::uint8_t WorkPendingEnter = 2; // the default state's entry is due
    static constexpr std::uint8_t WorkTimed = 4;        // the state has exit times or a speed parameter
    static constexpr std::uint8_t WorkBehaviours = 8;   // the state has behaviours to step

    bool Has(std::uint8_t i_Bit) const { return (H().Work & i_Bit) != 0; }
    void Mark(std::uint8_t i_Bit, bool i_On)
    {
        std::uint8_t& work = H().Work;
        work = static_cast<std::uint8_t>(i_On ? (work | i_Bit) : (work & ~i_Bit));
    }
    // The step state: in the system's array while the animator is in it, else its own.
    // Looked up on every use, never kept across a hook: a hook may grow the array. The
    // system may have left an idle slot behind the frames; both bring its time up to date,
    // and the writable one also has the system step the slot again.
    AnimatorStepState& H()
    {
        if (!m_Slots) return m_Own;
        AnimatorStepState& state = (*m_Slots)[m_SystemIndex];
        if (state.Asleep) WakeSlot();
        return state;
    }
    const AnimatorStepState& H() const
    {
        if (!m_Slots) return m_Own;
        const AnimatorStepState& state = (*m_Slots)[m_SystemIndex];
        if (state.Asleep) SyncSlot();
        return state;
    }
    void WakeSlot();
    void SyncSlot() const;

    static double ClampDelta(float i_Delta)
    {
        return i_Delta > 0.0f ? static_cast<double>(std::min(i_Delta, MaxStepSeconds)) : 0.0;
    }
    // Advance with a delta already clamped; the system clamps once per frame, not per animator.
    void StepBy(double i_Delta) { StepState(H(), i_Delta); }
    // One step of the animator whose state io_State is; the reference is not used after
    // a hook runs.
    static void StepState(AnimatorStepState& io_State, double i_Delta)
    {
        if (io_State.Work == 0) {
            // Idle: no parameter changed, no hooks or exit times in this state. The clip
            // moves, and only an event falling due costs more than that.
            io_State.Time += i_Delta * io_State.Rate;
            if (io_State.Time + TimeTolerance >= io_State.NextEventAt) io_State.Owner->FireDueEvents();
        } else {
            io_State.Owner->AdvanceWithWork(i_Delta);
        }
    }
    void AdvanceWithWork(double i_Delta);
    void RefreshStateCache();
    void Bind(std::shared_ptr<const AnimatorController> i_Controller);
    void ResetToDefault();
    const AnimatorParameter* Checked(int i_Id, AnimatorParameterType i_Type, const char* i_Call,
                                     bool i_AcceptTrigger = false) const;
    int Find(std::string_view i_Name, const char* i_Call) const;
    bool ConditionsHold(const AnimatorTransition& i_Transition) const;
    bool EvaluateConditional();
    void EvaluateTimed(const AnimatorState& i_State, double i_Before);
    void Take(const AnimatorTransition& i_Transition);
    void ChangeState(int i_To, double i_Time, bool i_RunExit);
    void FinishAdvance();
    void FireDueEvents();
    void StartEventCursor();
    void RefreshNextEvent();
    void FireEvents();
    void CallEnter();
    void CallExit();
    void CallUpdate();
    std::string_view OwnerName() const;

    std::shared_ptr<const AnimatorController> m_Controller;
    // Raw views of the controller's arrays; it is immutable and kept alive by m_Controller.
    const AnimatorState* m_States = nullptr;
    const AnimatorTransition* m_StateTransitions = nullptr;
    const AnimatorTransition* m_AnyTransitions = nullptr;
    const AnimatorCondition* m_Conditions = nullptr;
    const AnimatorEventKey* m_EventKeys = nullptr;
    std::uint32_t m_AnyCount = 0;

    AnimatorStepState m_Own; // the step state while out of the system

    static constexpr double Never = 1e300;
    std::int64_t m_EventLoop = 0;   // loop of the next event
    std::uint32_t m_EventIndex = 0; // index of the next event within the state's events

    std::vector<Value> m_Values;
    int m_State = -1;
    float m_Speed = 1;
    std::uint32_t m_Entries = 0; // counts state entries, to notice a change made by a hook
    int m_ChangeDepth = 0;
    int m_HookDepth = 0; // behaviour hooks running; the list is not compacted under them
    bool m_KeepStateOnDisable = false;
    bool m_InAdvance = false;
    bool m_HasPendingController = false;
    std::shared_ptr<const AnimatorController> m_PendingController;

    std::vector<BehaviourSlot> m_Behaviours;
    Event<const AnimationEvent&> m_AnimationEvents;

    AnimatorSystem* m_System = nullptr;
    std::vector<AnimatorStepState>* m_Slots = nullptr; // the system's, while in it
    std::size_t m_SystemIndex = 0;
};

} // namespace Engine
