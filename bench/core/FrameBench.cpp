// Frame step and pool round trip costs.
#include "framework/core/PoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {
class Spinner : public Engine::Component {
public:
    float Angle = 0;

protected:
    void Update() override { Angle += Engine::Time::DeltaTime(); }
    void LateUpdate() override { Angle *= 0.999f; }
};

// One frame of a scene with N active components that have frame hooks.
void BM_FrameStep(benchmark::State& state)
{
    Engine::Scene scene;
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) scene.CreateObject("spinner").AddComponent<Spinner>();
    scene.Step(1.0f / 60.0f);
    for (auto _ : state) scene.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameStep)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Components without frame hooks (renderers, data holders) cost the frame nothing.
void BM_FrameStepHooklessComponents(benchmark::State& state)
{
    class Passive : public Engine::Component {};
    Engine::Scene scene;
    for (int i = 0; i < state.range(0); ++i) scene.CreateObject("passive").AddComponent<Passive>();
    scene.Step(1.0f / 60.0f);
    for (auto _ : state) scene.Step(1.0f / 60.0f);
}
BENCHMARK(BM_FrameStepHooklessComponents)->Arg(3000)->Unit(benchmark::kMicrosecond);

// Take an object from a pool and give it back.
void BM_PoolRoundTrip(benchmark::State& state)
{
    Engine::Scene scene;
    BrindleKit::PoolManager* pool = nullptr;
    {
        Engine::Scene::BuildScope scope(scene);
        pool = &scene.CreateObject("PoolManager").AddComponent<BrindleKit::PoolManager>();
        BrindleKit::PoolConfig config;
        config.Template = Engine::Template{"Burger", [](Engine::GameObject&) {}};
        config.InitialQuantity = 16;
        pool->PoolItemsDefinition.Set(BrindleKit::ePoolType::Burger, config);
    }
    for (auto _ : state) {
        Engine::GameObject* obj = pool->Dequeue(BrindleKit::ePoolType::Burger);
        pool->Queue(BrindleKit::ePoolType::Burger, obj);
        benchmark::DoNotOptimize(obj);
    }
}
BENCHMARK(BM_PoolRoundTrip);

// A system asked for by type and a search by type, as components do every frame.
class LookupSystem : public Engine::SceneSystem {
public:
    explicit LookupSystem(Engine::Scene&) {}
};
void BM_TypeLookups(benchmark::State& state)
{
    Engine::Scene scene;
    scene.CreateObject("spinner").AddComponent<Spinner>();
    scene.Step(1.0f / 60.0f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(&scene.System<LookupSystem>());
        benchmark::DoNotOptimize(scene.FindObjectOfType<Spinner>());
    }
}
BENCHMARK(BM_TypeLookups);

// A layout or camera rig writes a child's pose again unchanged, under a parent that moves
// every other time: the unchanged writes must not dirty the subtree below.
void BM_TransformRewrites(benchmark::State& state)
{
    Engine::Scene scene;
    Engine::Transform& root = scene.CreateObject("root").GetTransform();
    Engine::Transform& node = scene.CreateObject("node", &root).GetTransform();
    std::vector<Engine::Transform*> leaves;
    for (int i = 0; i < state.range(0); ++i) leaves.push_back(&scene.CreateObject("leaf", &node).GetTransform());
    node.SetLocalPosition({1, 0, 0});
    for (auto _ : state) {
        node.SetLocalPosition({1, 0, 0});
        node.SetLocalRotation(glm::quat(1, 0, 0, 0));
        for (Engine::Transform* leaf : leaves) benchmark::DoNotOptimize(leaf->Position());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TransformRewrites)->Arg(200);

// One short-lived object made and destroyed a frame in a scene of many: the compaction
// reads the lists from the first gap on.
void BM_FrameWithOneDeath(benchmark::State& state)
{
    class Passive : public Engine::Component {};
    Engine::Scene scene;
    for (int i = 0; i < state.range(0); ++i) scene.CreateObject("passive").AddComponent<Passive>();
    (void)scene.FindObjectsOfType<Passive>();
    scene.Step(1.0f / 60.0f);
    for (auto _ : state) {
        Engine::GameObject& shot = scene.CreateObject("shot");
        shot.AddComponent<Passive>();
        scene.Step(1.0f / 60.0f);
        scene.Destroy(shot);
        scene.Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_FrameWithOneDeath)->Arg(5000)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
