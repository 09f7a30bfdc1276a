// Music and effects: one music source, a game effects source and a UI effects source,
// with mute switches kept in the saved game.
#pragma once

#include "framework/core/ExecutionOrder.h"
#include "framework/core/Singleton.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"

#include <glm/vec3.hpp>

namespace Engine {
class AudioSource;
}

namespace BrindleKit {

class SoundManager;

class SoundManagerBase : public Singleton<SoundManager> {
public:
    int ExecutionOrder() const override { return eExecutionOrder::SoundManager; }

    // Any of them may be missing; operations on a missing source do nothing.
    Engine::AudioSource* MusicSource = nullptr;
    Engine::AudioSource* SFXGameAudioSource = nullptr;
    Engine::AudioSource* SFXUIAudioSource = nullptr;
    Engine::AudioClipPtr UIClickSFX;
    Engine::AudioClipPtr popUpEnable;
    Engine::AudioClipPtr popUpDisable;

    // The stored switches ("IsMusicMuted", "IsSFXMuted"); setting one stores it only: use
    // SetMusicMute / SetSFXMute to apply it to the sources too.
    bool IsMusicMuted() const;
    void SetIsMusicMuted(bool i_Muted);
    bool IsSFXMuted() const;
    void SetIsSFXMuted(bool i_Muted);

    // One-shots on the UI source.
    virtual void PlayUIClickSound();
    virtual void PlayPopUpEnable();
    virtual void PlayPopUpDisable();
    // A one-shot on the game effects source at i_VolumeScale [Limit: 0..1]; nothing when
    // the scale is 0 or less. A muted source still plays it, silently.
    virtual void PlaySFX(Engine::AudioClipPtr i_AudioClip, float i_VolumeScale = 1.0f);
    // The clip once from a world position (a temporary source), unless effects are muted.
    virtual void PlayClipAtPoint(Engine::AudioClipPtr i_AudioClip, const glm::vec3& i_Position);
    // Sets the music clip, then starts it.
    virtual void PlayMusic(Engine::AudioClipPtr i_AudioClip);
    // Starts the music source from the beginning of its clip.
    virtual void PlayMusic();
    virtual void ToggleMusicMute();
    // Stores the switch, then applies it to the sources.
    virtual void SetMusicMute(bool i_IsMute);
    virtual void ToggleSFXMute();
    virtual void SetSFXMute(bool i_IsMute);

    // A mute for the length of a full-screen video, over the stored switches: it silences
    // every source without writing the player's choices, so nothing stays muted in the
    // save when the app dies mid-video. Clearing it puts the stored switches back.
    void SetRunTimeMute(bool i_IsMute);
    bool IsRunTimeMuted() const { return m_RunTimeMute; }

    // The music source muted when music is muted (stored or run-time); both effect sources
    // muted when effects are (only when the UI source exists, as the scene always has it).
    void ApplyMuteState();

    // A sound manager object under i_Parent (a root when null) with its three sources as
    // children and the synthesised clips: the music loop, the UI click and the pop-up sweeps.
    static SoundManager& Build(Engine::Scene& i_Scene, Engine::Transform* i_Parent = nullptr);

protected:
    void OnAwakeEvent() override;
    void OnEnable() override;
    void OnDisable() override;
    // Told of every game reset while enabled; nothing to do in the framework.
    virtual void OnGameReset() {}

private:
    Engine::SubscriptionId m_ResetSubscription = 0;
    bool m_RunTimeMute = false;
};

class SoundManager : public SoundManagerBase {};

} // namespace BrindleKit
