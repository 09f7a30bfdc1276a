// The pick-up, delivery and unlock steps of the tutorial.
#include "game/meta/GuideSteps.h"

#include "game/floor/CharacterInput.h"
#include "game/floor/CustomerSystem.h"
#include "game/floor/Interaction.h"
#include "game/floor/OrderStack.h"
#include "game/floor/PlayerManager.h"
#include "game/floor/PlayerReff.h"
#include "game/floor/Table.h"
#include "game/floor/Tracker.h"
#include "game/meta/GuideArrows.h"
#include "game/meta/GuideManager.h"
#include "game/progression/Unit.h"
#include "game/progression/UnitManager.h"
#include "game/progression/UnitPatch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Restaurant::Meta {
using namespace Floor;
using namespace Progression;

namespace {
using eGuideState = GuideManager::eGuideState;

// The steps read the world only through the first restaurant.
Unit* FirstRestaurant()
{
    // Null covers both a missing manager and an empty list, so callers test the result before
    // reading products or patches.
    UnitManager* units = UnitManager::Existing();
    return units && !units->unit.empty() ? units->unit.front() : nullptr;
}

// Where the first product is handed out: its counter's trigger, or null.
Engine::Transform* FirstCounter()
{
    Unit* unit = FirstRestaurant();
    // The emptiness test must come before front(), which is undefined on an empty list.
    if (!unit || unit->product.empty() || !unit->product.front().table) return nullptr;
    const Table* table = unit->product.front().table;
    // A table without a trigger point answers with its own transform, so a null result means there
    // is no table, not that the trigger is missing.
    return table->triggerPoint ? &table->triggerPoint->GetTransform() : &table->GetTransform();
}

// Null while there is no player manager or it holds no player; the pick-up poll then simply counts
// as not carrying.
PlayerReff* Player()
{
    PlayerManager* players = PlayerManager::Instance();
    return players ? players->playerReff : nullptr;
}

// The node the player arrow hangs under: the player's input node.
Engine::Transform* PlayerNode()
{
    PlayerReff* player = Player();
    if (!player) return nullptr;
    return player->input ? &player->input->GetTransform() : &player->GetTransform();
}

// Does nothing when the manager or its tracker is missing, so a step runs on without the camera
// move.
void Pan(const glm::vec3& i_To)
{
    PlayerManager* players = PlayerManager::Instance();
    if (players && players->tracker) players->tracker->MoveTracker(i_To);
}

// Null without a player node, so callers test the arrow before SetTarget. The target itself may be
// null and is passed on as it is.
PlayerArrow* NewPlayerArrow(Engine::Scene& i_Scene, Engine::Transform* i_Target)
{
    Engine::Transform* node = PlayerNode();
    return node ? CreatePlayerArrow(i_Scene, *node, i_Target) : nullptr;
}

// Destroys the whole object that carries the part and nulls the caller's own pointer through the
// reference. A second call on the same member does nothing, which the unlock step relies on when
// it clears markers that IsGuideCompleted may have removed already.
template <class T> void DestroyObject(Engine::Scene& i_Scene, T*& io_Part)
{
    if (io_Part) i_Scene.Destroy(io_Part->GetGameObject());
    io_Part = nullptr;
}

// Looks for the manager on the step's own object first and only then takes the existing one; with
// neither, the tutorial state stays as it is.
void Advance(Engine::Component& i_Step, eGuideState i_State)
{
    if (GuideManager* guide = i_Step.GetComponent<GuideManager>()) guide->OnGuideCompleted(i_State);
    else if (GuideManager* any = GuideManager::Existing()) any->OnGuideCompleted(i_State);
}

// Null stands for a missing patch, an index past the end and an empty entry alike, so a short
// patch needs no check of its own at the call.
PatchUnit* Slot(const UnitPatch* i_Patch, std::size_t i_Index)
{
    return i_Patch && i_Index < i_Patch->patchUnit.size() ? i_Patch->patchUnit[i_Index] : nullptr;
}

// A cost above 0 means still for sale. A null slot counts as not for sale, so a gap in the patch
// cannot hold up the unlock step.
bool ForSale(const PatchUnit* i_Slot) { return i_Slot && i_Slot->patchUnitDetail.cost > 0; }

// Keeps the slot's x and z and replaces its height: a slot at (4, 0.5, 7) gives (4, MarkerHeight,
// 7).
glm::vec3 Above(const PatchUnit& i_Slot)
{
    const glm::vec3 at = i_Slot.GetTransform().Position();
    return {at.x, MarkerHeight, at.z};
}
} // namespace

// ---- pick-up ------------------------------------------------------------------------

void OrderGuide::Start()
{
    Engine::Transform* counter = FirstCounter();
    if (counter) {
        const glm::vec3 at = counter->Position();
        arrowSpawnPos = glm::vec3(at.x, MarkerHeight, at.z);
        guideArrow = CreateGuideArrow(GetScene(), arrowSpawnPos);
        Pan(arrowSpawnPos);
    } else {
        Engine::Log::Warning("tutorial: the first restaurant has no counter for its first product; the pick-up step shows no marker");
    }
    // Made even without a counter; the arrow then starts with a null target.
    playerArrow = NewPlayerArrow(GetScene(), counter);
    // The first check runs at once, so a player who already carries a burger finishes the step
    // inside Start.
    CheckForOrder();
}

// Each run that finds no burger schedules exactly one more through Invoke, so the polling ends by
// itself once the condition holds.
void OrderGuide::CheckForOrder()
{
    PlayerReff* player = Player();
    // The result is an index, so 0 is a valid find and the test is >= 0, not > 0.
    const bool carrying = player && player->orderStack && player->orderStack->FindItemIndex(BrindleKit::ePoolType::Burger) >= 0;
    if (!carrying) {
        Invoke("CheckForOrder", GuidePollInterval, [this] { CheckForOrder(); });
        return;
    }
    // The tutorial moves on while this step is still attached, because Advance looks up the
    // manager through the step's own object.
    Advance(*this, eGuideState::OrderDeliverGuide);
    DestroyObject(GetScene(), playerArrow);
    DestroyObject(GetScene(), guideArrow);
    // Removes only this component. The object it sits on belongs to the guide manager and must
    // stay.
    GetScene().Destroy(*this);
}

// ---- delivery -----------------------------------------------------------------------

void OrderDeliverGuide::Start()
{
    // The arrow starts on the counter and is turned to the table further down, if one is found.
    playerArrow = NewPlayerArrow(GetScene(), FirstCounter());
    Unit* unit = FirstRestaurant();
    UnitPatch* open = nullptr;
    if (unit)
        for (UnitPatch* patch : unit->unitPatch)
            if (patch && patch->GetGameObject().ActiveInHierarchy()) {
                // The first active patch in list order wins; later active ones are not looked at.
                open = patch;
                break;
            }
    // The table in slot 0; should that slot still be for sale, the first table of the
    // patch, so the step never watches a spot that nobody can serve.
    Engine::Transform* table = nullptr;
    // Declared outside the loop because the seats of the last slot examined are needed after it.
    std::vector<CustomerSystem*> seats;
    if (open)
        for (PatchUnit* slot : open->patchUnit) {
            Engine::Transform* placed = slot ? slot->GetTransform().GetChild(0) : nullptr;
            if (!placed) continue;
            // Overwritten for each slot that has a placed child. If slot 0's child has no seats
            // and slot 1's has two, the table is first slot 0's child, then slot 1's, and the loop
            // ends with those two seats. If no slot has seats, the list ends empty and the table
            // stays the first child found.
            seats = placed->GetGameObject().GetComponentsInChildren<CustomerSystem>(true);
            if (!table) table = placed;
            if (!seats.empty()) {
                table = placed;
                break;
            }
        }
    // Without a placed child the arrow keeps pointing at the counter.
    if (table && playerArrow) playerArrow->SetTarget(table);
    // Without a table to watch, a delivery anywhere in the restaurant counts.
    if (seats.empty() && unit) seats = unit->GetGameObject().GetComponentsInChildren<CustomerSystem>(true);
    if (seats.empty()) Engine::Log::Warning("tutorial: the first restaurant has no table; the delivery step waits for one");
    // Handles are stored instead of pointers because a seat may be destroyed between two polls;
    // such a seat then reads as null and is passed over.
    for (CustomerSystem* seat : seats) customerSystem.push_back(seat->GetHandle<CustomerSystem>());
    CheckForOrder();
}

void OrderDeliverGuide::CheckForOrder()
{
    bool delivered = false;
    // There is no break, so each live seat is asked on each poll even after one has reported a
    // delivery.
    for (const auto& seat : customerSystem)
        if (const CustomerSystem* s = seat.Get(); s && s->OnOrderDeliveredGuide()) delivered = true;
    if (!delivered) {
        Invoke("CheckForOrder", GuidePollInterval, [this] { CheckForOrder(); });
        return;
    }
    Advance(*this, eGuideState::OrderDeliverGuideCompleted);
    DestroyObject(GetScene(), playerArrow);
    GetScene().Destroy(*this);
}

// ---- unlock -------------------------------------------------------------------------

void UnlockTableGuide::Start()
{
    Unit* unit = FirstRestaurant();
    UnitPatch* patch = unit && !unit->unitPatch.empty() ? unit->unitPatch.front() : nullptr;
    if (!patch) Engine::Log::Warning("tutorial: the first restaurant has no patch; the unlock step waits for one");
    // A handle, so that a patch destroyed while the step waits is noticed in IsGuideCompleted
    // instead of being read through a stale pointer.
    if (patch) unitPatch = patch->GetHandle<UnitPatch>();
    // Slot 3 comes before slot 2 on purpose of order: both write arrowSpawnPos and the last one
    // wins. With both for sale, each gets its marker but the camera pans to slot 2; with only slot
    // 3 for sale, it pans there.
    if (PatchUnit* slot3 = Slot(patch, 3); ForSale(slot3)) {
        arrowSpawnPos = Above(*slot3);
        guideArrow02 = CreateGuideArrow(GetScene(), arrowSpawnPos);
    }
    if (PatchUnit* slot2 = Slot(patch, 2); ForSale(slot2)) {
        arrowSpawnPos = Above(*slot2);
        guideArrow01 = CreateGuideArrow(GetScene(), arrowSpawnPos);
    }
    // When neither slot is for sale the position keeps its zero start value, and the pan and the
    // player arrow are skipped.
    if (arrowSpawnPos != glm::vec3(0.0f)) {
        Pan(arrowSpawnPos);
        Engine::Transform* target = nullptr;
        // Same precedence as the position above: slot 2 overrides slot 3. A marker exists only if
        // its slot was found, so the dereference cannot meet null here.
        if (guideArrow02) target = &Slot(patch, 3)->GetTransform();
        if (guideArrow01) target = &Slot(patch, 2)->GetTransform();
        playerArrow = NewPlayerArrow(GetScene(), target);
    }
    CheckForOrder();
}

bool UnlockTableGuide::IsGuideCompleted()
{
    UnitPatch* patch = unitPatch.Get();
    if (!patch) {
        // The patch list was rebuilt under us: watch the first patch again.
        Unit* unit = FirstRestaurant();
        // Picks up the new front patch and stores its handle, so the following polls take the
        // short path again. The markers keep their old places.
        if (unit && !unit->unitPatch.empty() && unit->unitPatch.front()) {
            patch = unit->unitPatch.front();
            unitPatch = patch->GetHandle<UnitPatch>();
        }
    }
    // No patch counts as not completed, so the step keeps polling until one appears.
    if (!patch) return false;
    PatchUnit* slot2 = Slot(patch, 2);
    PatchUnit* slot3 = Slot(patch, 3);
    // Runs once, since DestroyObject nulls the marker. The player arrow then moves on to slot 3,
    // or gets a null target if the patch has no such slot.
    if (guideArrow01 && !ForSale(slot2)) {
        DestroyObject(GetScene(), guideArrow01);
        if (playerArrow) playerArrow->SetTarget(slot3 ? &slot3->GetTransform() : nullptr);
    }
    if (guideArrow02 && !ForSale(slot3)) DestroyObject(GetScene(), guideArrow02);
    // Tests the whole patch, not just the two marked slots: with slots 2 and 3 bought but slot 4
    // still costing 50, the step goes on. A patch without slots counts as completed.
    for (const PatchUnit* slot : patch->patchUnit)
        if (ForSale(slot)) return false;
    return true;
}

void UnlockTableGuide::CheckForOrder()
{
    // The check also updates the markers, so it has to run on each poll, not only at the end.
    if (!IsGuideCompleted()) {
        Invoke("CheckForOrder", UnlockPollInterval, [this] { CheckForOrder(); });
        return;
    }
    Advance(*this, eGuideState::UnlockPatch);
    // Any of these may be null by now, which DestroyObject accepts.
    DestroyObject(GetScene(), playerArrow);
    DestroyObject(GetScene(), guideArrow01);
    DestroyObject(GetScene(), guideArrow02);
    GetScene().Destroy(*this);
}

} // namespace Restaurant::Meta
