// A quest row: progress, the claim through the coin flight, and the shrink after it.
#include "game/meta/QuestPanel.h"

#include "game/meta/QuestManager.h"
#include "game/meta/Screen_Quest.h"
#include "game/data/DataManager.h"
#include "game/floor/PopUpManager.h"

#include "framework/analytics/AnalyticsManager.h"
#include "framework/ui/SoundManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

namespace Restaurant::Meta {
using namespace Data;
using namespace Floor;
using namespace Progression;

int QuestPanel::Counter(QuestType i_Type)
{
    const auto& stats = DataManager::Instance()->gameData.questStats;
    // Uses find, not the index operator, so that asking for a type without a counter does not add
    // one.
    const auto it = stats.find(ToString(i_Type));
    return it == stats.end() ? 0 : it->second;
}

// A slot without a stored mark reads as 0 and so counts as unclaimed.
bool QuestPanel::IsClaimed() const { return Engine::Prefs::GetInt(QuestManager::QuestClaimedKey(slot), 0) == 1; }

bool QuestPanel::IsClaimable() const
{
    return hasQuest && GetGameObject().ActiveSelf() && !IsClaimed() && Counter(questDetail.questType) >= questDetail.value;
}

void QuestPanel::OnEnable()
{
    // Refreshes the row each time it is enabled, so progress made while it was hidden shows. A row
    // without a quest is left as it is.
    if (hasQuest) Init();
}

void QuestPanel::Init()
{
    if (panelUI.imgIcon) panelUI.imgIcon->SetSprite(questDetail.icon);
    if (panelUI.txtLabel) panelUI.txtLabel->SetText(questDetail.title01);
    currValue = Counter(questDetail.questType);
    // 3 of 4 fills 0.75, and 9 of 4 gives 2.25, held to 1. A target below 1 is taken as 1, which
    // avoids a division by zero. The text below still shows the raw counter, such as 9/4.
    const float fill = std::clamp(static_cast<float>(currValue) / static_cast<float>(std::max(1, questDetail.value)), 0.0f, 1.0f);
    if (panelUI.imgFillBar) GetScene().System<Engine::TweenSystem>().Fill(*panelUI.imgFillBar, fill, FillTime);
    if (panelUI.txtProgress) panelUI.txtProgress->SetText(std::to_string(currValue) + "/" + std::to_string(questDetail.value));
    if (panelUI.txtReward) panelUI.txtReward->SetText(std::to_string(questDetail.reward));
    const bool done = currValue >= questDetail.value && !IsClaimed();
    if (panelUI.btnUnlock) panelUI.btnUnlock->SetInteractable(done);
    if (claimHolder) claimHolder->SetActive(done);
}

void QuestPanel::Claim()
{
    // canClaim is shared by the rows of the board, so while one claim is in flight a press on
    // another row does nothing.
    if (!board || !board->canClaim || !IsClaimable()) return;
    if (BrindleKit::SoundManager* sound = BrindleKit::SoundManager::Existing()) sound->PlayUIClickSound();
    board->canClaim = false;
    if (panelUI.btnUnlock) panelUI.btnUnlock->SetInteractable(false);
    if (claimHolder) claimHolder->SetActive(false);
    // Stored before the coins fly, so a restart mid-flight cannot pay the quest twice.
    Engine::Prefs::SetInt(QuestManager::QuestClaimedKey(slot), 1);
    // The callback holds a handle because the row may be destroyed before the coins land; it then
    // does nothing.
    auto self = GetHandle<QuestPanel>();
    PopUpManager::Instance()->AnimateCoins(questDetail.reward, cashIcon, [self] {
        if (QuestPanel* row = self.Get()) row->OnAnimationCompleted();
    });
    BrindleKit::AnalyticsManager::Instance()->LogEvent("GameQuest", "Claim", ToString(questDetail.questType), 0);
    OnQuestClaimed.Raise(questDetail.questType, questDetail.reward);
}

void QuestPanel::OnAnimationCompleted()
{
    auto self = GetHandle<QuestPanel>();
    // Shared by both paths below. The row is hidden before the board is told, so the board finds
    // it already inactive, and canClaim is released only here.
    auto done = [self] {
        QuestPanel* row = self.Get();
        if (!row) return;
        row->GetGameObject().SetActive(false);
        if (row->board) {
            row->board->canClaim = true;
            row->board->OnSingleQuestComplete();
        }
    };
    // A row that is not visible skips the shrink and finishes at once, so the board is free for
    // the next claim without waiting for a tween.
    if (!GetGameObject().ActiveInHierarchy()) {
        done();
        return;
    }
    GetScene().System<Engine::TweenSystem>().Scale(GetTransform(), 0.0f, ShrinkTime).OnComplete(done);
}

} // namespace Restaurant::Meta
