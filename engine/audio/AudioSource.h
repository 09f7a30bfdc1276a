// A component that plays clips: one main clip (Play/Stop, optionally looping) and any
// number of overlapping one-shots.
//
// Playing is timed on the scene clock's real (unscaled) time, as a sound card plays
// whatever the time scale: a clip of length L at pitch p is playing for L / p seconds of
// stepped real time, so IsPlaying means the same headless as in the window. The sound
// itself goes to the current device (Audio::Device()).
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Engine {

class Scene;

class AudioSource : public Component {
public:
    const AudioClipPtr& Clip() const { return m_Clip; }
    // The clip Play starts. Changing it does not stop what plays.
    void SetClip(AudioClipPtr i_Clip) { m_Clip = std::move(i_Clip); }

    // Gain [Limit: 0..1, clamped]; applies at once to what plays.
    float Volume() const { return m_Volume; }
    void SetVolume(float i_Volume);
    // Playback rate [Limit: 0.1..3, clamped]; applies at once to what plays.
    float Pitch() const { return m_Pitch; }
    void SetPitch(float i_Pitch);
    // Whether the main clip starts again at its end; one-shots never loop.
    bool Loop() const { return m_Loop; }
    void SetLoop(bool i_Loop);
    // Silences the source without stopping it: clips go on (and IsPlaying stays true).
    bool Mute() const { return m_Mute; }
    void SetMute(bool i_Mute);
    // Play the clip whenever the source becomes active and enabled.
    bool PlayOnAwake = false;

    // Starts the clip from its beginning, replacing the main clip playing (one-shots go
    // on). Does nothing without a clip or while the source is not active and enabled.
    void Play();
    // Plays a clip once over whatever plays, at Volume × i_VolumeScale [Limit: 0..1].
    void PlayOneShot(AudioClipPtr i_Clip, float i_VolumeScale = 1.0f);
    // Stops the main clip and every one-shot.
    void Stop();
    // The main clip or a one-shot is playing (muted or not).
    bool IsPlaying() const;
    // Seconds into the main clip (at its own rate), wrapped for loops; 0 when stopped.
    double Time() const;
    // Voices of this source still playing: the main clip and the one-shots.
    int VoiceCount() const;

    // Plays a clip once at a world position through a temporary object "One shot audio"
    // that deactivates itself when the clip is over, kept for the next such clip. There is
    // no listener position yet, so it plays at full volume wherever it is. Returns the
    // temporary source (null: nothing played); it is not the caller's to keep.
    static AudioSource* PlayClipAtPoint(Scene& i_Scene, AudioClipPtr i_Clip, const glm::vec3& i_Position,
                                        float i_Volume = 1.0f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Playing {
        VoiceId Voice = 0;
        AudioClipPtr Clip;
        float VolumeScale = 1.0f;
        bool Loop = false;
        // Seconds into the clip at AnchorTime (real time), moving at Rate clip seconds per second.
        double ClipTime = 0;
        double AnchorTime = 0;
        double Rate = 1;
    };

    double Now() const;
    double ClipTimeOf(const Playing& i_Playing) const;
    bool Finished(const Playing& i_Playing) const;
    VoiceSettings SettingsOf(const Playing& i_Playing) const;
    void StartVoice(Playing& io_Playing);
    // Sends new settings to every voice; re-anchors timing when the pitch changed.
    void Refresh(bool i_PitchChanged);
    void Prune() const;

    AudioClipPtr m_Clip;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    bool m_Loop = false;
    bool m_Mute = false;
    Playing m_Main;
    mutable std::vector<Playing> m_OneShots;
};

} // namespace Engine
