// A sound as mono PCM samples in memory: synthesised by code or read from a WAV file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioClip {
public:
    // i_Samples are mono, each in [-1, 1], at i_SampleRate samples a second [Limit: > 0].
    AudioClip(std::string i_Name, int i_SampleRate, std::vector<float> i_Samples);
    // i_SampleCount samples that i_Make produces on the first read of Samples() (from
    // any thread, once): a clip that is never mixed, as in a run with no sound, is never
    // made. Whatever i_Make returns is cut or padded with silence to i_SampleCount.
    AudioClip(std::string i_Name, int i_SampleRate, std::size_t i_SampleCount, std::function<std::vector<float>()> i_Make);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return m_Name; }
    int SampleRate() const { return m_SampleRate; }
    const std::vector<float>& Samples() const
    {
        if (m_Make) std::call_once(m_Made, [this] { MakeSamples(); });
        return m_Samples;
    }
    std::size_t SampleCount() const { return m_SampleCount; }
    // Seconds at pitch 1.
    double Length() const { return static_cast<double>(m_SampleCount) / m_SampleRate; }

    // A RIFF/WAVE file in memory: PCM 8, 16, 24 or 32 bits or 32-bit float, any number of
    // channels (mixed down to mono). Anything else gives null and a log line naming i_Name.
    static std::shared_ptr<const AudioClip> FromWav(std::string i_Name, std::span<const std::uint8_t> i_Bytes);
    // A WAV resource below the assets folder ("audio/door.wav"); null and a log line when
    // it is missing or unreadable.
    static std::shared_ptr<const AudioClip> LoadWav(std::string_view i_Resource);

private:
    void MakeSamples() const;

    std::string m_Name;
    int m_SampleRate;
    std::size_t m_SampleCount;
    // Set once at construction for a clip made on first read; read-only after that.
    std::function<std::vector<float>()> m_Make;
    mutable std::once_flag m_Made;
    mutable std::vector<float> m_Samples;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace Engine
