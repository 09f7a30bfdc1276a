// The achievement list from JSON, with the built-in list behind it.
#include "game/data/AchievementsData.h"

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <limits>

namespace Restaurant::Data {

// Load fills the list from JSON and falls back to BuiltIn, and this method reduces either result
// to its statistics. DataManager creates one counter per statistic returned here, so additions to
// a statistic missing from the result are ignored. The search keeps the first occurrence, because
// the list is a public member and may hold repeats that Load would have skipped.
std::vector<GameStats> AchievementsData::Stats() const
{
    std::vector<GameStats> stats;
    for (const AchievementsDetail& detail : achievements.achievementsDetails)
        if (std::find(stats.begin(), stats.end(), detail.gamestats) == stats.end()) stats.push_back(detail.gamestats);
    return stats;
}

AchievementsData AchievementsData::BuiltIn()
{
    struct Row {
        GameStats Stat;
        const char* Icon;
        const char* Title;
        std::vector<AchievementLevel> Levels;
    };
    // Each level pair is reward first, then threshold: {20, 25} pays 20 coins once 25 orders are
    // served.
    const std::vector<Row> rows{
        {GameStats::TotalServedFood, "Burger", "Serve orders", {{20, 25}, {60, 100}, {150, 300}, {400, 1000}, {1250, 5000}}},
        {GameStats::TotalEarnedMoney, "cash", "Earn coins", {{25, 1000}, {100, 5000}, {300, 25000}, {750, 100000}, {2500, 500000}}},
        {GameStats::TotalSpendedMoney, "cash", "Spend coins", {{25, 500}, {75, 2500}, {250, 10000}, {750, 50000}, {2500, 250000}}},
        {GameStats::TotalUnlockedTables, "star", "Open tables", {{25, 3}, {75, 8}, {200, 15}, {500, 30}, {1250, 60}}},
        {GameStats::TotalUnlockedFloors, "star", "Build floors", {{25, 1}, {75, 3}, {200, 5}, {500, 10}, {1250, 20}}},
        {GameStats::TotalMadeUpgrades, "star", "Make upgrades", {{25, 1}, {75, 5}, {200, 12}, {500, 25}, {1250, 40}}},
        {GameStats::TotalServedFoodVIP, "star", "Serve VIP guests", {{30, 5}, {75, 25}, {200, 100}, {500, 400}, {1500, 1500}}},
        {GameStats::TotalUnlockedReceptions, "star", "Open receptions", {{50, 1}, {200, 2}, {500, 3}, {1250, 4}, {2500, 5}}},
        {GameStats::TotalHiredWaiters, "star", "Hire waiters", {{50, 1}, {125, 3}, {300, 6}, {750, 10}, {1500, 15}}},
        {GameStats::TotalUnlockedRestaurants, "star", "Open restaurants", {{250, 1}, {750, 2}, {2000, 3}, {5000, 4}}},
        {GameStats::TotalGameMachineUpgrades, "star", "Upgrade machines", {{50, 1}, {150, 3}, {400, 6}, {1000, 10}}},
    };
    AchievementsData data;
    // The initializer is positional, so it must follow the member order of AchievementsDetail; the
    // 0 fills its value member.
    for (const Row& row : rows)
        data.achievements.achievementsDetails.push_back(AchievementsDetail{row.Stat, row.Icon, row.Title, 0, row.Levels});
    return data;
}

AchievementsData AchievementsData::Load(std::string_view i_Resource)
{
    const Engine::JsonDocument doc = Engine::JsonDocument::Load(i_Resource, {}, Engine::JsonTop::Array);
    if (!doc.IsLoaded()) {
        Engine::Log::Warning("achievement list '{}' could not be read; the built-in list is used", i_Resource);
        return BuiltIn();
    }
    AchievementsData data;
    for (const Engine::JsonValue& entry : doc.Root().Elements()) {
        if (!entry.IsObject()) {
            entry.Report("expected an object", "skipped");
            continue;
        }
        AchievementsDetail detail;
        if (!entry.RequireEnum("gameStats", detail.gamestats, ParseGameStats, "skipped")) continue;
        const auto& seen = data.achievements.achievementsDetails;
        // Only accepted entries are compared, so the first valid one wins. Two entries for one
        // statistic would share a single counter, as counters are keyed by the statistic's name.
        if (std::any_of(seen.begin(), seen.end(), [&](const AchievementsDetail& i_Seen) { return i_Seen.gamestats == detail.gamestats; })) {
            entry.ReportField("gameStats", "named twice", "skipped");
            continue;
        }
        // Set before the reads, so an entry that leaves out its icon or title still has something
        // to show.
        detail.icon = "star";
        detail.title = ToString(detail.gamestats);
        entry.Read("icon", detail.icon);
        entry.Read("title", detail.title);
        for (const Engine::JsonValue& l : entry.Array("achievementLevel")) {
            AchievementLevel level;
            // Both members default to 0, so a missing field is turned away here instead of passing
            // as a threshold of 0.
            if (!l.Has("reward") || !l.Has("value")) {
                l.Report("a level needs a reward and a value", "level skipped");
                continue;
            }
            // The 2e9 cap stays below the int maximum of 2147483647, so the threshold still fits
            // when truncated to an integer. A failed read drops this level alone and later ones
            // move up: rewards 50, -5, 300 leave two levels, 50 and 300.
            if (!l.Read("reward", level.reward, {0, std::numeric_limits<int>::max()}) || !l.Read("value", level.value, {0.0f, 2e9f}))
                continue;
            detail.achievementLevel.push_back(level);
        }
        data.achievements.achievementsDetails.push_back(std::move(detail));
    }
    // Reached by an empty array as well as by one whose entries were all skipped. A single
    // accepted entry is enough to keep the file's list, which is not topped up from the built-in
    // one.
    if (data.achievements.achievementsDetails.empty()) {
        Engine::Log::Error("achievement list '{}' names no statistic; the built-in list is used", i_Resource);
        return BuiltIn();
    }
    return data;
}

} // namespace Restaurant::Data
