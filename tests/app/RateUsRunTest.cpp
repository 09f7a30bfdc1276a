// A played headless run never asks for a review: levels are not completed in play, and the
// game's own asker waits on the level-completed panel rather than at launch.
#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

namespace {
namespace fs = std::filesystem;

TEST(RateUsRun, PlayedRunAndItsRelaunchAskTheStoreNothing)
{
    std::random_device rd;
    const fs::path dir = fs::temp_directory_path() / ("restaurant-rateus-" + std::to_string(rd()));
    fs::create_directories(dir);
    for (int launch = 0; launch < 2; ++launch) {
        const GameRun::RunResult run = GameRun::RunGame("--headless --autoplay --seconds 40 --seed 3 --data-dir " + dir.string());
        ASSERT_EQ(run.ExitCode, 0) << run.Output;
        EXPECT_NE(run.Output.find("Summary: state Playing"), std::string::npos) << run.Output;
    }
    EXPECT_FALSE(fs::exists(dir / "review.jsonl")) << "a request was recorded";
    std::error_code ec;
    fs::remove_all(dir, ec);
}

} // namespace
