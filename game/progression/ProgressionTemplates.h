// Builders of the objects progression owns: the unlock spot, the floor patch, the confetti
// burst and the customer table structure (the floor decorates its seats). Registered in
// the template library under the pool kind's name.
#pragma once

#include "game/floor/TableStructure.h"
#include "game/progression/RestaurantContent.h"

namespace Engine {
class GameObject;
}

namespace Restaurant::Progression::ProgressionTemplates {

// The customer table structure's names, shared with the floor's seats.
using namespace Restaurant::Floor::TableStructure;

// Radius of an unlock spot's walk-in zone, world units.
inline constexpr float SpotRadius = 1.1f;

// A spot: UnlockManager on a "Trigger"-tagged pad with a cash face (price label) and a
// video face.
void BuildUnlockSpot(Engine::GameObject& i_Root);
// A patch of the given layout: a floor piece and one PatchUnit slot per position.
void BuildPatch(Engine::GameObject& i_Root, const PatchLayout& i_Layout);
// The default patch (16 x 6, three slots), the pool's own UnitPatch template.
void BuildDefaultPatch(Engine::GameObject& i_Root);
void BuildConfetti(Engine::GameObject& i_Root);
// Table top (an obstacle), two chairs and the seat nodes above.
void BuildCustomerTable(Engine::GameObject& i_Root);

// Registers the four builders under "UnlockSystem", "UnitPatch", "Confetti" and
// "CustomerTable" (replacing earlier ones; decorations are kept).
void Register();

} // namespace Restaurant::Progression::ProgressionTemplates
