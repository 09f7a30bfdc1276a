// Cost of --dump-prefs by the number of keys: it must grow linearly (plus the store's sort).
#include "app/PrefsDump.h"

#include "engine/prefs/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>
#include <string>

namespace {

// Counts the bytes and drops them.
class NullBuffer : public std::streambuf {
public:
    std::size_t Bytes = 0;

protected:
    int overflow(int i_Char) override
    {
        ++Bytes;
        return i_Char;
    }
    std::streamsize xsputn(const char*, std::streamsize i_Count) override
    {
        Bytes += static_cast<std::size_t>(i_Count);
        return i_Count;
    }
};

void BM_DumpPrefs(benchmark::State& i_State)
{
    Engine::PreferenceStore store; // in memory: only the dump is measured
    const int keys = static_cast<int>(i_State.range(0));
    for (int i = 0; i < keys; ++i) store.SetInt("Restaurant1GameUpgradesSpeed" + std::to_string(i), i);
    NullBuffer buffer;
    std::ostream out(&buffer);
    for (auto _ : i_State) Restaurant::App::WritePrefsJson(store, out);
    i_State.SetComplexityN(keys);
    i_State.counters["bytes"] = static_cast<double>(buffer.Bytes) / static_cast<double>(i_State.iterations());
}
BENCHMARK(BM_DumpPrefs)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
BENCHMARK_MAIN();
