// The synthesised clips: present, audible, within range, of their stated lengths, and the loop seamless.
#include "engine/audio/ClipSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Engine;

// Fetches clips by name and measures their samples against a table of expected lengths, then
// checks the join of the music loop. Both tests go through ClipSynth::Get, which gives null for an
// unknown name and the same shared clip when a known one is asked for again. They share no state
// of their own and can run in either order.
TEST(ClipSynth, EveryNamedClipIsAudibleWithinRangeAndOfItsLength)
{
    struct Case {
        std::string_view Name;
        double Seconds;
    };
    const Case cases[] = {
        {"CoinTick", 0.22}, {"PickUp", 0.14},    {"Place", 0.3},       {"Fanfare", 1.0},
        {"UIClick", 0.05},  {"PopUpOpen", 0.16}, {"PopUpClose", 0.16}, {"MusicLoop", 16 * 60.0 / 112.0}};
    // Ties the table to the list by count, so a clip added to Names without a row here fails at
    // once.
    ASSERT_EQ(std::size(cases), ClipSynth::Names.size());
    for (const Case& c : cases) {
        const AudioClipPtr clip = ClipSynth::Get(c.Name);
        ASSERT_NE(clip, nullptr) << c.Name;
        EXPECT_EQ(clip->Name(), c.Name);
        const int rate = c.Name == "MusicLoop" ? ClipSynth::MusicSampleRate : ClipSynth::SampleRate;
        EXPECT_EQ(clip->SampleRate(), rate);
        // One sample of slack, as a clip holds a whole number of samples and 16 * 60 / 112, about
        // 8.571 s, need not fall on one.
        EXPECT_NEAR(clip->Length(), c.Seconds, 1.0 / rate + 1e-9) << c.Name;
        float peak = 0.0f;
        double energy = 0.0;
        for (float s : clip->Samples()) {
            peak = std::max(peak, std::abs(s));
            energy += static_cast<double>(s) * s;
        }
        EXPECT_LE(peak, 0.9f) << c.Name;
        // The root mean square covers the whole clip, so one loud sample cannot make up for near
        // silence.
        EXPECT_GT(std::sqrt(energy / static_cast<double>(clip->SampleCount())), 0.02) << c.Name << " is too quiet";
        EXPECT_EQ(ClipSynth::Get(c.Name), clip) << "made once and shared";
    }
    EXPECT_EQ(ClipSynth::Get("Applause"), nullptr);
}

TEST(ClipSynth, MusicLoopCarriesItsTailsRoundToTheStart)
{
    const AudioClipPtr loop = ClipSynth::Get("MusicLoop");
    ASSERT_NE(loop, nullptr);
    const std::vector<float>& s = loop->Samples();
    // Every note starts from silence, so a loop cut without wrapping would begin at 0.
    EXPECT_GT(std::abs(s.front()), 1e-4f) << "the ringing notes of the last bar go on at the start";
    float steepest = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i)
        steepest = std::max(steepest, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), steepest) << "the seam is no bigger than any step inside the clip";
}
