// The game executable: options, the save, the window run (through the boot scene) or the
// headless run of the game scene.
#include "app/ConnectionWatch.h"
#include "app/GameLoop.h"
#include "app/Options.h"
#include "app/PlayRig.h"
#include "app/PrefsDump.h"
#include "app/RemoteConfigStartup.h"
#include "app/UnlockAll.h"
#include "app/autoplay/Autoplay.h"
#include "app/report/EconomyReport.h"
#if RESTAURANT_HAVE_WINDOW
#include "app/WindowRun.h"
#endif

#include "game/BootScene.h"
#include "game/GameScene.h"

#include "services/analytics/AnalyticsStandIns.h"
#include "services/ads/SimulatedAdService.h"
#include "services/review/StoreReviewStandIn.h"

#include "framework/ads/AdService.h"
#include "framework/ads/MainThreadDispatcher.h"
#include "framework/prompts/StoreReview.h"

#include "framework/core/GameManager.h"
#include "framework/core/StorageManager.h"
#include "framework/prompts/ConsentStore.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/SaveLock.h"
#include "engine/video/VideoPlayer.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

namespace {
// As near the process's start as the program itself can see: its static initialisation.
const auto s_ProcessStart = std::chrono::steady_clock::now();

// Prints, once, the wall time from the process's start to the end of the first frame in
// which the game is playing: the launch as a player waits for it.
class LaunchWatch {
public:
    void Check(std::int64_t i_FramesDone)
    {
        if (m_Reported || i_FramesDone == 0) return;
        const auto* game = BrindleKit::GameManager::Existing();
        if (!game || game->GameState != BrindleKit::eGameState::Playing) return;
        m_Reported = true;
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - s_ProcessStart).count();
        std::printf("Launch: first Playing frame after %.1f ms\n", ms);
        std::fflush(stdout);
    }

private:
    bool m_Reported = false;
};

// The assets folder: beside the executable when installed, else the source tree's.
std::string FindAssets(const char* i_Argv0)
{
    // The error_code overloads keep a failed lookup from throwing. An unresolvable path comes back
    // empty, which turns both candidates into a plain relative "assets".
    std::error_code ec;
    const auto exe = std::filesystem::weakly_canonical(std::filesystem::path(i_Argv0), ec);
    // For /opt/game/bin/app this tries /opt/game/bin/assets, then /opt/game/assets. Asking for the
    // config subfolder keeps an unrelated folder named assets from being taken.
    for (const auto& candidate : {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets"})
        if (std::filesystem::is_directory(candidate / "config", ec)) return candidate.string();
    return RESTAURANT_ASSETS_DIR;
}

int DumpPrefs(const Engine::PreferenceStore& i_Store)
{
    Restaurant::App::WritePrefsJson(i_Store, std::cout);
    return 0;
}

// Whether a window can be shown: a display server, or an explicit SDL video driver
// (SDL_VIDEODRIVER=offscreen draws without one).
bool HasDisplay()
{
    // A variable that is set but empty counts as absent.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

// Runs fixed 1/60 s frames until --seconds or a stop. The clock runs as fast as the
// machine allows, so before each frame the loop waits for outside work still outstanding
// (up to its own real-time limit): its reply lands in the same frame on every run.
void RunHeadless(Restaurant::App::GameLoop& io_Loop, const Restaurant::App::Options& i_Options)
{
    using Restaurant::App::GameLoop;
    const std::int64_t frames = i_Options.Seconds
                                    ? static_cast<std::int64_t>(*i_Options.Seconds / GameLoop::FixedStep + 0.5)
                                    : std::int64_t{-1};
    while ((frames < 0 || io_Loop.FrameCount() < frames) && !io_Loop.ShouldStop()) {
        io_Loop.MainQueue().WaitForOutstanding();
        io_Loop.Frame(GameLoop::FixedStep);
    }
}
} // namespace

int main(int argc, char** argv)
{
    using namespace Restaurant;
    using namespace Restaurant::Data;
    using namespace Restaurant::Floor;
    using namespace Restaurant::Progression;
    App::Options options;
    if (const auto exit = App::ParseOptions(argc, argv, options)) return *exit;

    Engine::Application::SetDevelopmentBuild(options.Development);
    Engine::Application::SetPersistentDataPath(options.DataDir);
    Engine::Application::SetCompanyName(RESTAURANT_COMPANY_NAME);
    Engine::Resources::SetRoot(FindAssets(argv[0]));
    Engine::DateTimeSource::SetDeviceOffset(std::chrono::seconds(options.ClockOffset));

    // Two games on one folder would write over each other's progress key by key.
    Engine::SaveLock saveLock;
    const std::string lockPath = (std::filesystem::path(options.DataDir) / "restaurant.lock").string();
    switch (saveLock.Acquire(lockPath)) {
    case Engine::SaveLock::Result::Held: break;
    case Engine::SaveLock::Result::Busy:
        std::cerr << "restaurant: another game is running on the data folder '" << options.DataDir
                  << "'; quit it first, or pass another --data-dir.\n";
        return 1;
    case Engine::SaveLock::Result::Unavailable:
        Engine::Log::Warning("cannot make the lock file '{}'; another game on this folder would not be noticed",
                             lockPath);
        break;
    }

    Engine::PreferenceStore store;
    store.Open((std::filesystem::path(options.DataDir) / "prefs.sqlite").string());
    Engine::Prefs::Use(&store);
    if (options.DumpPrefs) return DumpPrefs(store);
    if (options.UnlockAll) {
        const int keys = App::UnlockAll();
        if (keys < 0) return 1;
        std::cout << "Unlocked everything: " << keys << " prices set to bought.\n";
    }

        // The window comes first, so the UI lays out for its screen and with its font.
#if RESTAURANT_HAVE_WINDOW
    std::unique_ptr<App::WindowRun> window;
    if (!options.Headless) {
        // A picture or frame figures asked for with no display: draw offscreen.
        if (!HasDisplay() && (!options.Screenshot.empty() || options.FrameStats)) options.Offscreen = true;
        if (HasDisplay() || options.Offscreen) {
            std::string why;
            window = App::WindowRun::Open(options, &why);
            if (!window) std::cout << "No window could be opened (" << why << "): falling back to the headless run.\n";
        } else {
            std::cout << "No display found: falling back to the headless run.\n";
        }
    }
#else
    if (!options.Headless) std::cout << "No display found: falling back to the headless run.\n";
#endif

    App::GameLoop::InstallStopSignals();

    const auto wallStart = std::chrono::steady_clock::now();
    int exitCode = 0;
    {
        Engine::Scene scene(options.Seed);
        BrindleKit::GameManager::OnLevelStarted.Subscribe(scene.Life(), [] {
            const auto* storage = BrindleKit::StorageManager::Instance();
            std::cout << "Level started: level " << storage->CurrentLevel() << ", launch " << storage->GameLaunchCount()
                      << ", coins " << storage->CoinsAmount() << std::endl;
        });
        // The loop first: the analytics services count their start-up work on its queue.
        App::GameLoop loop(scene, &store);
        Services::AnalyticsStandIns analytics(options.DataDir, &loop.MainQueue());
        analytics.Install();
        RegisterGameScene();
        RegisterBootScene();

        // The simulated ad network answers on its own thread through the loop's queue. It
        // is there before any scene: the boot hands it the player's consent.
        Services::SimulatedAdConfig adsConfig;
        if (!options.AdsConfig.empty()) adsConfig.LoadFile(options.AdsConfig);
        adsConfig.autoClose = true;
        bool windowRun = false;
#if RESTAURANT_HAVE_WINDOW
        // In the window a test ad waits for its close button.
        adsConfig.autoClose = window == nullptr;
        windowRun = window != nullptr;
#endif
        BrindleKit::MainThreadDispatcher::UseQueue(&loop.MainQueue());
        auto adService = std::make_shared<Services::SimulatedAdService>(adsConfig, options.Seed, loop.MainQueue());
        BrindleKit::IAdService::Use(adService);
        // The store's review flow: each request a line of review.jsonl, answers through the
        // loop's queue; the window shows its dialog. Prompts make their client on first use.
        Services::StoreReviewOptions reviewOptions;
#if RESTAURANT_HAVE_WINDOW
        reviewOptions.ShowDialog = window != nullptr;
#endif
        auto review = std::make_shared<Services::StoreReviewStandIn>(options.DataDir, loop.MainQueue(), reviewOptions);
        BrindleKit::IReviewService::Use(review);

        App::StartConnectionWatch(scene, loop.Http(), options.StudioUrl.empty() ? App::BundledCatalogueUrl() : options.StudioUrl,
                                  options.Offline);

        // What the game scene needs around it once it is there; dropped before the loop
        // whose HTTP client and queue the remote configuration uses.
        std::shared_ptr<Services::RemoteConfigService> remoteConfig;
        bool gamePrepared = false;
        const auto prepareGame = [&] {
            gamePrepared = true;
            App::PreparePlay(scene, loop.Input());
            // Headless runs take the consent as given; the window's pop-up asks for it.
            App::PrepareCrossPromotion(scene, loop.Http(), options.StudioUrl,
                                       !windowRun && BrindleKit::ConsentStore::Stored() != BrindleKit::eConsent::Withdrawn);
            remoteConfig = App::StartRemoteConfig(loop, options);
        };
        if (windowRun) {
            // The window boots as a phone does: consent pop-up, splash, then the restaurant.
            if (!Engine::SceneManager::LoadScene(scene, BootSceneName)) return 1;
        } else {
            if (!Engine::SceneManager::LoadScene(scene, GameSceneName)) return 1;
            App::TakeConsentAsGiven();
            prepareGame();
        }

        std::optional<App::Autoplay> autoplay;
        if (options.Autoplay) autoplay.emplace(options.Seed);
        std::optional<App::EconomyReport> report;
        if (!options.ReportDir.empty()) {
            report.emplace(scene);
            report->SetAnalytics(&analytics);
        }
        // Frame figures of a headless run: the launch time.
        std::optional<LaunchWatch> launch;
#if RESTAURANT_HAVE_WINDOW
        if (options.FrameStats && !window) launch.emplace();
#else
        if (options.FrameStats) launch.emplace();
#endif
        loop.SetFrameHook([&autoplay, &report, &launch, &gamePrepared, &prepareGame, videoLoading = false,
                           nextMinute = 60.0](App::GameLoop& io_Loop, float) mutable {
            Engine::Scene& s = io_Loop.GetScene();
            // The boot has loaded the restaurant: its start hooks run in this step.
            if (!gamePrepared && Engine::SceneManager::ActiveSceneName() == GameSceneName) prepareGame();
            // Before this frame steps, the last one is over.
            if (launch) launch->Check(io_Loop.FrameCount());
            // FFmpeg and its codecs load beside the game once it plays: while the loader
            // works, every new thread waits for it, and the launch starts a few.
            if (!videoLoading && io_Loop.FrameCount() > 0) {
                const auto* game = BrindleKit::GameManager::Existing();
                if (game && game->GameState == BrindleKit::eGameState::Playing) {
                    videoLoading = true;
                    Engine::PreloadVideoLibraries();
                }
            }
            if (report) report->AfterStep();
            if (autoplay) {
                if (s.Clock().Time() + 1e-6 >= nextMinute) {
                    std::cout << autoplay->ProgressLine(s) << std::endl;
                    nextMinute += 60.0;
                }
                autoplay->BeforeStep(s);
            }
        });
#if RESTAURANT_HAVE_WINDOW
        if (window) {
            exitCode = window->Run(loop, options);
        } else
#endif
        {
            RunHeadless(loop, options);
            if (launch) launch->Check(loop.FrameCount());
            if (!options.Screenshot.empty()) std::cout << "No window: no screenshot written.\n";
        }

        loop.Shutdown();
        // The worker stops before the queue it posts to goes.
        BrindleKit::IAdService::Use(nullptr);
        adService.reset();
        BrindleKit::IReviewService::Use(nullptr);
        review.reset();
        BrindleKit::MainThreadDispatcher::UseQueue(nullptr);
        if (report && !report->Write(options.ReportDir)) exitCode = 1;
        if (autoplay) std::cout << autoplay->ProgressLine(scene) << std::endl;

        const auto* game = BrindleKit::GameManager::Existing();
        const auto* storage = BrindleKit::StorageManager::Existing();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        const double gameSeconds = loop.SteppedSeconds();
        std::printf("Summary: state %s, launch count %d, coins %d, game time %.2f s, wall time %.3f s, %.0f game s per "
                    "wall s\n",
                    game ? BrindleKit::ToString(game->GameState) : "none", storage ? storage->GameLaunchCount() : 0,
                    storage ? storage->CoinsAmount() : 0, gameSeconds, wall, wall > 0 ? gameSeconds / wall : 0.0);
        std::fflush(stdout);
    }
    if (!store.Close()) {
        std::cerr << "restaurant: the save '" << store.Path()
                  << "' could not be written; this session's progress is lost (see the log above).\n";
        if (exitCode == 0) exitCode = 1;
    }
    return exitCode;
}
