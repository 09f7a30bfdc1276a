// The game's named sounds and haptics, played through the framework's sound and haptic
// managers when the scene has them (headless worlds of tests may have neither).
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/Haptics.h"

#include <glm/vec3.hpp>

#include <string_view>

namespace Restaurant::Floor {

// The clip the game calls by this name ("CashCollect", "OrderPlace", "UnlockUnit", ...):
// its synthesised sound under the game's name. Null for a name the game does not know.
Engine::AudioClipPtr GameClip(std::string_view i_Name);

// A one-shot on the game effects source at i_VolumeScale [Limit: 0..1]; nothing at 0 or
// less, or for an unknown name. A muted source plays it silently.
void PlayGameSound(std::string_view i_Name, float i_VolumeScale = 1.0f);
// The clip once from a world position (the sound manager's temporary source), unless
// effects are muted.
void PlayGameSoundAt(std::string_view i_Name, const glm::vec3& i_Position);

// The UI effects source, where the spots tick: a one-shot at the source's pitch.
void PlayUiOneShot(std::string_view i_Name);
// The UI source's pitch (1 is the clip's own; 1 when there is no source).
float UiPitch();
void SetUiPitch(float i_Pitch);
// Whether a one-shot still sounds on the UI source.
bool UiIsPlaying();
// The buttons' click on the UI source.
void PlayUIClickSound();
// The player's switch that mutes sound effects.
bool SfxMuted();

// Haptic feedback of a kind, gated by the registry and the player's vibration setting.
void PlayGameHaptic(Engine::HapticType i_Kind);

} // namespace Restaurant::Floor
