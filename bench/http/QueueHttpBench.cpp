// The frame's main-thread phase: posting and draining actions, the HTTP poll and the
// headless wait when nothing is in flight.
#include "engine/core/MainThreadQueue.h"
#include "engine/http/HttpClient.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Post N actions, then one drain: the cost per action.
void BM_PostAndDrain(benchmark::State& state)
{
    Engine::MainThreadQueue queue;
    const auto count = static_cast<int>(state.range(0));
    int ran = 0;
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) queue.Post([&ran] { ++ran; });
        benchmark::DoNotOptimize(queue.Drain());
    }
    benchmark::DoNotOptimize(ran);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PostAndDrain)->Arg(1)->Arg(16)->Arg(256);

// A frame's drain with nothing queued.
void BM_DrainEmpty(benchmark::State& state)
{
    Engine::MainThreadQueue queue;
    for (auto _ : state) benchmark::DoNotOptimize(queue.Drain());
}
BENCHMARK(BM_DrainEmpty);

// The headless loop's wait with no outstanding work.
void BM_WaitNothingOutstanding(benchmark::State& state)
{
    Engine::MainThreadQueue queue;
    for (auto _ : state) benchmark::DoNotOptimize(queue.WaitForOutstanding());
}
BENCHMARK(BM_WaitNothingOutstanding);

// The frame's poll with no request in flight; arg 1: after one request made the handle.
void BM_PollIdle(benchmark::State& state)
{
    Engine::MainThreadQueue queue;
    Engine::HttpClient client(queue);
    const auto file = std::filesystem::temp_directory_path() / ("bench-http-" + std::to_string(::getpid()));
    if (state.range(0) == 1) {
        std::ofstream(file) << "x";
        bool done = false;
        client.GetText("file://" + file.string(), {}, [&done](Engine::HttpTextResult) { done = true; });
        while (!done) {
            queue.WaitForOutstanding();
            client.Poll();
            queue.Drain();
        }
        std::filesystem::remove(file);
    }
    for (auto _ : state) client.Poll();
}
BENCHMARK(BM_PollIdle)->Arg(0)->Arg(1);

} // namespace

BENCHMARK_MAIN();
