// Clips and the WAV reader.
//
// The reader is written here because the one well-kept WAV reader on hand is SDL's, and
// the engine outside the window build must not need SDL; WAV's PCM layout is small and
// fixed, so a short reader with strict bounds checks is the lighter choice.
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace Engine {

// Holds clips as mono float samples and turns WAV bytes into them. LoadWav reads a whole file and
// passes its bytes to FromWav, which walks the chunks, checks the format, decodes each channel
// value through SampleAt and averages every frame to one sample. A clip built from a function
// instead fills its samples later: Samples() runs MakeSamples once, under a once flag. The sample
// count is fixed at construction in both cases, so the length is known before any samples exist.
AudioClip::AudioClip(std::string i_Name, int i_SampleRate, std::vector<float> i_Samples)
    : m_Name(std::move(i_Name)), m_SampleRate(i_SampleRate > 0 ? i_SampleRate : 44100), m_SampleCount(i_Samples.size()),
      m_Samples(std::move(i_Samples))
{
    // Reads m_Name because i_Name has already been moved from.
    if (i_SampleRate <= 0) Log::Warning("audio clip '{}': sample rate {} taken as 44100", m_Name, i_SampleRate);
}

AudioClip::AudioClip(std::string i_Name, int i_SampleRate, std::size_t i_SampleCount,
                     std::function<std::vector<float>()> i_Make)
    : m_Name(std::move(i_Name)), m_SampleRate(i_SampleRate > 0 ? i_SampleRate : 44100), m_SampleCount(i_SampleCount),
      m_Make(std::move(i_Make))
{
    if (i_SampleRate <= 0) Log::Warning("audio clip '{}': sample rate {} taken as 44100", m_Name, i_SampleRate);
    // Samples() skips the once flag when there is no maker, so the silent buffer has to exist from
    // here on.
    if (!m_Make) m_Samples.assign(m_SampleCount, 0.0f);
}

// Runs inside call_once from Samples(), so concurrent first readers wait for it. If the maker
// throws, the flag stays unset and the next read tries again.
void AudioClip::MakeSamples() const
{
    m_Samples = m_Make();
    if (m_Samples.size() != m_SampleCount) {
        Log::Warning("audio clip '{}': made {} samples where {} were promised; fitted", m_Name, m_Samples.size(),
                     m_SampleCount);
        // Length() and SampleCount() have already reported the promised count, so the buffer is
        // fitted to it and not the other way round.
        m_Samples.resize(m_SampleCount, 0.0f);
    }
}

namespace {
// Little-endian whatever the host's byte order. There is no bounds check here, so the caller must
// know that four bytes exist at i_At.
std::uint32_t U32(std::span<const std::uint8_t> i_B, std::size_t i_At)
{
    return static_cast<std::uint32_t>(i_B[i_At]) | static_cast<std::uint32_t>(i_B[i_At + 1]) << 8 |
           static_cast<std::uint32_t>(i_B[i_At + 2]) << 16 | static_cast<std::uint32_t>(i_B[i_At + 3]) << 24;
}
std::uint16_t U16(std::span<const std::uint8_t> i_B, std::size_t i_At)
{
    return static_cast<std::uint16_t>(i_B[i_At] | i_B[i_At + 1] << 8);
}

// Decodes one channel value to [-1, 1]. i_Float matters only at 32 bits, since FromWav refuses
// float data of another size.
float SampleAt(std::span<const std::uint8_t> i_B, std::size_t i_At, int i_Bits, bool i_Float)
{
    switch (i_Bits) {
    case 8:
        // 8-bit WAV samples are unsigned with silence at 128: byte 0 gives -1, byte 255 about
        // 0.992.
        return (static_cast<float>(i_B[i_At]) - 128.0f) / 128.0f;
    case 16:
        return static_cast<float>(static_cast<std::int16_t>(U16(i_B, i_At))) / 32768.0f;
    case 24: {
        std::int32_t v = static_cast<std::int32_t>(i_B[i_At] | i_B[i_At + 1] << 8 | i_B[i_At + 2] << 16);
        // Extends the sign of the 24-bit value by hand: bytes FF FF FF read as 16777215 and become
        // -1.
        if (v & 0x800000) v -= 0x1000000;
        return static_cast<float>(v) / 8388608.0f;
    }
    default: {
        const std::uint32_t raw = U32(i_B, i_At);
        if (i_Float) {
            float f;
            std::memcpy(&f, &raw, sizeof f);
            return std::clamp(f, -1.0f, 1.0f);
        }
        return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(raw)) / 2147483648.0);
    }
    }
}
} // namespace

std::shared_ptr<const AudioClip> AudioClip::FromWav(std::string i_Name, std::span<const std::uint8_t> i_Bytes)
{
    // Holds i_Name by reference, so the name may be moved out only after the last refusal.
    auto refuse = [&](const char* i_Why) -> std::shared_ptr<const AudioClip> {
        Log::Warning("audio clip '{}' refused: {}", i_Name, i_Why);
        return nullptr;
    };
    if (i_Bytes.size() < 12 || std::memcmp(i_Bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(i_Bytes.data() + 8, "WAVE", 4) != 0)
        return refuse("not a RIFF/WAVE file");

    int channels = 0, rate = 0, bits = 0;
    bool isFloat = false, haveFormat = false;
    std::span<const std::uint8_t> data;
    bool haveData = false;
    // Chunks may come in any order and unknown ones are stepped over; fewer than 8 bytes left at
    // the end are ignored.
    for (std::size_t at = 12; at + 8 <= i_Bytes.size();) {
        const std::uint32_t size = U32(i_Bytes, at + 4);
        const std::size_t body = at + 8;
        // The loop condition ensures body is no larger than the file, so this subtraction can't
        // wrap, and every later read within the chunk stays in bounds.
        if (size > i_Bytes.size() - body) return refuse("a chunk runs past the end of the file");
        if (std::memcmp(i_Bytes.data() + at, "fmt ", 4) == 0) {
            if (size < 16) return refuse("format chunk too short");
            const std::uint16_t format = U16(i_Bytes, body);
            channels = U16(i_Bytes, body + 2);
            // A rate above the int range turns negative here and is refused by the range check
            // below.
            rate = static_cast<int>(U32(i_Bytes, body + 4));
            bits = U16(i_Bytes, body + 14);
            // 0xFFFE (extensible) carries the real format in its sub-format; its first two bytes.
            const std::uint16_t real = (format == 0xFFFE && size >= 26) ? U16(i_Bytes, body + 24) : format;
            // An extensible chunk shorter than 26 bytes keeps 0xFFFE as its format and is refused
            // here too.
            if (real != 1 && real != 3) return refuse("only PCM and float samples are read");
            isFloat = real == 3;
            haveFormat = true;
        } else if (std::memcmp(i_Bytes.data() + at, "data", 4) == 0) {
            data = i_Bytes.subspan(body, size);
            haveData = true;
        }
        // A 5-byte body moves on by 8 + 5 + 1 = 14 bytes.
        at = body + size + (size & 1u); // chunks are padded to even sizes
    }
    if (!haveFormat) return refuse("no format chunk");
    if (!haveData) return refuse("no data chunk");
    // With at least one channel and 8 bits, frameBytes below can't be zero when it divides.
    if (channels < 1 || channels > 16) return refuse("bad channel count");
    if (rate < 1000 || rate > 384000) return refuse("bad sample rate");
    if (isFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return refuse("unsupported sample size");

    const std::size_t frameBytes = static_cast<std::size_t>(bits / 8) * static_cast<std::size_t>(channels);
    // Rounds down, dropping an incomplete last frame: 10 bytes of 16-bit stereo, 4 bytes a frame,
    // give 2 frames.
    const std::size_t frames = data.size() / frameBytes;
    std::vector<float> mono(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c)
            sum += SampleAt(data, f * frameBytes + static_cast<std::size_t>(c * bits / 8), bits, isFloat);
        // Averaging instead of summing keeps the result in [-1, 1]: 0.5 and -0.25 give 0.125.
        mono[f] = sum / static_cast<float>(channels);
    }
    return std::make_shared<const AudioClip>(std::move(i_Name), rate, std::move(mono));
}

std::shared_ptr<const AudioClip> AudioClip::LoadWav(std::string_view i_Resource)
{
    const auto path = Resources::PathOf(i_Resource);
    if (!path) return nullptr;
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        Log::Warning("audio clip '{}' not found", i_Resource);
        return nullptr;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The resource path becomes the clip's name, which is what log lines and the headless play
    // record show.
    return FromWav(std::string(i_Resource), bytes);
}

} // namespace Engine
