// Upgrade tables from JSON.
#include "game/data/Upgrades.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <array>

namespace Restaurant::Data {
namespace {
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
    if (i_Name == "None") return UpgradesType::None;
    return std::nullopt;
}

float UpgradeDetail::ValueAt(int i_Level) const
{
    if (upgradeLevel.empty()) return 0.0f;
    const int level = std::clamp(i_Level, 0, MaxLevel());
    return upgradeLevel[static_cast<std::size_t>(level)].value;
}

UpgradesData UpgradesData::Load(std::string_view i_Resource)
{
    UpgradesData data;
    const auto root = Engine::LoadJsonResource(i_Resource);
    if (!root) return data;
    try {
        for (const auto& d : root->at("upgradeDetails")) {
            UpgradeDetail detail;
            detail.icon = d.value("icon", std::string());
            detail.title = d.value("title", std::string());
            detail.txtStatement = d.value("txtStatement", std::string());
            const auto type = ParseUpgradesType(d.value("upgradeType", std::string("None")));
            if (!type) {
                Engine::Log::Warning("'{}': unknown upgrade type in '{}'", i_Resource, detail.title);
                continue;
            }
            detail.upgradeType = *type;
            for (const auto& l : d.at("upgradeLevel"))
                detail.upgradeLevel.push_back(
                    UpgradeLevel{l.value("cost", 0), l.value("value", 0.0f), l.value("valueStatement", std::string())});
            data.upgrades.upgradeDetails.push_back(std::move(detail));
        }
    } catch (const nlohmann::json::exception& e) {
        Engine::Log::Error("upgrade table '{}' is malformed ({}); no upgrades", i_Resource, e.what());
        data.upgrades.upgradeDetails.clear();
    }
    return data;
}

} // namespace Restaurant::Data
