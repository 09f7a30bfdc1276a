// Lifetime statistics and quest counters: each is stored under its member name.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Restaurant::Data {

// Numbers the statistics and the quest counters from 0 without gaps, so that a value can serve
// directly as an array index. The two counts size the name arrays, and the conversion functions
// rely on values, counts and names agreeing.
enum class GameStats : std::int32_t {
    TotalUnlockedTables = 0,
    TotalHiredWaiters = 1,
    TotalEarnedMoney = 2,
    TotalSpendedMoney = 3,
    TotalServedFood = 4,
    TotalMadeUpgrades = 5,
    TotalUnlockedFloors = 6,
    TotalUnlockedRestaurants = 7,
    TotalUnlockedGameMachines = 8,
    TotalGameMachineUpgrades = 9,
    TotalServedFoodVIP = 10,
    TotalPlayedTime = 11,
    TotalUnlockedReceptions = 12,
    TotalCollectedGoldBars = 13,
    TotalClaimedMoneyBags = 14,
    TotalUnlockedDecorations = 15,
    TotalWatchedVideoAds = 16,
    Share = 17,
    Rate = 18,
};
// The last value plus one: Rate is 18, so 19. Raise it together with a new enumerator and its
// name.
inline constexpr int GameStatsCount = 19;

enum class QuestType : std::int32_t {
    TableUnlock = 0,
    HireWaiter = 1,
    EarnMoney = 2,
    SpendMoney = 3,
    ServeFood = 4,
    MakeUpgrade = 5,
    UnlockFloor = 6,
};
inline constexpr int QuestTypeCount = 7;

// Member names ("TotalServedFood", "ServeFood"); "Unknown" outside the enumerations.
const char* ToString(GameStats i_Stat);
const char* ToString(QuestType i_Quest);
// Gives nothing for text that is no member name, including the "Unknown" that ToString returns.
std::optional<GameStats> ParseGameStats(std::string_view i_Name);
std::optional<QuestType> ParseQuestType(std::string_view i_Name);

} // namespace Restaurant::Data
