// Launch time: the game started headless on a fresh save, as a process, until its first
// frame in state Playing. Reports the game's own figure (from its static initialisation)
// and the time seen from outside (from the spawn, loader included).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {
// Runs one launch; returns false when the game did not report one.
bool Launch(double& o_GameMs, double& o_OutsideMs)
{
    char folder[] = "/tmp/bench_launch_XXXXXX";
    if (!mkdtemp(folder)) return false;
    const std::string command = std::string("'") + RESTAURANT_GAME +
                                "' --headless --frame-stats --seconds 0.017 --seed 1 --data-dir '" + folder +
                                "' 2>/dev/null";
    const auto start = std::chrono::steady_clock::now();
    FILE* pipe = popen(command.c_str(), "r");
    bool found = false;
    if (pipe) {
        char line[512];
        while (std::fgets(line, sizeof line, pipe)) {
            if (!found && std::sscanf(line, "Launch: first Playing frame after %lf ms", &o_GameMs) == 1) {
                o_OutsideMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                found = true;
            }
        }
        pclose(pipe);
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return found;
}

double Median(std::vector<double> i_Values)
{
    if (i_Values.empty()) return 0;
    std::sort(i_Values.begin(), i_Values.end());
    return i_Values[i_Values.size() / 2];
}

void BM_HeadlessLaunchToFirstPlayingFrame(benchmark::State& state)
{
    std::vector<double> game, outside;
    for (auto _ : state) {
        double g = 0, o = 0;
        if (!Launch(g, o)) {
            state.SkipWithError("the game reported no launch time");
            return;
        }
        game.push_back(g);
        outside.push_back(o);
    }
    state.counters["game_ms_median"] = Median(game);
    state.counters["game_ms_min"] = game.empty() ? 0 : *std::min_element(game.begin(), game.end());
    state.counters["outside_ms_median"] = Median(outside);
}
BENCHMARK(BM_HeadlessLaunchToFirstPlayingFrame)->Unit(benchmark::kMillisecond)->Iterations(15);
} // namespace

BENCHMARK_MAIN();
