// The achievement list from JSON, with the built-in list behind it.
#include "game/data/AchievementsData.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace Restaurant::Data {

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
    const std::vector<Row> rows{
        {GameStats::TotalServedFood, "Burger", "Serve orders", {{40, 25}, {120, 100}, {300, 300}, {800, 1000}, {2500, 5000}}},
        {GameStats::TotalEarnedMoney, "cash", "Earn coins", {{50, 1000}, {200, 5000}, {600, 25000}, {1500, 100000}, {5000, 500000}}},
        {GameStats::TotalSpendedMoney, "cash", "Spend coins", {{50, 500}, {150, 2500}, {500, 10000}, {1500, 50000}, {5000, 250000}}},
        {GameStats::TotalUnlockedTables, "star", "Open tables", {{50, 3}, {150, 8}, {400, 15}, {1000, 30}, {2500, 60}}},
        {GameStats::TotalUnlockedFloors, "star", "Build floors", {{50, 1}, {150, 3}, {400, 5}, {1000, 10}, {2500, 20}}},
        {GameStats::TotalMadeUpgrades, "star", "Make upgrades", {{50, 1}, {150, 5}, {400, 12}, {1000, 25}, {2500, 40}}},
        {GameStats::TotalServedFoodVIP, "star", "Serve VIP guests", {{60, 5}, {150, 25}, {400, 100}, {1000, 400}, {3000, 1500}}},
        {GameStats::TotalUnlockedReceptions, "star", "Open receptions", {{100, 1}, {400, 2}, {1000, 3}, {2500, 4}, {5000, 5}}},
        {GameStats::TotalHiredWaiters, "star", "Hire waiters", {{100, 1}, {250, 3}, {600, 6}, {1500, 10}, {3000, 15}}},
        {GameStats::TotalUnlockedRestaurants, "star", "Open restaurants", {{500, 1}, {1500, 2}, {4000, 3}, {10000, 4}}},
        {GameStats::TotalGameMachineUpgrades, "star", "Upgrade machines", {{100, 1}, {300, 3}, {800, 6}, {2000, 10}}},
    };
    AchievementsData data;
    for (const Row& row : rows)
        data.achievements.achievementsDetails.push_back(AchievementsDetail{row.Stat, row.Icon, row.Title, 0, row.Levels});
    return data;
}

AchievementsData AchievementsData::Load(std::string_view i_Resource)
{
    const auto root = Engine::LoadJsonResource(i_Resource);
    if (!root) {
        Engine::Log::Warning("achievement list '{}' could not be read; the built-in list is used", i_Resource);
        return BuiltIn();
    }
    const auto refuse = [&](const std::string& i_Why) {
        Engine::Log::Error("achievement list '{}' is malformed ({}); the built-in list is used", i_Resource, i_Why);
        return BuiltIn();
    };
    if (!root->is_array()) return refuse("not a list");
    AchievementsData data;
    try {
        for (const auto& entry : *root) {
            const std::string name = entry.at("gameStats").get<std::string>();
            const auto stat = ParseGameStats(name);
            if (!stat) return refuse("unknown statistic '" + name + "'");
            for (const AchievementsDetail& seen : data.achievements.achievementsDetails)
                if (seen.gamestats == *stat) return refuse("'" + name + "' named twice");
            AchievementsDetail detail;
            detail.gamestats = *stat;
            detail.icon = entry.value("icon", std::string("star"));
            detail.title = entry.value("title", name);
            for (const auto& l : entry.at("achievementLevel")) {
                AchievementLevel level{l.at("reward").get<int>(), l.at("value").get<float>()};
                if (level.reward < 0) return refuse("a negative reward in '" + name + "'");
                detail.achievementLevel.push_back(level);
            }
            if (detail.achievementLevel.empty()) return refuse("'" + name + "' has no levels");
            data.achievements.achievementsDetails.push_back(std::move(detail));
        }
    } catch (const nlohmann::json::exception& e) {
        return refuse(e.what());
    }
    return data;
}

} // namespace Restaurant::Data
