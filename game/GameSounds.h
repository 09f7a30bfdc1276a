// The game's named sounds and haptics, played through the framework's sound and haptic
// managers when they exist (headless worlds of tests may have neither).
#pragma once

#include "engine/audio/Haptics.h"

#include <string_view>

namespace Restaurant {

// Plays the clip the game calls by this name ("CashCollect", "OrderPlace", "UnlockUnit",
// ...) as a sound effect; unknown names and muted effects play nothing.
void PlayGameSound(std::string_view i_Name, float i_VolumeScale = 1.0f);
// Plays the named clip once on the sound manager's UI source, at that source's pitch.
void PlayGameUiSound(std::string_view i_Name);
// The pitch of the sound manager's UI source (1 is a clip's own pitch); without a sound
// manager the setter does nothing and the getter reads 1.
void SetGameUiPitch(float i_Pitch);
// Whether the sound manager's UI source sounds; false without one.
bool GameUiSoundPlaying();
// Whether the scene has a sound manager with a UI source.
bool HasGameUiSource();
// Haptic feedback of a kind, gated by the player's vibration setting.
void PlayGameHaptic(Engine::HapticType i_Kind);

} // namespace Restaurant
