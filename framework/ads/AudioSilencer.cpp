// Audio silencing during full-screen ads.
#include "framework/ads/AudioSilencer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"

#include <vector>

namespace BrindleKit {
namespace {
// Both functions share this one list of muted sources. It holds handles, so a source destroyed
// during the ad is skipped on unmuting, and a scene reset empties it.
std::vector<Engine::Handle<Engine::AudioSource>>& Muted()
{
    static std::vector<Engine::Handle<Engine::AudioSource>> s_Muted;
    static const bool s_Hooked = [] {
        Engine::Scene::AddResetHook([] { s_Muted.clear(); });
        return true;
    }();
    (void)s_Hooked;
    return s_Muted;
}
} // namespace

void MuteAllAudioSources()
{
    auto& muted = Muted();
    muted.clear();
    for (Engine::AudioSource* source : Engine::Scene::Current().FindObjectsOfType<Engine::AudioSource>()) {
        // Sources already muted are not remembered, so unmuting leaves them silent.
        if (!source->IsPlaying() || source->Mute()) continue;
        source->SetMute(true);
        muted.push_back(source->GetHandle<Engine::AudioSource>());
    }
}

void UnMuteAllAudioSources()
{
    for (const auto& handle : Muted())
        if (Engine::AudioSource* source = handle.Get()) source->SetMute(false);
    // Emptied so that a repeated call changes nothing.
    Muted().clear();
}

} // namespace BrindleKit
