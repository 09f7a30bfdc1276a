// The shipped world: building the game scene and rebuilding every restaurant from a save,
// one idle frame of it, and the floor query the navigation rebuilds from.
#include "game/GameScene.h"
#include "game/data/TemplateLibrary.h"
#include "game/progression/Floor.h"
#include "game/progression/RestaurantContent.h"
#include "game/progression/UnitManager.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {
using namespace Restaurant;
using namespace Restaurant::Data;
using namespace Restaurant::Floor;
using namespace Restaurant::Progression;

// A save in which every restaurant, patch and slot of the shipped content is bought
// (range 1), or a fresh one (range 0).
void PrepareSave(bool i_EverythingBought)
{
    Engine::Prefs::DeleteAll();
    if (!i_EverythingBought) return;
    const auto world = WorldContent::Load(RestaurantsResource);
    for (const RestaurantContent& r : world->restaurants) {
        Engine::Prefs::SetInt("UnitUnlockCost" + r.label, 0);
        const auto& patches = r.unitDetail.unitPatchDetail;
        for (std::size_t i = 0; i < patches.size(); ++i) {
            Engine::Prefs::SetInt(r.label + "Patch" + std::to_string(i), 0);
            for (std::size_t j = 0; j < patches[i].patchUnitDetail.size(); ++j)
                Engine::Prefs::SetInt(r.label + "Patch" + std::to_string(i) + "PatchUnit" + std::to_string(j), 0);
        }
    }
}

void Setup()
{
    Engine::Resources::SetRoot(RESTAURANT_ASSETS_DIR);
    Engine::Log::SetEnabled(false);
    // Stand-ins for the machines whose features have not landed, so bought slots fill.
    for (const char* machine : {"AirHockey", "Arcade", "SpinWheel"})
        TemplateLibrary::Register(machine, [](Engine::GameObject& i_Root) { i_Root.AddComponent<NavObstacle>(); });
    RegisterGameScene();
}

// Loading the game scene and running its first frame, in which the restaurants are built.
void BM_StartWorld(benchmark::State& state)
{
    Setup();
    PrepareSave(state.range(0) != 0);
    std::unique_ptr<Engine::Scene> scene;
    for (auto _ : state) {
        state.PauseTiming(); // the teardown of the last world is not part of a start
        scene.reset();
        state.ResumeTiming();
        scene = std::make_unique<Engine::Scene>(1);
        Engine::SceneManager::LoadScene(*scene, GameSceneName);
        scene->Step(1.0f / 60.0f);
    }
    state.counters["objects"] = static_cast<double>(scene ? scene->ObjectCount() : 0);
}
BENCHMARK(BM_StartWorld)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One idle frame of the started world.
void BM_WorldFrame(benchmark::State& state)
{
    Setup();
    PrepareSave(state.range(0) != 0);
    Engine::Scene scene(1);
    Engine::SceneManager::LoadScene(scene, GameSceneName);
    scene.Run(60);
    for (auto _ : state)
        scene.Step(1.0f / 60.0f);
    state.counters["objects"] = static_cast<double>(scene.ObjectCount());
}
BENCHMARK(BM_WorldFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The floor rectangles and obstacle boxes of every open restaurant.
void BM_CollectFloor(benchmark::State& state)
{
    Setup();
    PrepareSave(state.range(0) != 0);
    Engine::Scene scene(1);
    Engine::SceneManager::LoadScene(scene, GameSceneName);
    scene.Step(1.0f / 60.0f);
    std::vector<FloorRect> floors;
    std::vector<ObstacleBox> obstacles;
    for (auto _ : state) {
        floors.clear();
        obstacles.clear();
        UnitManager::Instance()->CollectFloor(floors, obstacles);
        benchmark::DoNotOptimize(floors.data());
    }
    state.counters["floors"] = static_cast<double>(floors.size());
    state.counters["obstacles"] = static_cast<double>(obstacles.size());
}
BENCHMARK(BM_CollectFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
