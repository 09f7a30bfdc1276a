// Unlock spot: initialisation, the pay-in routine and the purchase announcement.
#include "game/progression/UnlockManager.h"

#include "game/floor/GameSounds.h"
#include "game/floor/PopUpManager.h"
#include "game/floor/Product.h"
#include "game/progression/SpotLook.h"
#include "game/progression/UnitManager.h"

#include "framework/core/StorageManager.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/WorldLabel.h"
#include "engine/prefs/PreferenceStore.h"

#include <algorithm>
#include <string>

namespace Restaurant::Progression {
using namespace Floor;

void UnlockManager::Init()
{
    for (Engine::GameObject* face : holder) {
        if (!face) continue;
        face->SetActive(false);
        face->GetTransform().SetLocalScale(glm::vec3(1.0f));
    }
    isEnter = false;
    SetUiPitch(1.0f);
    remainingCost = Engine::Prefs::GetInt(playerPrefLabel, unlockCost);
    rewardType = remainingCost == -1 ? RewardType::WatchVideo : RewardType::Cash;
    const auto face = static_cast<std::size_t>(rewardType);
    if (face < holder.size() && holder[face]) holder[face]->SetActive(true);
    ShowCost();
    WakeLook();
}

void UnlockManager::WakeLook(bool i_Hidden)
{
    if (SpotLook* l = look.Get()) l->Wake(i_Hidden);
}

void UnlockManager::ShowCost()
{
    m_CostText = isForSale ? std::to_string(remainingCost) : std::string("Soon");
    if (itemUI && itemUI->txtCost) itemUI->txtCost->SetText(m_CostText);
}

void UnlockManager::OnEnter()
{
    // A spot its owner never configured sells nothing.
    if (isEnter || !isForSale || playerPrefLabel.empty()) return;
    isEnter = true;
    WakeLook();
    if (m_PayIn != 0) StopRoutine(m_PayIn);
    m_PayIn = StartRoutine(ReceiveCash());
}

void UnlockManager::OnExit()
{
    isEnter = false;
    SetUiPitch(1.0f);
    // A hidden or pooled spot cannot be stepped off: its owner already settled the price.
    if (!isForSale || !GetGameObject().ActiveInHierarchy()) return;
    Engine::Prefs::SetInt(playerPrefLabel, remainingCost);
}

void UnlockManager::OnDisable()
{
    isEnter = false;
    // Hidden with the spot: the look reads everything again when it shows.
    if (!GetGameObject().ActiveInHierarchy()) WakeLook(true);
}

void UnlockManager::Unlock()
{
    // Paid off, even when the last step went a few coins over: stepping off afterwards
    // must store 0, not the overshoot, which would read as still for sale.
    remainingCost = 0;
    WakeLook();
    Engine::Prefs::SetInt(playerPrefLabel, 0);
    SetUiPitch(1.0f);
    OnUnlock.Raise(receiver);
}

Engine::Routine UnlockManager::ReceiveCash()
{
    co_await Engine::WaitForSeconds(EnterDelay);
    const int startCost = remainingCost;

    if (rewardType == RewardType::WatchVideo) {
        if (isEnter) {
            // A closed or failed video leaves the spot as it was; stepping on again offers
            // another one.
            UnitManager::Instance()->ShowRewardVideo(
                [self = GetHandle<UnlockManager>()] {
                    if (UnlockManager* spot = self.Get()) spot->Unlock();
                },
                nullptr, "None");
        }
        co_return;
    }

    BrindleKit::StorageManager* storage = BrindleKit::StorageManager::Instance();
    while (true) {
        if (!isEnter) {
            if (remainingCost <= 0) Unlock();
            co_return;
        }
        if (remainingCost <= 0) {
            Unlock();
            co_return;
        }
        if (storage->CoinsAmount() <= 0) co_return;

        if (!UiIsPlaying() && !SfxMuted()) {
            // The fraction paid in this visit is added to the pitch the source already has,
            // so the tick climbs higher and higher as the visit goes on.
            SetUiPitch(UiPitch() +
                              static_cast<float>(startCost - remainingCost) / static_cast<float>(startCost));
            PlayUiOneShot(deductClip);
        }

        co_await Engine::WaitForSeconds(StepInterval);

        int step = remainingCost < 200 ? 5 : remainingCost / 100;
        step = std::min(step, storage->CoinsAmount());
        remainingCost -= step;
        WakeLook();
        PopUpManager::Instance()->DeductCash(step);
        // Written through at once (as leaving would) so a killed app keeps what was paid
        // in; a finished price is stored as 0 by Unlock on the next pass instead.
        if (remainingCost > 0) Engine::Prefs::SetInt(playerPrefLabel, remainingCost);
        ShowCost();
    }
}

} // namespace Restaurant::Progression
