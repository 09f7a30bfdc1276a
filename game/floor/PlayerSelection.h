// The playable characters: per character its model, its price and its powers. The
// character shop browses and sells them; the player manager builds the selected one.
#pragma once

#include "game/data/Upgrades.h"

#include "engine/core/Scene.h"

#include <string>
#include <string_view>
#include <vector>

namespace Restaurant::Floor {
using namespace Data;

// A bonus a character adds to one upgrade's value.
struct PlayerPower {
    std::string icon;
    UpgradesType upgradesType = UpgradesType::None;
    // Shown before the number ("+", "x", a word).
    std::string opration;
    float powerLevel = 0.0f;
};

struct PlayerSelectionDetail {
    std::string name;
    // The model shown in the shop, and the one the player walks with.
    Engine::Template showCasePlayer;
    Engine::Template realPlayer;
    // Coins; 0 = owned from the start.
    int cost = 0;
    std::vector<PlayerPower> playerPower;
};

struct PlayerSelection {
    // One per character; the index is the character's number.
    std::vector<PlayerSelectionDetail> details;
};

struct PlayerSelectionData {
    PlayerSelection playerSelection;

    // Reads the character list: {"characters": [{"name", "cost", "body", "skin", "accent",
    // "hat", "powers": [{"upgradesType", "opration", "powerLevel", "icon"}]}]} with colours
    // as "#RRGGBB" and hats "chef", "cap", "crown" or "none". A missing or malformed file,
    // or an empty list, gives the one default character, with a log line; a bad entry
    // keeps its number with the default look and no powers, with a log line.
    static PlayerSelectionData Load(std::string_view i_Resource);
    // The one default character (the chef), for when no list can be read.
    static PlayerSelectionData Default();
};

} // namespace Restaurant::Floor
