// --clock-offset: the device clock the game sees, moved to try the welcome-back reward.
#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {
namespace fs = std::filesystem;

using GameRun::RunGame;
using GameRun::RunResult;

// Starts the game twice on one data folder, the second time with a moved clock, and looks in the
// report's timeline for the welcome-back reward. Further runs check that unusable offsets are
// refused. Each test has its own temporary folder, which its runs share so that the save carries
// over.
class ClockOffset : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device rd;
        m_Dir = fs::temp_directory_path() / ("restaurant-clock-" + std::to_string(rd()));
        fs::create_directories(m_Dir);
    }
    void TearDown() override { fs::remove_all(m_Dir); }
    std::string DataDir() const { return "--data-dir " + m_Dir.string(); }
    // The timeline rows of the last report written under "report".
    std::string Timeline() const
    {
        std::ifstream file(m_Dir / "report" / "timeline.csv");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    fs::path m_Dir;
};

TEST_F(ClockOffset, RestartHalfAnHourLaterPaysTheWelcomeBackRewardOnlyWhenTheClockMovesOn)
{
    struct Case {
        const char* Offset;
        bool Paid;
    };
    for (const Case c : {Case{"--clock-offset -3600", false}, Case{"", false}, Case{"--clock-offset 1800", true}}) {
        // Plays without an offset, so each case's second run follows one made at the real time. It
        // writes no report, so a reward paid here is not looked at.
        const RunResult first = RunGame("--headless --autoplay --seconds 3 --seed 1 " + DataDir());
        ASSERT_EQ(first.ExitCode, 0) << first.Output;
        const RunResult again = RunGame("--headless --autoplay --seconds 10 --seed 1 " + std::string(c.Offset) + " " +
                                        DataDir() + " --report " + (m_Dir / "report").string());
        ASSERT_EQ(again.ExitCode, 0) << again.Output;
        const std::string timeline = Timeline();
        // The commas on both sides make 500 match as a whole field. The row must be there for 1800
        // seconds and absent for the other two.
        EXPECT_EQ(timeline.find(",welcome_back_reward,500,") != std::string::npos, c.Paid) << c.Offset << "\n" << timeline;
    }
}

TEST_F(ClockOffset, OffsetsThatAreNotWholeSecondsWithinTenYearsAreRefused)
{
    // The equals sign in the option keeps negative and empty values attached to it. 999999999999
    // seconds is over 31,000 years, far past the limit either way.
    for (const char* value : {"soon", "1.5", "999999999999", "-999999999999", ""}) {
        const RunResult run = RunGame(std::string("--headless --seconds 1 --clock-offset=") + value + " " + DataDir());
        EXPECT_EQ(run.ExitCode, 2) << value << "\n" << run.Output;
    }
    EXPECT_NE(RunGame("--help").Output.find("--clock-offset"), std::string::npos);
}

} // namespace
