// Achievements: thresholds, claims in order through the coin flight, stars and the
// complete panel, the badge re-checked as statistics rise, and the list's file.
#include "game/GameWorldFixture.h"

#include "game/data/AchievementsData.h"
#include "game/data/DataManager.h"
#include "game/meta/Achievement.h"
#include "game/meta/DailyEvent.h"
#include "game/meta/EventBar.h"
#include "game/meta/EventButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace GameTest;
using Restaurant::Meta::AchievementManager;
using Restaurant::Meta::AchievementPanel;
using Restaurant::Meta::Screen_Achievement;

namespace {
// Served orders at 100 and 500, earned coins at 1000, in that screen order.
AchievementsData TestList()
{
    AchievementsData data;
    // In each level pair the reward comes first and the threshold second: {50, 100} pays 50 coins
    // at 100 served orders, {200, 500} pays 200 at 500.
    data.achievements.achievementsDetails = {
        AchievementsDetail{GameStats::TotalServedFood, "burger", "Serve", 0, {{50, 100}, {200, 500}}},
        AchievementsDetail{GameStats::TotalEarnedMoney, "cash", "Earn", 0, {{10, 1000}}},
    };
    return data;
}

// A world with the event bar, the achievement screen and the short test list. The badge listener
// belongs to the fixture, not to the scene, so it stays subscribed when a test rebuilds the world.
class AchievementScreen : public GameWorld {
protected:
    void SetUp() override
    {
        GameWorld::SetUp();
        // Subscribed before Begin, so badge changes raised while the world starts are recorded
        // too.
        m_Badge = Screen_Achievement::OnBadgeChanged.Subscribe(m_Listener, [this](int i_Count) { m_BadgeSeen.push_back(i_Count); });
        Begin();
    }
    void TearDown() override
    {
        // The listener captures this fixture, so it has to be removed before the fixture is gone.
        Screen_Achievement::OnBadgeChanged.Unsubscribe(m_Badge);
        GameWorld::TearDown();
    }
    // Kept apart from SetUp so that a test can drop the scene and build it again on the same save,
    // which stands for a restart.
    void Begin()
    {
        // With coin sprites, so rewards really fly.
        PoolsContent pools = TestPools();
        pools.pools.push_back(PoolEntry{ePoolType::CoinUI, {"CoinUI"}, 5});
        Start(WorldContent{}, pools, [this] {
            Restaurant::Meta::EventBar::Build(*m_Scene, m_NoEvents);
            GameSceneSteps::BuildAchievements(*m_Scene);
            // Replaces the manager's list with the test's own, so the thresholds and rewards here
            // do not depend on the shipped file.
            m_Scene->FindObjectOfType<AchievementManager>(true)->achievementsData = TestList();
        });
    }
    // Goes through UnitManager instead of writing the statistic directly, because the addition is
    // what makes the badge check again.
    static void Add(GameStats i_Stat, int i_Value) { UnitManager::Instance()->UpdateGameStats(i_Stat, i_Value); }
    static Screen_Achievement& Screen() { return *Screen_Achievement::Current(); }
    static AchievementPanel& Row(std::size_t i_Index) { return *Screen().achievementPanel.at(i_Index); }
    // Presses the row's claim button and lets the coin flight land.
    void Claim(std::size_t i_Index)
    {
        // Press goes through the button itself, and the 4 s are enough for the coins to land. The
        // level and the coins change only after that.
        Row(i_Index).panelUI.btnUnlock->Press();
        Run(4.0f);
    }

    const std::shared_ptr<Engine::LifeToken> m_Listener = std::make_shared<Engine::LifeToken>(); // the test, listening
    Engine::SubscriptionId m_Badge = 0;
    std::vector<int> m_BadgeSeen;
    // The bar with its quest and achievement buttons only.
    Restaurant::Meta::DailyEventsContent m_NoEvents;
};
} // namespace

TEST_F(AchievementScreen, FirstClaimPaysLevelZeroStoresItAndShowsTheNextThreshold)
{
    ASSERT_EQ(Screen().achievementPanel.size(), 2u);
    Add(GameStats::TotalServedFood, 120);
    Screen().EnableScreen();
    AchievementPanel& row = Row(0);
    EXPECT_EQ(row.panelUI.txtProgress->GetText(), "120/100");
    EXPECT_EQ(row.panelUI.txtReward->GetText(), "50");
    EXPECT_TRUE(row.panelUI.btnUnlock->IsInteractable());
    EXPECT_FALSE(Row(1).panelUI.btnUnlock->IsInteractable());

    // Starting from 0 makes the balance after the claim equal to the reward alone.
    SetCoins(0);
    Claim(0);
    EXPECT_EQ(Coins(), 50);
    // The claimed level is stored under the statistic's name followed by "Level". It counts
    // claims, so 1 means that level 0 has been paid and level 1, at 500, is next.
    EXPECT_EQ(Stat("TotalServedFoodLevel"), 1);
    EXPECT_EQ(row.achievementLevel, 1);
    EXPECT_TRUE(row.star.at(0)->ActiveSelf());
    EXPECT_FALSE(row.star.at(1)->ActiveSelf());
    EXPECT_EQ(row.panelUI.txtProgress->GetText(), "120/500");
    EXPECT_FALSE(row.panelUI.btnUnlock->IsInteractable());
    // 120 orders are past 100 but short of 500, so the row has nothing more to claim for now.
    EXPECT_EQ(Screen().BadgeCount(), 0);
    EXPECT_EQ(m_Analytics->Events.back().Category, "GameAchievement");
    EXPECT_EQ(m_Analytics->Events.back().Label, "TotalServedFood");
}

TEST_F(AchievementScreen, ASecondPressWhileTheCoinsFlyIsIgnored)
{
    // 600 orders reach both thresholds, 100 and 500. A second press that got through would
    // therefore have a level to pay, and the test would see it.
    Add(GameStats::TotalServedFood, 600);
    Add(GameStats::TotalEarnedMoney, 2000);
    Screen().EnableScreen();
    SetCoins(0);
    // Calls the claim method directly, since a greyed button could swallow the press and hide
    // whether the claim itself is blocked by canClaim.
    Row(0).Cliam();
    Row(0).Cliam();
    Row(1).Cliam();
    EXPECT_FALSE(Screen().canClaim);
    EXPECT_FALSE(Row(1).panelUI.btnUnlock->IsInteractable()) << "every claim button greys while the coins fly";
    Run(0.1f);
    EXPECT_EQ(Stat("TotalServedFoodLevel"), 0) << "the level counts once the coins have landed";
    Run(4.0f);
    EXPECT_EQ(Stat("TotalServedFoodLevel"), 1) << "one level per finished flight";
    EXPECT_EQ(Coins(), 50);
    EXPECT_EQ(Stat("TotalEarnedMoneyLevel"), 0) << "the press during the flight was ignored";
    EXPECT_TRUE(Screen().canClaim);
    EXPECT_TRUE(Row(1).panelUI.btnUnlock->IsInteractable());
    Claim(0);
    EXPECT_EQ(Stat("TotalServedFoodLevel"), 2);
    // 50 for the first level and 200 for the second. The money row was never paid, so nothing else
    // is in the sum.
    EXPECT_EQ(Coins(), 250) << "levels are paid in order";
}

TEST_F(AchievementScreen, LastClaimShowsTheCompletePanelAndEveryStar)
{
    // Exactly 500 is enough for both levels, since a threshold counts as reached when the
    // statistic equals it. Two claims in a row then finish the achievement.
    Add(GameStats::TotalServedFood, 500);
    Screen().EnableScreen();
    Claim(0);
    Claim(0);
    AchievementPanel& row = Row(0);
    EXPECT_TRUE(row.Complete());
    EXPECT_TRUE(row.completePanel->ActiveSelf());
    EXPECT_FALSE(row.panelUI.btnUnlock->GetGameObject().ActiveSelf());
    for (Engine::GameObject* star : row.star) EXPECT_TRUE(star->ActiveSelf());
    Add(GameStats::TotalServedFood, 10000);
    EXPECT_EQ(Screen().BadgeCount(), 0) << "nothing left to claim";
}

TEST_F(AchievementScreen, BadgeFollowsEveryStatisticAsItRises)
{
    EXPECT_EQ(Screen().BadgeCount(), 0);
    // One short of the first threshold. The next single order brings it to exactly 100 and must
    // light the badge.
    Add(GameStats::TotalServedFood, 99);
    EXPECT_FALSE(Screen().BadgeShown());
    Add(GameStats::TotalServedFood, 1);
    EXPECT_TRUE(Screen().BadgeShown()) << "re-checked on the addition, with the screen closed";
    ASSERT_FALSE(m_BadgeSeen.empty());
    EXPECT_EQ(m_BadgeSeen.back(), 1);
    Add(GameStats::TotalEarnedMoney, 1000);
    // The badge counts claimable achievements across the statistics: one for served orders and now
    // one for earned coins.
    EXPECT_EQ(m_BadgeSeen.back(), 2);
}

TEST_F(AchievementScreen, TheBarsAchievementButtonOpensTheScreenAndCarriesTheBadge)
{
    Restaurant::Meta::DailyEvent* bar = m_Scene->FindObjectOfType<Restaurant::Meta::DailyEvent>(true);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->achievement, nullptr);
    // On the achievement button, videoIcon holds the badge and its count.
    Engine::GameObject* badge = bar->achievement->videoIcon;
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->ActiveSelf());
    Add(GameStats::TotalServedFood, 100);
    Add(GameStats::TotalEarnedMoney, 1000);
    EXPECT_TRUE(badge->ActiveSelf());
    const Engine::Text* count = badge->GetComponentInChildren<Engine::Text>(true);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->GetText(), "2");
    EXPECT_FALSE(Screen().IsShown());
    bar->achievement->eventButton->Press();
    EXPECT_TRUE(Screen().IsShown());
    // After the first claim the served row needs 500 and has 100. The second claim finishes the
    // money row, which has one level, so the count falls to 0.
    Claim(0);
    Claim(1);
    EXPECT_FALSE(badge->ActiveSelf()) << "nothing left to claim";
}

TEST_F(AchievementScreen, AClaimsCoinsCanMakeAnotherAchievementClaimable)
{
    Add(GameStats::TotalServedFood, 120);
    // Rewards count as earned money: 960 + 50 = 1010, which passes 1000. The badge stays at 1
    // because the served row drops out as the money row comes in.
    Add(GameStats::TotalEarnedMoney, 960);
    Screen().EnableScreen();
    EXPECT_EQ(Screen().BadgeCount(), 1);
    Claim(0);
    EXPECT_EQ(DataManager::Instance()->gameData.gameStats.at("TotalEarnedMoney"), 1010);
    EXPECT_EQ(Screen().BadgeCount(), 1) << "the earned-coins row is claimable now";
    EXPECT_TRUE(Row(1).panelUI.btnUnlock->IsInteractable());
}

TEST_F(AchievementScreen, RestartReopensRowsAtTheirNextUnclaimedLevel)
{
    Add(GameStats::TotalServedFood, 120);
    Screen().EnableScreen();
    Claim(0);
    // The old scene has to be gone before Begin builds the next one. The stored levels and
    // statistics outlive it, and the new rows open from them.
    m_Scene.reset();
    Begin();
    Screen().EnableScreen();
    EXPECT_EQ(Row(0).achievementLevel, 1);
    EXPECT_EQ(Row(0).panelUI.txtProgress->GetText(), "120/500");
    EXPECT_TRUE(Row(0).star.at(0)->ActiveSelf());
    EXPECT_EQ(Screen().BadgeCount(), 0);
}

namespace {
// Gives each test its own asset folder in which it writes the list's file. The process id in the
// folder name keeps test runs that go on at the same time apart.
class AchievementFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Dir = std::filesystem::temp_directory_path() / ("achievements-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_Dir / "data");
        Engine::Resources::SetRoot(m_Dir.string());
    }
    void TearDown() override
    {
        // The resource root is shared by the whole process, so it is set back to the real assets
        // before the folder is deleted. Later tests would otherwise look in a folder that no
        // longer exists.
        Engine::Resources::SetRoot(RESTAURANT_ASSETS_DIR);
        std::filesystem::remove_all(m_Dir);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before Load reads it.
    void Write(const std::string& i_Text) { std::ofstream(m_Dir / "data" / "Achievements.json") << i_Text; }
    std::filesystem::path m_Dir;
};
} // namespace

TEST_F(AchievementFile, UnreadableListsKeepTheBuiltInListWithALogLine)
{
    // Three ways to have no usable list: broken JSON, an object where an array belongs, and an
    // array in which no entry is valid. All of them must give the built-in list of 11 instead of
    // an empty one.
    for (const char* text : {"[{", R"({"gameStats": "TotalServedFood"})", R"([{"gameStats": "TotalEaten"}, 4])"}) {
        Write(text);
        ::testing::internal::CaptureStderr();
        const AchievementsData data = AchievementsData::Load("data/Achievements.json");
        const std::string log = ::testing::internal::GetCapturedStderr();
        ASSERT_EQ(data.achievements.achievementsDetails.size(), 11u) << text;
        EXPECT_EQ(data.achievements.achievementsDetails[0].achievementLevel[0].value, 25.0f) << text;
        EXPECT_NE(log.find("built-in list"), std::string::npos) << text;
    }
}

TEST_F(AchievementFile, BadEntriesAndLevelsAreSkippedWithALineAndTheRestLoads)
{
    // Of the four hire levels, {7, 2} and {9, 4} stay, so index 1 has reward 9. The second
    // TotalHiredWaiters entry, the unknown TotalEaten and the bare 3 are dropped. TotalServedFood
    // stays although it has no levels.
    Write(R"([{"gameStats": "TotalHiredWaiters", "title": "Hire", "achievementLevel": [{"reward": 7, "value": 2},
                {"reward": 1}, {"reward": -1, "value": 5}, {"reward": 9, "value": 4}]},
              {"gameStats": "TotalHiredWaiters", "achievementLevel": [{"reward": 1, "value": 1}]},
              {"gameStats": "TotalEaten"}, 3,
              {"gameStats": "TotalServedFood"}])");
    ::testing::internal::CaptureStderr();
    const AchievementsData data = AchievementsData::Load("data/Achievements.json");
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(data.Stats(), (std::vector<GameStats>{GameStats::TotalHiredWaiters, GameStats::TotalServedFood}));
    const auto& hire = data.achievements.achievementsDetails.at(0);
    EXPECT_EQ(hire.title, "Hire");
    ASSERT_EQ(hire.achievementLevel.size(), 2u) << "the level without a threshold and the negative reward are dropped";
    EXPECT_EQ(hire.achievementLevel[1].reward, 9);
    EXPECT_TRUE(data.achievements.achievementsDetails.at(1).achievementLevel.empty()) << "counted, with no row";
    // One phrase for each kind of skipped input, so a reader of the log can tell why an entry is
    // missing.
    for (const char* part : {"named twice", "unknown name", "expected an object", "level skipped"})
        EXPECT_NE(log.find(part), std::string::npos) << part << "\n" << log;
}

TEST(ShippedAchievements, EveryStatisticWithAFeedHasAnAchievement)
{
    // This test has no fixture, so it sets the root itself instead of relying on what an earlier
    // test left behind.
    Engine::Resources::SetRoot(RESTAURANT_ASSETS_DIR);
    const std::vector<GameStats> stats = AchievementsData::Load("data/Achievements.json").Stats();
    // A new statistic that play feeds has to be added here and to the shipped list. A failure
    // prints the name of the one that is missing.
    for (GameStats fed : {GameStats::TotalUnlockedTables, GameStats::TotalHiredWaiters, GameStats::TotalEarnedMoney,
                          GameStats::TotalSpendedMoney, GameStats::TotalServedFood, GameStats::TotalMadeUpgrades,
                          GameStats::TotalUnlockedFloors, GameStats::TotalUnlockedRestaurants,
                          GameStats::TotalGameMachineUpgrades, GameStats::TotalServedFoodVIP,
                          GameStats::TotalUnlockedReceptions})
        EXPECT_NE(std::find(stats.begin(), stats.end(), fed), stats.end()) << ToString(fed);
}
