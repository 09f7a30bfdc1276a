// Patch slots: spot or item from the pool, and the purchase of a slot.
#include "game/progression/UnitPatch.h"

#include "game/floor/GameSounds.h"
#include "game/progression/UnitManager.h"
#include "game/progression/UnlockManager.h"

#include "framework/core/StorageKeys.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/Tween.h"

namespace Restaurant::Progression {
using namespace Floor;

using BrindleKit::ePoolType;
using BrindleKit::PoolManager;

// Fills a patch's slots with pooled objects and swaps a slot's unlock spot for the item once it is
// paid off. InitPatch links a slot to its patch, and InitPatchUnit then reads the stored price: 0
// brings the item, another value the default object. If that is a spot, the slot subscribes to the
// shared OnUnlock event and configures the spot under its own storage key. The purchase comes back
// through UnlockPatchItem, which returns the spot to the pool, stores 0 and puts the item in its
// place.
bool PoolCanSupply(ePoolType i_Type)
{
    PoolManager* pool = PoolManager::Existing();
    if (!pool) return false;
    const BrindleKit::PoolConfig* config = pool->PoolItemsDefinition.Find(i_Type);
    if (!config) return false;
    if (const BrindleKit::ObjectList* available = pool->AvailableObjects.Find(i_Type); available && !available->List.empty())
        return true;
    // With UseList set the single Template is not consulted: one non-empty list entry is enough,
    // and a list of empty entries gives false.
    if (config->UseList) {
        for (const Engine::Template& t : config->TemplateList)
            if (!t.Empty()) return true;
        return false;
    }
    return !config->Template.Empty();
}

void UnitPatch::InitPatch()
{
    const auto& details = unitPatchDetail.patchUnitDetail;
    if (details.size() != patchUnit.size())
        Engine::Log::Error("restaurant '{}' patch {}: {} slot details for {} slots; the extra slots stay empty",
                           unit ? unit->label : std::string("?"), index, details.size(), patchUnit.size());
    for (std::size_t j = 0; j < patchUnit.size(); ++j) {
        PatchUnit* slot = patchUnit[j];
        // With 3 details and 5 slots, slots 3 and 4 are skipped here and never set up; surplus
        // details are ignored.
        if (!slot || j >= details.size()) continue;
        // The patch link and slot index must be set before InitPatchUnit, because StorageKey
        // builds the key of the stored price from them.
        slot->unitPatch = this;
        slot->patchUnitDetail = details[j];
        slot->patchUnitIndex = static_cast<int>(j);
        slot->InitPatchUnit();
    }
}

std::string PatchUnit::StorageKey() const
{
    const std::string label = unitPatch && unitPatch->unit ? unitPatch->unit->label : std::string();
    return BrindleKit::StorageKeys::PatchUnitCost(label, unitPatch ? unitPatch->index : 0, patchUnitIndex);
}

void PatchUnit::InitPatchUnit()
{
    const std::string key = StorageKey();
    // The configured price is a fallback: a slot configured at 500 with 120 stored carries on at
    // 120. A stored -1 is not 0, so it still shows the default object.
    patchUnitDetail.cost = Engine::Prefs::GetInt(key, patchUnitDetail.cost);
    const UnlockType shown = patchUnitDetail.cost == 0 ? patchUnitDetail.unlockType : patchUnitDetail.defaultType;
    const auto kind = PoolTypeOf(shown);
    PoolManager* pool = PoolManager::Existing();
    if (!kind || !pool) {
        Engine::Log::Error("slot '{}' shows '{}', which no pool hands out", key, ToString(shown));
        return;
    }
    poolType = *kind;
    obj = pool->Dequeue(poolType);
    if (!obj) return;
    obj->GetTransform().SetParent(&GetTransform(), false);
    obj->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    obj->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    if (poolType != ePoolType::UnlockSystem) return;
    UnlockManager* spot = obj->GetComponent<UnlockManager>();
    if (!spot) {
        Engine::Log::Error("slot '{}': the pooled spot has no UnlockManager", key);
        return;
    }
    // Setting the slot up again replaces the old subscription, so one purchase is not handled
    // twice.
    UnlockManager::OnUnlock.Unsubscribe(m_UnlockSubscription);
    m_UnlockSubscription =
        UnlockManager::OnUnlock.Subscribe(Life(), [this](Engine::GameObject* i_Receiver) { UnlockPatchItem(i_Receiver); });
    const auto item = PoolTypeOf(patchUnitDetail.unlockType);
    // An item the pool cannot supply leaves the spot showing "Soon" and taking no coins.
    spot->isForSale = item && PoolCanSupply(*item);
    spot->receiver = &GetGameObject();
    spot->playerPrefLabel = key;
    spot->unlockCost = patchUnitDetail.cost;
    spot->Init();
}

void PatchUnit::UpdateRemainingCost(int i_Cost)
{
    patchUnitDetail.cost = i_Cost;
    Engine::Prefs::SetInt(StorageKey(), i_Cost);
}

void PatchUnit::UnlockPatchItem(Engine::GameObject* i_Receiver)
{
    // The event is shared by all spots, so a slot reacts only to the announcement that carries its
    // own object.
    if (i_Receiver != &GetGameObject()) return;
    PoolManager* pool = PoolManager::Instance();
    pool->Queue(ePoolType::UnlockSystem, obj);
    obj = nullptr;
    UnlockManager::OnUnlock.Unsubscribe(m_UnlockSubscription);
    m_UnlockSubscription = 0;
    UpdateRemainingCost(0);

    const auto kind = PoolTypeOf(patchUnitDetail.unlockType);
    Engine::GameObject* item = kind ? pool->Dequeue(*kind) : nullptr;
    Engine::GameObject* confetti = pool->Dequeue(ePoolType::Confetti);
    if (item) {
        Engine::Transform& t = item->GetTransform();
        t.SetParent(&GetTransform(), false);
        // Scale is reset before the punch starts, so a reused item does not bring its earlier size
        // into the tween.
        t.SetLocalScale(glm::vec3(1.0f));
        Engine::Tween::PunchScale(t, glm::vec3(0.2f), 0.35f, 10, 1.0f);
        t.SetLocalPosition(glm::vec3(0.0f));
        t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        obj = item;
        poolType = *kind;
    }
    UnitManager* units = UnitManager::Existing();
    // An empty kind never equals CustomerTable, so an unlock type without a pool adds nothing to
    // the table statistics.
    if (kind == ePoolType::CustomerTable && units) {
        units->UpdateGameStats(GameStats::TotalUnlockedTables, 1);
        units->UpdateGameQuest(QuestType::TableUnlock, 1);
    }
    if (confetti) {
        const glm::vec3 at = GetTransform().Position();
        confetti->GetTransform().SetPosition(glm::vec3(at.x, ConfettiHeight, at.z));
    }
    if (unitPatch) PlayGameSound(unitPatch->itemUnlock);
    const char* total = BrindleKit::StorageKeys::TotalTablesUnlock;
    Engine::Prefs::AddInt(total, 1);
    UnitManager::NotifyLayoutChanged();
}

void PatchUnit::OnDestroy() { UnlockManager::OnUnlock.Unsubscribe(m_UnlockSubscription); }

} // namespace Restaurant::Progression
