// Delayed and repeating named calls and the routines of one scene.
#pragma once

#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Holds the delayed calls and coroutine routines of one scene, each tagged with the component that
// owns it. Callers add and cancel entries at any time, while the three Run methods do the timed
// work against the shared clock. Cancelling and stopping set flags; entries are erased later by
// the Run methods.
class Component;
class GameClock;

class Scheduler {
public:
    // Keeps a reference, so the clock must outlive the scheduler.
    explicit Scheduler(GameClock& i_Clock) : m_Clock(i_Clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Delays and rates in seconds of scaled game time.
    void Invoke(Component& i_Owner, std::string_view i_Name, float i_Delay, float i_Rate, std::function<void()> i_Call);
    void CancelInvoke(const Component& i_Owner, std::string_view i_Name);
    void CancelInvokes(const Component& i_Owner);
    bool IsInvoking(const Component& i_Owner, std::string_view i_Name) const;
    std::size_t InvokeCount() const;

    std::uint64_t StartRoutine(Component& i_Owner, Routine i_Routine);
    void StopRoutine(std::uint64_t i_Id);
    void StopRoutines(const Component& i_Owner);
    std::size_t RoutineCount() const;

    // Frame phases, called by the scene.
    void RunInvokes();
    void RunRoutines();
    void RunEndOfFrameRoutines();

private:
    struct Call {
        std::uint64_t Id;
        // Used as a key for matching by address; the scheduler does not dereference it.
        Component* Owner;
        std::string Name;
        double Due;
        float Rate; // 0 for a single call
        std::function<void()> Fn;
        bool Cancelled = false;
    };
    struct Entry {
        Component* Owner;
        // On the heap so that the pointers held by coroutine promises survive growth of the
        // vector.
        std::unique_ptr<RoutineState> State;
        bool Running = false;
    };

    void Resume(Entry& i_Entry);
    void ResumeWhere(const std::function<bool(const RoutineState&)>& i_Due);
    bool IsDue(const RoutineWait& i_Wait) const;
    void Compact();

    GameClock& m_Clock;
    std::vector<Call> m_Calls;
    std::vector<Entry> m_Routines;
    std::uint64_t m_NextId = 0;
    // Lower bound on the due times; a cancelled call may leave it too early, which costs one extra
    // scan.
    double m_EarliestDue = 0;
    bool m_RoutinesDirty = false;
};

} // namespace Engine
