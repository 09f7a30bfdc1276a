// Cost of one tween-system step with many running tweens, and of starting tweens.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Engine;

namespace {

constexpr float s_Frame = 1.0f / 60.0f;

// i_Parented puts every object under a moved parent, so each step pays for world-to-local.
void BuildMoves(Scene& i_Scene, int i_Count, bool i_Parented)
{
    TweenSystem& tweens = i_Scene.System<TweenSystem>();
    Transform* parent = nullptr;
    if (i_Parented) {
        parent = &i_Scene.CreateObject("parent").GetTransform();
        parent->SetPosition(glm::vec3(3, 0, 1));
    }
    for (int i = 0; i < i_Count; ++i) {
        Transform& t = i_Scene.CreateObject("mover", parent).GetTransform();
        // Endless yoyo loops keep every tween running for the whole measurement.
        tweens.Move(t, glm::vec3(static_cast<float>(i % 17), 1, static_cast<float>(i % 5)), 1.5f)
            .SetLoops(-1, LoopType::Yoyo)
            .SetDelay(static_cast<float>(i % 7) * 0.01f);
    }
}

void StepOnly(benchmark::State& io_State, Scene& i_Scene)
{
    TweenSystem& tweens = i_Scene.System<TweenSystem>();
    for (int i = 0; i < 10; ++i) i_Scene.Step(s_Frame); // past the delays: start values taken
    for (auto _ : io_State) {
        i_Scene.Clock().BeginFrame(s_Frame);
        tweens.Update();
        i_Scene.Clock().EndFrame();
    }
    io_State.SetItemsProcessed(io_State.iterations() * tweens.ActiveCount());
}

void BM_StepMoves(benchmark::State& io_State)
{
    Scene scene;
    BuildMoves(scene, static_cast<int>(io_State.range(0)), false);
    StepOnly(io_State, scene);
}
BENCHMARK(BM_StepMoves)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_StepParentedMoves(benchmark::State& io_State)
{
    Scene scene;
    BuildMoves(scene, static_cast<int>(io_State.range(0)), true);
    StepOnly(io_State, scene);
}
BENCHMARK(BM_StepParentedMoves)->Arg(500)->Unit(benchmark::kMicrosecond);

// The same 500 moves, two by two inside endless sequences with a callback each.
void BM_StepSequencedMoves(benchmark::State& io_State)
{
    Scene scene;
    TweenSystem& tweens = scene.System<TweenSystem>();
    int calls = 0;
    for (int i = 0; i < 250; ++i) {
        Transform& t = scene.CreateObject("mover").GetTransform();
        tweens.Sequence(scene.Life())
            .Append(tweens.Move(t, glm::vec3(2, 0, 0), 0.75f))
            .Append(tweens.Move(t, glm::vec3(2, 2, 0), 0.75f))
            .AppendCallback([&calls] { ++calls; })
            .SetLoops(-1);
    }
    StepOnly(io_State, scene);
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_StepSequencedMoves)->Unit(benchmark::kMicrosecond);

// Starting 500 short tweens and stepping them to their end (slots reused after the first round).
void BM_Start500AndFinish(benchmark::State& io_State)
{
    Scene scene;
    TweenSystem& tweens = scene.System<TweenSystem>();
    std::vector<Transform*> targets;
    for (int i = 0; i < 500; ++i) targets.push_back(&scene.CreateObject("mover").GetTransform());
    int completed = 0;
    for (auto _ : io_State) {
        for (Transform* t : targets)
            tweens.Move(*t, glm::vec3(1, 0, 0), 2.0f * s_Frame).OnComplete([&completed] { ++completed; });
        for (int i = 0; i < 2; ++i) {
            scene.Clock().BeginFrame(s_Frame);
            tweens.Update();
            scene.Clock().EndFrame();
        }
    }
    benchmark::DoNotOptimize(completed);
    io_State.SetItemsProcessed(io_State.iterations() * 500);
}
BENCHMARK(BM_Start500AndFinish)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
