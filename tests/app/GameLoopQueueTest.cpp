// The frame loop's main-thread phase: posted actions run at the start of the next frame,
// and outside work waited for between frames lands in the same frame however long it took.
#include "app/GameLoop.h"

#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;
using Restaurant::App::GameLoop;

TEST(GameLoopQueue, PostedActionsRunAtTheStartOfTheNextFrameAndNotWhilePaused)
{
    Engine::Scene scene;
    GameLoop loop(scene, nullptr);
    std::vector<std::string> order;
    loop.SetFrameHook([&](GameLoop&, float) { order.push_back("hook"); });
    loop.MainQueue().Post([&] { order.push_back("action"); });

    loop.SetPaused(true);
    loop.Frame(GameLoop::FixedStep);
    EXPECT_TRUE(order.empty());
    loop.SetPaused(false);
    loop.Frame(GameLoop::FixedStep);
    EXPECT_EQ(order, (std::vector<std::string>{"action", "hook"}));
}

// The headless run waits before each frame: a reply from a worker thread that takes 1 ms
// or 40 ms of real time reaches the game in the same frame.
TEST(GameLoopQueue, AReplyWaitedForLandsInTheSameFrameWhateverItsRealTime)
{
    std::vector<std::int64_t> landed;
    for (const auto delay : {1ms, 40ms, 5ms}) {
        Engine::Scene scene;
        GameLoop loop(scene, nullptr);
        std::thread worker;
        std::optional<std::int64_t> at;
        loop.SetFrameHook([&](GameLoop& io_Loop, float) {
            if (io_Loop.FrameCount() != 3) return;
            worker = std::thread([ticket = io_Loop.MainQueue().BeginWork(30s), delay, &at, &io_Loop]() mutable {
                std::this_thread::sleep_for(delay); // the outside service's own time
                ticket.Complete([&at, &io_Loop] { at = io_Loop.FrameCount(); });
            });
        });
        while (loop.FrameCount() < 10) {
            loop.MainQueue().WaitForOutstanding();
            loop.Frame(GameLoop::FixedStep);
        }
        worker.join();
        ASSERT_TRUE(at);
        landed.push_back(*at);
    }
    EXPECT_EQ(landed, (std::vector<std::int64_t>{4, 4, 4}));
}

TEST(GameLoopQueue, TheLoopsHttpClientIsPolledInTheFramePhase)
{
    const auto file = std::filesystem::temp_directory_path() / ("game-loop-queue-test-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(file) << "bundled";
    Engine::Scene scene;
    GameLoop loop(scene, nullptr);
    std::optional<std::string> body;
    loop.Http().GetText("file://" + file.string(), {}, [&](Engine::HttpTextResult i_Result) { body = i_Result.Body; });
    for (int i = 0; i < 100 && !body; ++i) loop.Frame(GameLoop::FixedStep);
    std::filesystem::remove(file);
    EXPECT_EQ(body, "bundled");
}
