// Simulation speed: the autoplay with every restaurant open and every table bought, one
// frame of 1/60 s per iteration, with the frame-time distribution and peak memory.
#include "app/UnlockAll.h"
#include "app/autoplay/Autoplay.h"

#include "game/GameScene.h"

#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <sys/resource.h>
#include <vector>

namespace {
void BM_AutoplayFrameEverythingOpen(benchmark::State& state)
{
    // Must come before UnlockAll: run later, it would wipe whatever that call had stored as
    // preferences.
    Engine::Prefs::DeleteAll();
    Engine::Resources::SetRoot(RESTAURANT_ASSETS_DIR);
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Restaurant::App::UnlockAll();
    Engine::Scene scene(1);
    // The scene is loaded by name below, so the name has to be registered first.
    Restaurant::RegisterGameScene();
    Engine::SceneManager::LoadScene(scene, Restaurant::GameSceneName);
    Restaurant::App::Autoplay autoplay(1);
    // Ten game minutes first, so every table has its customers and the piles are out.
    for (int i = 0; i < 60 * 600; ++i) {
        autoplay.BeforeStep(scene);
        scene.Step(1.0f / 60.0f);
    }
    std::vector<double> frames;
    // Room for 1,048,576 samples against the 36,000 taken, so push_back does not reallocate
    // between timed frames.
    frames.reserve(1 << 20);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        autoplay.BeforeStep(scene);
        scene.Step(1.0f / 60.0f);
        // The end time is read while the argument is evaluated, so storing the sample is not part
        // of it.
        frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    // Median and p99 are picked by index from the sorted samples: with 36,000 frames, indices
    // 18,000 and 35,640.
    std::sort(frames.begin(), frames.end());
    double total = 0;
    for (double f : frames) total += f;
    const double mean = frames.empty() ? 0 : total / static_cast<double>(frames.size());
    state.counters["frame_mean_us"] = mean;
    state.counters["frame_median_us"] = frames.empty() ? 0 : frames[frames.size() / 2];
    state.counters["frame_p99_us"] = frames.empty() ? 0 : frames[frames.size() * 99 / 100];
    // A frame covers 1e6 / 60 = 16,667 us of game time, so a mean of 100 us gives about 167 game
    // seconds per real second.
    state.counters["game_s_per_s"] = mean > 0 ? (1e6 / 60.0) / mean : 0;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in kilobytes. It is the peak of the whole process, so loading and
    // the warm-up count too.
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    Engine::Prefs::DeleteAll();
}
// A fixed count, ten game minutes, makes each run measure the same stretch of play.
BENCHMARK(BM_AutoplayFrameEverythingOpen)->Unit(benchmark::kMicrosecond)->Iterations(60 * 600);
} // namespace

BENCHMARK_MAIN();
