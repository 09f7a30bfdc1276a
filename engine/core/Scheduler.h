// Delayed and repeating named calls and the routines of one scene.
//
// Routines live in a slot map: an id is a slot and a generation, so an id kept after its
// routine ended reaches nothing, and a resume pass costs one step per routine.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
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

    // The clock this scheduler's delays and waits read: its own scene's.
    const GameClock& Clock() const { return m_Clock; }

    // Delays and rates in seconds of scaled game time.
    void Invoke(Component& i_Owner, std::string_view i_Name, float i_Delay, float i_Rate, std::function<void()> i_Call);
    void CancelInvoke(const Component& i_Owner, std::string_view i_Name);
    void CancelInvokes(const Component& i_Owner);
    bool IsInvoking(const Component& i_Owner, std::string_view i_Name) const;
    std::size_t InvokeCount() const;

    // Runs the routine at once up to its first wait. Returns its id (never 0).
    std::uint64_t StartRoutine(Component& i_Owner, Routine i_Routine);
    // Does nothing for an id whose routine has already ended.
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
        Component* Owner;
        std::shared_ptr<const LifeToken> Life; // a call of a destroyed owner never runs
        std::string Name;
        double Due;
        float Rate; // 0 for a single call
        std::function<void()> Fn;
        bool Cancelled = false;
    };
    struct Slot {
        std::unique_ptr<RoutineState> State; // null while the slot is free
        const Component* Owner = nullptr;
        std::shared_ptr<const LifeToken> Life; // the owner's: a routine of a dead owner never resumes
        std::uint32_t Generation = 0;
        std::uint32_t OwnerPos = 0; // where it sits in its owner's list
        bool Running = false;
        bool Finished = false;
        bool WaitsEndOfFrame = false;  // counted in m_EndOfFrameWaits
        bool OwnerGoneAtStart = false; // counted in m_OwnerGoneAtStart
        // A copy of the routine's wait, taken after each resume: the passes read these
        // slots in a row instead of each routine's state and its owner's life token.
        RoutineWait::Kind WaitKind = RoutineWait::Kind::NextFrame;
        std::int64_t WaitFrame = 0;
        double WaitUntil = 0;
    };

    static std::uint64_t MakeId(std::uint32_t i_Index, std::uint32_t i_Generation)
    {
        return (static_cast<std::uint64_t>(i_Generation) << 32) | (static_cast<std::uint64_t>(i_Index) + 1);
    }
    Slot* Find(std::uint64_t i_Id);
    void Finish(std::uint32_t i_Index);
    void CountEndOfFrameWait(Slot& io_Slot, bool i_Waits);
    void Resume(std::uint32_t i_Index);
    template <bool EndOfFrameOnly, class Due> void ResumeWhere(Due i_Due);
    bool IsDue(const Slot& i_Slot) const;
    void Compact();

    GameClock& m_Clock;
    std::vector<Call> m_Calls;
    std::uint64_t m_NextCallId = 0;
    double m_EarliestDue = 0;

    std::vector<Slot> m_Slots;
    std::vector<std::uint32_t> m_FreeSlots;
    std::vector<std::uint32_t> m_Order; // live slots in start order: the resume order
    std::unordered_map<const Component*, std::vector<std::uint32_t>> m_ByOwner;
    std::size_t m_Running = 0; // started and not finished
    bool m_RoutinesDirty = false;
    std::size_t m_EndOfFrameWaits = 0; // unfinished routines waiting for the end of a frame
    std::size_t m_OwnerGoneAtStart = 0; // routines started for a destroyed owner, not yet freed
    std::vector<std::uint64_t> m_Due;  // storage of the resume passes' due lists
};

} // namespace Engine
