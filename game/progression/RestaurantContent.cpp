// Restaurant content from JSON, and its validation.
#include "game/progression/RestaurantContent.h"

#include "game/data/PoolDefinitions.h"

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <fmt/format.h>

#include <set>

namespace Restaurant::Progression {
using namespace Data;
namespace {
using BrindleKit::ePoolType;
using Engine::JsonValue;

// Reads restaurants from JSON into RestaurantContent values and checks finished content. Parse and
// Load both end in FromDocument, which passes the array's entries through ReadRestaurant and keeps
// the ones that come back. The readers start from the structs' defaults and overwrite what the
// document supplies, so a partly filled entry still loads. Validate is a separate pass that
// changes nothing and returns lines of text; neither Parse nor Load calls it, so a caller that
// wants the checks has to run it.
void ReadVec3(const JsonValue& i_Object, std::string_view i_Key, glm::vec3& io_Value)
{
    float v[3] = {io_Value.x, io_Value.y, io_Value.z};
    // Copied back only when the read succeeds, so a failed read can't leave a half-updated vector.
    if (i_Object.ReadFloats(i_Key, v, 3)) io_Value = {v[0], v[1], v[2]};
}

void ReadVec2(const JsonValue& i_Object, std::string_view i_Key, glm::vec2& io_Value)
{
    float v[2] = {io_Value.x, io_Value.y};
    if (i_Object.ReadFloats(i_Key, v, 2)) io_Value = {v[0], v[1]};
}

// Positions in lists: a bad entry is dropped, the rest keep their order.
std::vector<glm::vec3> ReadVec3List(const JsonValue& i_Object, std::string_view i_Key)
{
    std::vector<glm::vec3> out;
    for (const JsonValue& e : i_Object.Array(i_Key)) {
        float v[3] = {0.0f, 0.0f, 0.0f};
        // Dropping an entry moves the later ones up: if the second of three counters is
        // unreadable, the third becomes index 1. With three products, Validate then reports the
        // differing counts.
        if (e.GetFloats(v, 3)) out.emplace_back(v[0], v[1], v[2]);
    }
    return out;
}

void ReadUnlockType(const JsonValue& i_Object, std::string_view i_Key, UnlockType& io_Value)
{
    // The lambda's parameter type settles which ToString overload is meant.
    i_Object.ReadEnum(i_Key, io_Value, ParseUnlockType, [](UnlockType i_T) { return ToString(i_T); });
}

// A restaurant is known by its label and sells at least one product: without either it
// is skipped. Any other bad field keeps its default and the rest loads.
std::optional<RestaurantContent> ReadRestaurant(const JsonValue& r)
{
    RestaurantContent c;
    if (!r.IsObject()) {
        r.Report("expected an object", "the restaurant is skipped");
        return std::nullopt;
    }
    if (!r.Require("label", c.label, "the restaurant is skipped")) return std::nullopt;
    ReadVec3(r, "position", c.position);
    for (const JsonValue& p : r.Array("products")) {
        // Burger is just a starting value: kind is used only when RequireEnum succeeds, so an
        // unknown name doesn't turn into a Burger.
        ePoolType kind = ePoolType::Burger;
        // An entry may be an object with a "poolType" field or the bare value itself.
        const bool known = p.IsObject() ? p.RequireEnum("poolType", kind, BrindleKit::ParsePoolType, "the product is skipped")
                                        : p.RequireEnum(kind, BrindleKit::ParsePoolType, "the product is skipped");
        if (known) c.products.push_back(kind);
    }
    // Tested after the loop, so a list in which no entry was recognised counts as empty too.
    if (c.products.empty()) {
        r.ReportField("products", "no known product", "the restaurant is skipped");
        return std::nullopt;
    }
    r.Read("itemCost", c.unitDetail.itemCost);
    r.Read("vipItemCost", c.unitDetail.vipItemCost);
    r.Read("unlockCost", c.unitDetail.unlockCost);
    r.Read("totalExtension", c.unitDetail.totalExtension);
    r.Read("receptionCost", c.receptionCost);
    r.Read("waiterUpgrades", c.waiterUpgrades);
    // When the group is absent its fields keep the struct's defaults, here a base of 16 x 10
    // centred at z -5.
    if (const JsonValue base = r.Object("base")) {
        ReadVec3(base, "center", c.baseCenter);
        ReadVec2(base, "size", c.baseSize);
    }
    ReadVec3(r, "unlockSpot", c.unlockSpot);
    ReadVec3(r, "entrance", c.entrance);
    ReadVec3(r, "waiterSpawn", c.waiterSpawn);
    ReadVec3(r, "receptionDesk", c.receptionDesk);
    ReadVec3(r, "upgradeDesk", c.upgradeDesk);
    // Replaces the whole list, so an array without a readable entry leaves no counters.
    c.counters = ReadVec3List(r, "counters");
    if (const JsonValue line = r.Object("patchLine")) {
        line.Read("offset", c.offset);
        ReadVec3(line, "startPos", c.startPos);
        ReadVec3(line, "direction", c.direction);
    }
    if (const JsonValue layout = r.Object("patchTemplate")) {
        ReadVec2(layout, "size", c.patchTemplate.size);
        c.patchTemplate.slots = ReadVec3List(layout, "slots");
    }
    // Unlike positions in a list, patches and slots are not dropped: one with unreadable fields
    // goes in with its defaults. Patch indices, which totalExtension refers to, therefore stay in
    // line with the JSON array.
    for (const JsonValue& p : r.Array("patches")) {
        UnitPatchDetail patch;
        p.Read("patchUnlockCost", patch.patchUnlockCost);
        for (const JsonValue& s : p.Array("slots")) {
            PatchUnitDetail slot;
            s.Read("cost", slot.cost);
            ReadUnlockType(s, "defaultType", slot.defaultType);
            ReadUnlockType(s, "unlockType", slot.unlockType);
            patch.patchUnitDetail.push_back(slot);
        }
        c.unitDetail.unitPatchDetail.push_back(std::move(patch));
    }
    return c;
}

std::optional<WorldContent> FromDocument(const Engine::JsonDocument& i_Doc)
{
    const JsonValue root = i_Doc.Root();
    if (!root) return std::nullopt;
    // A missing or mistyped list gives nullopt, while an empty array gives a WorldContent without
    // restaurants, which Validate reports.
    if (!root.Field("restaurants").IsArray()) {
        root.ReportField("restaurants", "expected an array of restaurants", "no restaurants");
        return std::nullopt;
    }
    WorldContent content;
    for (const JsonValue& r : root.Array("restaurants"))
        if (auto restaurant = ReadRestaurant(r)) content.restaurants.push_back(std::move(*restaurant));
    return content;
}
} // namespace

std::optional<WorldContent> WorldContent::Parse(std::string_view i_Json, std::string_view i_Source)
{
    return FromDocument(Engine::JsonDocument::Parse(i_Json, i_Source));
}

std::optional<WorldContent> WorldContent::Load(std::string_view i_Resource)
{
    return FromDocument(Engine::JsonDocument::Load(i_Resource));
}

// Checks go on after a finding, so one run reports the faults of all restaurants. i_Pools may be
// null, which skips the pool checks and leaves the rest in force.
std::vector<std::string> Validate(const WorldContent& i_Content, const PoolsContent* i_Pools)
{
    std::vector<std::string> faults;
    auto fault = [&](std::string i_Line) { faults.push_back(std::move(i_Line)); };
    auto needPool = [&](const std::string& i_Where, ePoolType i_Kind) {
        if (i_Pools && !i_Pools->Find(i_Kind))
            fault(fmt::format("{}: pool kind '{}' is not in the pool list", i_Where, BrindleKit::ToString(i_Kind)));
    };

    // The else keeps front() from being called on an empty vector. The first restaurant has to
    // cost exactly 0.
    if (i_Content.restaurants.empty()) fault("there is no restaurant");
    else if (i_Content.restaurants.front().unitDetail.unlockCost != 0)
        fault(fmt::format("the first restaurant '{}' is not free", i_Content.restaurants.front().label));

    std::set<std::string> labels;
    for (const RestaurantContent& r : i_Content.restaurants) {
        const std::string where = "restaurant '" + r.label + "'";
        // insert tells through second whether the label was new, so the later holder of a repeated
        // label is the one reported. Labels have to differ because saved progress is keyed by
        // them: the reception screen builds its hire and upgrade keys from the unit's label.
        if (r.label.empty()) fault("a restaurant has no label");
        else if (!labels.insert(r.label).second) fault(where + ": the label is used twice");
        if (r.products.size() < 2) fault(where + ": fewer than two products");
        for (ePoolType kind : r.products) {
            if (!IsFoodKind(kind)) fault(fmt::format("{}: product '{}' is not a food kind", where, BrindleKit::ToString(kind)));
            needPool(where, kind);
        }
        if (r.counters.size() != r.products.size())
            fault(fmt::format("{}: {} counters for {} products", where, r.counters.size(), r.products.size()));
        // Equal prices pass: 10 and 10 is fine, 10 and 9 is reported, and so is a normal price of
        // 0.
        if (r.unitDetail.itemCost <= 0 || r.unitDetail.vipItemCost < r.unitDetail.itemCost)
            fault(where + ": item costs must be positive, the VIP one at least the normal one");
        if (r.unitDetail.unlockCost < -1) fault(where + ": unlock cost below -1");
        if (r.offset <= 0) fault(where + ": the patch offset must be positive");
        // An exact comparison, so a tiny direction passes. Build replaces a zero one with +z
        // instead of failing.
        if (r.direction == glm::vec3(0.0f)) fault(where + ": the patch direction is zero");
        const auto& patches = r.unitDetail.unitPatchDetail;
        // totalExtension is the index of the last patch already in place, so -1 makes patch 0 the
        // first one. With four patches the accepted values run from -1 to 2.
        const int first = r.unitDetail.totalExtension + 1;
        if (first < 0 || first >= static_cast<int>(patches.size()))
            fault(fmt::format("{}: the first patch {} is not in its list of {}", where, first, patches.size()));
        if (r.patchTemplate.slots.empty()) fault(where + ": the patch template has no slot");
        for (std::size_t i = 0; i < patches.size(); ++i) {
            const UnitPatchDetail& patch = patches[i];
            const std::string at = fmt::format("{} patch {}", where, i);
            // All patches of a restaurant are built from its one template, so each needs as many
            // slot entries as the template has positions.
            if (patch.patchUnitDetail.size() != r.patchTemplate.slots.size())
                fault(fmt::format("{}: {} slot entries for {} template slots", at, patch.patchUnitDetail.size(),
                                  r.patchTemplate.slots.size()));
            if (patch.patchUnlockCost < 0) fault(at + ": negative patch price");
            for (std::size_t j = 0; j < patch.patchUnitDetail.size(); ++j) {
                const PatchUnitDetail& slot = patch.patchUnitDetail[j];
                const std::string in = fmt::format("{} slot {}", at, j);
                if (slot.cost < -1) fault(in + ": price below -1");
                // Both kinds of the slot are checked. One without a pool type is reported as None
                // and skips needPool, since there is no pool to look for.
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
            // Walks the enum values instead of the kinds in use, so a kind no restaurant uses
            // still needs an entry. This relies on the values running from 0 to ePoolTypeCount -
            // 1. A food kind in use but not listed is reported here and by needPool, which adds
            // where it is used.
            const auto kind = static_cast<ePoolType>(i);
            if (kind != ePoolType::Enenmy && !i_Pools->Find(kind))
                fault(fmt::format("the pool list has no entry for '{}'", BrindleKit::ToString(kind)));
        }
    return faults;
}

} // namespace Restaurant::Progression
