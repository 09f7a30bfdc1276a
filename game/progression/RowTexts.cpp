// Row texts from the row's state; no UI here, so each case reads plainly in a test.
#include "game/progression/RowTexts.h"

#include <algorithm>

namespace Restaurant::Progression {
namespace {
// Builds the short texts of purchase rows purely from the arguments, with no saved state or screen
// access, so callers pass in the current level, hire count and balance.
std::string Missing(int i_Cost, int i_Balance) { return "Need " + std::to_string(i_Cost - i_Balance) + " more coins"; }
} // namespace

std::string UpgradeValueText(const UpgradeDetail& i_Detail, int i_Level)
{
    const auto& levels = i_Detail.upgradeLevel;
    // Has to come first: with no levels top would be -1, and std::clamp needs a low bound no
    // higher than the high one.
    if (levels.empty()) return {};
    const int top = static_cast<int>(levels.size()) - 1;
    const int level = std::clamp(i_Level, 0, top);
    const std::string& now = levels[static_cast<std::size_t>(level)].valueStatement;
    if (level == top) return now + " (top level)";
    return now + " -> " + levels[static_cast<std::size_t>(level + 1)].valueStatement;
}

std::string HireRowReason(int i_Index, int i_Hired, int i_Cost, int i_Balance, bool i_VideoReady,
                          std::string_view i_Previous)
{
    if (i_Index < i_Hired) return "Hired";
    if (i_Index > i_Hired) {
        if (i_Previous.empty()) return "Hire the one before first";
        return "Hire " + std::string(i_Previous) + " first";
    }
    if (i_Cost <= 0) return i_VideoReady ? std::string("Watch a video to hire") : std::string("Video only: none ready yet");
    // Only the next waiter in line with a coin price gets here: price 100 and balance 70 give
    // "Need 30 more coins".
    if (i_Balance < i_Cost) return Missing(i_Cost, i_Balance);
    return {};
}

} // namespace Restaurant::Progression
