// Templates of the food counter, the food items of every kind and the tutorial arrow,
// for the scene builder to register with the pools.
#pragma once

#include "game/data/UnitDetail.h"

#include "framework/core/PoolManager.h"

#include "engine/core/Scene.h"

#include <glm/vec3.hpp>

#include <span>

namespace Restaurant::Floor {
using namespace Data;

// The food kinds, in pool-kind order.
std::span<const BrindleKit::ePoolType> FoodKinds();

// A food counter ("Counter"): the counter body, the showcase holder on top, a walk-in
// volume in front (tagged "Trigger", a Trigger relaying to the counter) and the bubble
// with the product's icon and the radial preparation timer.
Engine::Template CounterTemplate();
// The counter body's full size, world units: its navigation obstacle.
inline constexpr glm::vec3 CounterSize{2.5f, 1.1f, 1.3f};

// A food item of that kind, named after it: an Item on the root (pivot at the bottom),
// its visible model under the child "holder" with the main MeshRenderer spanning the
// item's full height. A kind that is not food gives an empty template, with a log line.
Engine::Template FoodItemTemplate(BrindleKit::ePoolType i_Kind);

// The tutorial arrow ("Arrow") pointing down at what to walk to.
Engine::Template ArrowTemplate();

// Registers in the template library the food items under their kinds' names, "Counter"
// and "Arrow"; adds the restaurant part "Counters" (one counter per product at the
// layout's counter nodes, set as the product's table) and the unit's InitTable hook.
void RegisterCounterTemplates();

} // namespace Restaurant::Floor
