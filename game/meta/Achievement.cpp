// Achievement rows, the screen with its badge, and the manager that starts them.
#include "game/meta/Achievement.h"

#include "game/data/DataManager.h"
#include "game/floor/GameSounds.h"
#include "game/floor/PopUpManager.h"
#include "game/meta/DailyEvent.h"
#include "game/meta/EventButton.h"

#include "framework/analytics/AnalyticsManager.h"
#include "framework/core/GameManager.h"
#include "framework/ui/PopUpAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <array>
#include <string>

namespace Restaurant::Meta {
using namespace Floor;
namespace {
// One star slot: an empty grey socket, with the gold star over it once its level is claimed
// (pictures are drawn in their own colours, so an unclaimed star cannot be a tinted one).
constexpr std::string_view s_StarLayout = R"({"name": "StarSlot", "rect": {"size": [56, 56]},
  "children": [{"name": "Socket", "type": "Image", "rect": {"anchor": "center", "size": [30, 30]},
  "image": {"color": "#D7CCC8", "raycastTarget": false}},
  {"name": "Star", "type": "Image", "active": false, "rect": {"anchor": "stretch"},
  "image": {"sprite": "star", "raycastTarget": false}}]})";

// Seconds, game time, of the fill bar and of a star growing in.
constexpr float s_FillTime = 0.5f;
constexpr float s_StarTime = 0.5f;
} // namespace

// A statistic that was never recorded reads as 0. A value outside the key table gets its name from
// ToString instead of an index past the end. DataManager must exist before the first call.
int LiveStat(GameStats i_Stat)
{
    // The badge re-counts every row at each statistic change: the keys are made once, not
    // a string per row and change.
    static const std::array<std::string, GameStatsCount> s_Keys = [] {
        std::array<std::string, GameStatsCount> keys;
        for (int i = 0; i < GameStatsCount; ++i) keys[static_cast<std::size_t>(i)] = ToString(static_cast<GameStats>(i));
        return keys;
    }();
    const DataManager* data = DataManager::Instance();
    const auto i = static_cast<std::size_t>(i_Stat);
    const auto it = i < s_Keys.size() ? data->gameData.gameStats.find(s_Keys[i]) : data->gameData.gameStats.find(ToString(i_Stat));
    return it == data->gameData.gameStats.end() ? 0 : it->second;
}

// ---- row ----------------------------------------------------------------------------

std::string AchievementPanel::LevelKey(GameStats i_Stat) { return std::string(ToString(i_Stat)) + "Level"; }

// Finds the row's widgets once, before the first Init. Missing parts stay null and are skipped
// later, so a layout may leave some out. The click goes through a handle, so a destroyed row is
// not called.
void AchievementPanel::Bind(Engine::GameObject& i_Row)
{
    panelUI = PanelUI::Bind(i_Row);
    completePanel = PanelUI::FindBelow(i_Row, "completePanel");
    if (Engine::GameObject* stars = PanelUI::FindBelow(i_Row, "Stars")) m_StarHolder = &stars->GetTransform();
    if (panelUI.btnUnlock) {
        const auto self = GetHandle<AchievementPanel>();
        panelUI.btnUnlock->OnClick.Subscribe(Life(), [self] {
            if (AchievementPanel* row = self.Get()) row->Cliam();
        });
    }
}

// Rows refresh whenever they become visible, which picks up statistics that changed while the
// screen was closed.
void AchievementPanel::OnEnable()
{
    if (hasAchievement) Init();
}

// Looks only at the next unclaimed level. With levels at 10, 50 and 100 and one claimed, the
// statistic must reach 50. The Complete test comes first because a finished row has no next level
// to index.
bool AchievementPanel::Claimable() const
{
    if (!hasAchievement || Complete()) return false;
    const auto& level = achievementsDetail.achievementLevel[static_cast<std::size_t>(achievementLevel)];
    return LiveStat(achievementsDetail.gamestats) >= static_cast<int>(level.value);
}

// Can be called repeatedly: it reloads the claimed count from the preferences and redraws the row
// from it, so whoever changes the count must store it before calling.
void AchievementPanel::Init()
{
    if (!hasAchievement) return;
    // The zero test keeps one subscription per row however often Init runs.
    if (screen && m_ClaimSubscription == 0) {
        const auto self = GetHandle<AchievementPanel>();
        m_ClaimSubscription = screen->OnAchievementClaim.Subscribe(Life(), [self] {
            if (AchievementPanel* row = self.Get()) row->AfterAchievementClaim();
        });
    }
    if (panelUI.imgIcon) panelUI.imgIcon->SetSprite(achievementsDetail.icon);
    if (panelUI.txtLabel) panelUI.txtLabel->SetText(achievementsDetail.title);
    const int levels = static_cast<int>(achievementsDetail.achievementLevel.size());
    // A stored count beyond the list (a shorter list shipped later) reads as complete.
    achievementLevel = std::clamp(Engine::Prefs::GetInt(LevelKey(achievementsDetail.gamestats), 0), 0, levels);

    const bool complete = Complete();
    if (completePanel) completePanel->SetActive(complete);
    if (panelUI.btnUnlock) panelUI.btnUnlock->GetGameObject().SetActive(!complete);
    currStats = LiveStat(achievementsDetail.gamestats);
    if (!complete) {
        const AchievementLevel& level = achievementsDetail.achievementLevel[static_cast<std::size_t>(achievementLevel)];
        totalValue = static_cast<int>(level.value);
        // The button needs both a reached level and a free claim lock; otherwise a row refreshed
        // during another row's coin flight would light up again.
        if (panelUI.btnUnlock) panelUI.btnUnlock->SetInteractable(currStats >= totalValue && (!screen || screen->canClaim));
        if (panelUI.txtReward) panelUI.txtReward->SetText(std::to_string(level.reward));
        if (panelUI.txtProgress) panelUI.txtProgress->SetText(std::to_string(currStats) + "/" + std::to_string(totalValue));
        // Progress counts from zero, not from the last claimed level: 30 of 50 fills 0.6 and 70 of
        // 50 stops at 1, while the text still says 70/50. A target of 0 counts as full, which
        // avoids dividing by zero.
        const float fill = totalValue > 0 ? std::clamp(static_cast<float>(currStats) / static_cast<float>(totalValue), 0.0f, 1.0f) : 1.0f;
        if (panelUI.imgFillBar) Engine::Tween::Fill(*panelUI.imgFillBar, fill, s_FillTime);
    } else {
        // The list has an entry here, because the screen sets hasAchievement only for achievements
        // with levels.
        const int last = static_cast<int>(achievementsDetail.achievementLevel.back().value);
        if (panelUI.txtProgress) panelUI.txtProgress->SetText(std::to_string(currStats) + "/" + std::to_string(last));
        if (panelUI.imgFillBar) panelUI.imgFillBar->SetFillAmount(1.0f);
    }

    // One star slot per level; the stars of claimed levels grow in once.
    while (m_StarHolder && static_cast<int>(star.size()) < levels) {
        Engine::GameObject* slot = Engine::UiLayout::BuildFromText(*m_StarHolder, s_StarLayout, "star slot");
        // Without this exit a slot that cannot be built would keep the loop running forever.
        if (!slot) break;
        // A slot without a "Star" child is stored as null, so that index k still stands for level
        // k; the loop below skips it.
        star.push_back(Engine::UiLayout::FindObject(*slot, "Star"));
    }
    for (int k = 0; k < static_cast<int>(star.size()); ++k) {
        Engine::GameObject* node = star[static_cast<std::size_t>(k)];
        if (!node) continue;
        // With two of three levels claimed, stars 0 and 1 show and star 2 stays hidden.
        if (k >= achievementLevel) {
            node->SetActive(false);
        } else if (!node->ActiveSelf()) {
            // Shrunk before it is switched on, so the star never appears at full size ahead of its
            // growth. Stars already active are left alone and do not grow again on later
            // refreshes.
            node->GetTransform().SetLocalScale(glm::vec3(0.0f));
            node->SetActive(true);
            Engine::Tween::Scale(node->GetTransform(), 1.0f, s_StarTime);
        }
    }
}

// Starts a claim: it locks the screen, flies the coins and leaves the level change to
// OnAnimationCompleted. Claimable is asked again because the button state may be older than the
// statistic.
void AchievementPanel::Cliam()
{
    if (!screen || !screen->canClaim || !Claimable()) return;
    PlayUIClickSound();
    // The lock and the grey buttons have to come before the coins start: without a PopUpManager
    // the claim finishes inside this method, and locking afterwards would undo its release.
    screen->canClaim = false;
    // Every row's button goes grey while the coins fly: a press now would be ignored.
    for (AchievementPanel* row : screen->achievementPanel)
        if (row && row->panelUI.btnUnlock) row->panelUI.btnUnlock->SetInteractable(false);
    const AchievementLevel level = achievementsDetail.achievementLevel[static_cast<std::size_t>(achievementLevel)];
    const auto self = GetHandle<AchievementPanel>();
    const auto done = [self] {
        if (AchievementPanel* row = self.Get()) row->OnAnimationCompleted();
    };
    Engine::RectTransform* from = panelUI.cashIcon;
    if (PopUpManager* popUps = PopUpManager::Existing())
        popUps->AnimateCoins(level.reward, from, done);
    else
        done();
    BrindleKit::AnalyticsManager::LogGameEvent("GameAchievement", "Claim", ToString(achievementsDetail.gamestats));
}

// Finishes the claim. The reward is read first, because raising the level moves the index on:
// claiming level 0 pays entry 0 and stores 1.
void AchievementPanel::OnAnimationCompleted()
{
    const int reward = achievementsDetail.achievementLevel[static_cast<std::size_t>(achievementLevel)].reward;
    achievementLevel += 1;
    // Stored before Init, which reads the count back from the preferences; in the other order the
    // row would show the old level.
    Engine::Prefs::SetInt(LevelKey(achievementsDetail.gamestats), achievementLevel);
    // Released before Init as well, so this row's button can light up again if the next level is
    // already reached.
    if (screen) screen->canClaim = true;
    Init();
    // Listeners get the new count of claimed levels together with the reward of the level just
    // claimed.
    Screen_Achievement::OnAchievementRewarded.Raise(achievementsDetail.gamestats, achievementLevel, reward);
    if (screen) screen->OnAchievementClaim.Raise();
}

// Runs in each subscribed row after a claim in one of them and lights up the buttons that the
// claim had greyed. Rows not visible are skipped, since OnEnable refreshes them.
void AchievementPanel::AfterAchievementClaim()
{
    // The button of every row follows the screen's claim lock; the badge follows the live
    // statistics.
    if (!Complete() && panelUI.btnUnlock && GetGameObject().ActiveInHierarchy())
        panelUI.btnUnlock->SetInteractable(Claimable() && (!screen || screen->canClaim));
    if (screen) screen->CheckForAchievement(achievementsDetail.gamestats);
}

// ---- screen -------------------------------------------------------------------------

Screen_Achievement* Screen_Achievement::Build(Engine::Scene& i_Scene, std::string_view i_Resource)
{
    Engine::GameObject* root = Engine::UiLayout::Build(i_Scene, i_Resource);
    if (!root) {
        Engine::Log::Error("achievement screen '{}' could not be built; achievements cannot be claimed", i_Resource);
        return nullptr;
    }
    Screen_Achievement& screen = root->AddComponent<Screen_Achievement>();
    if (Engine::GameObject* rows = Engine::UiLayout::FindObject(*root, "Rows")) screen.m_Rows = &rows->GetTransform();
    screen.btnClose = Engine::UiLayout::FindElement<Engine::Button>(*root, "btnClose");
    screen.scrollRect = Engine::UiLayout::FindElement<Engine::ScrollView>(*root, "List");
    const auto self = screen.GetHandle<Screen_Achievement>();
    if (screen.btnClose)
        screen.btnClose->OnClick.Subscribe(screen.Life(), [self] {
            if (Screen_Achievement* s = self.Get()) s->Close();
        });
    // Subscribed here and not on opening, so the badge keeps up with statistics while the screen
    // is closed.
    screen.m_StatsSubscription = DataManager::OnGameStatsUpdated.Subscribe(screen.Life(), [self](GameStats i_Stat) {
        if (Screen_Achievement* s = self.Get()) s->CheckForAchievement(i_Stat);
    });
    BrindleKit::PopupAnimation::AttachTo(*root);
    root->SetActive(false);

    PopUpManager* popUps = PopUpManager::Existing();
    if (!popUps) popUps = i_Scene.FindObjectOfType<PopUpManager>(true);
    // Current finds the screen through this handle; without a PopUpManager it returns null and
    // InitAchievement searches the scene instead.
    if (popUps) popUps->achievement = screen.GetHandle<Engine::Component>();
    return &screen;
}

Screen_Achievement* Screen_Achievement::Current()
{
    PopUpManager* popUps = PopUpManager::Existing();
    return popUps ? dynamic_cast<Screen_Achievement*>(popUps->achievement.Get()) : nullptr;
}

void Screen_Achievement::ConnectButton(DailyEvent& i_Bar)
{
    EventButton* button = i_Bar.achievement;
    if (!button) {
        Engine::Log::Warning("the daily-event bar has no achievement button; the achievement screen cannot be opened");
        return;
    }
    const auto self = GetHandle<Screen_Achievement>();
    if (button->eventButton)
        button->eventButton->OnClick.Subscribe(Life(), [self] {
            if (Screen_Achievement* s = self.Get()) s->EnableScreen();
        });
    const auto badge = button->GetHandle<EventButton>();
    // Tied to the button's life, since it is the button that gets updated, while the click above
    // is tied to the screen's.
    OnBadgeChanged.Subscribe(button->Life(), [badge](int i_Count) {
        if (EventButton* b = badge.Get()) DailyEvent::SetBadge(b, i_Count);
    });
    // OnBadgeChanged is raised only on a change, so a count reached before the button was
    // connected has to be set by hand.
    DailyEvent::SetBadge(button, m_BadgeCount);
}

void Screen_Achievement::OnDestroy() { DataManager::OnGameStatsUpdated.Unsubscribe(m_StatsSubscription); }

// Matches rows to achievements by index and can run again: missing rows are added, surplus ones
// hidden. With three rows and five achievements it builds two more; with four achievements later,
// the fifth row is hidden.
void Screen_Achievement::Init()
{
    const auto& details = AchievementsData.achievements.achievementsDetails;
    while (m_Rows && achievementPanel.size() < details.size()) {
        Engine::GameObject* row = Engine::UiLayout::Build(*m_Rows, RowResource);
        if (!row) {
            Engine::Log::Error("achievement row '{}' could not be built; {} of {} achievements are shown", RowResource,
                               achievementPanel.size(), details.size());
            // Leaving the loop keeps the rows built so far and avoids retrying the same failing
            // layout without end.
            break;
        }
        row->SetName("AchievementRow" + std::to_string(achievementPanel.size()));
        AchievementPanel& panel = row->AddComponent<AchievementPanel>();
        panel.Bind(*row);
        achievementPanel.push_back(&panel);
    }
    for (std::size_t i = 0; i < achievementPanel.size(); ++i) {
        AchievementPanel* row = achievementPanel[i];
        if (!row) continue;
        row->screen = this;
        // An achievement without levels only counts its statistic: no row.
        row->hasAchievement = i < details.size() && !details[i].achievementLevel.empty();
        // The data must be in place before SetActive, because activation can run OnEnable, which
        // calls Init on it.
        if (row->hasAchievement) row->achievementsDetail = details[i];
        row->GetGameObject().SetActive(row->hasAchievement);
        if (row->hasAchievement) row->Init();
    }
    CheckForAchievement();
}

void Screen_Achievement::CheckForAchievement()
{
    const DataManager* data = DataManager::Instance();
    for (GameStats stat : data->achievementsData) CheckForAchievement(stat);
}

// The return value tells whether a badge shows for the screen as a whole, not for the given
// statistic.
bool Screen_Achievement::CheckForAchievement(GameStats i_Stat)
{
    // The count covers every row, so a claim elsewhere or a row whose statistic rose while
    // the screen was closed is never missed.
    (void)i_Stat;
    RefreshBadge();
    return BadgeShown();
}

// Counts rows, not levels: a statistic of 120 with unclaimed levels at 10, 50 and 100 adds one.
// After each claim the row counts again if its next level is reached too.
int Screen_Achievement::BadgeCount() const
{
    int count = 0;
    for (const AchievementPanel* row : achievementPanel)
        if (row && row->Claimable()) ++count;
    return count;
}

void Screen_Achievement::RefreshBadge()
{
    const int count = BadgeCount();
    // Makes repeated calls cheap for listeners: after a claim each row asks for a refresh, but
    // only a changed count is announced.
    if (count == m_BadgeCount) return;
    // Stored before the event, so a refresh started by a listener finds the count unchanged and
    // stops.
    m_BadgeCount = count;
    OnBadgeChanged.Raise(count);
}

// Rows are refreshed before Claimable is asked, because Init loads their claimed count. Positions
// count only rows in use, so hidden ones do not shift the scroll target.
void Screen_Achievement::EnableScreen()
{
    int shown = 0, firstClaimable = -1;
    for (AchievementPanel* row : achievementPanel) {
        if (!row || !row->hasAchievement) continue;
        row->Init();
        if (firstClaimable < 0 && row->Claimable()) firstClaimable = shown;
        ++shown;
    }
    if (!IsShown()) BrindleKit::ExtentionMethods::Activate(GetGameObject());
    // A claimable row further down is brought into view (1 is the top of the list).
    if (scrollRect && shown > 1)
        scrollRect->SetVerticalNormalizedPosition(
            firstClaimable < 0 ? 1.0f : 1.0f - static_cast<float>(firstClaimable) / static_cast<float>(shown - 1));
    RefreshBadge();
}

void Screen_Achievement::Close()
{
    if (IsShown()) BrindleKit::ExtentionMethods::Deactivate(GetGameObject());
}

bool Screen_Achievement::IsShown() const { return BrindleKit::ExtentionMethods::IsShown(GetGameObject()); }

// ---- manager ------------------------------------------------------------------------

void AchievementManager::Awake()
{
    m_LevelSubscription = BrindleKit::GameManagerBase::OnLevelStarted.Subscribe(Life(), [this] { InitAchievement(); });
}

void AchievementManager::OnDestroy() { BrindleKit::GameManagerBase::OnLevelStarted.Unsubscribe(m_LevelSubscription); }

void AchievementManager::InitAchievement()
{
    // Only the first level start sets the screen up; later ones no longer reach this method
    // through the event.
    BrindleKit::GameManagerBase::OnLevelStarted.Unsubscribe(m_LevelSubscription);
    m_LevelSubscription = 0;
    Screen_Achievement* screen = Screen_Achievement::Current();
    if (!screen) screen = GetScene().FindObjectOfType<Screen_Achievement>(true);
    if (!screen) {
        Engine::Log::Warning("the level started, but there is no achievement screen");
        return;
    }
    // A list already set on the manager wins; the DataManager's list fills in only when it is
    // empty.
    if (achievementsData.achievements.achievementsDetails.empty()) achievementsData = DataManager::Instance()->achievements;
    // Has to come before Init, which builds its rows from this list.
    screen->AchievementsData = achievementsData;
    screen->Init();
}

} // namespace Restaurant::Meta
