// Restaurant unit: for sale or open, the patch line and the marker beyond it.
#include "game/progression/Unit.h"

#include "game/floor/GameSounds.h"
#include "game/floor/Table.h"
#include "game/floor/WaiterManager.h"
#include "game/progression/EmptyPatch.h"
#include "game/progression/UnitManager.h"
#include "engine/core/Scene.h"
#include "game/progression/UnitPatch.h"
#include "game/progression/UnlockManager.h"
#include "game/progression/WaiterUnlockSystem.h"

#include "framework/analytics/AnalyticsManager.h"
#include "framework/core/GameManager.h"
#include "framework/core/StorageKeys.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/Tween.h"

#include <array>

namespace Restaurant::Progression {
using namespace Floor;
namespace {
// Without a game manager this is false, so CreateUnitPatch then places its patch without the
// punch.
bool IsPlaying()
{
    const auto* game = BrindleKit::GameManager::Existing();
    return game && game->GameState == BrindleKit::eGameState::Playing;
}
} // namespace

std::string Unit::UnlockKey() const { return BrindleKit::StorageKeys::UnitUnlockCost(label); }

// A price that was never stored reads as the authored unlockCost, so an untouched restaurant is
// open only if it costs nothing.
bool Unit::IsOpen() const { return Engine::Prefs::GetInt(UnlockKey(), unitDetail.unlockCost) == 0; }

// Runs in up to two passes. While the stored price is not 0 it arms the spot and returns; once
// that is paid, OnUnitUnlock calls it again and the second pass builds.
void Unit::InitUnit()
{
    // Building again would add another patch, since CreateUnitPatch moves on to the next index at
    // each successful call.
    if (m_Built) {
        Engine::Log::Warning("restaurant '{}' is already open; not building it twice", label);
        return;
    }
    const std::string key = UnlockKey();
    if (Engine::Prefs::GetInt(key, unitDetail.unlockCost) != 0) {
        if (!unlockManager) {
            Engine::Log::Error("restaurant '{}' is for sale but has no unlock spot", label);
            return;
        }
        // Dropping the earlier subscription first keeps a repeated call from leaving two handlers
        // for one purchase.
        UnlockManager::OnUnlock.Unsubscribe(m_UnlockSubscription);
        m_UnlockSubscription =
            UnlockManager::OnUnlock.Subscribe(Life(), [this](Engine::GameObject* i_Receiver) { OnUnitUnlock(i_Receiver); });
        // This is the object OnUnitUnlock compares with the one the event carries.
        unlockManager->receiver = &GetGameObject();
        unlockManager->playerPrefLabel = key;
        unlockManager->unlockCost = unitDetail.unlockCost;
        unlockManager->Init();
        return;
    }

    // From here on CollectFloor reports this restaurant and a further InitUnit is refused.
    m_Built = true;
    if (unitHolder) unitHolder->SetActive(true);
    if (unitUnlockSystem) unitUnlockSystem->SetActive(false);
    if (emptyPatch) emptyPatch->unit = this;
    // Must be set before CreateUnitPatch, whose call to MoveEmptyPatch compares against it. A list
    // of 5 patches gives 4.
    extentionLimit = static_cast<int>(unitDetail.unitPatchDetail.size()) - 1;
    CreateTables();
    CreateUnitPatch();
    if (waiterUnlockSystem) waiterUnlockSystem->Init();
    if (waiterManager) waiterManager->Init(*this);
    UnitManager::NotifyLayoutChanged();
}

void Unit::OnUnitUnlock(Engine::GameObject* i_Receiver)
{
    // OnUnlock is shared by all spots, so purchases made elsewhere arrive here too and are
    // ignored.
    if (i_Receiver != &GetGameObject()) return;
    UnlockManager::OnUnlock.Unsubscribe(m_UnlockSubscription);
    m_UnlockSubscription = 0;
    PlayGameSound(unlockUnit);
    Engine::Tween::PunchScale(GetTransform(), glm::vec3(0.01f), 0.5f, 10, 1.0f);
    if (UnitManager* units = UnitManager::Existing()) units->UpdateGameStats(GameStats::TotalUnlockedRestaurants, 1);
    BrindleKit::AnalyticsManager::LogGameEvent("Restaurent", "Unlock", label);
    // Reads the stored price again: it builds only if that is now 0.
    InitUnit();
}

void Unit::CreateTables()
{
    for (Product& p : product)
        if (p.table) p.table->InitTable(p);
}

void Unit::CreateUnitPatch()
{
    // totalExtension is the index of the newest patch, so k is the one to add.
    const int k = unitDetail.totalExtension + 1;
    if (k < 0 || k >= static_cast<int>(unitDetail.unitPatchDetail.size())) {
        Engine::Log::Error("restaurant '{}' has no patch {} in its list of {}", label, k,
                           unitDetail.unitPatchDetail.size());
        // Nothing to sell beyond what exists: no marker either.
        if (emptyPatch && unitPatch.empty()) emptyPatch->GetGameObject().SetActive(false);
        return;
    }
    Engine::GameObject* copy = GetScene().Instantiate(unitPatchReff, &GetTransform());
    UnitPatch* patch = copy ? copy->GetComponent<UnitPatch>() : nullptr;
    if (!patch) {
        Engine::Log::Error("restaurant '{}': its patch template makes no patch", label);
        // The half-made copy is removed and totalExtension has not moved yet, so the next call
        // tries the same index.
        if (copy) GetScene().Destroy(*copy);
        return;
    }
    unitDetail.totalExtension = k;
    unitPatch.push_back(patch);
    copy->SetActive(true);
    // Patch 1 stands on startPos. With an offset of 10, patch 3 stands 20 units along direction.
    copy->GetTransform().SetLocalPosition(startPos + direction * static_cast<float>(offset) * static_cast<float>(k - 1));
    // The owner, detail and index are filled in before InitPatch runs. SlotGoods also uses unit
    // and index to find a slot's authored price in this restaurant's list.
    patch->unit = this;
    patch->unitPatchDetail = unitDetail.unitPatchDetail[static_cast<std::size_t>(k)];
    patch->index = k;
    // Patches rebuilt at start-up appear without the punch.
    if (IsPlaying()) Engine::Tween::PunchScale(copy->GetTransform(), glm::vec3(0.2f / 5.0f), 0.5f, 10, 1.0f);
    patch->InitPatch();
    // This only sets a flag, so several patches added in one frame lead to a single layout event.
    UnitManager::NotifyLayoutChanged();
    MoveEmptyPatch();
}

void Unit::MoveEmptyPatch()
{
    if (!emptyPatch) return;
    const int k = unitDetail.totalExtension;
    // Uses k where the patch itself used k - 1, which puts the marker one step further: with an
    // offset of 10 and k = 3, the patch is at 20 and the marker at 30.
    emptyPatch->GetTransform().SetLocalPosition(startPos + direction * static_cast<float>(offset) * static_cast<float>(k));
    // With 5 patches the limit is 4: at k = 3 the marker sells patch 4, at k = 4 nothing is left
    // to sell.
    if (k < extentionLimit) {
        emptyPatch->unlockCost = static_cast<float>(unitDetail.unitPatchDetail[static_cast<std::size_t>(k + 1)].patchUnlockCost);
        // Label is the list index of the patch on sale; GoodsOf looks up its full price with it.
        emptyPatch->Label = k + 1;
        emptyPatch->Init();
    } else {
        emptyPatch->DisablePatch();
    }
}

void Unit::CollectFloor(std::vector<FloorRect>& o_Floors, std::vector<ObstacleBox>& o_Obstacles) const
{
    if (!m_Built) return;
    CollectFloorUnder(GetGameObject(), o_Floors, o_Obstacles);
}

// The cast gives null when the floor unit found is not a restaurant, or when none is found, so
// callers must check the result.
Unit* FindUnit(const Engine::GameObject& i_Object) { return dynamic_cast<Unit*>(FindFloorUnit(i_Object)); }

} // namespace Restaurant::Progression
