// Next-patch marker: sells the next patch, or rebuilds it at once when it was bought.
#include "game/progression/EmptyPatch.h"

#include "game/floor/GameSounds.h"
#include "game/progression/Unit.h"
#include "game/progression/UnitManager.h"
#include "game/progression/UnlockManager.h"

#include "framework/core/StorageKeys.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace Restaurant::Progression {
using namespace Floor;

void EmptyPatch::Awake()
{
    m_UnlockSubscription =
        UnlockManager::OnUnlock.Subscribe(Life(), [this](Engine::GameObject* i_Receiver) { UnlockEvent(i_Receiver); });
}

void EmptyPatch::OnDestroy() { UnlockManager::OnUnlock.Unsubscribe(m_UnlockSubscription); }

std::string EmptyPatch::StorageKey() const
{
    return BrindleKit::StorageKeys::PatchCost(unit ? unit->label : std::string(), Label);
}

void EmptyPatch::Init()
{
    const std::string key = StorageKey();
    remainingCost = Engine::Prefs::GetInt(key, static_cast<int>(unlockCost));
    if (patch) patch->SetActive(true);
    if (wall) wall->SetActive(false);
    if (remainingCost <= 0) {
        // Bought earlier: building it moves the marker on and reads the next one, which
        // rebuilds every bought patch in order and stops at the first one still for sale.
        OnUnlock();
        return;
    }
    if (!unlockManager) {
        Engine::Log::Error("patch marker of '{}' has no spot", unit ? unit->label : std::string("?"));
        return;
    }
    unlockManager->playerPrefLabel = key;
    unlockManager->unlockCost = remainingCost;
    unlockManager->receiver = &GetGameObject();
    unlockManager->Init();
}

void EmptyPatch::UnlockEvent(Engine::GameObject* i_Receiver)
{
    if (i_Receiver != &GetGameObject()) return;
    PlayGameSound(unlockPatch);
    if (UnitManager* units = UnitManager::Existing()) {
        units->UpdateGameStats(GameStats::TotalUnlockedFloors, 1);
        units->UpdateGameQuest(QuestType::UnlockFloor, 1);
    }
    OnUnlock();
}

void EmptyPatch::OnUnlock()
{
    isGuideCompleted = true;
    if (unit) unit->CreateUnitPatch();
}

void EmptyPatch::DisablePatch()
{
    if (wall) wall->SetActive(true);
    if (patch) patch->SetActive(false);
}

} // namespace Restaurant::Progression
