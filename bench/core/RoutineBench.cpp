// Routine resume cost: N routines each waiting a frame, all resumed every frame; the
// passes over routines of which none is due; repeating delayed calls.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <benchmark/benchmark.h>

#include <array>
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
// One frame of N routines waiting on times far off, the end of the frame for a condition
// that does not hold, or both: the passes read every routine and resume none.
Engine::Routine WaitLong(bool i_EndOfFrame, const bool& i_Never)
{
    for (;;) {
        if (i_EndOfFrame) co_await Engine::WaitForEndOfFrameUntil([&i_Never] { return i_Never; });
        else co_await Engine::WaitForSeconds(1e6f);
    }
}

void BM_WaitingRoutines(benchmark::State& state)
{
    Engine::Scene scene;
    const auto n = static_cast<int>(state.range(0));
    const bool never = false;
    Host& host = scene.CreateObject("host").AddComponent<Host>();
    scene.Step(1.0f / 60.0f);
    for (int i = 0; i < n; ++i) host.StartRoutine(WaitLong(i % 4 == 0, never));
    scene.Step(1.0f / 60.0f);
    for (auto _ : state) scene.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_WaitingRoutines)->Arg(12)->Arg(1000)->Unit(benchmark::kMicrosecond);

// N repeating delayed calls due every frame, each carrying more than fits in place in a
// std::function (running one must not copy it); items are calls run.
void BM_RepeatingCalls(benchmark::State& state)
{
    Engine::Scene scene;
    const auto n = static_cast<int>(state.range(0));
    Host& host = scene.CreateObject("host").AddComponent<Host>();
    scene.Step(1.0f / 60.0f);
    std::int64_t sum = 0;
    for (int i = 0; i < n; ++i) {
        std::array<std::int64_t, 6> payload{i, 1, 2, 3, 4, 5};
        host.InvokeRepeating("tick", 0.0f, 1.0f / 120.0f, [&sum, payload] { sum += payload[0]; });
    }
    scene.Step(1.0f / 60.0f);
    for (auto _ : state) scene.Step(1.0f / 60.0f);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RepeatingCalls)->Arg(20)->Arg(1000)->Unit(benchmark::kMicrosecond);
} // namespace
