// Costs of the preference store: get and set on the game's thread, and commits to the save file.
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

using namespace Engine;

namespace {

constexpr int kKeys = 500;

// A save of kKeys ints in a scratch folder, kept open with its writer running as in play.
class OpenSave {
public:
    OpenSave()
    {
        Log::SetEnabled(false);
        m_Folder = std::filesystem::temp_directory_path() / ("bench-prefs-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_Folder);
        Path = (m_Folder / "save.db").string();
        std::filesystem::remove(Path);
        Store.Open(Path);
        for (int i = 0; i < kKeys; ++i) Store.SetInt(Key(i), i);
        Store.SetString("PlayerName", "Ada");
        Store.SetFloat("MusicVolume", 0.75f);
        Store.Save();
    }
    ~OpenSave()
    {
        Store.Close();
        std::error_code ec;
        std::filesystem::remove_all(m_Folder, ec);
    }
    static std::string Key(int i_Index) { return "Restaurant1GameUpgradesSpeed" + std::to_string(i_Index); }

    PreferenceStore Store;
    std::string Path;

private:
    std::filesystem::path m_Folder;
};

// Keys as game code passes them: literals, looked up without building a std::string.
constexpr std::array<std::string_view, 4> kLookups = {
    "Restaurant1GameUpgradesSpeed7", "Restaurant1GameUpgradesSpeed123", "Restaurant1GameUpgradesSpeed256",
    "Restaurant1GameUpgradesSpeed499"};

void BM_GetInt(benchmark::State& i_State)
{
    OpenSave save;
    std::size_t i = 0;
    for (auto _ : i_State) benchmark::DoNotOptimize(save.Store.GetInt(kLookups[i++ & 3]));
}
BENCHMARK(BM_GetInt);

// Keys made into one buffer, a different key each time (as a key built from a name and a
// number is): the lookups that cannot be remembered by the buffer's address.
void BM_GetIntKeyRewrittenInOneBuffer(benchmark::State& i_State)
{
    OpenSave save;
    std::array<std::string, 4> keys;
    for (std::size_t k = 0; k < keys.size(); ++k) keys[k] = std::string(kLookups[k]);
    std::string buffer;
    buffer.reserve(64);
    std::size_t i = 0;
    for (auto _ : i_State) {
        buffer.assign(keys[i++ & 3]);
        benchmark::DoNotOptimize(save.Store.GetInt(buffer));
    }
}
BENCHMARK(BM_GetIntKeyRewrittenInOneBuffer);

void BM_GetIntAbsentKey(benchmark::State& i_State)
{
    OpenSave save;
    for (auto _ : i_State) benchmark::DoNotOptimize(save.Store.GetInt("NoSuchKeyAnywhere", 3));
}
BENCHMARK(BM_GetIntAbsentKey);

void BM_GetFloat(benchmark::State& i_State)
{
    OpenSave save;
    for (auto _ : i_State) benchmark::DoNotOptimize(save.Store.GetFloat("MusicVolume"));
}
BENCHMARK(BM_GetFloat);

void BM_GetStringShort(benchmark::State& i_State)
{
    OpenSave save;
    for (auto _ : i_State) benchmark::DoNotOptimize(save.Store.GetString("PlayerName"));
}
BENCHMARK(BM_GetStringShort);

void BM_PrefsFrontGetInt(benchmark::State& i_State)
{
    OpenSave save;
    Prefs::Use(&save.Store);
    std::size_t i = 0;
    for (auto _ : i_State) benchmark::DoNotOptimize(Prefs::GetInt(kLookups[i++ & 3]));
    Prefs::Use(nullptr);
}
BENCHMARK(BM_PrefsFrontGetInt);

// A new value every time, as the coin balance changes; the writer commits in the background.
void BM_SetIntChanging(benchmark::State& i_State)
{
    OpenSave save;
    int value = 0;
    std::size_t i = 0;
    for (auto _ : i_State) save.Store.SetInt(kLookups[i++ & 3], ++value);
}
BENCHMARK(BM_SetIntChanging);

void BM_SetIntUnchanged(benchmark::State& i_State)
{
    OpenSave save;
    for (auto _ : i_State) save.Store.SetInt(kLookups[0], 7);
}
BENCHMARK(BM_SetIntUnchanged);

void BM_SetFloatChanging(benchmark::State& i_State)
{
    OpenSave save;
    float value = 0.0f;
    for (auto _ : i_State) save.Store.SetFloat("MusicVolume", value += 0.25f);
}
BENCHMARK(BM_SetFloatChanging);

void BM_SetStringChanging(benchmark::State& i_State)
{
    OpenSave save;
    constexpr std::array<std::string_view, 2> kNames = {"Ada", "Grace"};
    std::size_t i = 0;
    for (auto _ : i_State) save.Store.SetString("PlayerName", kNames[i++ & 1]);
}
BENCHMARK(BM_SetStringChanging);

// The frame boundary the game loop marks after every step, with a change in every frame.
void BM_EndFrameWithAChange(benchmark::State& i_State)
{
    OpenSave save;
    int value = 0;
    for (auto _ : i_State) {
        save.Store.SetInt(kLookups[0], ++value);
        save.Store.EndFrame();
    }
}
BENCHMARK(BM_EndFrameWithAChange);

// Save() of kKeys changed keys: one transaction, synced (WAL, synchronous FULL).
void BM_Save500ChangedKeys(benchmark::State& i_State)
{
    OpenSave save;
    std::array<std::string, kKeys> keys;
    for (int k = 0; k < kKeys; ++k) keys[static_cast<std::size_t>(k)] = OpenSave::Key(k);
    int round = 0;
    for (auto _ : i_State) {
        i_State.PauseTiming();
        ++round;
        for (int k = 0; k < kKeys; ++k) save.Store.SetInt(keys[static_cast<std::size_t>(k)], k + round * kKeys);
        i_State.ResumeTiming();
        save.Store.Save();
    }
    i_State.counters["rows/commit"] = static_cast<double>(save.Store.WriteStats().RowsWritten) /
                                      static_cast<double>(save.Store.WriteStats().Transactions);
}
BENCHMARK(BM_Save500ChangedKeys)->Unit(benchmark::kMillisecond);

// Save() of a single changed key, the common case at a pause.
void BM_SaveOneChangedKey(benchmark::State& i_State)
{
    OpenSave save;
    int value = 0;
    for (auto _ : i_State) {
        save.Store.SetInt(kLookups[0], ++value);
        save.Store.Save();
    }
}
BENCHMARK(BM_SaveOneChangedKey)->Unit(benchmark::kMillisecond);

// Start-up: open a save of kKeys keys, check it and read it all.
void BM_Open500Keys(benchmark::State& i_State)
{
    OpenSave save;
    save.Store.Close();
    PreferenceStore store;
    for (auto _ : i_State) {
        store.Open(save.Path);
        i_State.PauseTiming();
        store.Close();
        i_State.ResumeTiming();
    }
}
BENCHMARK(BM_Open500Keys)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
