// The analytics frame end: a frame that logged nothing, against one that logged an event.
#include "framework/analytics/AnalyticsManager.h"
#include "framework/core/GameManager.h"
#include "framework/core/StorageManager.h"
#include "services/analytics/AnalyticsStandIns.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

using namespace BrindleKit;

namespace {
struct World {
    World()
    {
        Engine::Log::SetEnabled(false);
        Engine::Resources::SetRoot(RESTAURANT_ASSETS_DIR);
        // The process id in the name keeps benchmark processes running at the same time out of
        // each other's folder.
        Folder = std::filesystem::temp_directory_path() / ("analytics-bench-" + std::to_string(::getpid()));
        StandIns = std::make_unique<Services::AnalyticsStandIns>(Folder.string(), &Queue);
        StandIns->Install();
        Engine::Scene::BuildScope scope(Scene);
        Scene.CreateObject("StorageManager").AddComponent<StorageManager>();
        Scene.CreateObject("GameManager").AddComponent<GameManager>();
        Scene.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
        // The dependency check answers and collection starts before the measured frames.
        for (int i = 0; i < 120; ++i) Frame();
    }
    ~World()
    {
        Engine::Prefs::DeleteAll();
        // With an error code remove_all reports failure instead of throwing, and an exception
        // leaving a destructor would end the process.
        std::error_code ec;
        std::filesystem::remove_all(Folder, ec);
    }
    void Frame()
    {
        // Waiting comes before the drain, and both fall inside the measured time.
        Queue.WaitForOutstanding();
        Queue.Drain();
        Scene.Step(1.0f / 60.0f);
    }

    // Declared before StandIns, which is given its address: members are destroyed in reverse
    // order, so the queue outlives it.
    Engine::MainThreadQueue Queue;
    std::filesystem::path Folder;
    std::unique_ptr<Services::AnalyticsStandIns> StandIns;
    Engine::Scene Scene{1};
};

// Frames logging i_State.range(0) events each (0: the usual quiet frame).
void BM_AnalyticsFrame(benchmark::State& i_State)
{
    World world;
    const int events = static_cast<int>(i_State.range(0));
    for (auto _ : i_State) {
        // Logging is timed too, so the run with 1 event measures the call plus its frame.
        for (int i = 0; i < events; ++i) AnalyticsManager::LogGameEvent("Reward", "Open", "VIP_Bag");
        world.Frame();
    }
}
BENCHMARK(BM_AnalyticsFrame)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);
} // namespace

BENCHMARK_MAIN();
