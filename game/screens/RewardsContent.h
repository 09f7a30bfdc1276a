// Authored values of the reward screens ("data/Rewards.json"): the welcome-back reward
// and its video multiplier, and the level-completed slider's multiplier cells.
#pragma once

#include <string_view>
#include <vector>

namespace Restaurant::Screens {

struct RewardsContent {
    // Coins paid after an hour or more away. [Limit: >= 0]
    int totalRaward = 1000;
    // The welcome-back video multiplies the reward by this. [Limit: 1..100]
    int xValue = 3;
    // One multiplier per whole slider value 0..5. [Limit: 6 entries, each 1..100]
    std::vector<int> rewardMultiplier{2, 3, 4, 5, 4, 3};

    static constexpr const char* Resource = "data/Rewards.json";
    // A bad field keeps its default with a log line; a file that does not parse gives the defaults.
    static RewardsContent Parse(std::string_view i_Json, std::string_view i_Source);
    static RewardsContent Load(std::string_view i_Resource = Resource);
};

} // namespace Restaurant::Screens
