// The autoplay's eyes with every restaurant open, after ten game minutes of play: one
// gathering of what the screen can show (once a game second in a run) and one look at it
// (every third frame).
#include "app/UnlockAll.h"
#include "app/autoplay/Autoplay.h"

#include "game/GameScene.h"

#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {
// The scene, shared by the benchmarks: building it and playing ten minutes dwarfs them.
struct Played {
    Played()
    {
        Engine::Prefs::DeleteAll();
        Engine::Resources::SetRoot(RESTAURANT_ASSETS_DIR);
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Restaurant::App::UnlockAll();
        Restaurant::RegisterGameScene();
        Engine::SceneManager::LoadScene(scene, Restaurant::GameSceneName);
        Restaurant::App::Autoplay autoplay(1);
        for (int i = 0; i < 10 * 60 * 60; ++i) {
            autoplay.BeforeStep(scene);
            scene.Step(1.0f / 60.0f);
        }
    }
    Engine::Scene scene{1};
};

Played& World()
{
    static Played s_Played;
    return s_Played;
}

void BM_ScreenGathering(benchmark::State& state)
{
    Engine::Scene& scene = World().scene;
    Restaurant::App::Screen screen;
    for (auto _ : state) {
        screen.Refresh(scene, true);
        benchmark::DoNotOptimize(screen.Joystick());
    }
}
BENCHMARK(BM_ScreenGathering)->Unit(benchmark::kMicrosecond);

void BM_ScreenLook(benchmark::State& state)
{
    Engine::Scene& scene = World().scene;
    Restaurant::App::Screen screen;
    screen.Refresh(scene, true);
    Restaurant::App::Observation seen;
    for (auto _ : state) {
        screen.Look(seen);
        benchmark::DoNotOptimize(seen.Coins);
    }
    state.counters["seats_waiting"] = seen.WaitingCustomers;
    state.counters["bills"] = static_cast<double>(seen.Cash.size());
}
BENCHMARK(BM_ScreenLook)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
