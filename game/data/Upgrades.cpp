// Upgrade tables from JSON.
#include "game/data/Upgrades.h"

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <array>

namespace Restaurant::Data {
namespace {
// Names the upgrade types and reads the upgrade tables. Load turns each JSON row into an
// UpgradeDetail with its levels in file order, and ValueAt later picks a level by its position.
// UpgradesType::None is -1 and so has no place in this array; both name conversions treat it
// separately.
constexpr std::array<const char*, 6> kNames{"ExtraMoney",      "MagnetRange", "CustomerSpeed",
                                             "FoodPickUpSpeed", "WaiterSpeed", "WaiterMagnet"};
}

const char* ToString(UpgradesType i_Type)
{
    const auto i = static_cast<std::int32_t>(i_Type);
    return i >= 0 && i < static_cast<std::int32_t>(kNames.size()) ? kNames[static_cast<std::size_t>(i)] : "None";
}

std::optional<UpgradesType> ParseUpgradesType(std::string_view i_Name)
{
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (i_Name == kNames[i]) return static_cast<UpgradesType>(i);
    // Accepts the text ToString gives for None, so that None survives a round trip through its
    // name.
    if (i_Name == "None") return UpgradesType::None;
    return std::nullopt;
}

float UpgradeDetail::ValueAt(int i_Level) const
{
    // Needed before the clamp: without levels MaxLevel is -1, and std::clamp is undefined when its
    // upper bound lies below its lower one.
    if (upgradeLevel.empty()) return 0.0f;
    // With six levels MaxLevel is 5, so a request for 9 reads level 5 and one for -3 reads level
    // 0.
    const int level = std::clamp(i_Level, 0, MaxLevel());
    return upgradeLevel[static_cast<std::size_t>(level)].value;
}

UpgradesData UpgradesData::Load(std::string_view i_Resource)
{
    UpgradesData data;
    const Engine::JsonDocument doc = Engine::JsonDocument::Load(i_Resource);
    for (const Engine::JsonValue& d : doc.Root().Array("upgradeDetails")) {
        UpgradeDetail detail;
        d.Read("icon", detail.icon);
        d.Read("title", detail.title);
        d.Read("txtStatement", detail.txtStatement);
        // An unknown type keeps the row as None: readers find rows by position.
        d.ReadEnum("upgradeType", detail.upgradeType, ParseUpgradesType, [](UpgradesType i_T) { return ToString(i_T); });
        for (const Engine::JsonValue& l : d.Array("upgradeLevel")) {
            // Added even when fields are unreadable, with cost and value left at 0, because a
            // dropped level would shift the ones after it.
            UpgradeLevel level;
            l.Read("cost", level.cost);
            l.Read("value", level.value);
            l.Read("valueStatement", level.valueStatement);
            detail.upgradeLevel.push_back(std::move(level));
        }
        data.upgrades.upgradeDetails.push_back(std::move(detail));
    }
    return data;
}

} // namespace Restaurant::Data
