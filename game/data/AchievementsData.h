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
    // "value"}]}. A missing or malformed file (not a list, an unknown statistic, a
    // statistic named twice, a level without a threshold or with a negative reward, no
    // levels) gives the built-in list with a log line.
    static AchievementsData Load(std::string_view i_Resource);
};

inline constexpr const char* AchievementsResource = "data/Achievements.json";

} // namespace Restaurant::Data
