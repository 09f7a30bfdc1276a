// The game's named sounds and haptics, played through the framework's sound and haptic
// managers when they exist (headless worlds of tests may have neither).
#pragma once

#include "engine/audio/Haptics.h"

#include <string_view>

namespace Restaurant {

// Plays the clip the game calls by this name ("CashCollect", "OrderPlace", "UnlockUnit",
// ...) as a sound effect; unknown names and muted effects play nothing.
void PlayGameSound(std::string_view i_Name, float i_VolumeScale = 1.0f);
// Haptic feedback of a kind, gated by the player's vibration setting.
void PlayGameHaptic(Engine::HapticType i_Kind);

} // namespace Restaurant
