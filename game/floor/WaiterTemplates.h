// Builder of the waiter template (a low-poly waiter with a white shirt, a black apron and
// a tray in its hands) and the registration of the waiter roster with every restaurant.
#pragma once

#include "engine/core/Scene.h"

namespace Restaurant::Floor {

// World units per second: the template's agent speed, the waiter's base speed.
inline constexpr float WaiterBaseSpeed = 3.0f;
// The child the carried item sits on.
inline constexpr const char* WaiterStackHolder = "StackHolder";

// A waiter: NavMeshAgent (disabled while it stands), Animator from
// animation/Waiter.json, AiSystem, Waiter with its stack holder above the tray.
Engine::Template WaiterTemplate();

// Registers "Waiter" in the template library (the Waiter pool's template), gives every
// restaurant built afterwards a WaiterManager at its waiter spawn point, and installs the
// unit's InitWaiterRoster hook.
void RegisterWaiterTemplates();

} // namespace Restaurant::Floor
