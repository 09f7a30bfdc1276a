// The achievement list: one levelled goal per lifetime statistic, in screen order.
#pragma once

#include "game/data/GameStats.h"

#include <string>
#include <string_view>
#include <vector>

namespace Restaurant::Data {

struct AchievementLevel {
    // Coins paid when the level is claimed [Limit: >= 0].
    int reward = 0;
    // Threshold of the statistic; the claim button compares it truncated to an integer.
    float value = 0;
};

struct AchievementsDetail {
    GameStats gamestats = GameStats::TotalServedFood;
    // A picture name ("star", "Burger", ...).
    std::string icon;
    std::string title;
    // Not used.
    int value = 0;
    // In claiming order.
    std::vector<AchievementLevel> achievementLevel;
};

struct Achievements {
    std::vector<AchievementsDetail> achievementsDetails;
};

struct AchievementsData {
    Achievements achievements;

    // The statistics named by the list, in list order, each once.
    std::vector<GameStats> Stats() const;

    // The list the game ships with, used when the file cannot be read.
    static AchievementsData BuiltIn();
    // Reads a list of {"gameStats", "title", "icon", "achievementLevel": [{"reward",
    // "value"}]}. An entry that is not an object, names an unknown statistic or one named
    // before is skipped with a log line, as is a level without a threshold or with a
    // negative reward; an entry without levels only counts its statistic. A file that
    // cannot be read, is not a list or names no statistic gives the built-in list.
    static AchievementsData Load(std::string_view i_Resource);
};

inline constexpr const char* AchievementsResource = "data/Achievements.json";

} // namespace Restaurant::Data
