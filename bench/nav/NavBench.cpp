// Navigation costs on a map of five 20 x 20 restaurants: rebuilding after a purchase, path
// queries, and the per-frame cost of walking agents.
//
//   build/bench/bench_nav --benchmark_min_time=0.5
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshWorld.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace Engine;

namespace {

constexpr int Restaurants = 5;
constexpr int PatchesPerRestaurant = 4;
constexpr float RestaurantSize = 20.0f;
constexpr float PatchDepth = RestaurantSize / PatchesPerRestaurant;
constexpr float Spacing = RestaurantSize + 6.0f; // restaurants stand 6 units apart along a street
constexpr float Frame = 1.0f / 60.0f;

NavObstacle Table(float i_X, float i_Z)
{
    return NavObstacle{{i_X, 0.375f, i_Z}, {0.6f, 0.375f, 0.6f}, 0.0f};
}

struct PatchIds {
    NavAreaId Floor = 0;
    std::vector<NavAreaId> Obstacles;
};

// One floor patch of a restaurant with its two tables (and the counter on the first).
PatchIds AddPatch(NavMeshWorld& i_World, int i_Restaurant, int i_Patch)
{
    const float x0 = static_cast<float>(i_Restaurant) * Spacing;
    const float z0 = static_cast<float>(i_Patch) * PatchDepth;
    PatchIds ids;
    ids.Floor = i_World.AddFloorArea({{x0, z0}, {x0 + RestaurantSize, z0 + PatchDepth}, 0.0f});
    ids.Obstacles.push_back(i_World.AddObstacle(Table(x0 + 4.0f, z0 + 2.5f)));
    ids.Obstacles.push_back(i_World.AddObstacle(Table(x0 + 16.0f, z0 + 2.5f)));
    if (i_Patch == 0) ids.Obstacles.push_back(i_World.AddObstacle({{x0 + 10.0f, 0.5f, z0 + 1.5f}, {3.0f, 0.5f, 0.5f}, 0.0f}));
    else ids.Obstacles.push_back(i_World.AddObstacle(Table(x0 + 10.0f, z0 + 2.5f)));
    return ids;
}

void RemovePatch(NavMeshWorld& i_World, const PatchIds& i_Ids)
{
    i_World.RemoveFloorArea(i_Ids.Floor);
    for (NavAreaId id : i_Ids.Obstacles) i_World.RemoveObstacle(id);
}

// The street in front of every restaurant and their patches, all of them or all but
// the last one of each restaurant.
void BuildMap(NavMeshWorld& i_World, bool i_LastPatches = true)
{
    i_World.AddFloorArea({{-4.0f, -6.0f}, {Restaurants * Spacing, 0.0f}, 0.0f});
    for (int r = 0; r < Restaurants; ++r)
        for (int p = 0; p < PatchesPerRestaurant; ++p)
            if (i_LastPatches || p < PatchesPerRestaurant - 1) AddPatch(i_World, r, p);
    i_World.Rebuild();
}

glm::vec3 RandomSpot(RandomSource& i_Random, int i_Restaurant)
{
    const float x0 = static_cast<float>(i_Restaurant) * Spacing;
    return {i_Random.Range(x0 + 1.0f, x0 + RestaurantSize - 1.0f), 0.0f, i_Random.Range(1.0f, RestaurantSize - 1.0f)};
}

// --- rebuilding -------------------------------------------------------------------------

// Buying the last patch of a restaurant: a 20 x 5 floor with three tables. Each
// iteration buys it in the next restaurant, so the patch meets the tile grid differently.
void BM_RebuildAfterBuyingAPatch(benchmark::State& state)
{
    Log::SetEnabled(false);
    Scene scene;
    NavMeshWorld& world = scene.System<NavMeshWorld>();
    NavMeshSettings settings;
    settings.TileSize = static_cast<int>(state.range(0));
    world.SetSettings(settings);
    BuildMap(world, false);
    std::int64_t tiles = 0;
    int restaurant = 0;
    for (auto _ : state) {
        const PatchIds ids = AddPatch(world, restaurant, PatchesPerRestaurant - 1);
        restaurant = (restaurant + 1) % Restaurants;
        world.Rebuild();
        tiles += world.LastRebuildTileCount();
        state.PauseTiming();
        RemovePatch(world, ids);
        world.Rebuild();
        state.ResumeTiming();
    }
    state.counters["tiles_rebuilt"] = benchmark::Counter(static_cast<double>(tiles), benchmark::Counter::kAvgIterations);
    state.counters["tiles_total"] = world.TileCount();
    state.counters["polygons"] = world.PolygonCount();
}
BENCHMARK(BM_RebuildAfterBuyingAPatch)->Arg(32)->Arg(48)->Arg(64)->Arg(96)->Unit(benchmark::kMillisecond);

// Buying one table on an open patch.
void BM_RebuildAfterBuyingATable(benchmark::State& state)
{
    Log::SetEnabled(false);
    Scene scene;
    NavMeshWorld& world = scene.System<NavMeshWorld>();
    BuildMap(world);
    for (auto _ : state) {
        const NavAreaId id = world.AddObstacle(Table(2.0f * Spacing + 7.0f, 12.5f));
        world.Rebuild();
        state.PauseTiming();
        world.RemoveObstacle(id);
        world.Rebuild();
        state.ResumeTiming();
    }
    state.counters["tiles_rebuilt"] = world.LastRebuildTileCount();
}
BENCHMARK(BM_RebuildAfterBuyingATable)->Unit(benchmark::kMillisecond);

// The whole map from nothing, for comparison (what a settings change costs).
void BM_BuildWholeMap(benchmark::State& state)
{
    Log::SetEnabled(false);
    Scene scene;
    NavMeshWorld& world = scene.System<NavMeshWorld>();
    BuildMap(world);
    for (auto _ : state) {
        world.SetSettings(world.Settings());
        world.Rebuild();
    }
    state.counters["tiles_total"] = world.TileCount();
    state.counters["polygons"] = world.PolygonCount();
}
BENCHMARK(BM_BuildWholeMap)->Unit(benchmark::kMillisecond);

// --- path queries ------------------------------------------------------------------------

// A customer walking from the street entrance to a seat in the same restaurant.
void BM_FindPathWithinARestaurant(benchmark::State& state)
{
    Log::SetEnabled(false);
    Scene scene;
    NavMeshWorld& world = scene.System<NavMeshWorld>();
    BuildMap(world);
    RandomSource random(5);
    std::vector<glm::vec3> goals;
    for (int i = 0; i < 256; ++i) goals.push_back(RandomSpot(random, i % Restaurants));
    NavPath path;
    std::size_t i = 0;
    for (auto _ : state) {
        const glm::vec3& goal = goals[i++ % goals.size()];
        const glm::vec3 entrance{goal.x, 0.0f, -3.0f};
        benchmark::DoNotOptimize(world.FindPath(entrance, goal, path));
    }
}
BENCHMARK(BM_FindPathWithinARestaurant);

// From one end of the map to the other: the longest path there is.
void BM_FindPathAcrossTheMap(benchmark::State& state)
{
    Log::SetEnabled(false);
    Scene scene;
    NavMeshWorld& world = scene.System<NavMeshWorld>();
    BuildMap(world);
    RandomSource random(6);
    std::vector<std::pair<glm::vec3, glm::vec3>> trips;
    for (int i = 0; i < 256; ++i) trips.emplace_back(RandomSpot(random, 0), RandomSpot(random, Restaurants - 1));
    NavPath path;
    std::size_t i = 0;
    std::size_t corners = 0;
    for (auto _ : state) {
        const auto& [from, to] = trips[i++ % trips.size()];
        benchmark::DoNotOptimize(world.FindPath(from, to, path));
        corners += path.Corners.size();
    }
    state.counters["corners"] = benchmark::Counter(static_cast<double>(corners), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FindPathAcrossTheMap);

// Walkers and the player set out from wherever they stand, so the start is new each time
// while the seats and doors they head for are few.
void BM_FindPathFromNewSpotsToKnownSeats(benchmark::State& state)
{
    Log::SetEnabled(false);
    Scene scene;
    NavMeshWorld& world = scene.System<NavMeshWorld>();
    BuildMap(world);
    RandomSource random(8);
    std::vector<glm::vec3> seats;
    for (int i = 0; i < 16; ++i) seats.push_back(RandomSpot(random, 2));
    NavPath path;
    std::size_t i = 0;
    for (auto _ : state) {
        const glm::vec3 from = RandomSpot(random, 2);
        benchmark::DoNotOptimize(world.FindPath(from, seats[i++ % seats.size()], path));
    }
}
BENCHMARK(BM_FindPathFromNewSpotsToKnownSeats);

// The agent call game code makes: plan from where it stands to a seat.
void BM_SetDestination(benchmark::State& state)
{
    Log::SetEnabled(false);
    Scene scene;
    NavMeshWorld& world = scene.System<NavMeshWorld>();
    BuildMap(world);
    GameObject& walker = scene.CreateObject("walker");
    walker.GetTransform().SetPosition({2.0f * Spacing + 10.0f, 0.0f, -3.0f});
    auto& agent = walker.AddComponent<NavMeshAgent>();
    RandomSource random(7);
    std::vector<glm::vec3> goals;
    for (int i = 0; i < 256; ++i) goals.push_back(RandomSpot(random, 2));
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(agent.SetDestination(goals[i++ % goals.size()]));
}
BENCHMARK(BM_SetDestination);

// --- walking agents -----------------------------------------------------------------------

// 200 agents walking between restaurants; arrived ones get a new destination outside
// the timed part, so the figure is the pure cost of following paths.
class WalkingCrowd : public benchmark::Fixture {
public:
    void SetUp(benchmark::State&) override
    {
        Log::SetEnabled(false);
        m_Scene = std::make_unique<Scene>(3);
        m_World = &m_Scene->System<NavMeshWorld>();
        BuildMap(*m_World);
        RandomSource random(11);
        for (int i = 0; i < AgentCount; ++i) {
            GameObject& object = m_Scene->CreateObject("walker");
            object.GetTransform().SetPosition(RandomSpot(random, i % Restaurants));
            auto& agent = object.AddComponent<NavMeshAgent>();
            agent.SetSpeed(3.5f);
            m_Agents.push_back(&agent);
        }
        m_Scene->Step(Frame); // start hooks
        Retarget();
    }
    void TearDown(benchmark::State&) override
    {
        m_Agents.clear();
        m_Scene.reset();
    }

    void Retarget()
    {
        for (NavMeshAgent* agent : m_Agents)
            if (!agent->HasPath() || agent->RemainingDistance() <= 0.0f) {
                const int r = m_Random.Range(0, Restaurants);
                agent->SetDestination(RandomSpot(m_Random, r));
            }
    }

    std::size_t Moving() const
    {
        std::size_t moving = 0;
        for (const NavMeshAgent* agent : m_Agents) moving += agent->Velocity() != glm::vec3(0.0f);
        return moving;
    }

    static constexpr int AgentCount = 200;
    std::unique_ptr<Scene> m_Scene;
    NavMeshWorld* m_World = nullptr;
    std::vector<NavMeshAgent*> m_Agents;
    RandomSource m_Random{13};
};

// The navigation world's frame alone: every agent stepped along its corners.
BENCHMARK_F(WalkingCrowd, AgentsFrame200)(benchmark::State& state)
{
    std::size_t moving = 0, samples = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        m_Scene->Clock().BeginFrame(Frame);
        m_World->Update();
        m_Scene->Clock().EndFrame();
        if ((++frames & 255) == 0) {
            state.PauseTiming();
            moving += Moving();
            ++samples;
            Retarget();
            state.ResumeTiming();
        }
    }
    // Seconds per agent and frame (printed with an SI prefix: "40n" is 40 ns).
    state.counters["per_agent"] = benchmark::Counter(static_cast<double>(state.iterations()) * AgentCount,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["moving"] = samples ? static_cast<double>(moving) / static_cast<double>(samples) : 0.0;
}

// A whole scene frame with 200 walking agents (component hooks, routines, systems).
BENCHMARK_F(WalkingCrowd, SceneFrame200)(benchmark::State& state)
{
    std::int64_t frames = 0;
    for (auto _ : state) {
        m_Scene->Step(Frame);
        if ((++frames & 255) == 0) {
            state.PauseTiming();
            Retarget();
            state.ResumeTiming();
        }
    }
}

// Walking with re-targeting inside the timed part: arrivals and their path queries, as in play.
BENCHMARK_F(WalkingCrowd, AgentsFrame200WithRetargets)(benchmark::State& state)
{
    std::int64_t frames = 0;
    for (auto _ : state) {
        m_Scene->Clock().BeginFrame(Frame);
        m_World->Update();
        m_Scene->Clock().EndFrame();
        if ((++frames & 15) == 0) Retarget();
    }
}

} // namespace

BENCHMARK_MAIN();
