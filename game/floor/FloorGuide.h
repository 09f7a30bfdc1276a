// Where the floor reads pieces that other parts of the game will own: the tutorial's
// state, the selected character's powers and the player. Each is one function here,
// for its owner to take over.
#pragma once

#include "game/data/Upgrades.h"

#include <cstdint>
#include <functional>

namespace Restaurant {

class PlayerReff;

// The tutorial's steps as the floor reads them, numbered as the tutorial numbers them.
enum class FloorGuideState : std::int32_t {
    none = 0,
    dragScreen = 1,
    DelayAfterDrag = 2,
    OrderGuideStart = 3,
    OrderGuideDelay = 4,
    OrderDeliverGuide = 5,
    OrderDeliverGuideDelay = 6,
    OrderDeliverGuideCompleted = 7,
    UnlockTables = 8,
    UnlockPatch = 9,
};

class FloorSeams {
public:
    // The stored "GuideState" (an enumerator name, or a number from older saves). Absent
    // reads as finished (UnlockPatch) until the tutorial is built; an unreadable value
    // reads as finished too, with a log line.
    static FloorGuideState GuideState();
    // Stores a new tutorial state by name.
    static void SetGuideState(FloorGuideState i_State);

    // The selected character's bonus for an upgrade kind; 0 until the character shop
    // installs its source.
    static float CharacterPower(UpgradesType i_Type);
    // The shop (and tests) install where the powers come from; empty restores 0.
    static void SetCharacterPowerSource(std::function<float(UpgradesType)> i_Source);

    // The player's component bundle, found once and kept; null when there is no player.
    static PlayerReff* Player();

    // Drops the installed sources and the kept player; also run when a world is torn down.
    static void Reset();
};

} // namespace Restaurant
