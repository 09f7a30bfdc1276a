// Named game sounds mapped onto the synthesised clips.
#include "game/floor/GameSounds.h"

#include "framework/core/Managers.h"
#include "framework/ui/HapticManager.h"
#include "framework/ui/SoundManager.h"

#include "engine/audio/ClipSynth.h"
#include "engine/audio/Haptics.h"

#include <array>
#include <utility>

namespace Restaurant {
namespace {
// The clips the game's content names, and the synthesised clip each one plays.
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kClips{{
    {"CashCollect", "CoinTick"},
    {"Deduct", "CoinTick"},
    {"OrderPlace", "Place"},
    {"collectItem", "PickUp"},
    {"ItemUnlock", "Fanfare"},
    {"UnlockPatch", "Fanfare"},
    {"UnlockUnit", "Fanfare"},
    {"Claim", "CoinTick"},
    {"UIClick", "UIClick"},
}};
} // namespace

void PlayGameSound(std::string_view i_Name, float i_VolumeScale)
{
    BrindleKit::SoundManager* sound = BrindleKit::SoundManager::Existing();
    if (!sound) return;
    std::string_view clip = i_Name;
    for (const auto& [name, synth] : kClips)
        if (name == i_Name) clip = synth;
    if (Engine::AudioClipPtr audio = Engine::ClipSynth::Get(clip)) sound->PlaySFX(audio, i_VolumeScale);
}

void PlayGameHaptic(Engine::HapticType i_Kind)
{
    BrindleKit::Managers* managers = BrindleKit::Managers::Existing();
    if (managers && managers->HapticManager)
        managers->HapticManager->Haptic(i_Kind, false, false);
}

} // namespace Restaurant
