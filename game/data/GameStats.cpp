// Names of the statistics and quest counters.
#include "game/data/GameStats.h"

#include <array>

namespace Restaurant::Data {
namespace {
// Converts statistics and quest counters to names and back, with one array per enumeration serving
// both directions. A name's position is its enumerator's value: entry 4 here is "TotalServedFood",
// and GameStats::TotalServedFood is 4. A reordered array would therefore silently give a counter
// another one's name.
constexpr std::array<const char*, GameStatsCount> kStatNames{
    "TotalUnlockedTables",      "TotalHiredWaiters",        "TotalEarnedMoney",         "TotalSpendedMoney",
    "TotalServedFood",          "TotalMadeUpgrades",        "TotalUnlockedFloors",      "TotalUnlockedRestaurants",
    "TotalUnlockedGameMachines", "TotalGameMachineUpgrades", "TotalServedFoodVIP",       "TotalPlayedTime",
    "TotalUnlockedReceptions",  "TotalCollectedGoldBars",   "TotalClaimedMoneyBags",    "TotalUnlockedDecorations",
    "TotalWatchedVideoAds",     "Share",                    "Rate"};
// The size is fixed by QuestTypeCount: a name too many does not compile, but one too few leaves a
// null pointer at the end, which Parse would then compare with.
constexpr std::array<const char*, QuestTypeCount> kQuestNames{"TableUnlock", "HireWaiter",  "EarnMoney", "SpendMoney",
                                                               "ServeFood",   "MakeUpgrade", "UnlockFloor"};

// The match is exact, case included. The index found becomes the enumerator, so this works only
// for enumerations numbered from 0 without gaps.
template <class E, std::size_t N> std::optional<E> Parse(const std::array<const char*, N>& i_Names, std::string_view i_Name)
{
    for (std::size_t i = 0; i < N; ++i)
        if (i_Name == i_Names[i]) return static_cast<E>(i);
    return std::nullopt;
}
} // namespace

const char* ToString(GameStats i_Stat)
{
    const auto i = static_cast<std::size_t>(i_Stat);
    return i < kStatNames.size() ? kStatNames[i] : "Unknown";
}

const char* ToString(QuestType i_Quest)
{
    const auto i = static_cast<std::size_t>(i_Quest);
    return i < kQuestNames.size() ? kQuestNames[i] : "Unknown";
}

std::optional<GameStats> ParseGameStats(std::string_view i_Name) { return Parse<GameStats>(kStatNames, i_Name); }
std::optional<QuestType> ParseQuestType(std::string_view i_Name) { return Parse<QuestType>(kQuestNames, i_Name); }

} // namespace Restaurant::Data
