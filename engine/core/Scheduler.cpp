// Delayed calls and routines, resumed by the frame loop.
#include "engine/core/Scheduler.h"

#include "engine/core/Component.h"
#include "engine/core/GameClock.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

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
    if (!state) return;
    const GameClock& clock = Scene::Current().Clock();
    state->Wait = std::move(Wait);
    // Sets the earliest frame on which the wait may end, so even a zero-second wait is held to
    // that frame. Time waits arrive as durations and become absolute here: 1.5 seconds awaited at
    // time 12 gives 13.5. End-of-frame waits use the current frame, as that phase may still be
    // ahead.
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
    // StartRoutine took ownership of the root frames, so they are destroyed here. Nested frames go
    // with the Routine objects held in their parents' frames.
    for (Entry& e : m_Routines)
        if (e.State && e.State->Root) e.State->Root.destroy();
}

void Scheduler::Invoke(Component& i_Owner, std::string_view i_Name, float i_Delay, float i_Rate,
                       std::function<void()> i_Call)
{
    if (!i_Call) return;
    const double due = m_Clock.Time() + std::max(0.0f, i_Delay);
    m_Calls.push_back(Call{++m_NextId, &i_Owner, std::string(i_Name), due, std::max(0.0f, i_Rate), std::move(i_Call)});
    // Keeps the early return in RunInvokes valid: a new call due before the others must lower the
    // bound.
    m_EarliestDue = std::min(m_EarliestDue, due);
}

void Scheduler::CancelInvoke(const Component& i_Owner, std::string_view i_Name)
{
    // Only flags the call. This may run from inside a call made by RunInvokes, whose loop relies
    // on positions staying put; the entry is erased at the end of a later pass.
    for (Call& c : m_Calls)
        if (c.Owner == &i_Owner && c.Name == i_Name) c.Cancelled = true;
}

void Scheduler::CancelInvokes(const Component& i_Owner)
{
    for (Call& c : m_Calls)
        if (c.Owner == &i_Owner) c.Cancelled = true;
}

bool Scheduler::IsInvoking(const Component& i_Owner, std::string_view i_Name) const
{
    return std::any_of(m_Calls.begin(), m_Calls.end(),
                       [&](const Call& c) { return !c.Cancelled && c.Owner == &i_Owner && c.Name == i_Name; });
}

std::size_t Scheduler::InvokeCount() const
{
    return static_cast<std::size_t>(std::count_if(m_Calls.begin(), m_Calls.end(), [](const Call& c) { return !c.Cancelled; }));
}

void Scheduler::RunInvokes()
{
    // Runs the calls that are due, at most once each per pass, then recomputes the earliest due
    // time and erases cancelled entries. A pass before that time costs one comparison.
    const double now = m_Clock.Time();
    if (m_Calls.empty() || now < m_EarliestDue) return;
    // Calls added by a call wait for the next frame.
    const std::size_t count = m_Calls.size();
    bool anyCancelled = false;
    for (std::size_t i = 0; i < count; ++i) {
        // Tested as each entry is reached, so a call can cancel a later one in the same pass.
        if (m_Calls[i].Cancelled || m_Calls[i].Due > now) continue;
        std::function<void()> fn = m_Calls[i].Fn; // the vector may grow while it runs
        // Updated before the call runs, so a repeating call can cancel itself and a single one may
        // be invoked again under its name. Adding Rate to Due rather than to now keeps the rhythm:
        // due at 1.0 with rate 0.5 and run at 2.2, it becomes due at 1.5 and catches up one run
        // per pass.
        if (m_Calls[i].Rate > 0) m_Calls[i].Due += m_Calls[i].Rate;
        else m_Calls[i].Cancelled = true;
        fn();
    }
    m_EarliestDue = std::numeric_limits<double>::infinity();
    for (const Call& c : m_Calls) {
        if (c.Cancelled) anyCancelled = true;
        else m_EarliestDue = std::min(m_EarliestDue, c.Due);
    }
    if (anyCancelled)
        m_Calls.erase(std::remove_if(m_Calls.begin(), m_Calls.end(), [](const Call& c) { return c.Cancelled; }),
                      m_Calls.end());
}

std::uint64_t Scheduler::StartRoutine(Component& i_Owner, Routine i_Routine)
{
    auto handle = i_Routine.Release();
    // Ids start at 1, so 0 tells the caller that no routine was started.
    if (!handle) return 0;
    auto state = std::make_unique<RoutineState>();
    state->Id = ++m_NextId;
    state->Root = handle;
    state->Top = handle;
    // Must be set before the first resume, because waits and nested routines reach the scheduler's
    // record through it.
    handle.promise().State = state.get();
    const std::uint64_t id = state->Id;
    m_Routines.push_back(Entry{&i_Owner, std::move(state)});
    // Runs the routine up to its first wait inside this call, so its opening code has taken effect
    // when the id is returned.
    Resume(m_Routines.back());
    // Resume may have grown the vector; find the entry again.
    m_RoutinesDirty = true;
    return id;
}

void Scheduler::Resume(Entry& i_Entry)
{
    RoutineState* state = i_Entry.State.get();
    // Compact skips running entries, since destroying a coroutine that is not suspended is
    // undefined behaviour.
    i_Entry.Running = true;
    // Resumes the innermost suspended routine; the root may itself be waiting for a child. Copied
    // because Top changes as children start and finish.
    const auto top = state->Top;
    top.resume();
    // The entry may have moved if the routine started others; look it up by state.
    for (Entry& e : m_Routines)
        if (e.State.get() == state) {
            e.Running = false;
            if (state->Root.done()) state->Finished = true;
            break;
        }
}

void Scheduler::StopRoutine(std::uint64_t i_Id)
{
    // Marks the routine instead of destroying it, so a routine can stop itself: it runs on to its
    // next suspension and is not resumed after that.
    for (Entry& e : m_Routines)
        if (e.State && e.State->Id == i_Id) e.State->Finished = true;
    m_RoutinesDirty = true;
}

void Scheduler::StopRoutines(const Component& i_Owner)
{
    for (Entry& e : m_Routines)
        if (e.Owner == &i_Owner && e.State && !e.State->Finished) {
            e.State->Finished = true;
            m_RoutinesDirty = true;
        }
}

std::size_t Scheduler::RoutineCount() const
{
    return static_cast<std::size_t>(
        std::count_if(m_Routines.begin(), m_Routines.end(), [](const Entry& e) { return e.State && !e.State->Finished; }));
}

bool Scheduler::IsDue(const RoutineWait& i_Wait) const
{
    // Checked before the kind, so a condition is not evaluated before its first allowed frame.
    if (m_Clock.FrameCount() < i_Wait.Frame) return false;
    switch (i_Wait.WaitKind) {
    case RoutineWait::Kind::NextFrame: return true;
    // The small tolerance keeps rounding in the summed times from delaying a wait by a whole
    // frame.
    case RoutineWait::Kind::GameTime: return m_Clock.Time() + 1e-9 >= i_Wait.Until;
    case RoutineWait::Kind::RealTime: return m_Clock.UnscaledTime() + 1e-9 >= i_Wait.Until;
    // A wait without a condition counts as met.
    case RoutineWait::Kind::Condition: return !i_Wait.Ready || i_Wait.Ready();
    case RoutineWait::Kind::EndOfFrame: return false;
    }
    return false;
}

void Scheduler::ResumeWhere(const std::function<bool(const RoutineState&)>& i_Due)
{
    // Collect first: resuming may start or stop routines and move the entries.
    std::vector<RoutineState*> due;
    for (Entry& e : m_Routines)
        if (e.State && !e.State->Finished && i_Due(*e.State)) due.push_back(e.State.get());
    // Each state pointer is matched against the current entries before it is dereferenced, so one
    // whose entry has gone is passed over.
    for (RoutineState* s : due)
        for (Entry& e : m_Routines)
            if (e.State.get() == s) {
                // Checked again because a routine resumed earlier in this pass may have stopped
                // this one.
                if (!s->Finished) Resume(e);
                break;
            }
    Compact();
}

void Scheduler::RunRoutines()
{
    ResumeWhere([this](const RoutineState& i_State) {
        return i_State.Wait.WaitKind != RoutineWait::Kind::EndOfFrame && IsDue(i_State.Wait);
    });
}

void Scheduler::RunEndOfFrameRoutines()
{
    ResumeWhere([this](const RoutineState& i_State) {
        // A routine that awaits the end of frame 7 during that very phase records frame 7 again.
        // It is not in the list already collected, so it resumes at the end of frame 8, where 7 <=
        // 8 holds.
        return i_State.Wait.WaitKind == RoutineWait::Kind::EndOfFrame && i_State.Wait.Frame <= m_Clock.FrameCount();
    });
}

void Scheduler::Compact()
{
    if (!m_RoutinesDirty && std::none_of(m_Routines.begin(), m_Routines.end(),
                                         [](const Entry& e) { return e.State->Finished; }))
        return;
    // Cleared before any frame is destroyed, so a destructor that stops another routine can set it
    // again for the next pass.
    m_RoutinesDirty = false;
    // Destroying a frame runs its destructors, which may stop other routines: collect first.
    std::vector<std::coroutine_handle<Routine::promise_type>> dead;
    auto it = std::remove_if(m_Routines.begin(), m_Routines.end(), [&](Entry& e) {
        // A finished entry that is still running stays; the Finished test above finds it on a
        // later pass.
        if (e.State->Finished && !e.Running) {
            dead.push_back(e.State->Root);
            return true;
        }
        return false;
    });
    std::vector<Entry> removed;
    removed.insert(removed.end(), std::make_move_iterator(it), std::make_move_iterator(m_Routines.end()));
    m_Routines.erase(it, m_Routines.end());
    for (auto h : dead) h.destroy();
}

} // namespace Engine
