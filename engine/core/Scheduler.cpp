// Delayed calls and routines, resumed by the frame loop.
#include "engine/core/Scheduler.h"

#include "engine/core/Component.h"
#include "engine/core/GameClock.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <limits>

namespace Engine {

// --- routines as coroutines -------------------------------------------------------

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> i_Handle) noexcept
{
    promise_type& p = i_Handle.promise();
    // A finished child hands control straight back to the routine that awaited it, and Top moves
    // back to that parent so the next resume lands there. The handle is rebuilt from its address
    // because Top needs the promise type. A routine without a parent returns to whoever called
    // resume.
    if (p.Continuation) {
        if (p.State) p.State->Top = std::coroutine_handle<promise_type>::from_address(p.Continuation.address());
        return p.Continuation;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception()
{
    // Rethrows to learn the exception's type, then swallows it. The coroutine goes on to its final
    // suspend, so an awaiting parent continues as if the child had ended normally.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("routine stopped by an exception: {}", e.what());
    } catch (...) {
        Log::Error("routine stopped by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& i_Other) noexcept
{
    if (this != &i_Other) {
        // Frees the frame held so far before taking over the other one; the source is emptied so
        // that one Routine alone destroys the frame.
        if (m_Handle) m_Handle.destroy();
        m_Handle = i_Other.m_Handle;
        i_Other.m_Handle = {};
    }
    return *this;
}

Routine::~Routine()
{
    if (m_Handle) m_Handle.destroy();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> i_Parent) noexcept
{
    promise_type& child = m_Handle.promise();
    // The child shares its parent's state, so a wait made at any depth is recorded where the
    // scheduler looks. Top now names the child, and returning its handle starts it at once without
    // a trip through the scheduler.
    child.State = i_Parent.promise().State;
    child.Continuation = i_Parent;
    if (child.State) child.State->Top = m_Handle;
    return m_Handle;
}

void Detail::WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> i_Handle)
{
    RoutineState* state = i_Handle.promise().State;
    if (!state || !state->Owner) return;
    const GameClock& clock = state->Owner->Clock();
    state->Wait = std::move(Wait);
    state->Wait.Frame = clock.NextFrameNumber();
    if (state->Wait.WaitKind == RoutineWait::Kind::GameTime) state->Wait.Until += clock.Time();
    if (state->Wait.WaitKind == RoutineWait::Kind::RealTime) state->Wait.Until += clock.UnscaledTime();
    if (state->Wait.WaitKind == RoutineWait::Kind::EndOfFrame) state->Wait.Frame = clock.FrameCount();
}

namespace {
// For the two time kinds i_Until is still a duration; the clock is added when the wait is awaited,
// not when it is made.
Detail::WaitAwaiter MakeWait(RoutineWait::Kind i_Kind, double i_Until = 0, std::function<bool()> i_Ready = {})
{
    Detail::WaitAwaiter w;
    w.Wait.WaitKind = i_Kind;
    w.Wait.Until = i_Until;
    w.Wait.Ready = std::move(i_Ready);
    return w;
}
} // namespace

Detail::WaitAwaiter WaitForSeconds(float i_Seconds)
{
    return MakeWait(RoutineWait::Kind::GameTime, std::max(0.0f, i_Seconds));
}
Detail::WaitAwaiter WaitForSecondsRealtime(float i_Seconds)
{
    return MakeWait(RoutineWait::Kind::RealTime, std::max(0.0f, i_Seconds));
}
Detail::WaitAwaiter NextFrame() { return MakeWait(RoutineWait::Kind::NextFrame); }
Detail::WaitAwaiter WaitForEndOfFrame() { return MakeWait(RoutineWait::Kind::EndOfFrame); }
Detail::WaitAwaiter WaitForEndOfFrameUntil(std::function<bool()> i_Condition)
{
    return MakeWait(RoutineWait::Kind::EndOfFrame, 0, std::move(i_Condition));
}
Detail::WaitAwaiter WaitUntil(std::function<bool()> i_Condition)
{
    return MakeWait(RoutineWait::Kind::Condition, 0, std::move(i_Condition));
}
Detail::WaitAwaiter WaitWhile(std::function<bool()> i_Condition)
{
    return MakeWait(RoutineWait::Kind::Condition, 0, [c = std::move(i_Condition)] { return !c(); });
}

// --- scheduler ---------------------------------------------------------------------

Scheduler::~Scheduler()
{
    for (Slot& slot : m_Slots)
        if (slot.State && slot.State->Root) slot.State->Root.destroy();
}

void Scheduler::Invoke(Component& i_Owner, std::string_view i_Name, float i_Delay, float i_Rate,
                       std::function<void()> i_Call)
{
    if (!i_Call) return;
    const double due = m_Clock.Time() + std::max(0.0f, i_Delay);
    m_Calls.push_back(Call{++m_NextCallId, &i_Owner, i_Owner.Life(), std::string(i_Name), due, std::max(0.0f, i_Rate),
                           std::move(i_Call)});
    ++i_Owner.m_Calls;
    m_EarliestDue = std::min(m_EarliestDue, due);
}

void Scheduler::CancelInvoke(const Component& i_Owner, std::string_view i_Name)
{
    if (i_Owner.m_Calls == 0) return;
    for (Call& c : m_Calls)
        if (c.Owner == &i_Owner && c.Name == i_Name) c.Cancelled = true;
}

void Scheduler::CancelInvokes(const Component& i_Owner)
{
    if (i_Owner.m_Calls == 0) return;
    for (Call& c : m_Calls)
        if (c.Owner == &i_Owner) c.Cancelled = true;
}

bool Scheduler::IsInvoking(const Component& i_Owner, std::string_view i_Name) const
{
    // Most owners asked about have no call at all: no need to read every call.
    if (i_Owner.m_Calls == 0) return false;
    return std::any_of(m_Calls.begin(), m_Calls.end(),
                       [&](const Call& c) { return !c.Cancelled && c.Owner == &i_Owner && c.Name == i_Name; });
}

std::size_t Scheduler::InvokeCount() const
{
    return static_cast<std::size_t>(std::count_if(m_Calls.begin(), m_Calls.end(), [](const Call& c) { return !c.Cancelled; }));
}

void Scheduler::RunInvokes()
{
    const double now = m_Clock.Time();
    if (m_Calls.empty() || now < m_EarliestDue) return;
    // Calls added by a call wait for the next frame.
    const std::size_t count = m_Calls.size();
    bool anyCancelled = false;
    for (std::size_t i = 0; i < count; ++i) {
        if (m_Calls[i].Cancelled || m_Calls[i].Due > now) continue;
        if (!m_Calls[i].Life->Alive) {
            m_Calls[i].Cancelled = true;
            continue;
        }
        // Moved out, not copied (a copy may allocate), as the vector may grow while it
        // runs; put back by index afterwards, so a repeating call keeps its own state and
        // the captures still go when the call is removed.
        std::function<void()> fn = std::move(m_Calls[i].Fn);
        if (m_Calls[i].Rate > 0) m_Calls[i].Due += m_Calls[i].Rate;
        else m_Calls[i].Cancelled = true;
        fn();
        m_Calls[i].Fn = std::move(fn);
    }
    m_EarliestDue = std::numeric_limits<double>::infinity();
    for (const Call& c : m_Calls) {
        if (c.Cancelled) anyCancelled = true;
        else m_EarliestDue = std::min(m_EarliestDue, c.Due);
    }
    if (anyCancelled)
        m_Calls.erase(std::remove_if(m_Calls.begin(), m_Calls.end(),
                                     [](const Call& c) {
                                         if (!c.Cancelled) return false;
                                         // A dead owner may be freed already; its count went with it.
                                         if (c.Life->Alive) --c.Owner->m_Calls;
                                         return true;
                                     }),
                      m_Calls.end());
}

std::uint64_t Scheduler::StartRoutine(Component& i_Owner, Routine i_Routine)
{
    auto handle = i_Routine.Release();
    if (!handle) return 0;
    std::uint32_t index = 0;
    if (!m_FreeSlots.empty()) {
        index = m_FreeSlots.back();
        m_FreeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_Slots.size());
        m_Slots.emplace_back();
    }
    Slot& slot = m_Slots[index];
    slot.State = std::make_unique<RoutineState>();
    slot.State->Owner = this;
    slot.State->Root = handle;
    slot.State->Top = handle;
    handle.promise().State = slot.State.get();
    slot.Owner = &i_Owner;
    slot.Life = i_Owner.Life();
    slot.Running = false;
    slot.Finished = false;
    slot.OwnerGoneAtStart = !slot.Life->Alive;
    if (slot.OwnerGoneAtStart) ++m_OwnerGoneAtStart;
    const std::uint64_t id = MakeId(index, slot.Generation);
    m_Order.push_back(index);
    std::vector<std::uint32_t>& owned = m_ByOwner[&i_Owner];
    slot.OwnerPos = static_cast<std::uint32_t>(owned.size());
    owned.push_back(index);
    ++m_Running;
    Resume(index);
    return id;
}

Scheduler::Slot* Scheduler::Find(std::uint64_t i_Id)
{
    const std::uint64_t low = i_Id & 0xFFFFFFFFu;
    if (low == 0 || low > m_Slots.size()) return nullptr;
    Slot& slot = m_Slots[static_cast<std::size_t>(low - 1)];
    if (!slot.State || slot.Generation != static_cast<std::uint32_t>(i_Id >> 32)) return nullptr;
    return &slot;
}

void Scheduler::Finish(std::uint32_t i_Index)
{
    Slot& slot = m_Slots[i_Index];
    if (slot.Finished || !slot.State) return;
    slot.Finished = true;
    CountEndOfFrameWait(slot, false);
    --m_Running;
    m_RoutinesDirty = true;
}

void Scheduler::Resume(std::uint32_t i_Index)
{
    m_Slots[i_Index].Running = true;
    const auto top = m_Slots[i_Index].State->Top;
    top.resume();
    // The routine may have started others and grown the slots: index again.
    Slot& slot = m_Slots[i_Index];
    slot.Running = false;
    if (slot.State->Root.done()) {
        Finish(i_Index);
        return;
    }
    const RoutineWait& wait = slot.State->Wait;
    slot.WaitKind = wait.WaitKind;
    slot.WaitFrame = wait.Frame;
    slot.WaitUntil = wait.Until;
    if (!slot.Finished) CountEndOfFrameWait(slot, wait.WaitKind == RoutineWait::Kind::EndOfFrame);
}

void Scheduler::CountEndOfFrameWait(Slot& io_Slot, bool i_Waits)
{
    if (io_Slot.WaitsEndOfFrame == i_Waits) return;
    io_Slot.WaitsEndOfFrame = i_Waits;
    if (i_Waits) ++m_EndOfFrameWaits;
    else --m_EndOfFrameWaits;
}

void Scheduler::StopRoutine(std::uint64_t i_Id)
{
    if (Find(i_Id)) Finish(static_cast<std::uint32_t>((i_Id & 0xFFFFFFFFu) - 1));
}

void Scheduler::StopRoutines(const Component& i_Owner)
{
    const auto it = m_ByOwner.find(&i_Owner);
    if (it == m_ByOwner.end()) return;
    for (const std::uint32_t index : it->second) Finish(index);
}

std::size_t Scheduler::RoutineCount() const { return m_Running; }

bool Scheduler::IsDue(const Slot& i_Slot) const
{
    if (m_Clock.FrameCount() < i_Slot.WaitFrame) return false;
    switch (i_Slot.WaitKind) {
    case RoutineWait::Kind::NextFrame: return true;
    case RoutineWait::Kind::GameTime: return m_Clock.Time() + 1e-9 >= i_Slot.WaitUntil;
    case RoutineWait::Kind::RealTime: return m_Clock.UnscaledTime() + 1e-9 >= i_Slot.WaitUntil;
    case RoutineWait::Kind::Condition: {
        const std::function<bool()>& ready = i_Slot.State->Wait.Ready;
        return !ready || ready();
    }
    case RoutineWait::Kind::EndOfFrame: return false;
    }
    return false;
}

template <bool EndOfFrameOnly, class Due> void Scheduler::ResumeWhere(Due i_Due)
{
    // Which routines are due is read once, before any of them runs: a routine started or
    // woken by another waits for the next pass. The list's storage is kept between passes.
    std::vector<std::uint64_t> due;
    due.swap(m_Due);
    due.clear();
    for (const std::uint32_t index : m_Order) {
        Slot& slot = m_Slots[index];
        // The end-of-frame pass reads only the routines that wait for it, and any started
        // for an owner already gone (which it finishes).
        if constexpr (EndOfFrameOnly)
            if (!slot.WaitsEndOfFrame && !slot.OwnerGoneAtStart) continue;
        if (slot.Finished || slot.Running) continue;
        // Destroying a component stops its routines before its life ends, so only a
        // routine started for an owner already gone can meet a dead owner here.
        if (slot.OwnerGoneAtStart) {
            Finish(index);
            continue;
        }
        if (i_Due(slot)) due.push_back(MakeId(index, slot.Generation));
    }
    for (const std::uint64_t id : due) {
        Slot* slot = Find(id);
        if (!slot || slot->Finished || slot->Running || !slot->Life->Alive) continue;
        if constexpr (EndOfFrameOnly) {
            // Read at the routine's turn, as the routine itself would have read it.
            const RoutineWait& wait = slot->State->Wait;
            if (wait.WaitKind == RoutineWait::Kind::EndOfFrame && wait.Ready && !wait.Ready()) continue;
        }
        Resume(static_cast<std::uint32_t>((id & 0xFFFFFFFFu) - 1));
    }
    due.swap(m_Due);
    Compact();
}

void Scheduler::RunRoutines()
{
    ResumeWhere<false>([this](const Slot& i_Slot) { return IsDue(i_Slot); });
}

void Scheduler::RunEndOfFrameRoutines()
{
    // No routine waits for the end of the frame: nothing can be due. A routine whose owner
    // died was stopped with it, so the pass has nothing to finish either.
    if (m_EndOfFrameWaits == 0 && m_OwnerGoneAtStart == 0) {
        Compact();
        return;
    }
    ResumeWhere<true>([this](const Slot& i_Slot) {
        return i_Slot.WaitKind == RoutineWait::Kind::EndOfFrame && i_Slot.WaitFrame <= m_Clock.FrameCount();
    });
}

void Scheduler::Compact()
{
    if (!m_RoutinesDirty) return;
    m_RoutinesDirty = false;
    // Destroying a frame runs its destructors, which may start or stop routines: free the
    // slots first, destroy the frames last.
    std::vector<std::unique_ptr<RoutineState>> dead;
    std::size_t kept = 0;
    for (const std::uint32_t index : m_Order) {
        Slot& slot = m_Slots[index];
        if (!slot.Finished || slot.Running) {
            if (slot.Finished) m_RoutinesDirty = true; // stopped while running: freed next time
            m_Order[kept++] = index;
            continue;
        }
        if (const auto owned = m_ByOwner.find(slot.Owner); owned != m_ByOwner.end()) {
            // Swap with the owner's last routine and drop the end: no scan of the list.
            auto& list = owned->second;
            const std::uint32_t last = list.back();
            list[slot.OwnerPos] = last;
            m_Slots[last].OwnerPos = slot.OwnerPos;
            list.pop_back();
            if (list.empty()) m_ByOwner.erase(owned);
        }
        if (slot.OwnerGoneAtStart) --m_OwnerGoneAtStart;
        slot.OwnerGoneAtStart = false;
        dead.push_back(std::move(slot.State));
        slot.Owner = nullptr;
        slot.Life.reset();
        slot.Finished = false;
        ++slot.Generation;
        m_FreeSlots.push_back(index);
    }
    m_Order.resize(kept);
    for (const auto& state : dead) state->Root.destroy();
}

} // namespace Engine
