// The character list from JSON, each character's model built from its look.
#include "game/floor/PlayerSelection.h"

#include "game/floor/PlayerTemplates.h"

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace Restaurant::Floor {
namespace {
// Accepts exactly "#" and six hex digits: "#FF8000" gives 0xFF8000. Six digits cannot overflow 32
// bits.
std::optional<Engine::Color> ParseColor(const std::string& i_Text)
{
    if (i_Text.size() != 7 || i_Text[0] != '#') return std::nullopt;
    std::uint32_t rgb = 0;
    const auto [end, error] = std::from_chars(i_Text.data() + 1, i_Text.data() + i_Text.size(), rgb, 16);
    // Parsing stops at the first character that is not a hex digit, so "#12G456" would pass as
    // 0x12 without the check that the whole text was used.
    if (error != std::errc() || end != i_Text.data() + i_Text.size()) return std::nullopt;
    return Engine::Color::Hex(rgb);
}

// The shop and the game get the same template, so both show the same figure. Powers are left empty
// for Load to add.
PlayerSelectionDetail FromLook(const CharacterLook& i_Look, int i_Cost)
{
    PlayerSelectionDetail detail;
    detail.name = i_Look.name;
    detail.realPlayer = CharacterTemplate(i_Look);
    detail.showCasePlayer = detail.realPlayer;
    detail.cost = i_Cost;
    return detail;
}
} // namespace

// The cost of 0 means the player owns this character from the start, so there is always one to
// play.
PlayerSelectionData PlayerSelectionData::Default()
{
    PlayerSelectionData data;
    data.playerSelection.details.push_back(FromLook(CharacterLook{}, 0));
    return data;
}

// Entries are added in file order and none is dropped, so an entry's position in the file is its
// character number.
PlayerSelectionData PlayerSelectionData::Load(std::string_view i_Resource)
{
    const Engine::JsonDocument doc = Engine::JsonDocument::Load(i_Resource);
    const Engine::JsonValue root = doc.Root();
    if (!root) return Default();
    PlayerSelectionData data;
    int number = 0;
    // A bad character is still listed: skipping it would renumber the later ones and
    // change what saves select.
    for (const Engine::JsonValue& entry : root.Array("characters")) {
        CharacterLook look;
        // Numbers start at 0 and advance for bad entries too, so the third entry is "Character2"
        // unless it brings its own name.
        look.name = "Character" + std::to_string(number++);
        if (!entry.IsObject()) {
            entry.Report("expected an object", "it gets the default look");
            data.playerSelection.details.push_back(FromLook(look, 0));
            continue;
        }
        if (!entry.Has("name")) entry.ReportField("name", "missing", "keeping \"" + look.name + "\"");
        entry.Read("name", look.name);
        entry.Read("hat", look.hat);
        // Each field name is paired with the member it fills, so a parsed colour is written
        // straight into the look and a bad one leaves that member's default.
        for (auto [field, color] :
             {std::pair{"body", &look.body}, std::pair{"skin", &look.skin}, std::pair{"accent", &look.accent}}) {
            std::string text;
            if (!entry.Read(field, text)) continue;
            if (const auto parsed = ParseColor(text)) *color = *parsed;
            else entry.ReportField(field, "\"" + text + "\" is not #RRGGBB", "keeping the default colour");
        }
        int cost = 0;
        // The lowest price allowed is 0; an entry without a cost stays at 0 and is therefore owned
        // from the start.
        entry.Read("cost", cost, {0, std::numeric_limits<int>::max()});
        PlayerSelectionDetail detail = FromLook(look, cost);
        for (const Engine::JsonValue& p : entry.Array("powers")) {
            PlayerPower power;
            // Only this power is dropped; the character and its other powers stay.
            if (!p.RequireEnum("upgradesType", power.upgradesType, ParseUpgradesType, "the power is skipped")) continue;
            // Set before the read, as the sign to show when the file gives none.
            power.opration = "+";
            p.Read("icon", power.icon);
            p.Read("opration", power.opration);
            p.Read("powerLevel", power.powerLevel);
            detail.playerPower.push_back(std::move(power));
        }
        data.playerSelection.details.push_back(std::move(detail));
    }
    // Reached when the file was readable but listed nobody; the player manager cannot build from
    // an empty list.
    if (data.playerSelection.details.empty()) {
        Engine::Log::Warning("{}: no characters; using the default character", doc.Source());
        return Default();
    }
    return data;
}

} // namespace Restaurant::Floor
