// The game executable: options, the save, the game scene and the main loop.
#include "app/Options.h"
#include "app/UnlockAll.h"
#include "app/autoplay/Autoplay.h"
#include "app/report/EconomyReport.h"

#include "game/GameScene.h"

#include "framework/core/GameManager.h"
#include "framework/core/StorageManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>

namespace {
std::atomic<bool> s_StopRequested{false};

extern "C" void OnStopSignal(int) { s_StopRequested = true; }

// The assets folder: beside the executable when installed, else the source tree's.
std::string FindAssets(const char* i_Argv0)
{
    std::error_code ec;
    const auto exe = std::filesystem::weakly_canonical(std::filesystem::path(i_Argv0), ec);
    for (const auto& candidate : {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets"})
        if (std::filesystem::is_directory(candidate / "config", ec)) return candidate.string();
    return RESTAURANT_ASSETS_DIR;
}

int DumpPrefs(const Engine::PreferenceStore& i_Store)
{
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const Engine::PrefEntry& entry : i_Store.Entries()) {
        nlohmann::ordered_json value;
        std::visit([&](const auto& v) { value = v; }, entry.Value);
        out[entry.Key] = {{"type", std::string(Engine::PrefTypeName(Engine::TypeOf(entry.Value)))}, {"value", value}};
    }
    std::cout << out.dump(2) << "\n";
    return 0;
}

bool HasDisplay()
{
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}
} // namespace

int main(int argc, char** argv)
{
    using namespace Restaurant;
    App::Options options;
    if (const auto exit = App::ParseOptions(argc, argv, options)) return *exit;

    Engine::Application::SetDevelopmentBuild(options.Development);
    Engine::Application::SetPersistentDataPath(options.DataDir);
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Engine::Resources::SetRoot(FindAssets(argv[0]));

    Engine::PreferenceStore store;
    store.Open((std::filesystem::path(options.DataDir) / "prefs.sqlite").string());
    Engine::Prefs::Use(&store);
    if (options.DumpPrefs) return DumpPrefs(store);
    if (options.UnlockAll) {
        const int keys = App::UnlockAll();
        if (keys < 0) return 1;
        std::cout << "Unlocked everything: " << keys << " prices set to bought.\n";
    }

    if (!options.Headless)
        std::cout << (HasDisplay() ? "The window is not built yet: running headless.\n"
                                   : "No display found: falling back to the headless run.\n");

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    const auto wallStart = std::chrono::steady_clock::now();
    int exitCode = 0;
    {
        Engine::Scene scene(options.Seed);
        BrindleKit::GameManager::OnLevelStarted.Subscribe([] {
            const auto* storage = BrindleKit::StorageManager::Instance();
            std::cout << "Level started: level " << storage->CurrentLevel() << ", launch " << storage->GameLaunchCount()
                      << ", coins " << storage->CoinsAmount() << std::endl;
        });
        RegisterGameScene();
        if (!Engine::SceneManager::LoadScene(scene, GameSceneName)) return 1;

        constexpr float kStep = 1.0f / 60.0f;
        const std::int64_t frames =
            options.Seconds ? static_cast<std::int64_t>(*options.Seconds * 60.0 + 0.5) : std::int64_t{-1};
        std::int64_t frame = 0;
        std::optional<App::Autoplay> autoplay;
        if (options.Autoplay) autoplay.emplace(options.Seed);
        std::optional<App::EconomyReport> report;
        if (!options.ReportDir.empty()) report.emplace(scene);
        while ((frames < 0 || frame < frames) && !s_StopRequested && !Engine::Application::IsQuitRequested()) {
            if (autoplay) autoplay->BeforeStep(scene);
            scene.Step(kStep);
            if (report) report->AfterStep();
            ++frame;
            if (autoplay && frame % (60 * 60) == 0) std::cout << autoplay->ProgressLine(scene) << std::endl;
        }

        // Quitting as the app does: it goes to the background first, so every pause hook
        // saves, then the store is written before the world is torn down.
        Engine::Application::SetPaused(true);
        scene.SendApplicationPause(true);
        scene.SendApplicationQuit();
        store.Save();
        if (report && !report->Write(options.ReportDir, autoplay ? autoplay->OrdersServed() : 0, 0)) exitCode = 1;

        const auto* game = BrindleKit::GameManager::Existing();
        const auto* storage = BrindleKit::StorageManager::Existing();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        const double gameSeconds = static_cast<double>(frame) * kStep;
        std::printf("Summary: state %s, launch count %d, coins %d, game time %.2f s, wall time %.3f s, %.0f game s per wall s\n",
                    game ? BrindleKit::ToString(game->GameState) : "none", storage ? storage->GameLaunchCount() : 0,
                    storage ? storage->CoinsAmount() : 0, gameSeconds, wall, wall > 0 ? gameSeconds / wall : 0.0);
        std::fflush(stdout);
    }
    store.Close();
    return exitCode;
}
