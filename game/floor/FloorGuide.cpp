// The tutorial state: stored by name, older saves by number.
#include "game/floor/FloorGuide.h"

#include "framework/core/StorageKeys.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

#include <array>
#include <charconv>
#include <string>
#include <string_view>

namespace Restaurant::Floor {
namespace {
// Reads and writes the tutorial step in the preferences. Writing stores the step's name from this
// table; reading tries the names first and then a plain number. The position in the table is the
// enumerator's value, so both must keep the same order.
constexpr std::array<std::string_view, 10> s_GuideNames{
    "none",      "dragScreen",        "DelayAfterDrag", "OrderGuideStart", "OrderGuideDelay",
    "OrderDeliverGuide", "OrderDeliverGuideDelay", "OrderDeliverGuideCompleted", "UnlockTables", "UnlockPatch"};
} // namespace

FloorGuideState FloorGuide::GuideState()
{
    if (!Engine::Prefs::HasKey(BrindleKit::StorageKeys::GuideState)) return FloorGuideState::UnlockPatch;
    const std::string stored = Engine::Prefs::GetString(BrindleKit::StorageKeys::GuideState);
    for (std::size_t i = 0; i < s_GuideNames.size(); ++i)
        if (stored == s_GuideNames[i]) return static_cast<FloorGuideState>(i);
    int number = -1;
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), number);
    // The whole text must be a number inside the table: "3" reads as OrderGuideStart, while "3x"
    // stops early, "12" is out of range and an empty string fails to parse.
    if (error == std::errc() && end == stored.data() + stored.size() && number >= 0 &&
        number < static_cast<int>(s_GuideNames.size()))
        return static_cast<FloorGuideState>(number);
    Engine::Log::Warning("stored tutorial state '{}' is not a state; reading it as finished", stored);
    return FloorGuideState::UnlockPatch;
}

void FloorGuide::SetGuideState(FloorGuideState i_State)
{
    const auto index = static_cast<std::size_t>(i_State);
    // A negative state becomes a huge unsigned index, so this one test rejects both ends and
    // leaves the stored value unchanged.
    if (index >= s_GuideNames.size()) return;
    Engine::Prefs::SetString(BrindleKit::StorageKeys::GuideState, s_GuideNames[index]);
}

} // namespace Restaurant::Floor
