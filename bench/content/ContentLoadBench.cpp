// Reading the shipped content files: what one load of each costs, parse and checks included.
#include "game/GameScene.h"
#include "game/data/PoolDefinitions.h"
#include "game/progression/RestaurantContent.h"
#include "game/data/Upgrades.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <benchmark/benchmark.h>

namespace {
using namespace Restaurant;
using namespace Restaurant::Data;
using namespace Restaurant::Floor;
using namespace Restaurant::Progression;

// Times loading the restaurant, pool and upgrade content, one benchmark for each. Setup runs
// before the timed loop, so the asset root is set by the first Load and its own cost stays out of
// the figures.
void Setup()
{
    Engine::Resources::SetRoot(RESTAURANT_ASSETS_DIR);
    Engine::Log::SetEnabled(false);
}

void BM_LoadRestaurants(benchmark::State& io_State)
{
    Setup();
    for (auto _ : io_State) {
        // The result lives for one iteration, so its destruction is timed along with the load.
        auto world = WorldContent::Load(RestaurantsResource);
        benchmark::DoNotOptimize(world);
    }
}
BENCHMARK(BM_LoadRestaurants)->Unit(benchmark::kMicrosecond);

void BM_LoadPools(benchmark::State& io_State)
{
    Setup();
    for (auto _ : io_State) {
        auto pools = PoolsContent::Load(PoolsResource);
        benchmark::DoNotOptimize(pools);
    }
}
BENCHMARK(BM_LoadPools)->Unit(benchmark::kMicrosecond);

void BM_LoadGameUpgrades(benchmark::State& io_State)
{
    // Each benchmark does its own setup because a filter on the command line can run it without
    // the others.
    Setup();
    for (auto _ : io_State) {
        auto upgrades = UpgradesData::Load(GameUpgradesResource);
        benchmark::DoNotOptimize(upgrades);
    }
}
BENCHMARK(BM_LoadGameUpgrades)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
