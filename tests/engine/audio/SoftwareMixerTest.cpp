// The software mixer: gain, mute, resampling by rate and pitch, the end of clips and loops.
#include "engine/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

namespace {
// 0, 0.01, 0.02, ...: a ramp, so the mixed value tells the position read.
AudioClipPtr Ramp(int i_Rate, int i_Samples)
{
    std::vector<float> samples(static_cast<std::size_t>(i_Samples));
    for (int i = 0; i < i_Samples; ++i)
        samples[static_cast<std::size_t>(i)] = 0.01f * static_cast<float>(i);
    return std::make_shared<const AudioClip>("Ramp", i_Rate, std::move(samples));
}

std::vector<float> MixFrames(SoftwareMixer& i_Mixer, std::size_t i_Frames)
{
    // Filled with -7 rather than 0, so a sample that Mix fails to write cannot pass for silence.
    std::vector<float> out(i_Frames * static_cast<std::size_t>(i_Mixer.Channels()), -7.0f);
    i_Mixer.Mix(out);
    return out;
}
} // namespace

TEST(SoftwareMixer, ReadsTheClipAtRateTimesPitchWithGain)
{
    struct Case {
        int ClipRate;
        float Pitch;
        float Volume;
        double Step; // clip samples per output frame
    };
    // Step is clip rate / mixer rate * pitch. For the third row 500 / 1000 * 1 = 0.5, so every
    // second frame falls between two samples and needs a value halfway. In the last row 2000 /
    // 1000 * 0.5 = 1: rate and pitch cancel out.
    for (const Case c : {Case{1000, 1.0f, 1.0f, 1.0}, Case{1000, 2.0f, 0.5f, 2.0}, Case{500, 1.0f, 1.0f, 0.5},
                         Case{2000, 0.5f, 1.0f, 1.0}}) {
        SoftwareMixer mixer(1000, 2);
        mixer.SetMasterVolume(1.0f);
        // At step 2 the tenth frame reads sample 18, so a clip of 50 samples never ends within the
        // test.
        mixer.Start(1, Ramp(c.ClipRate, 50), VoiceSettings{c.Volume, c.Pitch, false, false});
        const std::vector<float> out = MixFrames(mixer, 10);
        for (std::size_t f = 0; f < 10; ++f) {
            const auto expected = static_cast<float>(0.01 * c.Step * static_cast<double>(f) * c.Volume);
            EXPECT_NEAR(out[2 * f], expected, 1e-5) << "frame " << f << " clip rate " << c.ClipRate;
            EXPECT_EQ(out[2 * f], out[2 * f + 1]) << "both channels carry the mix";
        }
    }
}

TEST(SoftwareMixer, MutedVoiceIsSilentButGoesOn)
{
    SoftwareMixer mixer(1000, 1);
    // The third setting is the loop flag, the fourth the mute.
    mixer.Start(1, Ramp(1000, 40), VoiceSettings{1.0f, 1.0f, false, true});
    for (float s : MixFrames(mixer, 20))
        EXPECT_EQ(s, 0.0f);
    mixer.Change(1, VoiceSettings{1.0f, 1.0f, false, false});
    mixer.SetMasterVolume(1.0f);
    const std::vector<float> out = MixFrames(mixer, 5);
    // Twenty muted frames at one sample each bring the voice to sample 20, worth 0.20. Had the
    // mute paused it, this would be 0.
    EXPECT_NEAR(out[0], 0.20f, 1e-5) << "unmuted where it had got to";
}

TEST(SoftwareMixer, ClipsEndAndLoopsWrap)
{
    SoftwareMixer mixer(1000, 1);
    mixer.SetMasterVolume(1.0f);
    mixer.Start(1, Ramp(1000, 10), VoiceSettings{});
    mixer.Start(2, Ramp(1000, 10), VoiceSettings{0.5f, 1.0f, true, false});
    // Frame 5 adds 0.05 from the first voice to 0.5 * 0.05 from the second. By frame 12 the
    // ten-sample one-shot is over and the loop reads sample 12 - 10 = 2, giving 0.5 * 0.02 = 0.01.
    const std::vector<float> out = MixFrames(mixer, 25);
    EXPECT_NEAR(out[5], 0.05f + 0.025f, 1e-5);
    EXPECT_NEAR(out[12], 0.01f, 1e-5) << "only the loop, back near its start";
    EXPECT_EQ(mixer.VoiceCount(), 1u) << "the one-shot ended";
    mixer.Stop(2);
    for (float s : MixFrames(mixer, 4))
        EXPECT_EQ(s, 0.0f);
}

TEST(SoftwareMixer, MixIsClampedAndUnknownVoicesAreIgnored)
{
    SoftwareMixer mixer(1000, 1);
    mixer.SetMasterVolume(1.0f);
    auto loud = std::make_shared<const AudioClip>("Loud", 1000, std::vector<float>(10, 0.9f));
    // Three voices at 0.9 add up to 2.7, well past the limit of 1.
    for (VoiceId v = 1; v <= 3; ++v)
        mixer.Start(v, loud, VoiceSettings{});
    mixer.Change(99, VoiceSettings{});
    mixer.Stop(98);
    for (float s : MixFrames(mixer, 5))
        EXPECT_EQ(s, 1.0f);
    mixer.Start(4, nullptr, VoiceSettings{});
    EXPECT_EQ(mixer.VoiceCount(), 3u) << "a missing clip starts nothing";
}
