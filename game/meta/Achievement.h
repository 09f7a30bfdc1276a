// Achievements: levelled goals on the lifetime statistics, claimed one level at a time on
// the achievement screen, each claim paying its reward through the coin flight.
#pragma once

#include "game/data/AchievementsData.h"
#include "game/progression/PanelUI.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Button;
class GameObject;
class ScrollView;
class Scene;
class Transform;
} // namespace Engine

namespace Restaurant::Meta {
using namespace Data;
using namespace Progression;

class DailyEvent;
class Screen_Achievement;

// One row of the screen: one achievement's current level, progress and stars.
class AchievementPanel : public Engine::Component {
public:
    AchievementsDetail achievementsDetail;
    // Whether the row was given an achievement (a row without one stays hidden).
    bool hasAchievement = false;
    // Shown once every level is claimed.
    Engine::GameObject* completePanel = nullptr;
    // One star per level, in level order.
    std::vector<Engine::GameObject*> star;
    PanelUI panelUI;
    // Threshold of the current level, truncated.
    int totalValue = 0;
    // The statistic at the last refresh.
    int currStats = 0;
    // Levels claimed [Limit: 0..number of levels]; the index of the current level.
    int achievementLevel = 0;
    Screen_Achievement* screen = nullptr;

    // The key of an achievement's claimed levels: the statistic's name + "Level".
    static std::string LevelKey(GameStats i_Stat);

    // Refreshes from the store and the statistic: icon, title, progress and fill, the claim
    // button (enabled only when the level is reached) and reward, or the complete panel;
    // grows in the stars of claimed levels not shown yet.
    void Init();
    // Bound to the claim button: while no other claim animates, greys every claim button,
    // flies the level's reward from the coin icon (OnAnimationCompleted after it) and logs
    // the claim.
    void Cliam();
    // After the coin flight: the level counts as claimed and is stored, the row refreshes,
    // the screen may claim again and re-checks its badge.
    void OnAnimationCompleted();
    // Told after any row's claim; the screen re-checks the badge.
    void AfterAchievementClaim();

    // Whether the current level's threshold is reached by the live statistic.
    bool Claimable() const;
    bool Complete() const { return achievementLevel >= static_cast<int>(achievementsDetail.achievementLevel.size()); }

    // Binds the row's elements by name (PanelUI, "completePanel", the star holder "Stars")
    // and routes its claim button.
    void Bind(Engine::GameObject& i_Row);

protected:
    // A row that becomes visible refreshes.
    void OnEnable() override;

private:
    Engine::Transform* m_StarHolder = nullptr;
    Engine::SubscriptionId m_ClaimSubscription = 0;
};

// The achievement screen: one row per achievement, in list order, and the badge that tells
// the achievement button some level can be claimed.
class Screen_Achievement : public Engine::Component {
public:
    // Raised after each claim.
    Engine::Event<> OnAchievementClaim;
    ::Restaurant::Data::AchievementsData AchievementsData;
    // Row i shows achievement i.
    std::vector<AchievementPanel*> achievementPanel;
    // No claim is animating.
    bool canClaim = true;
    Engine::Button* btnClose = nullptr;
    // The scrolling list of rows; may be null.
    Engine::ScrollView* scrollRect = nullptr;

    // Raised with the number of claimable achievements whenever it changes; the achievement
    // button shows its badge while it is above 0.
    static inline Engine::Event<int> OnBadgeChanged;
    // Raised after every claim with the statistic, its levels claimed now and the reward paid.
    static inline Engine::Event<GameStats, int, int> OnAchievementRewarded;

    static constexpr const char* LayoutResource = "ui/achievements.json";
    static constexpr const char* RowResource = "ui/achievement_row.json";

    // Builds the screen, hidden, under its own canvas; hands it to the pop-up manager (its
    // achievement). Null, with a log line, when the layout is refused.
    static Screen_Achievement* Build(Engine::Scene& i_Scene, std::string_view i_Resource = LayoutResource);
    // The screen the pop-up manager holds, or null.
    static Screen_Achievement* Current();
    // The daily-event bar's achievement button opens this screen, and its badge shows the
    // number of claimable achievements.
    void ConnectButton(DailyEvent& i_Bar);

    // Gives row i achievement i (building rows as needed), shows and refreshes each, then
    // the full re-check.
    void Init();
    // Re-checks every tracked statistic, in the data manager's order.
    void CheckForAchievement();
    // Re-checks one statistic; returns whether the badge is shown afterwards.
    bool CheckForAchievement(GameStats i_Stat);
    // Bound to the achievement button: refreshes the rows, scrolls the first claimable one
    // into view and shows the screen.
    void EnableScreen();
    // Bound to the close button. Both go through the shared pop-up show and hide.
    void Close();
    // False once a hide has begun.
    bool IsShown() const;

    // Achievements with a claimable level, from the live statistics.
    int BadgeCount() const;
    bool BadgeShown() const { return m_BadgeCount > 0; }

protected:
    void OnDestroy() override;

private:
    void RefreshBadge();

    Engine::Transform* m_Rows = nullptr;
    int m_BadgeCount = 0;
    Engine::SubscriptionId m_StatsSubscription = 0;
};

// Starts the achievements when the level starts: hands the list to the screen and
// initialises it.
class AchievementManager : public Engine::Component {
public:
    // Empty: the data manager's list, taken when the level starts.
    ::Restaurant::Data::AchievementsData achievementsData;

    // Once, on the first level start.
    void InitAchievement();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::SubscriptionId m_LevelSubscription = 0;
};

// The statistic's live value (0 when it is not tracked).
int LiveStat(GameStats i_Stat);

} // namespace Restaurant::Meta
