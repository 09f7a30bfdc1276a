// A short headless run's analytics: the stand-ins' files in the data folder and the
// report's events.csv, which counts exactly what the files hold.
#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {
namespace fs = std::filesystem;

using GameRun::RunGame;
using GameRun::RunResult;

// Plays the same seeded headless game for each test in a fresh temporary folder and checks the
// analytics it leaves behind. The fixture makes the data folder beforehand, so a test can plant
// something in it, and names a report folder beside it. One test tallies the services' own files
// and holds the report to that tally; the other blocks the files and expects the game and the
// report to carry on.
class AnalyticsRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device rd;
        m_Dir = fs::temp_directory_path() / ("restaurant-analytics-" + std::to_string(rd()));
        fs::create_directories(m_Dir / "data");
    }
    void TearDown() override
    {
        // With an error code, remove_all reports a failed cleanup instead of throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(m_Dir, ec);
    }
    std::string Arguments() const
    {
        return "--headless --autoplay --seconds 150 --seed 1 --data-dir " + (m_Dir / "data").string() + " --report " +
               (m_Dir / "report").string();
    }

    fs::path m_Dir;
};

using Counts = std::map<std::pair<std::string, std::string>, long long>;

TEST_F(AnalyticsRun, EventsCsvCountsWhatEachServiceKept)
{
    const RunResult run = RunGame(Arguments());
    ASSERT_EQ(run.ExitCode, 0) << run.Output;

    Counts fromFiles;
    for (const char* service : {"firebase", "gameanalytics", "facebook", "appsflyer"}) {
        std::ifstream in(m_Dir / "data" / "analytics" / (std::string(service) + ".jsonl"));
        // A new key starts at 0, so two LevelStarted lines of one service give 2. A file that does
        // not exist adds nothing, and a line that is not JSON or has no event throws and fails the
        // test.
        for (std::string line; std::getline(in, line);) ++fromFiles[{service, nlohmann::json::parse(line).at("event")}];
    }
    Counts fromCsv;
    std::ifstream csv(m_Dir / "report" / "events.csv");
    std::string header;
    std::getline(csv, header);
    EXPECT_EQ(header, "service,event,count");
    for (std::string line; std::getline(csv, line);) {
        std::stringstream fields(line);
        std::string service, event, count;
        std::getline(fields, service, ',');
        std::getline(fields, event, ',');
        std::getline(fields, count);
        fromCsv[{service, event}] = std::stoll(count);
    }
    // Comparing whole maps catches a row missing on either side. It has to come before the loop
    // below, where fromCsv[key] would add a zero entry for a missing row.
    EXPECT_EQ(fromCsv, fromFiles);

    // The launch, the level start and the app going to the background at the quit.
    for (const auto& [key, count] : Counts{{{"firebase", "LogAppLaunchEvent"}, 1},
                                           {{"firebase", "LevelStarted"}, 1},
                                           {{"firebase", "OnApplicationPause"}, 1},
                                           {{"gameanalytics", "LogAppLaunchEvent:GameLaunchCount:1"}, 1},
                                           {{"gameanalytics", "Start:02"}, 1}})
        EXPECT_EQ(fromCsv[key], count) << key.first << " " << key.second;
    EXPECT_EQ(fromCsv.count({"facebook", "LogAppLaunchEvent"}), 0u) << "nothing is routed to Facebook";
}

TEST_F(AnalyticsRun, AnAnalyticsFolderThatCannotBeWrittenLeavesOneLineAndTheGamePlaysOn)
{
    // A plain file now holds the name the analytics folder needs. The temporary stream closes at
    // the end of this statement, so the file is in place before the game starts.
    std::ofstream(m_Dir / "data" / "analytics") << "in the way";
    const RunResult run = RunGame(Arguments());
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    std::size_t lines = 0;
    // Counts each occurrence of the message, so a warning repeated for every service or event
    // would show up as more than one.
    for (std::size_t at = run.Output.find("analytics: cannot"); at != std::string::npos;
         at = run.Output.find("analytics: cannot", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << run.Output;
    EXPECT_NE(run.Output.find("state Playing"), std::string::npos) << run.Output;
    // The report still counts what the services were given.
    std::ifstream csv(m_Dir / "report" / "events.csv");
    std::stringstream all;
    all << csv.rdbuf();
    EXPECT_NE(all.str().find("firebase,LevelStarted,1"), std::string::npos) << all.str();
}

} // namespace
