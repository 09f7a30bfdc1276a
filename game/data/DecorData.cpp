// Decor lists from JSON, with a built-in set for when the file is unusable.
#include "game/data/DecorData.h"

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <utility>

namespace Restaurant::Data {
namespace {
// Fills the decor lists from a JSON resource or from a table in code, and never mixes the two.
// Load collects tabs into a fresh DecorData, checking kinds with ParseDecorType and colours with
// ParseHexColor, and hands back BuiltIn if the document counted a problem or no tab remained. The
// name array is indexed by the numeric value of DecorType, so its order must follow the
// enumeration for both name conversions to work.
constexpr std::array<const char*, 5> s_Names{"None", "Floor", "Wall", "Table", "Pops"};
} // namespace

const char* ToString(DecorType i_Type)
{
    // A negative value wraps to a huge unsigned index, so the one comparison below covers both
    // ends of the range.
    const auto index = static_cast<std::size_t>(i_Type);
    return index < s_Names.size() ? s_Names[index] : "None";
}

std::optional<DecorType> ParseDecorType(std::string_view i_Name)
{
    for (std::size_t i = 0; i < s_Names.size(); ++i)
        if (i_Name == s_Names[i]) return static_cast<DecorType>(i);
    return std::nullopt;
}

std::optional<Engine::Color> ParseHexColor(std::string_view i_Text)
{
    // Exactly seven characters leave six digits after the '#', which keeps the number within
    // 0xFFFFFF. Empty text fails on its size before its first character is read.
    if (i_Text.size() != 7 || i_Text[0] != '#') return std::nullopt;
    std::uint32_t rgb = 0;
    // from_chars stops at the first character that is not a hex digit and still succeeds if it has
    // read some. "#12G456" gives 0x12 and stops at 'G', so only the comparison with the end of the
    // text rejects it; "#B07A4A" is read to the end and gives 0xB07A4A.
    const auto [end, error] = std::from_chars(i_Text.data() + 1, i_Text.data() + i_Text.size(), rgb, 16);
    if (error != std::errc() || end != i_Text.data() + i_Text.size()) return std::nullopt;
    return Engine::Color::Hex(rgb);
}

DecorData DecorData::BuiltIn()
{
    auto item = [](const char* i_Label, const char* i_Icon, int i_Cost, std::uint32_t i_Rgb) {
        return DecorDetail{i_Label, i_Icon, i_Cost, DecorMaterial{Engine::Color::Hex(i_Rgb)}};
    };
    DecorData data;
    data.decor = {
        {DecorType::Floor, {item("Oak", "floor", 400, 0xB07A4A), item("Marble", "floor", 900, 0xECEFF1)}},
        {DecorType::Wall, {item("Brick", "wall", 500, 0xA0522D), item("Mint", "wall", 1000, 0x80CBC4)}},
        {DecorType::Table, {item("Walnut", "table", 450, 0x5D4037), item("Cherry", "table", 950, 0xC62828)}},
        {DecorType::Pops, {item("Ferns", "plant", 600, 0x2E7D32), item("Tulips", "flower", 1200, 0xEC407A)}},
    };
    return data;
}

const Decor* DecorData::Find(DecorType i_Type) const
{
    // The first tab of a kind wins. The pointer refers into the vector, so it must not be kept
    // across a change to the list.
    for (const Decor& d : decor)
        if (d.decorType == i_Type) return &d;
    return nullptr;
}

DecorData DecorData::Load(std::string_view i_Resource)
{
    const Engine::JsonDocument doc = Engine::JsonDocument::Load(i_Resource);
    if (!doc.IsLoaded()) {
        Engine::Log::Warning("decor '{}' could not be read; the built-in decor is used", i_Resource);
        return BuiltIn();
    }
    constexpr std::string_view fallback = "the built-in decor is used";
    DecorData data;
    for (const Engine::JsonValue& tab : doc.Root().Array("decor", 8)) {
        Decor decor;
        tab.RequireEnum("decorType", decor.decorType, ParseDecorType, fallback);
        for (const Engine::JsonValue& entry : tab.Array("decorDetail", MaxItems)) {
            DecorDetail detail;
            entry.Require("lable", detail.lable, fallback);
            entry.Read("icon", detail.icon, 32);
            // Reported explicitly, so that a missing cost does not pass unnoticed as the default
            // 0, a free item.
            if (!entry.Has("cost")) entry.ReportField("cost", "missing", fallback);
            entry.Read("cost", detail.cost, {0, std::numeric_limits<int>::max()});
            std::string material;
            if (entry.Require("material", material, fallback)) {
                if (const auto color = ParseHexColor(material)) detail.decorMaterial.color = *color;
                else entry.ReportField("material", "\"" + material + "\" is not #RRGGBB", fallback);
            }
            decor.decorDetail.push_back(std::move(detail));
        }
        // ParseDecorType accepts the name "None", so a tab can have a readable kind and still need
        // this check.
        if (decor.decorType == DecorType::None || decor.decorDetail.empty())
            tab.Report("a tab needs a decor kind and at least one item", fallback);
        if (!decor.decorDetail.empty()) data.decor.push_back(std::move(decor));
    }
    // Judged only after the whole document is read, so one load can report several bad fields. The
    // second test catches a list without tabs, which need not count as a problem.
    if (doc.Problems() > 0 || data.decor.empty()) {
        Engine::Log::Error("decor '{}' is malformed or empty; the built-in decor is used", i_Resource);
        return BuiltIn();
    }
    return data;
}

} // namespace Restaurant::Data
