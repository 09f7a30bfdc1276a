// A sound as mono PCM samples in memory: synthesised by code or read from a WAV file.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioClip {
public:
    // i_Samples are mono, each in [-1, 1], at i_SampleRate samples a second [Limit: > 0].
    AudioClip(std::string i_Name, int i_SampleRate, std::vector<float> i_Samples);

    const std::string& Name() const { return m_Name; }
    int SampleRate() const { return m_SampleRate; }
    const std::vector<float>& Samples() const { return m_Samples; }
    std::size_t SampleCount() const { return m_Samples.size(); }
    // Seconds at pitch 1.
    double Length() const { return static_cast<double>(m_Samples.size()) / m_SampleRate; }

    // A RIFF/WAVE file in memory: PCM 8, 16, 24 or 32 bits or 32-bit float, any number of
    // channels (mixed down to mono). Anything else gives null and a log line naming i_Name.
    static std::shared_ptr<const AudioClip> FromWav(std::string i_Name, std::span<const std::uint8_t> i_Bytes);
    // A WAV resource below the assets folder ("audio/door.wav"); null and a log line when
    // it is missing or unreadable.
    static std::shared_ptr<const AudioClip> LoadWav(std::string_view i_Resource);

private:
    std::string m_Name;
    int m_SampleRate;
    std::vector<float> m_Samples;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace Engine
