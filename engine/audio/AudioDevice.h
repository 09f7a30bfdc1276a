// Where sounds go: the device seam, the silent recording device and the software mixer.
//
// Sources talk to the current device (Audio::Device()) through voices: a voice is one
// clip playing, started, changed and stopped by an identifier the Audio front hands out.
// The headless device plays nothing and records what was asked, for tests and logs; the
// software mixer sums voices into sample buffers, and the SDL device of the window build
// (engine/audio_sdl) feeds such a mixer to the sound card.
#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

using VoiceId = std::uint64_t;

// How one voice plays.
struct VoiceSettings {
    // Gain [Limit: 0..1, clamped by the sources].
    float Volume = 1.0f;
    // Playback rate; 2 plays an octave higher in half the time [Limit: > 0].
    float Pitch = 1.0f;
    bool Loop = false;
    // A muted voice keeps its place in the clip and stays playing, silently.
    bool Muted = false;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // "headless", "mixer", "sdl:<driver>".
    virtual std::string_view Name() const = 0;
    // Whether sound can reach a listener at all.
    virtual bool IsAudible() const = 0;
    // Starts a clip from its beginning under an id not used before.
    virtual void Start(VoiceId i_Voice, AudioClipPtr i_Clip, const VoiceSettings& i_Settings) = 0;
    // New settings for a voice still playing; unknown ids are ignored.
    virtual void Change(VoiceId i_Voice, const VoiceSettings& i_Settings) = 0;
    virtual void Stop(VoiceId i_Voice) = 0;
    virtual void StopAll() = 0;
    // Holds the output while the app is in the background (voices keep their place).
    virtual void SetPaused(bool /*i_Paused*/) {}
};

// What the headless device was asked to play.
struct AudioPlayRecord {
    VoiceId Voice = 0;
    std::string Clip;
    VoiceSettings Settings;
};

// Plays nothing; records every start and keeps the settings of the voices not stopped.
// The record keeps the latest RecordLimit starts, so long runs stay small.
class HeadlessAudioDevice final : public AudioDevice {
public:
    static constexpr std::size_t RecordLimit = 512;

    std::string_view Name() const override { return "headless"; }
    bool IsAudible() const override { return false; }
    void Start(VoiceId i_Voice, AudioClipPtr i_Clip, const VoiceSettings& i_Settings) override;
    void Change(VoiceId i_Voice, const VoiceSettings& i_Settings) override;
    void Stop(VoiceId i_Voice) override;
    void StopAll() override;

    // The latest starts, oldest first.
    const std::deque<AudioPlayRecord>& Plays() const { return m_Plays; }
    // Every start since the record was last cleared, also those dropped from Plays.
    std::uint64_t TotalStarts() const { return m_TotalStarts; }
    // Starts of a clip by name among the kept record.
    int CountPlays(std::string_view i_Clip) const;
    // The current settings of a voice not stopped, or null.
    const VoiceSettings* Voice(VoiceId i_Voice) const;
    std::size_t LiveVoiceCount() const { return m_Live.size(); }
    void ClearRecord();

private:
    std::deque<AudioPlayRecord> m_Plays;
    std::unordered_map<VoiceId, VoiceSettings> m_Live;
    std::uint64_t m_TotalStarts = 0;
};

// Sums the voices into interleaved float frames at its own output rate, resampling each
// clip linearly by its rate and pitch. Safe to start and change voices on the main thread
// while another thread mixes. Voices that reach the end of their clip (not looping) end.
class SoftwareMixer : public AudioDevice {
public:
    // i_OutputRate samples a second per channel [Limit: > 0]; i_Channels 1 or 2.
    explicit SoftwareMixer(int i_OutputRate = 48000, int i_Channels = 2);

    std::string_view Name() const override { return "mixer"; }
    bool IsAudible() const override { return true; }
    void Start(VoiceId i_Voice, AudioClipPtr i_Clip, const VoiceSettings& i_Settings) override;
    void Change(VoiceId i_Voice, const VoiceSettings& i_Settings) override;
    void Stop(VoiceId i_Voice) override;
    void StopAll() override;

    // Overwrites o_Frames (frames × channels floats, interleaved) with the next stretch of
    // the mix, each sample in [-1, 1].
    void Mix(std::span<float> o_Frames);

    int OutputRate() const { return m_OutputRate; }
    int Channels() const { return m_Channels; }
    // Gain applied to the whole mix [Limit: 0..1, clamped].
    void SetMasterVolume(float i_Volume);
    std::size_t VoiceCount() const;

protected:
    // Changes the output format (before mixing starts; devices that learn theirs late).
    void Configure(int i_OutputRate, int i_Channels);

private:
    struct Voice {
        AudioClipPtr Clip;
        VoiceSettings Settings;
        double Position = 0; // in clip samples
    };

    int m_OutputRate;
    int m_Channels;
    float m_MasterVolume = 0.8f;
    mutable std::mutex m_Mutex;
    std::unordered_map<VoiceId, Voice> m_Voices;
    std::vector<float> m_Scratch;
};

// The process-wide current device. Until one is installed it is a headless device. On
// every scene teardown all voices are stopped and a headless device's record cleared.
struct Audio {
    static AudioDevice& Device();
    // Installs a device (null restores a fresh headless one). Voices of the old one end.
    static void SetDevice(std::unique_ptr<AudioDevice> i_Device);
    // The current device if it is the headless one, else null.
    static HeadlessAudioDevice* Headless();
    // A fresh voice identifier; never 0.
    static VoiceId NewVoiceId();
};

} // namespace Engine
