// Audio costs: mixing one device block with many voices, and making the clips at start.
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Scene.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Engine;

namespace {
// One SDL callback's worth: 1024 stereo frames at 48 kHz, 21.3 ms of sound.
void BM_MixBlock(benchmark::State& i_State)
{
    // Mix is called straight from the loop, so no device callback sets the pace.
    SoftwareMixer mixer(48000, 2);
    const AudioClipPtr music = ClipSynth::Get("MusicLoop");
    const AudioClipPtr coin = ClipSynth::Get("CoinTick");
    mixer.Start(1, music, VoiceSettings{0.6f, 1.0f, true, false});
    // Voice 1 is the music, so an argument of 8 means the music and seven coin voices. The second
    // setting differs for each coin voice, from 1.02 at voice 2 to 1.32 at voice 32.
    for (VoiceId v = 2; v <= static_cast<VoiceId>(i_State.range(0)); ++v)
        mixer.Start(v, coin, VoiceSettings{0.5f, 1.0f + 0.01f * static_cast<float>(v), true, false});
    // Two floats per frame, 2048 in all, allocated once outside the timed loop.
    std::vector<float> block(1024 * 2);
    for (auto _ : i_State) {
        mixer.Mix(block);
        benchmark::DoNotOptimize(block.data());
    }
    // Read after mixing, so a count below the argument shows that voices ended during the run.
    i_State.counters["voices"] = static_cast<double>(mixer.VoiceCount());
}
BENCHMARK(BM_MixBlock)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

void BM_MakeMusicLoop(benchmark::State& i_State)
{
    // DoNotOptimize keeps the compiler from dropping a clip nobody uses.
    for (auto _ : i_State)
        benchmark::DoNotOptimize(ClipSynth::MakeMusicLoop());
}
BENCHMARK(BM_MakeMusicLoop)->Unit(benchmark::kMillisecond);

void BM_MakeEffects(benchmark::State& i_State)
{
    // One iteration makes all seven effects, so the reported time is their sum.
    for (auto _ : i_State) {
        benchmark::DoNotOptimize(ClipSynth::MakeCoinTick());
        benchmark::DoNotOptimize(ClipSynth::MakePickUp());
        benchmark::DoNotOptimize(ClipSynth::MakePlace());
        benchmark::DoNotOptimize(ClipSynth::MakeFanfare());
        benchmark::DoNotOptimize(ClipSynth::MakeUIClick());
        benchmark::DoNotOptimize(ClipSynth::MakePopUpOpen());
        benchmark::DoNotOptimize(ClipSynth::MakePopUpClose());
    }
}
BENCHMARK(BM_MakeEffects)->Unit(benchmark::kMillisecond);
} // namespace

// A bill picked up every fourth frame, each heard through a clip at a point, on the
// headless device: the temporary sources made (or reused), played and put away.
void BM_ClipAtPointEveryFourthFrame(benchmark::State& i_State)
{
    Audio::SetDevice(nullptr);
    Scene scene(3);
    const AudioClipPtr coin = ClipSynth::Get("CoinTick");
    int frame = 0;
    for (auto _ : i_State) {
        if (frame++ % 4 == 0) AudioSource::PlayClipAtPoint(scene, coin, glm::vec3(1.0f, 0.0f, 2.0f));
        scene.Step(1.0f / 60.0f);
    }
    i_State.counters["objects"] = static_cast<double>(scene.FindObjectsOfType<AudioSource>(true).size());
}
BENCHMARK(BM_ClipAtPointEveryFourthFrame);

BENCHMARK_MAIN();
