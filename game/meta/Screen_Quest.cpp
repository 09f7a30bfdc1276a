// The quest board: built from its layout, shown and hidden as a pop-up, with the badge.
#include "game/meta/Screen_Quest.h"

#include "game/meta/DailyEvent.h"
#include "game/meta/EventButton.h"
#include "game/meta/QuestManager.h"
#include "game/meta/QuestPanel.h"
#include "game/data/DataManager.h"

#include "framework/ui/PopUpAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

#include <string>

namespace Restaurant::Meta {
using namespace Data;

// Binds the rows of a quest layout to panels, fills them with the period's quests and keeps track
// of what is left to claim. Build leaves the board hidden; Init then hands out the quests, and
// later counter changes arrive through OnGameQuestUpdated. The rows in questPanel are the shared
// state: the badge number is counted from them afresh, while remainingQuest is set by Init and
// stepped down by OnSingleQuestComplete, so Init has to run before claims are counted.
Screen_Quest* Screen_Quest::Build(Engine::Scene& i_Scene, std::string_view i_Resource)
{
    Engine::GameObject* root = Engine::UiLayout::Build(i_Scene, i_Resource);
    if (!root) {
        Engine::Log::Error("quest board '{}' could not be built; the quest button opens nothing", i_Resource);
        return nullptr;
    }
    Screen_Quest& screen = root->AddComponent<Screen_Quest>();
    for (int i = 0; i < QuestManager::BoardSize; ++i) {
        Engine::GameObject* row = PanelUI::FindBelow(*root, "Row" + std::to_string(i));
        // The first missing row ends the search, so a row's place in questPanel equals its slot
        // and Init can match rows to quests by index.
        if (!row) break;
        QuestPanel& panel = row->AddComponent<QuestPanel>();
        panel.panelUI = PanelUI::Bind(*row);
        panel.cashIcon = panel.panelUI.cashIcon;
        panel.claimHolder = PanelUI::FindBelow(*row, "claimHolder");
        panel.slot = i;
        panel.board = &screen;
        if (panel.panelUI.btnUnlock) panel.panelUI.btnUnlock->OnClick.Subscribe(panel.Life(), [&panel] { panel.Claim(); });
        screen.questPanel.push_back(&panel);
        row->SetActive(false);
    }
    if (Engine::GameObject* timer = PanelUI::FindBelow(*root, "txtTimer")) screen.txtTimer = timer->GetComponent<Engine::Text>();
    screen.completePanel = PanelUI::FindBelow(*root, "completePanel");
    if (Engine::GameObject* close = PanelUI::FindBelow(*root, "btnClose")) screen.btnClose = close->GetComponent<Engine::Button>();
    if (screen.btnClose) screen.btnClose->OnClick.Subscribe(screen.Life(), [&screen] { screen.Close(); });
    // Subscribed here, not on start: the board is built hidden and the badge must follow
    // the counters all the same.
    DataManager::OnGameQuestUpdated.Subscribe(screen.Life(), [&screen](QuestType i_Type) { screen.CheckForQuest(i_Type); });

    BrindleKit::PopupAnimation::AttachTo(*root);
    root->SetActive(false);
    return &screen;
}

void Screen_Quest::Init(const std::vector<QuestDetail>& i_Quests)
{
    remainingQuest = 0;
    canClaim = true;
    for (std::size_t i = 0; i < questPanel.size(); ++i) {
        QuestPanel* row = questPanel[i];
        if (!row) continue;
        // With three quests and four rows, row 3 gets hasQuest false and is hidden. Its old
        // questDetail stays in place, which is why CheckForQuest tests hasQuest before it compares
        // types.
        row->hasQuest = i < i_Quests.size();
        if (row->hasQuest) row->questDetail = i_Quests[i];
        if (!row->hasQuest || row->IsClaimed()) {
            row->GetGameObject().SetActive(false);
            continue;
        }
        row->Init();
        row->GetTransform().SetLocalScale(glm::vec3(1.0f));
        row->GetGameObject().SetActive(true);
        // Counted after the claimed and empty rows have been skipped, so a total of zero means an
        // empty board and brings up completePanel.
        ++remainingQuest;
    }
    if (completePanel) completePanel->SetActive(remainingQuest == 0);
}

int Screen_Quest::Claimable() const
{
    int count = 0;
    for (const QuestPanel* row : questPanel)
        if (row && row->IsClaimable()) ++count;
    return count;
}

void Screen_Quest::CheckForQuest()
{
    if (DailyEvent* bar = DailyEvent::Find()) DailyEvent::SetBadge(bar->dailyQuest, Claimable());
}

void Screen_Quest::CheckForQuest(QuestType i_Type)
{
    // Rows are refreshed only while the board is open, but the badge is recounted on every change
    // because it sits on the bar, outside the board.
    if (IsShown()) {
        for (QuestPanel* row : questPanel)
            if (row && row->hasQuest && row->questDetail.questType == i_Type && row->GetGameObject().ActiveSelf()) row->Init();
    }
    CheckForQuest();
}

// Steps the count down without running Init again, so the other rows are left as they are. The
// test is for zero or less, so an extra call cannot hide completePanel again.
void Screen_Quest::OnSingleQuestComplete()
{
    remainingQuest -= 1;
    if (completePanel) completePanel->SetActive(remainingQuest <= 0);
    CheckForQuest();
}

void Screen_Quest::EnableScreen()
{
    BrindleKit::ExtentionMethods::Activate(GetGameObject());
}

void Screen_Quest::Close() { BrindleKit::ExtentionMethods::Deactivate(GetGameObject()); }

bool Screen_Quest::IsShown() const { return BrindleKit::ExtentionMethods::IsShown(GetGameObject()); }

} // namespace Restaurant::Meta
