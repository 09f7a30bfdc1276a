// Restaurant content from JSON, and its validation.
#include "game/progression/RestaurantContent.h"

#include "game/data/PoolDefinitions.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <fmt/format.h>

#include <set>

namespace Restaurant::Progression {
using namespace Data;
namespace {
using nlohmann::json;
using BrindleKit::ePoolType;

glm::vec3 Vec3(const json& i_Value)
{
    if (!i_Value.is_array() || i_Value.size() != 3) throw std::invalid_argument("expected [x, y, z]");
    return {i_Value.at(0).get<float>(), i_Value.at(1).get<float>(), i_Value.at(2).get<float>()};
}

glm::vec2 Vec2(const json& i_Value)
{
    if (!i_Value.is_array() || i_Value.size() != 2) throw std::invalid_argument("expected [x, z]");
    return {i_Value.at(0).get<float>(), i_Value.at(1).get<float>()};
}

template <class T> T Field(const json& i_Object, const char* i_Name, const T& i_Default)
{
    if (!i_Object.contains(i_Name)) return i_Default;
    return i_Object.at(i_Name).get<T>();
}

glm::vec3 Vec3Field(const json& i_Object, const char* i_Name, const glm::vec3& i_Default)
{
    return i_Object.contains(i_Name) ? Vec3(i_Object.at(i_Name)) : i_Default;
}

UnlockType UnlockTypeField(const json& i_Object, const char* i_Name, UnlockType i_Default)
{
    if (!i_Object.contains(i_Name)) return i_Default;
    const std::string name = i_Object.at(i_Name).get<std::string>();
    const auto type = ParseUnlockType(name);
    if (!type) throw std::invalid_argument("unknown unlock type '" + name + "'");
    return *type;
}

RestaurantContent ParseRestaurant(const json& r)
{
    RestaurantContent c;
    c.label = r.at("label").get<std::string>();
    c.position = Vec3Field(r, "position", c.position);
    for (const json& p : r.at("products")) {
        const std::string name = p.is_string() ? p.get<std::string>() : p.at("poolType").get<std::string>();
        const auto kind = BrindleKit::ParsePoolType(name);
        if (!kind) throw std::invalid_argument("unknown product kind '" + name + "'");
        c.products.push_back(*kind);
    }
    c.unitDetail.itemCost = r.at("itemCost").get<int>();
    c.unitDetail.vipItemCost = r.at("vipItemCost").get<int>();
    c.unitDetail.unlockCost = r.at("unlockCost").get<int>();
    c.unitDetail.totalExtension = Field(r, "totalExtension", -1);
    c.receptionCost = Field(r, "receptionCost", 0);
    c.waiterUpgrades = Field(r, "waiterUpgrades", std::string());
    if (r.contains("base")) {
        c.baseCenter = Vec3Field(r.at("base"), "center", c.baseCenter);
        if (r.at("base").contains("size")) c.baseSize = Vec2(r.at("base").at("size"));
    }
    c.unlockSpot = Vec3Field(r, "unlockSpot", c.unlockSpot);
    c.entrance = Vec3Field(r, "entrance", c.entrance);
    c.waiterSpawn = Vec3Field(r, "waiterSpawn", c.waiterSpawn);
    c.receptionDesk = Vec3Field(r, "receptionDesk", c.receptionDesk);
    c.upgradeDesk = Vec3Field(r, "upgradeDesk", c.upgradeDesk);
    if (r.contains("counters"))
        for (const json& p : r.at("counters")) c.counters.push_back(Vec3(p));
    if (r.contains("patchLine")) {
        const json& line = r.at("patchLine");
        c.offset = Field(line, "offset", c.offset);
        c.startPos = Vec3Field(line, "startPos", c.startPos);
        c.direction = Vec3Field(line, "direction", c.direction);
    }
    const json& layout = r.at("patchTemplate");
    if (layout.contains("size")) c.patchTemplate.size = Vec2(layout.at("size"));
    for (const json& s : layout.at("slots")) c.patchTemplate.slots.push_back(Vec3(s));
    for (const json& p : r.at("patches")) {
        UnitPatchDetail patch;
        patch.patchUnlockCost = Field(p, "patchUnlockCost", 0);
        for (const json& s : p.at("slots")) {
            PatchUnitDetail slot;
            slot.cost = Field(s, "cost", 0);
            slot.defaultType = UnlockTypeField(s, "defaultType", UnlockType::UnlockSystem);
            slot.unlockType = UnlockTypeField(s, "unlockType", UnlockType::CustomerTable);
            patch.patchUnitDetail.push_back(slot);
        }
        c.unitDetail.unitPatchDetail.push_back(std::move(patch));
    }
    return c;
}
} // namespace

std::optional<WorldContent> WorldContent::Parse(std::string_view i_Json, std::string_view i_Source)
{
    const json root = json::parse(i_Json, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("restaurants") || !root["restaurants"].is_array()) {
        Engine::Log::Error("restaurants '{}' are not {{\"restaurants\": [...]}}; no restaurants", i_Source);
        return std::nullopt;
    }
    WorldContent content;
    int index = 0;
    for (const json& r : root["restaurants"]) {
        try {
            content.restaurants.push_back(ParseRestaurant(r));
        } catch (const std::exception& e) {
            const std::string name = r.is_object() && r.contains("label") && r["label"].is_string()
                                         ? r["label"].get<std::string>()
                                         : "#" + std::to_string(index);
            Engine::Log::Error("restaurants '{}': restaurant {} is skipped: {}", i_Source, name, e.what());
        }
        ++index;
    }
    return content;
}

std::optional<WorldContent> WorldContent::Load(std::string_view i_Resource)
{
    const auto text = Engine::Resources::LoadText(i_Resource);
    if (!text) {
        Engine::Log::Error("restaurants '{}' cannot be read; no restaurants", i_Resource);
        return std::nullopt;
    }
    return Parse(*text, i_Resource);
}

std::vector<std::string> Validate(const WorldContent& i_Content, const PoolsContent* i_Pools)
{
    std::vector<std::string> faults;
    auto fault = [&](std::string i_Line) { faults.push_back(std::move(i_Line)); };
    auto needPool = [&](const std::string& i_Where, ePoolType i_Kind) {
        if (i_Pools && !i_Pools->Find(i_Kind))
            fault(fmt::format("{}: pool kind '{}' is not in the pool list", i_Where, BrindleKit::ToString(i_Kind)));
    };

    if (i_Content.restaurants.empty()) fault("there is no restaurant");
    else if (i_Content.restaurants.front().unitDetail.unlockCost != 0)
        fault(fmt::format("the first restaurant '{}' is not free", i_Content.restaurants.front().label));

    std::set<std::string> labels;
    for (const RestaurantContent& r : i_Content.restaurants) {
        const std::string where = "restaurant '" + r.label + "'";
        if (r.label.empty()) fault("a restaurant has no label");
        else if (!labels.insert(r.label).second) fault(where + ": the label is used twice");
        if (r.products.size() < 2) fault(where + ": fewer than two products");
        for (ePoolType kind : r.products) {
            if (!IsFoodKind(kind)) fault(fmt::format("{}: product '{}' is not a food kind", where, BrindleKit::ToString(kind)));
            needPool(where, kind);
        }
        if (r.counters.size() != r.products.size())
            fault(fmt::format("{}: {} counters for {} products", where, r.counters.size(), r.products.size()));
        if (r.unitDetail.itemCost <= 0 || r.unitDetail.vipItemCost < r.unitDetail.itemCost)
            fault(where + ": item costs must be positive, the VIP one at least the normal one");
        if (r.unitDetail.unlockCost < -1) fault(where + ": unlock cost below -1");
        if (r.offset <= 0) fault(where + ": the patch offset must be positive");
        if (r.direction == glm::vec3(0.0f)) fault(where + ": the patch direction is zero");
        const auto& patches = r.unitDetail.unitPatchDetail;
        const int first = r.unitDetail.totalExtension + 1;
        if (first < 0 || first >= static_cast<int>(patches.size()))
            fault(fmt::format("{}: the first patch {} is not in its list of {}", where, first, patches.size()));
        if (r.patchTemplate.slots.empty()) fault(where + ": the patch template has no slot");
        for (std::size_t i = 0; i < patches.size(); ++i) {
            const UnitPatchDetail& patch = patches[i];
            const std::string at = fmt::format("{} patch {}", where, i);
            if (patch.patchUnitDetail.size() != r.patchTemplate.slots.size())
                fault(fmt::format("{}: {} slot entries for {} template slots", at, patch.patchUnitDetail.size(),
                                  r.patchTemplate.slots.size()));
            if (patch.patchUnlockCost < 0) fault(at + ": negative patch price");
            for (std::size_t j = 0; j < patch.patchUnitDetail.size(); ++j) {
                const PatchUnitDetail& slot = patch.patchUnitDetail[j];
                const std::string in = fmt::format("{} slot {}", at, j);
                if (slot.cost < -1) fault(in + ": price below -1");
                for (UnlockType type : {slot.defaultType, slot.unlockType}) {
                    const auto kind = PoolTypeOf(type);
                    if (!kind) fault(in + ": slot kind None");
                    else needPool(in, *kind);
                }
            }
        }
    }
    if (i_Pools)
        for (int i = 0; i < BrindleKit::ePoolTypeCount; ++i) {
            const auto kind = static_cast<ePoolType>(i);
            if (kind != ePoolType::Enenmy && !i_Pools->Find(kind))
                fault(fmt::format("the pool list has no entry for '{}'", BrindleKit::ToString(kind)));
        }
    return faults;
}

} // namespace Restaurant::Progression
