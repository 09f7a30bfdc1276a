// Clips: reading WAV files (the sample formats, mixing down to mono, refusing bad files) and clips made on first read.
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

using namespace Engine;

namespace {
// Checks the two ways a clip gets its samples: decoded from WAV bytes, or made by a callback on
// the first read. The helpers build a WAV file in memory byte by byte, so each test picks its own
// format, channels, rate and bits and hands the result to FromWav. A readable file must give a
// clip with mono float samples, an unreadable one a null pointer. The last test has several
// threads read one clip and counts how often its callback ran.
void Put16(std::vector<std::uint8_t>& o_B, int i_V)
{
    // Low byte first, as WAV stores numbers: -32768 goes out as 0x00, 0x80.
    o_B.push_back(static_cast<std::uint8_t>(i_V & 0xFF));
    o_B.push_back(static_cast<std::uint8_t>((i_V >> 8) & 0xFF));
}
void Put32(std::vector<std::uint8_t>& o_B, std::uint32_t i_V)
{
    for (int i = 0; i < 4; ++i)
        o_B.push_back(static_cast<std::uint8_t>((i_V >> (8 * i)) & 0xFF));
}
void PutTag(std::vector<std::uint8_t>& o_B, const char* i_Tag)
{
    for (int i = 0; i < 4; ++i)
        o_B.push_back(static_cast<std::uint8_t>(i_Tag[i]));
}

std::vector<std::uint8_t> Wav(int i_Format, int i_Channels, int i_Rate, int i_Bits,
                              const std::vector<std::uint8_t>& i_Data)
{
    std::vector<std::uint8_t> b;
    PutTag(b, "RIFF");
    // The RIFF size leaves out its own tag and size field: 4 for WAVE, 8 + 16 for the fmt chunk, 8
    // for the data header, then the data. Two data bytes give 38.
    Put32(b, static_cast<std::uint32_t>(4 + 8 + 16 + 8 + i_Data.size()));
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, i_Format);
    Put16(b, i_Channels);
    Put32(b, static_cast<std::uint32_t>(i_Rate));
    Put32(b, static_cast<std::uint32_t>(i_Rate * i_Channels * i_Bits / 8));
    Put16(b, i_Channels * i_Bits / 8);
    Put16(b, i_Bits);
    PutTag(b, "data");
    Put32(b, static_cast<std::uint32_t>(i_Data.size()));
    b.insert(b.end(), i_Data.begin(), i_Data.end());
    return b;
}
} // namespace

TEST(AudioClipWav, ReadsPcmAndFloatAndMixesChannelsDown)
{
    // 16-bit stereo: (16384, 0) and (-32768, -32768).
    std::vector<std::uint8_t> pcm16;
    for (int v : {16384, 0, -32768, -32768})
        Put16(pcm16, v);
    const AudioClipPtr stereo = AudioClip::FromWav("Stereo", Wav(1, 2, 22050, 16, pcm16));
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->SampleRate(), 22050);
    ASSERT_EQ(stereo->SampleCount(), 2u);
    // The channels are averaged: (16384 / 32768 + 0) / 2 = 0.25.
    EXPECT_FLOAT_EQ(stereo->Samples()[0], 0.25f);
    EXPECT_FLOAT_EQ(stereo->Samples()[1], -1.0f);

    const AudioClipPtr bytes = AudioClip::FromWav("Bytes", Wav(1, 1, 8000, 8, {128, 255, 0}));
    ASSERT_NE(bytes, nullptr);
    EXPECT_FLOAT_EQ(bytes->Samples()[0], 0.0f);
    // 8-bit samples are unsigned around 128, so 255 gives 127 / 128 = 0.992, hence the tolerance,
    // while 0 reaches -1 exactly.
    EXPECT_NEAR(bytes->Samples()[1], 1.0f, 0.01f);
    EXPECT_FLOAT_EQ(bytes->Samples()[2], -1.0f);

    std::vector<std::uint8_t> floats(8);
    const float values[2] = {0.5f, -0.125f};
    std::memcpy(floats.data(), values, sizeof values);
    const AudioClipPtr f32 = AudioClip::FromWav("Float", Wav(3, 1, 48000, 32, floats));
    ASSERT_NE(f32, nullptr);
    EXPECT_FLOAT_EQ(f32->Samples()[1], -0.125f);
    EXPECT_DOUBLE_EQ(f32->Length(), 2.0 / 48000.0);
}

TEST(AudioClipWav, RefusesFilesItCannotReadWhole)
{
    const std::vector<std::uint8_t> good = Wav(1, 1, 8000, 16, {0, 0, 0, 0});
    // The chunk still declares four data bytes but only one is left.
    std::vector<std::uint8_t> truncated(good.begin(), good.end() - 3);
    std::vector<std::uint8_t> notRiff = good;
    notRiff[0] = 'X';
    // 12 bytes of RIFF header and 24 of fmt chunk make 36, so the file ends right before the data
    // tag.
    std::vector<std::uint8_t> noData(good.begin(), good.begin() + 36);
    struct Case {
        const char* Name;
        std::vector<std::uint8_t> Bytes;
    };
    const Case cases[] = {{"empty", {}},
                          {"truncated data chunk", truncated},
                          {"not RIFF", notRiff},
                          {"no data chunk", noData},
                          {"compressed", Wav(2, 1, 8000, 4, {0, 0})},
                          {"12-bit", Wav(1, 1, 8000, 12, {0, 0})},
                          {"no channels", Wav(1, 0, 8000, 16, {0, 0})},
                          {"absurd rate", Wav(1, 1, 10, 16, {0, 0})}};
    for (const Case& c : cases)
        EXPECT_EQ(AudioClip::FromWav(c.Name, c.Bytes), nullptr) << c.Name;
    EXPECT_EQ(AudioClip::LoadWav("audio/no_such_file.wav"), nullptr);
}

TEST(AudioClipMadeOnFirstRead, KnowsItsLengthAtOnceAndMakesItsSamplesOnceFromAnyThread)
{
    struct Case {
        const char* Name;
        std::size_t Made;
        std::vector<float> Expected;
    };
    const Case cases[] = {
        {"as promised", 4, {0.1f, 0.2f, 0.3f, 0.4f}},
        {"short, padded with silence", 2, {0.1f, 0.2f, 0.0f, 0.0f}},
        {"long, cut", 6, {0.1f, 0.2f, 0.3f, 0.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::atomic<int> calls{0};
        // The clip is promised 4 samples at 8000 Hz, whatever number the callback returns. The
        // counter is captured by reference and so is declared before the clip, which holds the
        // callback.
        const auto clip = std::make_shared<const AudioClip>("lazy", 8000, 4, [&calls, made = c.Made] {
            ++calls;
            std::vector<float> samples;
            for (std::size_t i = 0; i < made; ++i) samples.push_back(0.1f * static_cast<float>(i + 1));
            return samples;
        });
        EXPECT_EQ(clip->SampleCount(), 4u);
        // 4 / 8000 s, worked out from the promised count alone; the callback has not run yet.
        EXPECT_DOUBLE_EQ(clip->Length(), 0.0005);
        EXPECT_EQ(calls, 0) << "nothing is made before the samples are read";
        std::vector<std::thread> readers;
        // The four threads may all race for the first read. They are joined before the count is
        // checked, so a second run of the callback would show.
        for (int i = 0; i < 4; ++i) readers.emplace_back([&] { (void)clip->Samples(); });
        for (std::thread& t : readers) t.join();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(clip->Samples(), c.Expected);
    }
}
