// The animator's step: transitions, clip time, events and state behaviours.
#include "engine/animation/Animator.h"

#include "engine/animation/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Events of a very short looping clip fire for at most this many loops in one step.
constexpr std::int64_t MaxEventLoopsPerStep = 16;
// Entry hooks that Play into a state whose entry Plays again stop after this many levels.
constexpr int MaxChangeDepth = 8;

// Adapts a pair of plain functions to the behaviour interface, so that the callback methods can
// share the behaviour list. Either function may be empty; its hook then does nothing.
class CallbackBehaviour final : public StateBehaviour {
public:
    CallbackBehaviour(std::function<void(Animator&)> i_Enter, std::function<void(Animator&)> i_Exit)
        : m_Enter(std::move(i_Enter)), m_Exit(std::move(i_Exit))
    {
    }
    void OnStateEnter(Animator& i_Animator, const AnimatorStateInfo& /*i_State*/) override
    {
        if (m_Enter) m_Enter(i_Animator);
    }
    void OnStateExit(Animator& i_Animator, const AnimatorStateInfo& /*i_State*/) override
    {
        if (m_Exit) m_Exit(i_Animator);
    }

private:
    std::function<void(Animator&)> m_Enter;
    std::function<void(Animator&)> m_Exit;
};

} // namespace

Animator::Animator()
{
    m_Own.Owner = this;
}

Animator::Animator(std::shared_ptr<const AnimatorController> i_Controller)
{
    m_Own.Owner = this;
    Bind(std::move(i_Controller));
}

Animator::~Animator()
{
    // A set m_System means the animator is registered there; leaving without removal would keep a
    // dangling reference in the system.
    if (m_System) m_System->Remove(*this);
}

void Animator::WakeSlot()
{
    m_System->Wake(m_SystemIndex);
}

void Animator::SyncSlot() const
{
    m_System->Synced(m_SystemIndex);
}

// --- controller ----------------------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimatorController> i_Controller)
{
    // An empty controller is refused and the old one stays, while a null one is accepted and
    // unbinds the animator.
    if (i_Controller && i_Controller->Empty()) {
        Log::Warning("animator on '{}': controller '{}' refused: it is empty (refused data); keeping '{}'", OwnerName(),
                     i_Controller->Name(), m_Controller ? m_Controller->Name() : std::string("none"));
        return;
    }
    // A step holds references into the current controller's arrays, so a change asked for by a
    // hook or listener waits for FinishAdvance. The separate flag is needed because the waiting
    // controller may itself be null. A second request in the same step replaces the first.
    if (m_InAdvance) {
        m_PendingController = std::move(i_Controller);
        m_HasPendingController = true;
        return;
    }
    Bind(std::move(i_Controller));
}

// Caches raw pointers into the controller's arrays for the step to use. They stay valid because
// m_Controller keeps the controller alive, so the two must be replaced together. Parameter values
// and the current state do not carry over.
void Animator::Bind(std::shared_ptr<const AnimatorController> i_Controller)
{
    if (i_Controller && i_Controller->Empty()) i_Controller.reset();
    m_Controller = std::move(i_Controller);
    const AnimatorController* c = m_Controller.get();
    m_States = c ? c->States().data() : nullptr;
    m_StateTransitions = c ? c->StateTransitions().data() : nullptr;
    m_AnyTransitions = c ? c->AnyStateTransitions().data() : nullptr;
    m_AnyCount = c ? static_cast<std::uint32_t>(c->AnyStateTransitions().size()) : 0;
    m_Conditions = c ? c->Conditions().data() : nullptr;
    m_EventKeys = c ? c->Events().data() : nullptr;
    // Behaviours outlive a controller change: each is bound again by state name. One whose state
    // is absent gets -1 and sleeps until a later controller has that name.
    for (BehaviourSlot& slot : m_Behaviours)
        slot.StateIndex = c ? c->StateIndex(slot.State) : -1;
    ResetToDefault();
}

void Animator::ResetToDefault()
{
    const AnimatorController* c = m_Controller.get();
    m_Values.assign(c ? c->Parameters().size() : 0, Value{});
    if (c)
        for (std::size_t i = 0; i < m_Values.size(); ++i) {
            const AnimatorParameter& p = c->Parameters()[i];
            m_Values[i].Bool = p.Type == AnimatorParameterType::Bool && p.DefaultBool;
            m_Values[i].Int = p.DefaultInt;
            m_Values[i].Float = p.DefaultFloat;
        }
    m_State = c ? c->DefaultState() : -1;
    H().Time = 0;
    ++m_Entries;
    H().Work = 0;
    Mark(WorkPendingEnter, c != nullptr);
    Mark(WorkEvaluate, c != nullptr);
    RefreshStateCache();
    StartEventCursor();
}

// --- parameters ----------------------------------------------------------------------

std::string_view Animator::OwnerName() const
{
    return GetGameObject().Name();
}

int Animator::ParameterId(std::string_view i_Name) const
{
    return m_Controller ? m_Controller->ParameterIndex(i_Name) : -1;
}

// Looks up a name for the by-name overloads and logs the refusal under the caller's name. Those
// overloads then go through the index versions, so the type check is written once.
int Animator::Find(std::string_view i_Name, const char* i_Call) const
{
    const int id = ParameterId(i_Name);
    if (id < 0)
        Log::Warning("animator on '{}': {}('{}') refused: controller '{}' has no such parameter", OwnerName(), i_Call,
                     i_Name, m_Controller ? m_Controller->Name() : std::string("none"));
    return id;
}

// Guards every access by index: returns null after a warning when the index is out of range or the
// type differs. A non-null result means m_Values may be indexed with i_Id.
const AnimatorParameter* Animator::Checked(int i_Id, AnimatorParameterType i_Type, const char* i_Call,
                                           bool i_AcceptTrigger) const
{
    if (!m_Controller || i_Id < 0 || static_cast<std::size_t>(i_Id) >= m_Values.size()) {
        Log::Warning("animator on '{}': {}({}) refused: no parameter with that index", OwnerName(), i_Call, i_Id);
        return nullptr;
    }
    const AnimatorParameter& p = m_Controller->Parameters()[static_cast<std::size_t>(i_Id)];
    if (p.Type != i_Type && !(i_AcceptTrigger && p.Type == AnimatorParameterType::Trigger)) {
        Log::Warning("animator on '{}': {}('{}') refused: the parameter is a {}", OwnerName(), i_Call, p.Name,
                     TypeName(p.Type));
        return nullptr;
    }
    return &p;
}

void Animator::SetTrigger(std::string_view i_Name)
{
    if (const int id = Find(i_Name, "SetTrigger"); id >= 0) SetTrigger(id);
}

void Animator::SetTrigger(int i_Id)
{
    if (!Checked(i_Id, AnimatorParameterType::Trigger, "SetTrigger")) return;
    Value& v = m_Values[static_cast<std::size_t>(i_Id)];
    // Only a real change asks for a new evaluation. The trigger then stays set until a transition
    // that tests it is taken, or until it is reset.
    if (!v.Bool) Mark(WorkEvaluate, true);
    v.Bool = true;
}

void Animator::ResetTrigger(std::string_view i_Name)
{
    if (const int id = Find(i_Name, "ResetTrigger"); id >= 0) ResetTrigger(id);
}

void Animator::ResetTrigger(int i_Id)
{
    if (!Checked(i_Id, AnimatorParameterType::Trigger, "ResetTrigger")) return;
    m_Values[static_cast<std::size_t>(i_Id)].Bool = false;
}

void Animator::SetBool(std::string_view i_Name, bool i_Value)
{
    if (const int id = Find(i_Name, "SetBool"); id >= 0) SetBool(id, i_Value);
}

void Animator::SetBool(int i_Id, bool i_Value)
{
    if (!Checked(i_Id, AnimatorParameterType::Bool, "SetBool")) return;
    Value& v = m_Values[static_cast<std::size_t>(i_Id)];
    if (v.Bool != i_Value) Mark(WorkEvaluate, true);
    v.Bool = i_Value;
}

bool Animator::GetBool(std::string_view i_Name) const
{
    const int id = Find(i_Name, "GetBool");
    return id >= 0 && GetBool(id);
}

bool Animator::GetBool(int i_Id) const
{
    // Reading a trigger as a bool tells whether it is set.
    return Checked(i_Id, AnimatorParameterType::Bool, "GetBool", true) && m_Values[static_cast<std::size_t>(i_Id)].Bool;
}

void Animator::SetInteger(std::string_view i_Name, int i_Value)
{
    if (const int id = Find(i_Name, "SetInteger"); id >= 0) SetInteger(id, i_Value);
}

void Animator::SetInteger(int i_Id, int i_Value)
{
    if (!Checked(i_Id, AnimatorParameterType::Int, "SetInteger")) return;
    Value& v = m_Values[static_cast<std::size_t>(i_Id)];
    if (v.Int != i_Value) Mark(WorkEvaluate, true);
    v.Int = i_Value;
}

int Animator::GetInteger(std::string_view i_Name) const
{
    const int id = Find(i_Name, "GetInteger");
    return id >= 0 ? GetInteger(id) : 0;
}

int Animator::GetInteger(int i_Id) const
{
    return Checked(i_Id, AnimatorParameterType::Int, "GetInteger") ? m_Values[static_cast<std::size_t>(i_Id)].Int : 0;
}

void Animator::SetFloat(std::string_view i_Name, float i_Value)
{
    if (const int id = Find(i_Name, "SetFloat"); id >= 0) SetFloat(id, i_Value);
}

void Animator::SetFloat(int i_Id, float i_Value)
{
    if (!Checked(i_Id, AnimatorParameterType::Float, "SetFloat")) return;
    // NaN would fail both the greater and the less condition, and since it differs from itself
    // each later call would count as a change.
    if (!std::isfinite(i_Value)) {
        Log::Warning("animator on '{}': SetFloat('{}', {}) refused: not a finite number", OwnerName(),
                     m_Controller->Parameters()[static_cast<std::size_t>(i_Id)].Name, i_Value);
        return;
    }
    Value& v = m_Values[static_cast<std::size_t>(i_Id)];
    if (v.Float != i_Value) Mark(WorkEvaluate, true);
    v.Float = i_Value;
}

float Animator::GetFloat(std::string_view i_Name) const
{
    const int id = Find(i_Name, "GetFloat");
    return id >= 0 ? GetFloat(id) : 0.0f;
}

float Animator::GetFloat(int i_Id) const
{
    return Checked(i_Id, AnimatorParameterType::Float, "GetFloat") ? m_Values[static_cast<std::size_t>(i_Id)].Float
                                                                   : 0.0f;
}

// --- states --------------------------------------------------------------------------

int Animator::StateId(std::string_view i_Name) const
{
    return m_Controller ? m_Controller->StateIndex(i_Name) : -1;
}

std::string_view Animator::CurrentStateName() const
{
    // The view points into the bound controller's data, so it must not be kept across a controller
    // change.
    return m_State >= 0 ? std::string_view(m_States[m_State].Name) : std::string_view();
}

AnimatorStateInfo Animator::CurrentStateInfo() const
{
    AnimatorStateInfo info;
    if (m_State < 0) return info;
    const AnimatorState& s = m_States[m_State];
    info.Index = m_State;
    info.Name = s.Name;
    info.NormalizedTime = static_cast<float>(H().Time);
    info.Length = s.Length;
    info.Loop = s.Loop;
    return info;
}

bool Animator::Play(std::string_view i_State, float i_NormalizedTime)
{
    const int id = StateId(i_State);
    if (id < 0) {
        Log::Warning("animator on '{}': Play('{}') refused: controller '{}' has no such state", OwnerName(), i_State,
                     m_Controller ? m_Controller->Name() : std::string("none"));
        return false;
    }
    return Play(id, i_NormalizedTime);
}

bool Animator::Play(int i_State, float i_NormalizedTime)
{
    if (!m_Controller || i_State < 0 || static_cast<std::size_t>(i_State) >= m_Controller->States().size()) {
        Log::Warning("animator on '{}': Play({}) refused: no state with that index", OwnerName(), i_State);
        return false;
    }
    // Start times are limited to one pass: -0.5 becomes 0, 3 becomes 1, and NaN or infinity
    // becomes 0.
    const double time =
        std::isfinite(i_NormalizedTime) ? std::clamp(static_cast<double>(i_NormalizedTime), 0.0, 1.0) : 0.0;
    // A state that was never entered (the default, before the first step) is not left either.
    const bool runExit = !Has(WorkPendingEnter);
    // ChangeState runs the enter hooks itself; with the flag left set, the next step would run
    // them a second time.
    Mark(WorkPendingEnter, false);
    ChangeState(i_State, time, runExit);
    return true;
}

// --- playback ------------------------------------------------------------------------

void Animator::SetSpeed(float i_Speed)
{
    // The negated comparison also catches NaN, for which every ordering test is false.
    if (!(i_Speed >= 0.0f) || !std::isfinite(i_Speed)) {
        Log::Warning("animator on '{}': speed {} refused: it must be a number >= 0; keeping {}", OwnerName(), i_Speed,
                     m_Speed);
        return;
    }
    m_Speed = i_Speed;
    // The speed is folded into m_Rate, which would otherwise keep the old value until the next
    // state change.
    RefreshStateCache();
}

// --- behaviours ----------------------------------------------------------------------

bool Animator::AddBehaviour(std::string_view i_State, std::shared_ptr<StateBehaviour> i_Behaviour)
{
    const int id = StateId(i_State);
    if (id < 0 || !i_Behaviour) {
        Log::Warning("animator on '{}': behaviour for state '{}' refused: {}", OwnerName(), i_State,
                     i_Behaviour ? "controller has no such state" : "the behaviour is null");
        return false;
    }
    // Slots emptied by RemoveBehaviour are dropped here, but only outside hooks: the hook loops
    // walk this list by index, and erasing would shift entries under them. Appending is fine for
    // those loops because they re-read the size.
    if (m_HookDepth == 0) std::erase_if(m_Behaviours, [](const BehaviourSlot& s) { return !s.Behaviour; });
    m_Behaviours.push_back(BehaviourSlot{std::string(i_State), id, std::move(i_Behaviour)});
    // Sets the behaviour flag if the state is the current one. Its enter hook is not called for an
    // entry that has already happened.
    RefreshStateCache();
    return true;
}

bool Animator::AddStateEnterCallback(std::string_view i_State, std::function<void(Animator&)> i_Callback)
{
    return AddBehaviour(i_State, std::make_shared<CallbackBehaviour>(std::move(i_Callback), nullptr));
}

bool Animator::AddStateExitCallback(std::string_view i_State, std::function<void(Animator&)> i_Callback)
{
    return AddBehaviour(i_State, std::make_shared<CallbackBehaviour>(nullptr, std::move(i_Callback)));
}

void Animator::RemoveBehaviour(const StateBehaviour& i_Behaviour)
{
    // Emptied, not erased: a hook may be running over the list right now.
    for (BehaviourSlot& slot : m_Behaviours)
        if (slot.Behaviour.get() == &i_Behaviour) {
            slot.Behaviour.reset();
            slot.StateIndex = -1;
        }
    RefreshStateCache();
}

void Animator::RefreshStateCache()
{
    bool behaviours = false;
    bool timed = false;
    H().Rate = 0;
    if (m_State >= 0) {
        for (const BehaviourSlot& slot : m_Behaviours)
            if (slot.StateIndex == m_State && slot.Behaviour) behaviours = true;
        const AnimatorState& s = m_States[m_State];
        timed = s.HasExitTimeTransitions() || s.SpeedParameter >= 0;
        H().Rate = static_cast<double>(m_Speed) * static_cast<double>(s.Speed) * s.InverseLength;
    }
    Mark(WorkBehaviours, behaviours);
    Mark(WorkTimed, timed);
}

// State, entry number and info are taken once before the loop, so each hook sees the same entry
// even if an earlier one altered the animator.
void Animator::CallEnter()
{
    if (!Has(WorkBehaviours)) return;
    const int state = m_State;
    const std::uint32_t entry = m_Entries;
    const AnimatorStateInfo info = CurrentStateInfo();
    for (std::size_t i = 0; i < m_Behaviours.size(); ++i) {
        if (m_Behaviours[i].StateIndex != state) continue;
        // A copy of the pointer, so the behaviour lives to the end of its call even if the slot is
        // emptied or the vector reallocates.
        const std::shared_ptr<StateBehaviour> b = m_Behaviours[i].Behaviour; // may be removed by its own hook
        ++m_HookDepth;
        if (b) b->OnStateEnter(*this, info);
        --m_HookDepth;
        if (m_Entries != entry) return; // a hook moved the animator on
    }
}

// Runs while m_State and m_Time still belong to the state being left, so the hooks get its final
// time.
void Animator::CallExit()
{
    if (!Has(WorkBehaviours)) return;
    const int state = m_State;
    const std::uint32_t entry = m_Entries;
    const AnimatorStateInfo info = CurrentStateInfo();
    for (std::size_t i = 0; i < m_Behaviours.size(); ++i) {
        if (m_Behaviours[i].StateIndex != state) continue;
        const std::shared_ptr<StateBehaviour> b = m_Behaviours[i].Behaviour;
        ++m_HookDepth;
        if (b) b->OnStateExit(*this, info);
        --m_HookDepth;
        // An exit hook that switched state itself ends the round; ChangeState makes the same
        // comparison and drops its own change.
        if (m_Entries != entry) return;
    }
}

// Does not test WorkBehaviours itself; the step does so before calling.
void Animator::CallUpdate()
{
    const int state = m_State;
    const std::uint32_t entry = m_Entries;
    const AnimatorStateInfo info = CurrentStateInfo();
    for (std::size_t i = 0; i < m_Behaviours.size(); ++i) {
        if (m_Behaviours[i].StateIndex != state) continue;
        const std::shared_ptr<StateBehaviour> b = m_Behaviours[i].Behaviour;
        ++m_HookDepth;
        if (b) b->OnStateUpdate(*this, info);
        --m_HookDepth;
        if (m_Entries != entry) return;
    }
}

// --- transitions ---------------------------------------------------------------------

bool Animator::ConditionsHold(const AnimatorTransition& i_Transition) const
{
    // Conditions of a transition lie side by side in one shared array. All must hold, and a
    // transition with none holds at once.
    const AnimatorCondition* c = m_Conditions + i_Transition.FirstCondition;
    const AnimatorCondition* const end = c + i_Transition.ConditionCount;
    for (; c != end; ++c) {
        const Value& v = m_Values[static_cast<std::size_t>(c->Parameter)];
        bool holds = false;
        switch (c->Mode) {
        case AnimatorConditionMode::If:
            holds = v.Bool;
            break;
        case AnimatorConditionMode::IfNot:
            holds = !v.Bool;
            break;
        case AnimatorConditionMode::IntEquals:
            holds = v.Int == c->IntThreshold;
            break;
        case AnimatorConditionMode::IntNotEqual:
            holds = v.Int != c->IntThreshold;
            break;
        case AnimatorConditionMode::IntGreater:
            holds = v.Int > c->IntThreshold;
            break;
        case AnimatorConditionMode::IntLess:
            holds = v.Int < c->IntThreshold;
            break;
        case AnimatorConditionMode::FloatGreater:
            holds = v.Float > c->FloatThreshold;
            break;
        case AnimatorConditionMode::FloatLess:
            holds = v.Float < c->FloatThreshold;
            break;
        }
        if (!holds) return false;
    }
    return true;
}

// Takes the first transition whose conditions hold: any-state ones first, then the current
// state's, each in stored order. At most one is taken per call, and a chain continues in the next
// step because ChangeState asks for another evaluation.
bool Animator::EvaluateConditional()
{
    for (std::uint32_t i = 0; i < m_AnyCount; ++i) {
        const AnimatorTransition& t = m_AnyTransitions[i];
        // Without this, an any-state transition whose condition stays true would restart its own
        // target over and over.
        if (t.To == m_State && !t.CanTransitionToSelf) continue;
        if (ConditionsHold(t)) {
            Take(t);
            return true;
        }
    }
    const AnimatorState& s = m_States[m_State];
    // A state's transitions are contiguous: first those without an exit time, then the timed ones,
    // which EvaluateTimed walks from where this loop ends.
    const AnimatorTransition* t = m_StateTransitions + s.FirstTransition;
    for (std::uint32_t i = 0; i < s.ConditionalTransitionCount; ++i, ++t)
        if (ConditionsHold(*t)) {
            Take(*t);
            return true;
        }
    return false;
}

void Animator::EvaluateTimed(const AnimatorState& i_State, double i_Before)
{
    const AnimatorTransition* t = m_StateTransitions + i_State.FirstTransition + i_State.ConditionalTransitionCount;
    const AnimatorTransition* const end = m_StateTransitions + i_State.FirstTransition + i_State.TransitionCount;
    for (; t != end; ++t) {
        const double exit = t->ExitTime;
        bool reached;
        if (i_State.Loop && exit < 1.0) {
            // Reached in every loop: from the exit time to the loop's end, and also when
            // this step ran past it into the next loop.
            const double fraction = H().Time - std::floor(H().Time);
            reached = fraction + TimeTolerance >= exit ||
                      std::floor(H().Time + TimeTolerance - exit) > std::floor(i_Before + TimeTolerance - exit);
        } else {
            reached = H().Time + TimeTolerance >= exit;
        }
        if (reached && ConditionsHold(*t)) {
            Take(*t);
            return;
        }
    }
}

void Animator::Take(const AnimatorTransition& i_Transition)
{
    const auto& parameters = m_Controller->Parameters();
    // Triggers are used up before any hook runs, so one set again by an exit or enter hook
    // survives for the next evaluation. Other parameter types keep their values.
    const AnimatorCondition* c = m_Conditions + i_Transition.FirstCondition;
    for (std::uint32_t i = 0; i < i_Transition.ConditionCount; ++i, ++c)
        if (parameters[static_cast<std::size_t>(c->Parameter)].Type == AnimatorParameterType::Trigger)
            m_Values[static_cast<std::size_t>(c->Parameter)].Bool = false;
    ChangeState(i_Transition.To, i_Transition.Offset, true);
}

void Animator::ChangeState(int i_To, double i_Time, bool i_RunExit)
{
    if (m_ChangeDepth >= MaxChangeDepth) {
        Log::Error("animator on '{}': change to state '{}' refused: state hooks keep changing the state ({} levels)",
                   OwnerName(), m_States[i_To].Name, MaxChangeDepth);
        return;
    }
    ++m_ChangeDepth;
    const std::uint32_t entry = m_Entries;
    if (i_RunExit) CallExit();
    if (m_Entries == entry && m_State >= 0) { // an exit hook may have moved the animator on itself
        m_State = i_To;
        H().Time = i_Time;
        ++m_Entries;
        Mark(WorkEvaluate, true);
        RefreshStateCache();
        StartEventCursor();
        CallEnter();
    }
    --m_ChangeDepth;
}

// --- stepping ------------------------------------------------------------------------

void Animator::AdvanceWithWork(double i_Delta)
{
    if (m_State < 0) return;
    m_InAdvance = true;
    if (Has(WorkPendingEnter)) {
        Mark(WorkPendingEnter, false);
        CallEnter();
        if (Has(WorkPendingEnter)) {
            FinishAdvance();
            return;
        }
    }
    if (Has(WorkEvaluate)) {
        // Conditions read parameters only: with none changed and the state the same, the
        // answer is the same as last time, so an idle animator skips this.
        Mark(WorkEvaluate, false);
        EvaluateConditional();
    }
    // A hook deactivated the object, which sent the animator back to its default state:
    // that state starts with the next step after the object comes back.
    if (Has(WorkPendingEnter)) {
        FinishAdvance();
        return;
    }
    const AnimatorState& s = m_States[m_State];
    double rate = H().Rate;
    if (s.SpeedParameter >= 0)
        rate *= static_cast<double>(std::max(0.0f, m_Values[static_cast<std::size_t>(s.SpeedParameter)].Float));
    const double before = H().Time;
    H().Time += i_Delta * rate;
    const std::uint32_t entry = m_Entries;
    if (H().Time + TimeTolerance >= H().NextEventAt) {
        FireEvents();
        if (m_Entries != entry) return FinishAdvance();
    }
    if (Has(WorkBehaviours)) {
        CallUpdate();
        if (m_Entries != entry) return FinishAdvance();
    }
    if (s.HasExitTimeTransitions()) EvaluateTimed(s, before);
    FinishAdvance();
}

void Animator::FinishAdvance()
{
    // Cleared before binding, so later controller changes take effect at once again.
    m_InAdvance = false;
    if (m_HasPendingController) {
        m_HasPendingController = false;
        Bind(std::move(m_PendingController));
        m_PendingController.reset();
    }
}

// --- events --------------------------------------------------------------------------

void Animator::StartEventCursor()
{
    // Events at or after the start time are still to come; one exactly at it fires on the
    // first step, so an event at 0 fires on entry.
    H().NextEventAt = Never;
    m_EventLoop = 0;
    m_EventIndex = 0;
    if (m_State < 0) return;
    const AnimatorState& s = m_States[m_State];
    if (s.EventCount == 0) return;
    const AnimatorEventKey* const keys = m_EventKeys + s.FirstEvent;
    while (m_EventIndex < s.EventCount && static_cast<double>(keys[m_EventIndex].Time) < H().Time)
        ++m_EventIndex;
    if (m_EventIndex == s.EventCount) {
        if (!s.Loop) return;
        m_EventIndex = 0;
        m_EventLoop = 1;
    }
    RefreshNextEvent();
}

void Animator::RefreshNextEvent()
{
    const AnimatorState& s = m_States[m_State];
    H().NextEventAt =
        static_cast<double>(m_EventLoop) + static_cast<double>(m_EventKeys[s.FirstEvent + m_EventIndex].Time);
}

// Fires events outside the full step. The flag is raised all the same, so a controller set by a
// listener waits until the events are done.
void Animator::FireDueEvents()
{
    m_InAdvance = true;
    FireEvents();
    FinishAdvance();
}

void Animator::FireEvents()
{
    const AnimatorState& s = m_States[m_State];
    const AnimatorEventKey* const keys = m_EventKeys + s.FirstEvent;
    const double reached = H().Time + TimeTolerance;
    if (s.Loop) {
        // A step over many loops of a tiny clip fires the events of its last few loops only.
        const auto lastLoop = static_cast<std::int64_t>(std::floor(reached));
        if (lastLoop - m_EventLoop >= MaxEventLoopsPerStep) {
            m_EventLoop = lastLoop - MaxEventLoopsPerStep + 1;
            m_EventIndex = 0;
            RefreshNextEvent();
        }
    }
    const std::uint32_t entry = m_Entries;
    while (H().NextEventAt <= reached) {
        const AnimatorEventKey& key = keys[m_EventIndex];
        // The cursor moves before the listeners run, so a listener that steps or queries
        // this animator does not find the same event still due.
        if (++m_EventIndex == s.EventCount) {
            m_EventIndex = 0;
            ++m_EventLoop;
        }
        if (s.Loop || m_EventLoop == 0)
            RefreshNextEvent();
        else
            H().NextEventAt = Never;
        AnimationEvent e;
        e.Name = key.Name;
        e.State = s.Name;
        e.Time = key.Time;
        e.Source = this;
        m_AnimationEvents.Raise(e);
        if (m_Entries != entry) return; // a listener moved the animator on
    }
}

// --- hooks ---------------------------------------------------------------------------

void Animator::OnEnable()
{
    // The check keeps an animator that is already registered from being added twice.
    if (!m_System) GetScene().System<AnimatorSystem>().Add(*this);
}

void Animator::OnDisable()
{
    // Removal comes first, so the animator is out of the system's stepping before its state is
    // reset.
    if (m_System) m_System->Remove(*this);
    // Still enabled means the object was deactivated (pooled) or destroyed: start fresh
    // next time, as a newly spawned object would.
    if (Enabled() && !m_KeepStateOnDisable) ResetToDefault();
}

} // namespace Engine
