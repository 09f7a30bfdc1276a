// Simulation speed: the autoplay with every restaurant open and every table bought, one
// frame of 1/60 s per iteration, with the frame-time distribution of game minutes 10-20
// and 50-60, their ratio, and peak memory.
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
struct Spread {
    double Mean = 0, Median = 0, P99 = 0;
};

// Sorts i_Frames (microseconds).
Spread SpreadOf(std::vector<double>& io_Frames)
{
    Spread s;
    if (io_Frames.empty()) return s;
    std::sort(io_Frames.begin(), io_Frames.end());
    double total = 0;
    for (double f : io_Frames) total += f;
    s.Mean = total / static_cast<double>(io_Frames.size());
    s.Median = io_Frames[io_Frames.size() / 2];
    s.P99 = io_Frames[io_Frames.size() * 99 / 100];
    return s;
}

constexpr int kFramesPerMinute = 60 * 60;

// Game minutes 10-20 are the timed loop; the run then goes on to minute 50 and times
// minutes 50-60 as well, so a cost that grows with the piles and objects of a long
// session shows as a ratio above 1.
void BM_AutoplayFrameEverythingOpen(benchmark::State& state)
{
    Engine::Prefs::DeleteAll();
    Engine::Resources::SetRoot(RESTAURANT_ASSETS_DIR);
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Restaurant::App::UnlockAll();
    Engine::Scene scene(1);
    Restaurant::RegisterGameScene();
    Engine::SceneManager::LoadScene(scene, Restaurant::GameSceneName);
    Restaurant::App::Autoplay autoplay(1);
    auto frame = [&] {
        autoplay.BeforeStep(scene);
        scene.Step(1.0f / 60.0f);
    };
    auto timedFrame = [&] {
        const auto start = std::chrono::steady_clock::now();
        frame();
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    };
    // Ten game minutes first, so every table has its customers and the piles are out.
    for (int i = 0; i < 10 * kFramesPerMinute; ++i) frame();
    std::vector<double> early;
    early.reserve(10 * kFramesPerMinute);
    for (auto _ : state) early.push_back(timedFrame());
    for (int i = 0; i < 30 * kFramesPerMinute; ++i) frame();
    std::vector<double> late;
    late.reserve(10 * kFramesPerMinute);
    for (int i = 0; i < 10 * kFramesPerMinute; ++i) late.push_back(timedFrame());

    const Spread e = SpreadOf(early), l = SpreadOf(late);
    state.counters["frame_mean_us"] = e.Mean;
    state.counters["frame_median_us"] = e.Median;
    state.counters["frame_p99_us"] = e.P99;
    state.counters["game_s_per_s"] = e.Mean > 0 ? (1e6 / 60.0) / e.Mean : 0;
    state.counters["late_mean_us"] = l.Mean;
    state.counters["late_median_us"] = l.Median;
    state.counters["late_p99_us"] = l.P99;
    state.counters["late_game_s_per_s"] = l.Mean > 0 ? (1e6 / 60.0) / l.Mean : 0;
    // Minutes 50-60 against minutes 10-20.
    state.counters["late_to_early_mean"] = e.Mean > 0 ? l.Mean / e.Mean : 0;
    state.counters["late_to_early_median"] = e.Median > 0 ? l.Median / e.Median : 0;
    state.counters["late_to_early_p99"] = e.P99 > 0 ? l.P99 / e.P99 : 0;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    Engine::Prefs::DeleteAll();
}
BENCHMARK(BM_AutoplayFrameEverythingOpen)->Unit(benchmark::kMicrosecond)->Iterations(10 * kFramesPerMinute);
} // namespace

BENCHMARK_MAIN();
