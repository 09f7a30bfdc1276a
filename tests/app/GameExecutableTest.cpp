// The game executable run as a player or a designer would run it.
#include "app/SignalledRun.h"
#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/wait.h>

namespace {
namespace fs = std::filesystem;

using GameRun::RunGame;
using GameRun::RunResult;

// Drives the game binary through its command line and judges it from outside, by exit code,
// printed text, stored preferences and report files. The fixture gives each test its own temporary
// directory, which most runs receive as --data-dir, so runs within one test can share a save while
// separate tests start without one. The usual path is a headless run that writes the save, then a
// second process with --dump-prefs on the same directory that prints it as JSON for the checks.
// Runs with --autoplay also write a report directory, whose summary, timeline and minute table are
// compared with each other. Those runs pass a seed, as the checks on them need a repeatable game.
class GameExecutable : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A random suffix keeps test processes that run at the same time out of each other's
        // saves.
        std::random_device rd;
        m_Dir = fs::temp_directory_path() / ("restaurant-test-" + std::to_string(rd()));
        fs::create_directories(m_Dir);
    }
    // GoogleTest calls this after a failed ASSERT as well, so an aborted test leaves no directory
    // behind.
    void TearDown() override { fs::remove_all(m_Dir); }
    // There is no leading space, so callers add one between the other options and this.
    std::string DataDir() const { return "--data-dir " + m_Dir.string(); }

    fs::path m_Dir;
};
} // namespace

TEST_F(GameExecutable, HeadlessRunReachesPlayingAndCountsLaunches)
{
    // The directory is still empty here, which is why the launch count has to come out as 1.
    const RunResult first = RunGame("--headless --seconds 3 " + DataDir());
    ASSERT_EQ(first.ExitCode, 0) << first.Output;
    EXPECT_NE(first.Output.find("Level started"), std::string::npos) << first.Output;
    EXPECT_NE(first.Output.find("state Playing"), std::string::npos) << first.Output;
    EXPECT_NE(first.Output.find("launch count 1"), std::string::npos) << first.Output;

    // The same directory again: a count of 2 needs the first run to have written its count and
    // this one to have read it back.
    const RunResult second = RunGame("--headless --seconds 3 " + DataDir());
    ASSERT_EQ(second.ExitCode, 0) << second.Output;
    EXPECT_NE(second.Output.find("launch count 2"), std::string::npos) << second.Output;
}

// FFmpeg and its codecs are a hundred-odd libraries: linked, they would load before the
// game's first line runs, at every start. The loader lists what the program needs.
TEST_F(GameExecutable, TheProgramStartsWithoutTheVideoLibraries)
{
    ::setenv("LD_TRACE_LOADED_OBJECTS", "1", 1);
    // With this variable set, glibc's loader prints the shared libraries a program needs and exits
    // before main, so --help itself is not acted on. Child processes inherit the variable, so it
    // is removed straight after the run, or later tests would get library lists instead of games.
    const RunResult run = RunGame("--help");
    ::unsetenv("LD_TRACE_LOADED_OBJECTS");
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    // Shows that the output really is a library list. Without it, empty output would pass the
    // checks for absent names below.
    ASSERT_NE(run.Output.find("libc.so"), std::string::npos) << run.Output;
    for (const char* library : {"libavformat", "libavcodec", "libswscale", "libavutil"})
        EXPECT_EQ(run.Output.find(library), std::string::npos) << library << " is linked:\n" << run.Output;
}

TEST_F(GameExecutable, DumpPrefsPrintsEveryStoredKeyWithItsType)
{
    // The dump needs a save to read, and this short run creates it.
    ASSERT_EQ(RunGame("--headless --seconds 1 " + DataDir()).ExitCode, 0);
    const RunResult dump = RunGame("--dump-prefs " + DataDir());
    ASSERT_EQ(dump.ExitCode, 0) << dump.Output;
    // Anything printed before the first brace is skipped. This form of parse throws on malformed
    // JSON, and substr throws when there is no brace at all, so both cases fail the test.
    const auto json = nlohmann::json::parse(dump.Output.substr(dump.Output.find('{')));
    ASSERT_TRUE(json.contains("GameLaunchCount")) << dump.Output;
    EXPECT_EQ(json["GameLaunchCount"]["type"], "int");
    // One play run gives 1: the dump has not counted itself as a launch in what it prints.
    EXPECT_EQ(json["GameLaunchCount"]["value"], 1);
}

TEST_F(GameExecutable, GarbageSaveIsMovedAsideAndTheGameStarts)
{
    {
        // The inner block closes the stream, so all 8192 bytes are on disk before the game opens
        // the file.
        std::ofstream garbage(m_Dir / "prefs.sqlite", std::ios::binary);
        // The fixed seed gives the same garbage at every run, so a failure can be repeated.
        std::mt19937 rng(5);
        for (int i = 0; i < 8192; ++i) garbage.put(static_cast<char>(rng() & 0xff));
    }
    const RunResult run = RunGame("--headless --seconds 1 " + DataDir());
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    // Nothing is read from the garbage, so the count begins again at 1.
    EXPECT_NE(run.Output.find("launch count 1"), std::string::npos) << run.Output;
    int asideFiles = 0;
    // The trailing dot in the prefix leaves out the new prefs.sqlite itself. SQLite's -wal and
    // -shm side files are left out too, so that a moved side file alone does not count as the kept
    // save.
    for (const auto& entry : fs::directory_iterator(m_Dir))
        if (entry.path().filename().string().rfind("prefs.sqlite.", 0) == 0 &&
            entry.path().filename().string().find("-wal") == std::string::npos &&
            entry.path().filename().string().find("-shm") == std::string::npos)
            ++asideFiles;
    EXPECT_GE(asideFiles, 1) << "the unreadable save is kept beside the new one";
}

TEST_F(GameExecutable, BadOptionsExitWithCodeTwoAndHelpListsOptions)
{
    struct Case {
        const char* Arguments;
        int ExitCode;
    };
    // An unknown option, a negative number, a word for a number and a missing value. In the last
    // case the word after --seed is --data-dir, so there is still no number for the seed.
    for (const Case c : {Case{"--no-such-option", 2}, Case{"--seconds -4", 2}, Case{"--seconds soon", 2},
                         Case{"--seed", 2}}) {
        const RunResult run = RunGame(std::string(c.Arguments) + " " + DataDir());
        EXPECT_EQ(run.ExitCode, c.ExitCode) << c.Arguments << "\n" << run.Output;
        // The exit code alone is not enough: something must also be printed for the user.
        EXPECT_FALSE(run.Output.empty()) << c.Arguments;
    }
    const RunResult help = RunGame("--help");
    EXPECT_EQ(help.ExitCode, 0);
    for (const char* option : {"--headless", "--seconds", "--seed", "--data-dir", "--development", "--dump-prefs"})
        EXPECT_NE(help.Output.find(option), std::string::npos) << option;
}

TEST_F(GameExecutable, TerminationSignalQuitsCleanlyWithTheSaveWritten)
{
    // Without --seconds the game runs until it is stopped: SIGTERM once the level has started.
    const auto stopped = Restaurant::Tests::RunThenSignal(
        std::string(RESTAURANT_BINARY_DIR) + "/restaurant --headless " + DataDir(), "Level started", SIGTERM);
    // Checked first, because without the marker the signal would say nothing about stopping a
    // started level.
    ASSERT_TRUE(stopped.MarkerSeen) << stopped.Output;
    EXPECT_EQ(stopped.ExitCode, 0) << stopped.Output;
    EXPECT_NE(stopped.Output.find("Summary: state Playing"), std::string::npos) << stopped.Output;
    // A separate process reads the save after the stopped one has ended, so only what reached the
    // disk can show up.
    const RunResult dump = RunGame("--dump-prefs " + DataDir());
    EXPECT_NE(dump.Output.find("GameLaunchCount"), std::string::npos) << dump.Output;
}

namespace {
// The numbers after a label in the last line that has it: "coins 12" gives 12.
long long LastNumberAfter(const std::string& i_Output, const std::string& i_Label)
{
    // Searching from the end matters because progress lines repeat their labels and the last one
    // holds the final figure. A missing label gives -1, which fails the callers' "greater than"
    // checks, while a label with no number after it gives 0.
    const auto at = i_Output.rfind(i_Label);
    if (at == std::string::npos) return -1;
    return std::atoll(i_Output.c_str() + at + i_Label.size());
}
} // namespace

TEST_F(GameExecutable, AutoplayServesOrdersAndEarnsAndTheNextRunRebuildsTheRestaurant)
{
    // 180 game seconds make the three minutes that the row count below relies on. The seed fixes
    // the game that the thresholds are checked against.
    const RunResult first = RunGame("--headless --autoplay --seconds 180 --seed 1 --report " + (m_Dir / "report").string() + " " + DataDir());
    ASSERT_EQ(first.ExitCode, 0) << first.Output;
    EXPECT_NE(first.Output.find("[01:00]"), std::string::npos) << "a progress line every game minute\n" << first.Output;
    EXPECT_GT(LastNumberAfter(first.Output, "orders served "), 5) << first.Output;
    // The label includes the state and the launch count, so a run that ended in another state
    // gives -1 here and fails the next check.
    const long long coins = LastNumberAfter(first.Output, "Summary: state Playing, launch count 1, coins ");
    EXPECT_GT(coins, 0) << first.Output;
    EXPECT_NE(first.Output.find("game s per wall s"), std::string::npos);
    for (const char* file : {"timeline.csv", "summary.json", "coins.svg", "minutes.csv"})
        EXPECT_TRUE(fs::exists(m_Dir / "report" / file)) << file;
    std::ifstream summaryFile(m_Dir / "report" / "summary.json");
    // With exceptions turned off, a missing or broken file gives a discarded value, which the
    // object check then catches.
    const auto summary = nlohmann::json::parse(summaryFile, nullptr, false);
    ASSERT_TRUE(summary.is_object());
    EXPECT_GT(summary.value("orders_served_by_player", 0), 5);
    EXPECT_GE(summary.value("purchases", 0), 1) << "three minutes pay for the first table";
    // A fresh save is guided from the drag overlay to the first patch, following the arrows.
    EXPECT_EQ(summary.value("tutorial_state", std::string()), "UnlockPatch");
    // The summary is const, and reading an absent key of a const JSON object with brackets is
    // undefined, so the key is tested before it is used.
    ASSERT_TRUE(summary.contains("tutorial_ended_s") && summary["tutorial_ended_s"].is_number()) << summary.dump();
    EXPECT_GT(summary["tutorial_ended_s"].get<double>(), 1.0);
    EXPECT_LT(summary["tutorial_ended_s"].get<double>(), 180.0);
    std::ifstream timeline(m_Dir / "report" / "timeline.csv");
    std::string header;
    std::getline(timeline, header);
    EXPECT_EQ(header, "game_time_s,what,kind,price,balance_after");

    // Minute by minute, adding up to the run's totals on a fresh save.
    std::ifstream minutesFile(m_Dir / "report" / "minutes.csv");
    // Reading the header also moves the stream to the first data row, where the loop starts.
    std::getline(minutesFile, header);
    EXPECT_EQ(header, "game_minute,coins_earned,coins_spent,orders_by_player,orders_by_waiters");
    long long earned = 0, spent = 0, byPlayer = 0, byWaiters = 0;
    int rows = 0;
    // The row counter goes up after each body, so inside it equals the expected minute: 0, 1, 2. A
    // gap or a repeated minute fails at once.
    for (std::string line; std::getline(minutesFile, line); ++rows) {
        long long minute = -1, e = 0, s = 0, p = 0, w = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%lld,%lld,%lld,%lld,%lld", &minute, &e, &s, &p, &w), 5) << line;
        EXPECT_EQ(minute, rows);
        earned += e;
        spent += s;
        byPlayer += p;
        byWaiters += w;
    }
    EXPECT_EQ(rows, 3) << "three game minutes";
    // A key absent from the summary falls back to -1, which no sum of zero or more can match. The
    // totals below work the same way.
    EXPECT_EQ(earned, summary.value("earned", -1LL));
    EXPECT_EQ(spent, summary.value("spent", -1LL));
    EXPECT_GT(spent, 0) << "the first table was paid for";
    EXPECT_EQ(byPlayer, summary.value("orders_served_by_player", -1LL));
    EXPECT_EQ(byWaiters, summary.value("orders_served_by_waiters", -1LL));

    // A reward still flying to the counter at the quit is owed in the save.
    const RunResult dump = RunGame("--dump-prefs " + DataDir());
    ASSERT_EQ(dump.ExitCode, 0) << dump.Output;
    const auto prefs = nlohmann::json::parse(dump.Output.substr(dump.Output.find('{')), nullptr, false);
    ASSERT_TRUE(prefs.is_object()) << dump.Output;
    // The key may be absent when nothing was in flight, which counts as 0.
    const long long inFlight = prefs.contains("CoinsInFlight") ? prefs["CoinsInFlight"].value("value", 0LL) : 0LL;

    // The same seed on the same kind of save plays the same game.
    const RunResult again = RunGame("--headless --autoplay --seconds 60 --seed 1 " + DataDir());
    ASSERT_EQ(again.ExitCode, 0) << again.Output;
    EXPECT_NE(again.Output.find("launch count 2"), std::string::npos) << again.Output;
    // With 40 coins in the first summary and 5 in flight, the second launch must start at 45.
    // Comparing with the summary's coins alone would fail whenever a reward was still on its way.
    EXPECT_EQ(LastNumberAfter(again.Output, "Level started: level 1, launch 2, coins "), coins + inFlight)
        << "the balance carries over, with what was still flying\n" << again.Output;
}

TEST_F(GameExecutable, AHalfHourAutoplayClaimsQuestsStartsEachFreeEventOnceAndUsesAMachine)
{
    const RunResult run = RunGame("--headless --autoplay --seconds 1800 --seed 1 --report " + (m_Dir / "report").string() + " " + DataDir());
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    std::ifstream summaryFile(m_Dir / "report" / "summary.json");
    const auto summary = nlohmann::json::parse(summaryFile, nullptr, false);
    ASSERT_TRUE(summary.is_object());
    // An absent list becomes an empty array, so the size check below fails instead of the lookup
    // throwing.
    const auto claims = summary.value("quest_claims", nlohmann::json::array());
    EXPECT_GE(claims.size(), 1u);
    EXPECT_EQ(summary.value("quests_claimed", 0u), claims.size());
    for (const auto& claim : claims) {
        EXPECT_GT(claim.value("reward", 0), 0) << claim.dump();
        EXPECT_GT(claim.value("game_time_s", 0.0), 0.0) << claim.dump();
    }
    const auto events = summary.value("events_started_by_kind", nlohmann::json::object());
    for (const char* kind : {"VipDay", "GoldRush"}) {
        ASSERT_TRUE(events.contains(kind)) << summary.dump(2);
        EXPECT_EQ(events[kind].size(), 1u) << kind << ": free once, then only for a video";
    }
    // A timeline row for every quest reward.
    std::ifstream timeline(m_Dir / "report" / "timeline.csv");
    std::size_t rewards = 0;
    // The commas on both sides match the whole kind column, so a longer kind that merely ends in
    // quest_reward is not counted. The header has no such text and needs no skipping.
    for (std::string line; std::getline(timeline, line);)
        if (line.find(",quest_reward,") != std::string::npos) ++rewards;
    EXPECT_EQ(rewards, claims.size());
    // A machine bought, its stock collected and a level bought on its pop-up.
    const auto kinds = summary.value("purchases_by_kind", nlohmann::json::object());
    EXPECT_GE(kinds.value("machine", 0), 1) << summary.dump(2);
    EXPECT_GE(kinds.value("machine_upgrade", 0), 1) << summary.dump(2);
    EXPECT_GT(summary.value("machine_coins", 0), 0);
}

TEST_F(GameExecutable, AHeadlessRunTakesConsentAsGivenWithoutStoringIt)
{
    ASSERT_EQ(RunGame("--headless --seconds 1 " + DataDir()).ExitCode, 0);
    const RunResult dump = RunGame("--dump-prefs " + DataDir());
    ASSERT_EQ(dump.ExitCode, 0) << dump.Output;
    const auto json = nlohmann::json::parse(dump.Output.substr(dump.Output.find('{')));
    // Had the headless run stored its assumed consent, the key would be in this dump.
    EXPECT_FALSE(json.contains("ConsentPopUp")) << "a later window run must still ask:\n" << dump.Output;
}

// Served food from the save after a seeded autoplay run of the given length.
int ServedAfter(const std::string& i_Options, const std::string& i_DataDir)
{
    // Each call starts from an empty save, otherwise the served total of one run would be added to
    // the next.
    fs::remove_all(i_DataDir);
    const RunResult run = RunGame("--headless --autoplay --seed 3 " + i_Options + " --data-dir " + i_DataDir);
    // EXPECT is used because GoogleTest's ASSERT macros return without a value, which a function
    // returning int does not allow.
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    const RunResult dump = RunGame("--dump-prefs --data-dir " + i_DataDir);
    const auto json = nlohmann::json::parse(dump.Output.substr(dump.Output.find('{')), nullptr, false);
    // No key, or a dump that did not parse, counts as nothing served.
    return json.contains("TotalServedFood") ? json["TotalServedFood"]["value"].get<int>() : 0;
}

TEST_F(GameExecutable, OfflineTheGameFreezesAtItsFirstNetworkCheck)
{
    // Lies inside the fixture's directory, so TearDown removes it too.
    const std::string dir = (m_Dir / "save").string();
    // Online the chef keeps serving past the first minute; offline the game stops there.
    const int online90 = ServedAfter("--seconds 90", dir);
    const int online150 = ServedAfter("--seconds 150", dir);
    // The control for the offline pair: online, the extra 60 seconds do add served food, so equal
    // offline numbers mean a stopped game and not an idle chef.
    EXPECT_GT(online150, online90);
    const int offline90 = ServedAfter("--offline --seconds 90", dir);
    const int offline150 = ServedAfter("--offline --seconds 150", dir);
    // Without this, two runs that served nothing would pass as frozen.
    EXPECT_GT(offline90, 0) << "the first minute is played";
    EXPECT_EQ(offline150, offline90) << "frozen from the check at 60 s on";
}
