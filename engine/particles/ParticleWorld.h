// Steps every enabled particle system once a frame in scaled time.
//
// A system with nothing to do (no emission, every particle at rest, none due to die,
// no trigger collider within reach) sleeps: it leaves the per-frame loop, and its
// clock is the world's clock from then on. It wakes, with its clock caught up, before
// the step in which a particle is due to die or one of its trigger colliders comes
// within reach of its particles, and whenever anything changes it. A sleeping system
// behaves exactly as if it had been stepped: the clocks are sums of float frame times
// in doubles, which are exact over any run shorter than weeks.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/physics/SpatialGrid.h"

#include <cstdint>
#include <algorithm>
#include <queue>
#include <utility>
#include <vector>

namespace Engine {

class Collider;
class ParticleSystem;

class ParticleWorld final : public SceneSystem {
public:
    explicit ParticleWorld(Scene& i_Scene) : m_Scene(i_Scene) {}
    ParticleWorld(const ParticleWorld&) = delete;
    ParticleWorld& operator=(const ParticleWorld&) = delete;

    // The frame's scaled delta time; nothing moves while the time scale is 0.
    void Update() override;
    // Steps every enabled system by i_DeltaTime seconds [Limit: >= 0], in the order they
    // were enabled. Systems enabled during the step wait for the next one.
    void Step(float i_DeltaTime);
    void Clear() override;

    // Enabled systems, asleep or not.
    std::size_t SystemCount() const;
    // Enabled systems that are stepped every frame.
    std::size_t AwakeCount() const;
    // Deaths waiting in the queue, stale ones included: bounded by the sleepers.
    std::size_t PendingDeaths() const { return m_Due.size(); }

private:
    friend class ParticleSystem;

    void Add(ParticleSystem& i_System);
    void Remove(ParticleSystem& i_System);

    // Sleep bookkeeping; Wake is called by every change to a system.
    void TrySleep(ParticleSystem& io_System);
    void Wake(ParticleSystem& io_System);
    void Unslot(ParticleSystem& io_System);
    double ClockOf(const ParticleSystem& i_System) const;
    bool HadTurn(const ParticleSystem& i_System) const;
    void InsertAwake(ParticleSystem& i_System);
    void WakeDue(double i_Until);
    void WakeNearTriggers();
    static bool OrderLess(const ParticleSystem* a, const ParticleSystem* b);

    Scene& m_Scene;
    // Awake systems in the order they were enabled. Removal during a step leaves a
    // hole, closed once the step is over.
    std::vector<ParticleSystem*> m_Systems;
    bool m_Stepping = false;
    bool m_HasHoles = false;
    std::uint64_t m_NextOrder = 0;
    // Seconds of scaled time stepped in all, and before the step in progress.
    double m_Time = 0.0;
    double m_TimeBefore = 0.0;
    // The step in progress: the system being stepped, and the end of the systems
    // it steps (systems enabled during the step lie beyond).
    std::uint64_t m_CursorOrder = 0;
    std::size_t m_CursorIndex = 0;
    std::size_t m_StepEnd = 0;
    // Systems woken during a step after their turn in it: awake from the next one.
    std::vector<ParticleSystem*> m_LateWakes;
    // Trigger callbacks run in all: one that ran may have moved a collider.
    std::uint64_t m_Callbacks = 0;

    // Sleepers by slot (null: free). Those with a trigger sit in the grid by their
    // particles' bounds.
    std::vector<ParticleSystem*> m_Sleepers;
    std::vector<std::uint32_t> m_FreeSlots;
    std::size_t m_SleeperCount = 0;
    SpatialGrid m_Grid{4.0f};
    // Trigger colliders of sleepers (some may no longer be), and the largest radius
    // scale any of them was tested with.
    struct Watch {
        Handle<Collider> Target;
        // The reach looked up last, while the grid stood at m_LookedAt: the sleepers in it
        // then were woken, and a sleeper does not move, so until the reach changes or a
        // sleeper joins the grid the same look-up finds nothing.
        Aabb LastReach;
        bool Looked = false;
        // The reach grown by a margin at the last grid look-up, and the sleepers found in
        // it then (slot and ticket): while the reach stays inside and the grid stands, no
        // other sleeper can come within reach, so only these are tested again.
        Aabb Outer;
        bool HasOuter = false;
        std::vector<std::pair<std::uint32_t, std::uint64_t>> Near;
    };
    std::vector<Watch> m_Watched;
    // Goes up whenever a watching sleeper joins the grid.
    std::uint64_t m_GridVersion = 0;
    std::uint64_t m_LookedAt = 0;
    float m_WatchScale = 0.0f;
    // When a sleeper's first particle is due to die, world time; stale entries are
    // told apart by their ticket.
    struct Due {
        double At;
        std::uint32_t Slot;
        std::uint64_t Ticket;
        bool operator>(const Due& i_Other) const { return At > i_Other.At; }
    };
    // Soonest death first. A sleeper woken early leaves its entry behind (its ticket no
    // longer matches); piles that live for hours would keep such entries for hours, so
    // the stale ones are swept out once they outnumber the sleepers.
    struct DueQueue : std::priority_queue<Due, std::vector<Due>, std::greater<Due>> {
        template <class Stale> void EraseIf(Stale i_Stale)
        {
            std::erase_if(c, i_Stale);
            std::make_heap(c.begin(), c.end(), comp);
        }
    };
    DueQueue m_Due;
    std::uint64_t m_NextTicket = 0;
    std::vector<std::uint32_t> m_Near; // scratch of WakeNearTriggers
};

} // namespace Engine
