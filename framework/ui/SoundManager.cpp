// Sound manager: the three sources, their mute state and the game's effect calls.
#include "framework/ui/SoundManager.h"

#include "framework/core/GameManager.h"
#include "framework/core/StorageManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/GameObject.h"

namespace BrindleKit {

// Plays music and effects through three audio sources and keeps their mute flags in step with two
// switches read and written through StorageManager. SetMusicMute and SetSFXMute store a switch and
// then run ApplyMuteState, which combines it with the run-time mute. The plain setters here write
// storage alone, so the sources keep their old mute until the next apply. Waking applies the
// stored switches once.
bool SoundManagerBase::IsMusicMuted() const
{
    return StorageManager::Instance()->IsMusicMuted();
}
void SoundManagerBase::SetIsMusicMuted(bool i_Muted)
{
    StorageManager::Instance()->SetIsMusicMuted(i_Muted);
}
bool SoundManagerBase::IsSFXMuted() const
{
    return StorageManager::Instance()->IsSFXMuted();
}
void SoundManagerBase::SetIsSFXMuted(bool i_Muted)
{
    StorageManager::Instance()->SetIsSFXMuted(i_Muted);
}

void SoundManagerBase::OnAwakeEvent()
{
    Singleton::OnAwakeEvent();
    ApplyMuteState();
}

void SoundManagerBase::OnEnable()
{
    // The id is kept so OnDisable can drop this subscription; otherwise each disable and enable
    // would add another, and one reset would call OnGameReset several times.
    m_ResetSubscription = GameManagerBase::OnGameReset.Subscribe(Life(), [this] { OnGameReset(); });
}

void SoundManagerBase::OnDisable()
{
    Singleton::OnDisable();
    GameManagerBase::OnGameReset.Unsubscribe(m_ResetSubscription);
}

void SoundManagerBase::ApplyMuteState()
{
    // Either mute is enough. With music stored as unmuted, a run-time mute gives true here, and
    // clearing it gives the stored false again.
    if (MusicSource) MusicSource->SetMute(m_RunTimeMute || IsMusicMuted());
    if (SFXUIAudioSource) {
        const bool muted = m_RunTimeMute || IsSFXMuted();
        SFXUIAudioSource->SetMute(muted);
        if (SFXGameAudioSource) SFXGameAudioSource->SetMute(muted);
    }
}

void SoundManagerBase::PlayUIClickSound()
{
    if (SFXUIAudioSource) SFXUIAudioSource->PlayOneShot(UIClickSFX);
}

void SoundManagerBase::PlayPopUpEnable()
{
    if (SFXUIAudioSource) SFXUIAudioSource->PlayOneShot(popUpEnable);
}

void SoundManagerBase::PlayPopUpDisable()
{
    if (SFXUIAudioSource) SFXUIAudioSource->PlayOneShot(popUpDisable);
}

void SoundManagerBase::PlaySFX(Engine::AudioClipPtr i_AudioClip, float i_VolumeScale)
{
    // Mute is not tested here because the source carries it.
    if (i_VolumeScale > 0.0f && SFXGameAudioSource)
        SFXGameAudioSource->PlayOneShot(std::move(i_AudioClip), i_VolumeScale);
}

void SoundManagerBase::PlayClipAtPoint(Engine::AudioClipPtr i_AudioClip, const glm::vec3& i_Position)
{
    // This sound does not go through the three sources, so ApplyMuteState cannot silence it and
    // both mutes are tested here, once, before it starts.
    if (!IsSFXMuted() && !m_RunTimeMute) Engine::AudioSource::PlayClipAtPoint(GetScene(), std::move(i_AudioClip), i_Position);
}

void SoundManagerBase::PlayMusic(Engine::AudioClipPtr i_AudioClip)
{
    if (MusicSource) MusicSource->SetClip(std::move(i_AudioClip));
    PlayMusic();
}

void SoundManagerBase::PlayMusic()
{
    if (MusicSource) MusicSource->Play();
}

void SoundManagerBase::ToggleMusicMute()
{
    // Flips the stored switch, not what is heard: toggled from unmuted during a run-time mute, it
    // stores true, and the music stays silent after that mute is cleared.
    SetMusicMute(!IsMusicMuted());
}

void SoundManagerBase::SetMusicMute(bool i_IsMute)
{
    SetIsMusicMuted(i_IsMute);
    ApplyMuteState();
}

void SoundManagerBase::ToggleSFXMute()
{
    SetSFXMute(!IsSFXMuted());
}

void SoundManagerBase::SetSFXMute(bool i_IsMute)
{
    SetIsSFXMuted(i_IsMute);
    ApplyMuteState();
}

void SoundManagerBase::SetRunTimeMute(bool i_IsMute)
{
    m_RunTimeMute = i_IsMute;
    ApplyMuteState();
}

SoundManager& SoundManagerBase::Build(Engine::Scene& i_Scene, Engine::Transform* i_Parent)
{
    // The sources are assigned after AddComponent and ApplyMuteState skips null ones, so the
    // manager must not wake before the end of this function; the scope holds that back.
    Engine::Scene::BuildScope scope(i_Scene);
    Engine::GameObject& object = i_Scene.CreateObject("SoundManager", i_Parent);
    auto source = [&](const char* i_Name) -> Engine::AudioSource& {
        return i_Scene.CreateObject(i_Name, &object.GetTransform()).AddComponent<Engine::AudioSource>();
    };
    Engine::AudioSource& music = source("Music");
    music.SetClip(Engine::ClipSynth::Get("MusicLoop"));
    music.SetLoop(true);
    music.SetVolume(0.6f);
    SoundManager& manager = object.AddComponent<SoundManager>();
    manager.MusicSource = &music;
    manager.SFXGameAudioSource = &source("SFX Game");
    manager.SFXUIAudioSource = &source("SFX UI");
    manager.UIClickSFX = Engine::ClipSynth::Get("UIClick");
    manager.popUpEnable = Engine::ClipSynth::Get("PopUpOpen");
    manager.popUpDisable = Engine::ClipSynth::Get("PopUpClose");
    return manager;
}

} // namespace BrindleKit
