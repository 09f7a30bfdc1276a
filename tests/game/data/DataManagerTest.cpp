// Statistics and quest counters: loading, additions, what reaches the store, and the coin
// operations that feed them.
#include "game/GameWorldFixture.h"

#include "game/data/DataManager.h"
#include "game/floor/PopUpManager.h"

#include "engine/core/Resources.h"

#include "support/LogCapture.h"

#include <filesystem>
#include <fstream>

using namespace GameTest;

namespace {
// Runs the data manager in a world with no restaurant content and compares its counters in memory
// with the integers in the preference store. Additions arrive directly, through the unit manager
// or through the pop-up manager's coin operations. Some tests then restart or pause the world to
// see what was written. The last test points the resource root at a temporary folder and reloads
// the definition lists from faulty JSON.
class Counters : public GameWorld {
protected:
    void SetUp() override
    {
        GameWorld::SetUp();
        Start(WorldContent{});
    }
    // Looks the manager up at each call, because Restart replaces the whole world and a reference
    // kept from before it would dangle.
    static GameData& Data() { return DataManager::Instance()->gameData; }
};
} // namespace

TEST_F(Counters, FreshInstallHasEveryListedCounterAtZeroAndNoOthers)
{
    const DataManager& data = *DataManager::Instance();
    ASSERT_FALSE(data.achievementsData.empty());
    ASSERT_FALSE(data.questData.empty());
    // Equal sizes together with the lookups by name below leave no room for an extra counter; a
    // missing name makes at() throw, which fails the test.
    EXPECT_EQ(Data().gameStats.size(), data.achievementsData.size());
    EXPECT_EQ(Data().questStats.size(), data.questData.size());
    for (GameStats stat : data.achievementsData) EXPECT_EQ(Data().gameStats.at(ToString(stat)), 0) << ToString(stat);
    for (QuestType quest : data.questData) EXPECT_EQ(Data().questStats.at(ToString(quest)), 0) << ToString(quest);
    EXPECT_EQ(Data().gameStats.count("TotalPlayedTime"), 0u) << "no achievement names it";
}

TEST_F(Counters, AdditionsAddUpAndStopAtTheIntRangeAndUnknownCountersIgnoreThem)
{
    struct Case {
        const char* Key;
        bool Quest;
        std::vector<int> Additions;
        int Expected;
    };
    // Each case uses its own key, since counters keep their value from one case to the next. Sums
    // may go negative (50 - 80 = -30) but are clamped at both ends: 2147483647 + 1 stays at
    // 2147483647, and once -2147483648 is reached a further -1 changes nothing. That lowest value
    // is spelled as a subtraction because 2147483648 does not fit an int.
    const Case cases[] = {
        {"TotalServedFood", false, {1, 1, 1}, 3},
        {"TotalEarnedMoney", false, {50, -80}, -30},
        {"EarnMoney", true, {-4}, -4},
        {"ServeFood", true, {2, 3}, 5},
        {"TotalUnlockedTables", false, {2147483647, 1}, 2147483647},
        {"SpendMoney", true, {-2147483647, -1, -1}, -2147483647 - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Key);
        for (int v : c.Additions) c.Quest ? Data().UpdateQuest(c.Key, v) : Data().UpdateStats(c.Key, v);
        EXPECT_EQ((c.Quest ? Data().questStats : Data().gameStats).at(c.Key), c.Expected);
    }
    // Comparing the whole map afterwards catches a newly inserted key as well as a changed value.
    const auto before = Data().gameStats;
    Data().UpdateStats("TotalPlayedTime", 5);
    Data().UpdateStats("ServeFood", 5); // a quest name is not a statistic
    Data().UpdateQuest("TotalServedFood", 5);
    EXPECT_EQ(Data().gameStats, before);
    EXPECT_FALSE(Engine::Prefs::HasKey("TotalPlayedTime"));
}

TEST_F(Counters, AdditionsReachTheStoreAtOnceSoAKilledAppKeepsThem)
{
    UnitManager::Instance()->UpdateGameStats(GameStats::TotalServedFood, 4);
    UnitManager::Instance()->UpdateGameQuest(QuestType::ServeFood, 2);
    // The default of -1 tells a key that was never written from a stored zero.
    EXPECT_EQ(Engine::Prefs::GetInt("TotalServedFood", -1), 4) << "no pause needed";
    EXPECT_EQ(Engine::Prefs::GetInt("ServeFood", -1), 2);

    Restart(); // no pause hook ran
    EXPECT_EQ(Data().gameStats.at("TotalServedFood"), 4);
    EXPECT_EQ(Data().questStats.at("ServeFood"), 2);
}

TEST_F(Counters, PauseWritesOneIntegerPerCounter)
{
    // Emptying the store first means that a key found below can only have been written by the
    // pause. The counters are still at zero here, so zeros must be written too.
    Engine::Prefs::DeleteAll();
    m_Scene->SendApplicationPause(true);
    for (const auto& [key, value] : Data().gameStats) EXPECT_TRUE(Engine::Prefs::HasKey(key)) << key;
    for (const auto& [key, value] : Data().questStats) EXPECT_TRUE(Engine::Prefs::HasKey(key)) << key;
}

TEST_F(Counters, CoinOperationsFeedTheMoneyCounters)
{
    PopUpManager& popUp = *PopUpManager::Instance();
    // Setting the balance directly is not an earning: TotalEarnedMoney ends at 40, not 140.
    SetCoins(100);
    popUp.CollectCash(40);
    EXPECT_EQ(Coins(), 140);
    EXPECT_FALSE(popUp.DeductCash(141)) << "one coin short";
    EXPECT_EQ(Coins(), 140);
    EXPECT_TRUE(popUp.DeductCash(140)) << "exactly the balance";
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Data().gameStats.at("TotalEarnedMoney"), 40);
    EXPECT_EQ(Data().questStats.at("EarnMoney"), 40);
    EXPECT_EQ(Data().gameStats.at("TotalSpendedMoney"), 140) << "a refused deduction counts nothing";
    EXPECT_EQ(Data().questStats.at("SpendMoney"), 140);
}

TEST_F(Counters, NamesThatAreNumbersOrUnknownAreSkippedWithALineAndTheRestLoads)
{
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "data_manager_definitions";
    // Clears what an interrupted earlier run may have left behind.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "data");
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before anything loads it. Entries 1 and 4 are the valid ones.
    std::ofstream(root / "data/Achievements.json") << R"([{"gameStats": 5}, {"gameStats": "TotalServedFood"}, 7,
        {"gameStats": "TotalServedFoodz"}, {"gameStats": "TotalEarnedMoney"}])";
    std::ofstream(root / "data/Quests.json") << R"([{"questType": ["ServeFood"]}, {"questType": "ServeFood"}, {}])";
    Engine::Resources::SetRoot(root.string());

    DataManager& data = *DataManager::Instance();
    TestSupport::LogCapture log;
    // The lists already hold the definitions loaded at start-up, so the exact comparisons below
    // also require a reload to replace them, not append to them.
    data.LoadDefinitions();
    EXPECT_EQ(data.achievementsData, (std::vector<GameStats>{GameStats::TotalServedFood, GameStats::TotalEarnedMoney}));
    EXPECT_EQ(data.questData, (std::vector<QuestType>{QuestType::ServeFood}));
    const std::string achievements = (root / "data/Achievements.json").string();
    const std::string quests = (root / "data/Quests.json").string();
    // The index in each message is the entry's position in the JSON list, with skipped entries
    // counted.
    for (const std::string& line : {achievements + ": [0].gameStats: expected a string, got 5; skipped",
                                    achievements + ": [2]: expected an object; skipped",
                                    achievements + ": [3].gameStats: unknown name \"TotalServedFoodz\"; skipped",
                                    quests + ": [0].questType: expected a string, got an array; skipped",
                                    quests + ": [2].questType: missing; skipped"})
        EXPECT_EQ(log.Count({line}), 1u) << line << "\n" << log.All();
    EXPECT_EQ(log.Lines().size(), 5u) << log.All();

    // A file that is not a list keeps nothing from it, and says so once.
    std::ofstream(root / "data/Quests.json") << R"({"questType": "ServeFood"})";
    log.Clear();
    data.LoadDefinitions();
    // The previous load left ServeFood in this list, so the reload must have dropped it.
    EXPECT_TRUE(data.questData.empty());
    EXPECT_EQ(log.Count({quests + ": the top level is an object, not an array"}), 1u) << log.All();
    // The root is put back before the folder goes, so it never points at a deleted directory.
    Engine::Resources::SetRoot(RESTAURANT_ASSETS_DIR);
    std::filesystem::remove_all(root);
}
