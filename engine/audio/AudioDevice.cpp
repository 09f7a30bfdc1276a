// The headless device, the software mixer and the current-device front.
#include "engine/audio/AudioDevice.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace Engine {

// --- headless --------------------------------------------------------------------------

void HeadlessAudioDevice::Start(VoiceId i_Voice, AudioClipPtr i_Clip, const VoiceSettings& i_Settings)
{
    // A null clip is still recorded, under an empty name.
    const std::string name = i_Clip ? i_Clip->Name() : std::string();
    Log::Debug("audio: play '{}' volume {:.2f} pitch {:.2f}{}{}", name, i_Settings.Volume, i_Settings.Pitch,
               i_Settings.Loop ? " looping" : "", i_Settings.Muted ? " muted" : "");
    // Making room before the push keeps the record at RecordLimit at most, while m_TotalStarts
    // goes on counting.
    if (m_Plays.size() >= RecordLimit) m_Plays.pop_front();
    m_Plays.push_back(AudioPlayRecord{i_Voice, name, i_Settings});
    // Nothing here notices a clip reaching its end, so the entry stays until Stop or StopAll.
    m_Live[i_Voice] = i_Settings;
    ++m_TotalStarts;
}

void HeadlessAudioDevice::Change(VoiceId i_Voice, const VoiceSettings& i_Settings)
{
    // Looks the voice up instead of indexing, so a change arriving after Stop doesn't bring the
    // voice back.
    if (const auto it = m_Live.find(i_Voice); it != m_Live.end()) it->second = i_Settings;
}

void HeadlessAudioDevice::Stop(VoiceId i_Voice)
{
    m_Live.erase(i_Voice);
}
void HeadlessAudioDevice::StopAll()
{
    m_Live.clear();
}

int HeadlessAudioDevice::CountPlays(std::string_view i_Clip) const
{
    return static_cast<int>(
        std::count_if(m_Plays.begin(), m_Plays.end(), [&](const AudioPlayRecord& r) { return r.Clip == i_Clip; }));
}

// The pointer leads into m_Live and is valid only until that voice is stopped.
const VoiceSettings* HeadlessAudioDevice::Voice(VoiceId i_Voice) const
{
    const auto it = m_Live.find(i_Voice);
    return it == m_Live.end() ? nullptr : &it->second;
}

// Leaves m_Live alone; voices are removed by Stop and StopAll.
void HeadlessAudioDevice::ClearRecord()
{
    m_Plays.clear();
    m_TotalStarts = 0;
}

// --- mixer -----------------------------------------------------------------------------

SoftwareMixer::SoftwareMixer(int i_OutputRate, int i_Channels)
    : m_OutputRate(i_OutputRate > 0 ? i_OutputRate : 48000), m_Channels(i_Channels == 1 ? 1 : 2)
{
}

// Takes the lock because Mix reads both values, and applies the constructor's fallbacks.
void SoftwareMixer::Configure(int i_OutputRate, int i_Channels)
{
    std::lock_guard lock(m_Mutex);
    m_OutputRate = i_OutputRate > 0 ? i_OutputRate : 48000;
    m_Channels = i_Channels == 1 ? 1 : 2;
}

void SoftwareMixer::Start(VoiceId i_Voice, AudioClipPtr i_Clip, const VoiceSettings& i_Settings)
{
    // Mix relies on every voice having at least one sample: it takes the position modulo the
    // length and indexes the samples.
    if (!i_Clip || i_Clip->SampleCount() == 0) return;
    i_Clip->Samples(); // a clip made on first read is made here, not in the mixing thread
    // Locked only after the samples are made, so a slow maker doesn't hold up Mix.
    std::lock_guard lock(m_Mutex);
    m_Voices[i_Voice] = Voice{std::move(i_Clip), i_Settings, 0.0};
}

void SoftwareMixer::Change(VoiceId i_Voice, const VoiceSettings& i_Settings)
{
    std::lock_guard lock(m_Mutex);
    // Only the settings are replaced; Position stays, so the voice carries on from its place.
    if (const auto it = m_Voices.find(i_Voice); it != m_Voices.end()) it->second.Settings = i_Settings;
}

void SoftwareMixer::Stop(VoiceId i_Voice)
{
    std::lock_guard lock(m_Mutex);
    m_Voices.erase(i_Voice);
}

void SoftwareMixer::StopAll()
{
    std::lock_guard lock(m_Mutex);
    m_Voices.clear();
}

void SoftwareMixer::SetMasterVolume(float i_Volume)
{
    std::lock_guard lock(m_Mutex);
    m_MasterVolume = std::clamp(i_Volume, 0.0f, 1.0f);
}

std::size_t SoftwareMixer::VoiceCount() const
{
    std::lock_guard lock(m_Mutex);
    return m_Voices.size();
}

// Sums all voices as mono into m_Scratch, then applies the master volume and copies each sum to
// every channel. The lock is held throughout, so starts and changes take effect between blocks,
// never inside one.
void SoftwareMixer::Mix(std::span<float> o_Frames)
{
    std::lock_guard lock(m_Mutex);
    const auto channels = static_cast<std::size_t>(m_Channels);
    const std::size_t frames = o_Frames.size() / channels;
    m_Scratch.assign(frames, 0.0f);
    for (auto it = m_Voices.begin(); it != m_Voices.end();) {
        Voice& v = it->second;
        const std::vector<float>& samples = v.Clip->Samples();
        const auto length = static_cast<double>(samples.size());
        // Clip samples to advance per output frame: a 44100 Hz clip at pitch 1 on a 48000 Hz
        // output moves 0.91875. Pitch 0 holds the voice in place.
        const double step = static_cast<double>(std::max(0.0f, v.Settings.Pitch)) * v.Clip->SampleRate() /
                            static_cast<double>(m_OutputRate);
        // Muting only zeroes the gain; the loop below still advances Position.
        const float gain = v.Settings.Muted ? 0.0f : std::clamp(v.Settings.Volume, 0.0f, 1.0f);
        for (std::size_t f = 0; f < frames; ++f) {
            // Checked before the read, so i0 is always a valid index.
            if (v.Position >= length) {
                if (!v.Settings.Loop) break;
                // Keeps the overshoot so that loops don't drift: position 100.4 in a 100-sample
                // clip becomes 0.4.
                v.Position = std::fmod(v.Position, length);
            }
            const auto i0 = static_cast<std::size_t>(v.Position);
            // The last sample blends into the first when looping; otherwise it is held, as there
            // is nothing after it.
            const std::size_t i1 = i0 + 1 < samples.size() ? i0 + 1 : (v.Settings.Loop ? 0 : i0);
            const auto t = static_cast<float>(v.Position - static_cast<double>(i0));
            m_Scratch[f] += gain * (samples[i0] + (samples[i1] - samples[i0]) * t);
            v.Position += step;
        }
        // Also catches a voice that ended exactly on the block's last frame, so it isn't counted
        // as live until the next Mix.
        if (!v.Settings.Loop && v.Position >= length)
            it = m_Voices.erase(it);
        else
            ++it;
    }
    for (std::size_t f = 0; f < frames; ++f) {
        // Clamped after summing, since voices add up: three at 0.5 give 1.5, times 0.8 is 1.2, cut
        // to 1.
        const float s = std::clamp(m_Scratch[f] * m_MasterVolume, -1.0f, 1.0f);
        for (std::size_t c = 0; c < channels; ++c)
            o_Frames[f * channels + c] = s;
    }
    // Floats that don't fill a frame are silenced: with 7 floats in stereo, 3 frames are mixed and
    // the last float is set to 0.
    std::fill(o_Frames.begin() + static_cast<std::ptrdiff_t>(frames * channels), o_Frames.end(), 0.0f);
}

// --- current device --------------------------------------------------------------------

namespace {
// Creates the headless device on first use and registers the scene reset hook once with it. The
// hook asks for the device when it runs, so it acts on whichever one is installed by then.
std::unique_ptr<AudioDevice>& Current()
{
    static std::unique_ptr<AudioDevice> s_Device = [] {
        Scene::AddResetHook([] {
            Audio::Device().StopAll();
            if (HeadlessAudioDevice* headless = Audio::Headless()) headless->ClearRecord();
        });
        return std::unique_ptr<AudioDevice>(std::make_unique<HeadlessAudioDevice>());
    }();
    return s_Device;
}
} // namespace

AudioDevice& Audio::Device()
{
    return *Current();
}

void Audio::SetDevice(std::unique_ptr<AudioDevice> i_Device)
{
    std::unique_ptr<AudioDevice>& current = Current();
    // Voices are stopped while the old device still exists; the assignment below destroys it.
    current->StopAll();
    current = i_Device ? std::move(i_Device) : std::make_unique<HeadlessAudioDevice>();
    Log::Info("audio device: {}", current->Name());
}

HeadlessAudioDevice* Audio::Headless()
{
    return dynamic_cast<HeadlessAudioDevice*>(Current().get());
}

VoiceId Audio::NewVoiceId()
{
    static std::atomic<VoiceId> s_Next{0};
    // Incremented before it is returned, so the first id is 1 and 0 can stand for no voice, as the
    // sources use it. The atomic keeps ids distinct across threads.
    return ++s_Next;
}

} // namespace Engine
