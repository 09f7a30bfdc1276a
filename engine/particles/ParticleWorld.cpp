// Particle world: the enabled systems, awake ones stepped in order, idle ones asleep.
#include "engine/particles/ParticleWorld.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {
namespace {
// A sleeper wakes this much game time before its first particle is due to die: the
// due time is a sum of a few rounded doubles, the death test itself is exact.
constexpr double kDueMargin = 1e-3;
// How far a trigger may move, world units, before its sleepers are looked up in the grid
// again: a player crosses it in a few frames, and few piles lie within it.
constexpr float kReachMargin = 0.5f;

bool Inside(const Aabb& i_Inner, const Aabb& i_Outer)
{
    return i_Inner.Min.x >= i_Outer.Min.x && i_Inner.Min.y >= i_Outer.Min.y && i_Inner.Min.z >= i_Outer.Min.z &&
           i_Inner.Max.x <= i_Outer.Max.x && i_Inner.Max.y <= i_Outer.Max.y && i_Inner.Max.z <= i_Outer.Max.z;
}

} // namespace

bool ParticleWorld::OrderLess(const ParticleSystem* a, const ParticleSystem* b) { return a->m_WorldOrder < b->m_WorldOrder; }

// Steps the listed particle systems in insertion order. Update passes the scene clock's delta time
// to Step, which calls Simulate on each non-null entry. Add and Remove change the list and the
// system's m_World pointer together, and that pointer makes a repeated Add or Remove do nothing.
void ParticleWorld::Update() { Step(m_Scene.Clock().DeltaTime()); }

void ParticleWorld::Step(float i_DeltaTime)
{
    if (!(i_DeltaTime > 0.0f) || m_Stepping) return;
    // Sleepers that this step would change wake first, caught up to the time before it.
    if (m_SleeperCount > 0) {
        WakeDue(m_Time + static_cast<double>(i_DeltaTime));
        WakeNearTriggers();
    }
    m_TimeBefore = m_Time;
    m_Time += static_cast<double>(i_DeltaTime);
    m_Stepping = true;
    m_StepEnd = m_Systems.size();
    for (m_CursorIndex = 0; m_CursorIndex < m_StepEnd; ++m_CursorIndex) {
        ParticleSystem* system = m_Systems[m_CursorIndex];
        if (!system) continue;
        m_CursorOrder = system->m_WorldOrder;
        const std::uint64_t callbacks = m_Callbacks;
        system->Simulate(i_DeltaTime);
        // A callback may have moved a collider towards systems still to come.
        if (callbacks != m_Callbacks && m_SleeperCount > 0) WakeNearTriggers();
        if (m_Systems[m_CursorIndex] == system) TrySleep(*system);
    }
    m_Stepping = false;
    if (m_HasHoles) {
        m_Systems.erase(std::remove(m_Systems.begin(), m_Systems.end(), nullptr), m_Systems.end());
        m_HasHoles = false;
    }
    for (ParticleSystem* system : m_LateWakes) InsertAwake(*system);
    m_LateWakes.clear();
}

void ParticleWorld::Clear()
{
    for (ParticleSystem* system : m_Systems)
        if (system) system->m_World = nullptr;
    for (ParticleSystem* system : m_Sleepers)
        if (system) {
            system->m_Clock = ClockOf(*system);
            system->m_Asleep = false;
            system->m_World = nullptr;
        }
    m_Systems.clear();
    m_LateWakes.clear();
    m_Sleepers.clear();
    m_FreeSlots.clear();
    m_SleeperCount = 0;
    m_Grid.Clear();
    m_Watched.clear();
    m_WatchScale = 0.0f;
    m_Due = {};
    m_HasHoles = false;
}

std::size_t ParticleWorld::SystemCount() const { return AwakeCount() + m_SleeperCount; }

std::size_t ParticleWorld::AwakeCount() const
{
    return static_cast<std::size_t>(std::count_if(m_Systems.begin(), m_Systems.end(), [](auto* s) { return s; })) +
           m_LateWakes.size();
}

void ParticleWorld::Add(ParticleSystem& i_System)
{
    if (i_System.m_World) return;
    i_System.m_WorldOrder = ++m_NextOrder;
    m_Systems.push_back(&i_System);
    i_System.m_World = this;
}

void ParticleWorld::Remove(ParticleSystem& i_System)
{
    if (i_System.m_World != this) return;
    if (i_System.m_Asleep) {
        i_System.m_Clock = ClockOf(i_System);
        Unslot(i_System);
        i_System.m_World = nullptr;
        return;
    }
    i_System.m_World = nullptr;
    if (auto late = std::find(m_LateWakes.begin(), m_LateWakes.end(), &i_System); late != m_LateWakes.end()) {
        m_LateWakes.erase(late);
        return;
    }
    auto it = std::find(m_Systems.begin(), m_Systems.end(), &i_System);
    if (it == m_Systems.end()) return;
    if (m_Stepping) {
        *it = nullptr;
        m_HasHoles = true;
    } else {
        m_Systems.erase(it);
    }
}

// --- sleep ---------------------------------------------------------------------------

bool ParticleWorld::HadTurn(const ParticleSystem& i_System) const
{
    return m_Stepping && i_System.m_WorldOrder <= m_CursorOrder;
}

double ParticleWorld::ClockOf(const ParticleSystem& i_System) const
{
    // A sleeper still to come in the step in progress has not had this step yet.
    const double now = !m_Stepping || HadTurn(i_System) ? m_Time : m_TimeBefore;
    return i_System.m_Clock + (now - i_System.m_SleptAt);
}

void ParticleWorld::TrySleep(ParticleSystem& io_System)
{
    if (!io_System.Quiet()) return;
    const bool watches = io_System.WatchesTriggers();
    // Asleep or awake it steps the same; one that a collider keeps within reach would only
    // leave the grid again next step, and each join makes every watcher look again.
    if (watches && io_System.m_TriggerInReach) return;
    SpatialGrid::CellRange cells;
    if (watches) {
        cells = m_Grid.RangeOf(io_System.m_Bounds);
        if (cells.Empty()) return; // bounds that cannot be placed: stay awake
    }
    m_Systems[m_CursorIndex] = nullptr;
    m_HasHoles = true;

    std::uint32_t slot;
    if (m_FreeSlots.empty()) {
        slot = static_cast<std::uint32_t>(m_Sleepers.size());
        m_Sleepers.push_back(&io_System);
    } else {
        slot = m_FreeSlots.back();
        m_FreeSlots.pop_back();
        m_Sleepers[slot] = &io_System;
    }
    ++m_SleeperCount;
    io_System.m_Asleep = true;
    io_System.m_SleptAt = m_Time;
    io_System.m_SleepSlot = slot;
    io_System.m_SleepTicket = ++m_NextTicket;
    io_System.m_SleepCells = cells;
    if (io_System.m_Alive > 0)
        m_Due.push({m_Time + (io_System.m_NextDeath - io_System.m_Clock), slot, io_System.m_SleepTicket});
    if (m_Due.size() > 2 * m_SleeperCount + 64)
        m_Due.EraseIf([this](const Due& i_Due) {
            const ParticleSystem* s = i_Due.Slot < m_Sleepers.size() ? m_Sleepers[i_Due.Slot] : nullptr;
            return !s || s->m_SleepTicket != i_Due.Ticket;
        });
    if (!watches) return;
    m_Grid.Insert(slot, cells);
    ++m_GridVersion;
    m_WatchScale = std::max(m_WatchScale, io_System.m_TriggerRadiusScale);
    for (const Handle<Collider>& handle : io_System.m_TriggerColliders) {
        const Collider* collider = handle.Get();
        if (!collider) continue;
        const bool known = std::any_of(m_Watched.begin(), m_Watched.end(),
                                       [collider](const Watch& w) { return w.Target.Get() == collider; });
        if (known) continue;
        Watch& watch = m_Watched.emplace_back();
        watch.Target = handle;
    }
}

void ParticleWorld::Unslot(ParticleSystem& io_System)
{
    if (!io_System.m_SleepCells.Empty()) m_Grid.Remove(io_System.m_SleepSlot, io_System.m_SleepCells);
    io_System.m_SleepCells = {};
    m_Sleepers[io_System.m_SleepSlot] = nullptr;
    m_FreeSlots.push_back(io_System.m_SleepSlot);
    io_System.m_Asleep = false;
    if (--m_SleeperCount == 0) {
        // Nothing sleeps: start the watch afresh with the next sleeper.
        m_Watched.clear();
        m_WatchScale = 0.0f;
        m_Due = {};
    }
}

void ParticleWorld::Wake(ParticleSystem& io_System)
{
    if (!io_System.m_Asleep || io_System.m_World != this) return;
    const bool hadTurn = HadTurn(io_System);
    io_System.m_Clock = ClockOf(io_System);
    Unslot(io_System);
    if (!m_Stepping) {
        InsertAwake(io_System);
    } else if (hadTurn) {
        m_LateWakes.push_back(&io_System);
    } else {
        // Still to come in this step: among the systems after the one being stepped.
        auto from = m_Systems.begin() + static_cast<std::ptrdiff_t>(m_CursorIndex + 1);
        auto end = m_Systems.begin() + static_cast<std::ptrdiff_t>(m_StepEnd);
        auto at = std::find_if(from, end, [&](const ParticleSystem* s) { return s && OrderLess(&io_System, s); });
        m_Systems.insert(at, &io_System);
        ++m_StepEnd;
    }
}

void ParticleWorld::InsertAwake(ParticleSystem& i_System)
{
    // Outside a step the list has no holes and stays in order.
    m_Systems.insert(std::upper_bound(m_Systems.begin(), m_Systems.end(), &i_System, OrderLess), &i_System);
}

void ParticleWorld::WakeDue(double i_Until)
{
    while (!m_Due.empty() && m_Due.top().At - kDueMargin <= i_Until) {
        const Due due = m_Due.top();
        m_Due.pop();
        ParticleSystem* system = due.Slot < m_Sleepers.size() ? m_Sleepers[due.Slot] : nullptr;
        if (system && system->m_SleepTicket == due.Ticket) Wake(*system);
        if (m_SleeperCount == 0) return;
    }
}

void ParticleWorld::WakeNearTriggers()
{
    // Each watched collider's shape once, grown by the largest scale: every sleeper it
    // could reach lies in the grid cells of those bounds.
    std::vector<std::uint32_t>& near = m_Near;
    near.clear();
    std::erase_if(m_Watched, [](const Watch& w) { return !w.Target.Get(); });
    const bool gridSame = m_LookedAt == m_GridVersion;
    m_LookedAt = m_GridVersion;
    for (Watch& watch : m_Watched) {
        const Collider* collider = watch.Target.Get();
        if (!collider->IsActiveAndEnabled()) {
            watch.Looked = false;
            watch.HasOuter = false;
            continue;
        }
        const Aabb reach = collider->ScaledBounds(m_WatchScale);
        if (gridSame && watch.Looked && std::memcmp(&reach, &watch.LastReach, sizeof(Aabb)) == 0) continue;
        watch.LastReach = reach;
        watch.Looked = reach.IsFinite();
        if (!reach.IsFinite()) {
            watch.HasOuter = false;
            // Nothing sensible to look up: wake everything that watches.
            for (std::uint32_t slot = 0; slot < m_Sleepers.size(); ++slot)
                if (m_Sleepers[slot] && !m_Sleepers[slot]->m_SleepCells.Empty()) near.push_back(slot);
            continue;
        }
        if (gridSame && watch.HasOuter && Inside(reach, watch.Outer)) {
            // Sleepers do not move and none joined: only those found near last time count.
            for (const auto& [slot, ticket] : watch.Near) {
                const ParticleSystem* system = m_Sleepers[slot];
                if (system && system->m_SleepTicket == ticket && system->m_Bounds.Overlaps(reach))
                    near.push_back(slot);
            }
            continue;
        }
        const glm::vec3 margin(kReachMargin);
        watch.Outer = {reach.Min - margin, reach.Max + margin};
        watch.HasOuter = watch.Outer.IsFinite();
        watch.Near.clear();
        m_Grid.Visit(m_Grid.RangeOf(watch.Outer), [&](std::uint32_t i_Slot) {
            const ParticleSystem* system = m_Sleepers[i_Slot];
            if (!system || !system->m_Bounds.Overlaps(watch.Outer)) return;
            watch.Near.emplace_back(i_Slot, system->m_SleepTicket);
            if (system->m_Bounds.Overlaps(reach)) near.push_back(i_Slot);
        });
    }
    for (std::uint32_t slot : near)
        if (ParticleSystem* system = m_Sleepers[slot]) Wake(*system);
}

} // namespace Engine
