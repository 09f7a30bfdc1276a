// The decor a restaurant can be dressed in: per kind (floor, wall, table, props) a list of
// items with their label, icon, price and the look they give.
#pragma once

#include "engine/graphics/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Restaurant::Data {

enum class DecorType { None = 0, Floor = 1, Wall = 2, Table = 3, Pops = 4 };

const char* ToString(DecorType i_Type);
std::optional<DecorType> ParseDecorType(std::string_view i_Name);

// What an item puts on the restaurant: the colour of the floor, wall, table tops or props.
struct DecorMaterial {
    Engine::Color color = Engine::Color::White();
};

struct DecorDetail {
    std::string lable;
    // An icon name of the icon set ("floor", "table", ...).
    std::string icon;
    // Coins [Limit: >= 0].
    int cost = 0;
    DecorMaterial decorMaterial;
};

struct Decor {
    DecorType decorType = DecorType::None;
    std::vector<DecorDetail> decorDetail;
};

struct DecorData {
    // One per tab of the decor shop.
    std::vector<Decor> decor;

    static constexpr const char* Resource = "data/Decor.json";
    // Rows a tab may hold at most; the shop has as many rows.
    static constexpr std::size_t MaxItems = 6;

    // Reads {"decor": [{"decorType": "Floor", "decorDetail": [{"lable", "icon", "cost",
    // "material": "#RRGGBB"}]}]}. A file that cannot be read, holds a bad field or no tab
    // gives the built-in decor, with a log line.
    static DecorData Load(std::string_view i_Resource = Resource);
    static DecorData BuiltIn();
    // The tab of a kind, or null.
    const Decor* Find(DecorType i_Type) const;
};

// "#RRGGBB" as a colour; empty for anything else.
std::optional<Engine::Color> ParseHexColor(std::string_view i_Text);

} // namespace Restaurant::Data
