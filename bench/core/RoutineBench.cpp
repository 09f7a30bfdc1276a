// Routine resume cost: N routines each waiting a frame, all resumed every frame.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {
class Host : public Engine::Component {};

Engine::Routine EveryFrame(std::int64_t& io_Resumes)
{
    for (;;) {
        co_await Engine::NextFrame();
        ++io_Resumes;
    }
}

// One frame's resume of N routines spread over N/10 hosts; items are routines resumed.
void BM_ResumeRoutines(benchmark::State& state)
{
    Engine::Scene scene;
    const auto n = static_cast<int>(state.range(0));
    std::int64_t resumes = 0;
    Host* host = nullptr;
    for (int i = 0; i < n; ++i) {
        if (i % 10 == 0) host = &scene.CreateObject("host").AddComponent<Host>();
        if (i % 10 == 0) scene.Step(1.0f / 60.0f);
        host->StartRoutine(EveryFrame(resumes));
    }
    scene.Step(1.0f / 60.0f);
    for (auto _ : state) scene.Step(1.0f / 60.0f);
    benchmark::DoNotOptimize(resumes);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ResumeRoutines)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Short routines started and ended all the time: N live, a tenth of them replaced each frame.
Engine::Routine WaitFrames(int i_Frames)
{
    for (int i = 0; i < i_Frames; ++i) co_await Engine::NextFrame();
}

void BM_RoutineChurn(benchmark::State& state)
{
    Engine::Scene scene;
    const auto n = static_cast<int>(state.range(0));
    Host& host = scene.CreateObject("host").AddComponent<Host>();
    scene.Step(1.0f / 60.0f);
    for (int i = 0; i < n; ++i) host.StartRoutine(WaitFrames(1 + i % 10));
    for (auto _ : state) {
        for (int i = 0; i < n / 10; ++i) host.StartRoutine(WaitFrames(10));
        scene.Step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RoutineChurn)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
} // namespace
