// A floor patch of a restaurant and its item slots: each slot shows an unlock spot until
// it is bought, then the item it sells (a customer table, a game machine, the wheel).
#pragma once

#include "game/progression/Unit.h"

#include "framework/core/PoolManager.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>
#include <vector>

namespace Restaurant::Progression {

class PatchUnit;

// Told of a slot of a patch (the slot's receivers).
class IReceiverPatchUnit {
public:
    virtual ~IReceiverPatchUnit() = default;
    virtual void Receiver(PatchUnit& i_PatchUnit) = 0;
};

class UnitPatch : public Engine::Component {
public:
    Unit* unit = nullptr;
    // The patch index; equal to the restaurant's totalExtension when it was created.
    int index = 0;
    // Played when a slot of this patch is bought.
    std::string itemUnlock = "ItemUnlock";
    UnitPatchDetail unitPatchDetail;
    // The template's slots, in slot order.
    std::vector<PatchUnit*> patchUnit;

    // Hands each slot its detail and index and sets it up.
    void InitPatch();
};

class PatchUnit : public Engine::Component {
public:
    UnitPatch* unitPatch = nullptr;
    PatchUnitDetail patchUnitDetail;
    // Slot index within the patch.
    int patchUnitIndex = 0;
    bool isGuideCompleted = false;
    // The pooled object in the slot: the spot, or the item once bought.
    Engine::GameObject* obj = nullptr;
    BrindleKit::ePoolType poolType = BrindleKit::ePoolType::UnlockSystem;

    // Shows the spot (stored price not 0) or the item (0) from the pool.
    void InitPatchUnit();
    // Sets the slot's price and stores it.
    void UpdateRemainingCost(int i_Cost);
    // Spot handler: this slot's spot was paid off; puts the item in with a punch.
    void UnlockPatchItem(Engine::GameObject* i_Receiver);

    // label + "Patch" + patch index + "PatchUnit" + slot index.
    std::string StorageKey() const;

    // Height of the confetti burst over a bought slot, world units.
    static constexpr float ConfettiHeight = 1.5f;

protected:
    void OnDestroy() override;

private:
    Engine::SubscriptionId m_UnlockSubscription = 0;
};

// Whether the pool can hand out an object of this kind (it has a definition with a
// template, or objects left).
bool PoolCanSupply(BrindleKit::ePoolType i_Type);

} // namespace Restaurant::Progression
