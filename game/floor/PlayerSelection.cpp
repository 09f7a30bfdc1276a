// The character list from JSON, each character's model built from its look.
#include "game/floor/PlayerSelection.h"

#include "game/floor/PlayerTemplates.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"

#include <charconv>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace Restaurant::Floor {
namespace {
std::optional<Engine::Color> ParseColor(const std::string& i_Text)
{
    if (i_Text.size() != 7 || i_Text[0] != '#') return std::nullopt;
    std::uint32_t rgb = 0;
    const auto [end, error] = std::from_chars(i_Text.data() + 1, i_Text.data() + i_Text.size(), rgb, 16);
    if (error != std::errc() || end != i_Text.data() + i_Text.size()) return std::nullopt;
    return Engine::Color::Hex(rgb);
}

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

PlayerSelectionData PlayerSelectionData::Default()
{
    PlayerSelectionData data;
    data.playerSelection.details.push_back(FromLook(CharacterLook{}, 0));
    return data;
}

PlayerSelectionData PlayerSelectionData::Load(std::string_view i_Resource)
{
    const auto root = Engine::LoadJsonResource(i_Resource);
    if (!root || !root->is_object() || !root->contains("characters") || !root->at("characters").is_array()) {
        Engine::Log::Warning("character list '{}' is missing or has no \"characters\"; using the default character",
                             i_Resource);
        return Default();
    }
    PlayerSelectionData data;
    int index = 0;
    for (const auto& entry : root->at("characters")) {
        const int number = index++;
        try {
            CharacterLook look;
            look.name = entry.at("name").get<std::string>();
            look.hat = entry.value("hat", std::string("none"));
            for (auto [field, color] :
                 {std::pair{"body", &look.body}, std::pair{"skin", &look.skin}, std::pair{"accent", &look.accent}}) {
                if (!entry.contains(field)) continue;
                const auto parsed = ParseColor(entry.at(field).get<std::string>());
                if (!parsed) throw std::invalid_argument(std::string("colour '") + field + "' is not #RRGGBB");
                *color = *parsed;
            }
            const int cost = entry.value("cost", 0);
            if (cost < 0) throw std::invalid_argument("cost is negative");
            PlayerSelectionDetail detail = FromLook(look, cost);
            if (entry.contains("powers"))
                for (const auto& p : entry.at("powers")) {
                    PlayerPower power;
                    const auto type = ParseUpgradesType(p.at("upgradesType").get<std::string>());
                    if (!type) throw std::invalid_argument("unknown upgrade type in a power");
                    power.upgradesType = *type;
                    power.icon = p.value("icon", std::string());
                    power.opration = p.value("opration", std::string("+"));
                    power.powerLevel = p.value("powerLevel", 0.0f);
                    detail.playerPower.push_back(std::move(power));
                }
            data.playerSelection.details.push_back(std::move(detail));
        } catch (const std::exception& e) {
            // Skipping would renumber the later characters and change what saves select.
            Engine::Log::Warning("character {} of '{}' is malformed ({}); it gets the default look", number, i_Resource,
                                 e.what());
            CharacterLook fallback;
            fallback.name = "Character" + std::to_string(number);
            data.playerSelection.details.push_back(FromLook(fallback, 0));
        }
    }
    if (data.playerSelection.details.empty()) {
        Engine::Log::Warning("character list '{}' is empty; using the default character", i_Resource);
        return Default();
    }
    return data;
}

} // namespace Restaurant::Floor
