// AiSystem: the path with its arrival watch, and the animator triggers.
#include "game/floor/AiSystem.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"

namespace Restaurant::Floor {

// Walks a character to a position and tells the caller when it has arrived. SetPath directs the
// navigation agent, triggers the walk animation and starts ArrivalWatch, a routine that waits for
// the path to end, switches the agent off and calls back. The names returned here are also the
// animator's trigger names, so changing one changes which trigger is set.
const char* ToString(AnimType i_Type)
{
    switch (i_Type) {
    case AnimType::None: return "None";
    case AnimType::Idle: return "Idle";
    case AnimType::Walk: return "Walk";
    case AnimType::SitDown: return "SitDown";
    case AnimType::Eating: return "Eating";
    }
    return "Unknown";
}

void AiSystem::Awake()
{
    // Components that are already assigned are kept; only empty ones are looked up.
    if (!agent) agent = GetComponent<Engine::NavMeshAgent>();
    if (!animator) animator = GetGameObject().GetComponentInChildren<Engine::Animator>(true);
}

void AiSystem::SetPath(const glm::vec3& i_Position, Reached i_Reached, float i_Delay)
{
    // On this early return i_Reached is never called, so a caller must not count on it.
    if (!agent) {
        Engine::Log::Warning("'{}' has no navigation agent to walk with", GetGameObject().Name());
        return;
    }
    // ArrivalWatch switches the agent off at the end of a walk, so the next walk has to switch it
    // on again.
    agent->SetEnabled(true);
    if (!agent->SetDestination(i_Position))
        Engine::Log::Warning("'{}' found no path to ({}, {}, {})", GetGameObject().Name(), i_Position.x, i_Position.y,
                             i_Position.z);
    SetAnimation(AnimType::Walk);
    StartRoutine(ArrivalWatch(std::move(i_Reached), i_Delay));
}

// The callback is taken by value because the routine outlives the call to SetPath; a reference
// could dangle.
Engine::Routine AiSystem::ArrivalWatch(Reached i_Reached, float i_Delay)
{
    // Arrival is not tested during the first second, so even a walker already at its goal reports
    // after 1 s plus i_Delay at the earliest.
    co_await Engine::WaitForSeconds(1.0f);
    // An unreachable seat keeps the walker waiting here: its path never completes.
    auto arrived = [this] {
        return !(agent->PathPending() || agent->PathStatus() != Engine::NavPathStatus::Complete ||
                 agent->RemainingDistance() >= 0.1f);
    };
    if (!arrived()) co_await Engine::WaitForEndOfFrameUntil(arrived);
    agent->SetEnabled(false);
    if (i_Delay > 0.0f) co_await Engine::WaitForSeconds(i_Delay);
    // Comes last, after the agent is off, so a callback that calls SetPath again does not have its
    // new walk switched off by this routine.
    if (i_Reached) i_Reached();
}

void AiSystem::SetAnimation(AnimType i_Type)
{
    // None and values outside Idle to Eating are ignored; the test relies on the order of the
    // enumerators.
    if (i_Type < AnimType::Idle || i_Type > AnimType::Eating || !animator) return;
    // Clears a Walk trigger that may still be set, so that it does not compete with Idle.
    if (i_Type == AnimType::Idle) animator->ResetTrigger(ToString(AnimType::Walk));
    animator->SetTrigger(ToString(i_Type));
}

void AiSystem::ResetAllTriggers()
{
    if (animator) animator->ResetTrigger(ToString(AnimType::Walk));
}

} // namespace Restaurant::Floor
