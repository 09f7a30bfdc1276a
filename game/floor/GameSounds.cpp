// Named game sounds mapped onto the synthesised clips, played through the sound manager.
#include "game/floor/GameSounds.h"

#include "framework/core/Managers.h"
#include "framework/core/StorageManager.h"
#include "framework/ui/HapticManager.h"
#include "framework/ui/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"

#include <array>
#include <map>
#include <string>
#include <utility>

namespace Restaurant::Floor {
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

// Null without a sound manager or without its UI source, so callers check one pointer for both
// cases.
Engine::AudioSource* UiSource()
{
    BrindleKit::SoundManager* sound = BrindleKit::SoundManager::Existing();
    return sound ? sound->SFXUIAudioSource : nullptr;
}
} // namespace

Engine::AudioClipPtr GameClip(std::string_view i_Name)
{
    // Made once per name: the clips never change, so they may outlive a world.
    static std::map<std::string, Engine::AudioClipPtr, std::less<>> s_Clips;
    // The map's transparent comparison lets a string_view be looked up without building a string.
    if (auto it = s_Clips.find(i_Name); it != s_Clips.end()) return it->second;
    // A name missing from the table is tried as a synthesised clip's own name.
    std::string_view synth = i_Name;
    for (const auto& [name, made] : kClips)
        if (name == i_Name) synth = made;
    Engine::AudioClipPtr source = Engine::ClipSynth::Get(synth);
    // A miss is not cached, so an unknown name goes through the table and the synthesiser again on
    // each call.
    if (!source) return nullptr;
    // A source that already bears the requested name is shared. Otherwise its samples are wrapped
    // in a new clip under the game's name, so "CashCollect" and "Claim" stay separate clips though
    // both come from "CoinTick".
    Engine::AudioClipPtr clip = source->Name() == i_Name
                                    ? source
                                    : std::make_shared<const Engine::AudioClip>(std::string(i_Name), source->SampleRate(),
                                                                                source->Samples());
    s_Clips.emplace(std::string(i_Name), clip);
    return clip;
}

void PlayGameSound(std::string_view i_Name, float i_VolumeScale)
{
    // Tested before the lookup, so a silent request neither builds nor caches a clip.
    if (i_VolumeScale <= 0.0f) return;
    BrindleKit::SoundManager* sound = BrindleKit::SoundManager::Existing();
    if (!sound) return;
    // An unknown name yields a null clip and ends here without a sound.
    if (Engine::AudioClipPtr clip = GameClip(i_Name)) sound->PlaySFX(clip, i_VolumeScale);
}

void PlayGameSoundAt(std::string_view i_Name, const glm::vec3& i_Position)
{
    BrindleKit::SoundManager* sound = BrindleKit::SoundManager::Existing();
    if (!sound) return;
    if (Engine::AudioClipPtr clip = GameClip(i_Name)) sound->PlayClipAtPoint(clip, i_Position);
}

// Takes no volume scale; the pitch is whatever SetUiPitch last left on the shared source, so a
// caller that raises it for a run of ticks must set it back itself.
void PlayUiOneShot(std::string_view i_Name)
{
    Engine::AudioSource* source = UiSource();
    if (!source) return;
    if (Engine::AudioClipPtr clip = GameClip(i_Name)) source->PlayOneShot(clip);
}

float UiPitch()
{
    const Engine::AudioSource* source = UiSource();
    return source ? source->Pitch() : 1.0f;
}

void SetUiPitch(float i_Pitch)
{
    // Without a source the value is dropped, not kept for later, and UiPitch goes on returning 1.
    if (Engine::AudioSource* source = UiSource()) source->SetPitch(i_Pitch);
}

bool UiIsPlaying()
{
    const Engine::AudioSource* source = UiSource();
    // A missing source counts as not playing, so code waiting for silence does not hang without a
    // sound manager.
    return source && source->IsPlaying();
}

void PlayUIClickSound()
{
    if (BrindleKit::SoundManager* sound = BrindleKit::SoundManager::Existing()) sound->PlayUIClickSound();
}

bool SfxMuted()
{
    const auto* storage = BrindleKit::StorageManager::Existing();
    // With no storage manager the answer is false, meaning effects count as unmuted.
    return storage && storage->IsSFXMuted();
}

void PlayGameHaptic(Engine::HapticType i_Kind)
{
    BrindleKit::Managers* managers = BrindleKit::Managers::Existing();
    // Both the registry and its haptic manager must exist; otherwise the request is dropped
    // silently.
    if (managers && managers->HapticManager) managers->HapticManager->Haptic(i_Kind, false, true);
}

} // namespace Restaurant::Floor
