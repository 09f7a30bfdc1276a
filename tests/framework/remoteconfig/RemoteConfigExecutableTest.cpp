// The game executable with --remote-config: the bundled file by default, a file or an
// HTTP server named on the command line, and the values it brings in the save.
#include "RemoteConfigTestSupport.h"

#include "app/GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <fstream>
#include <sys/wait.h>

using namespace RemoteConfigTest;

namespace {

using GameRun::RunGame;
using GameRun::RunResult;

// Every run of the game is a process of its own, so the tests see only its exit code, its output
// and the files it leaves in the data folder. Runs within one test share that folder, which lets a
// later run find the save and cache of an earlier one.
class RemoteConfigExecutable : public ::testing::Test {
protected:
    // The single quotes keep a path with blanks in one shell argument.
    std::string DataDir() const { return "--data-dir '" + m_Dir.Path().string() + "'"; }
    // The save after the runs, as --dump-prefs prints it.
    nlohmann::json Save() const
    {
        const RunResult dump = RunGame("--dump-prefs " + DataDir());
        EXPECT_EQ(dump.ExitCode, 0) << dump.Output;
        // Text printed before the first brace is skipped. Without any brace the result is an empty
        // object, so IntOf falls back to its i_Absent value instead of the parse throwing.
        const auto at = dump.Output.find('{');
        return at == std::string::npos ? nlohmann::json::object() : nlohmann::json::parse(dump.Output.substr(at));
    }
    // With the default of -1, a missing key fails a comparison with 0 or 1. Passing the expected
    // value as i_Absent accepts both cases: IntOf(save, "IsAdsEnabled", 1) is 1 when the key is
    // absent and when 1 is stored.
    static int IntOf(const nlohmann::json& i_Save, const char* i_Key, int i_Absent = -1)
    {
        return i_Save.contains(i_Key) ? i_Save[i_Key]["value"].get<int>() : i_Absent;
    }

    TempDir m_Dir;
};

} // namespace

TEST_F(RemoteConfigExecutable, TheBundledFileIsFetchedByDefaultAndHoldsTheFifteenDefaults)
{
    const RunResult run = RunGame("--headless --seconds 2 " + DataDir());
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    const auto save = Save();
    EXPECT_EQ(IntOf(save, "IsAdsEnabled"), 1);
    EXPECT_EQ(IntOf(save, "MaxContinueAmount"), 1);
    EXPECT_EQ(save["FlushDeviceConfig"]["value"], "1");
    ASSERT_TRUE(fs::exists(m_Dir.Path() / "remote-config-cache.json"));
    std::ifstream in(m_Dir.Path() / "remote-config-cache.json");
    const auto cache = nlohmann::json::parse(in);
    EXPECT_EQ(cache["active"].size(), 15u) << cache.dump();

    std::ifstream bundled(std::string(RESTAURANT_ASSETS_DIR) + "/remote-config.json");
    const auto keys = nlohmann::json::parse(bundled);
    EXPECT_EQ(keys.size(), 15u);
    // The bundled file writes numbers and booleans as strings too, as in "1" for 1.
    for (const auto& [key, value] : keys.items()) EXPECT_TRUE(value.is_string()) << key;
}

TEST_F(RemoteConfigExecutable, AFileOrAServerNamedOnTheCommandLineSetsTheValues)
{
    ConfigServer server;
    ASSERT_TRUE(server.IsRunning());
    server.SetBody(R"({"IsAdsEnabled": "false", "InterstitialCoolDown": "120", "MaxContinueAmount": "abc"})");
    {
        // The temporary stream is destroyed at the end of the statement, so the file is complete
        // before the game opens it. Its values are plain JSON booleans and numbers, while the
        // server's are strings; both kinds must arrive in the save.
        std::ofstream(m_Dir.Path() / "rc.json") << R"({"IsBannerEnabled": false, "RewardVideoCoolDown": 45})";
    }
    struct Case {
        std::string Address;
        const char* Key;
        int Value;
    };
    // The server runs first and the file second, on the same data folder. The save therefore
    // gathers values from both, and the checks after the loop rely on it.
    for (const Case& c : {Case{server.Url("/config"), "InterstitialCoolDown", 120},
                          Case{(m_Dir.Path() / "rc.json").string(), "RewardVideoCoolDown", 45}}) {
        SCOPED_TRACE(c.Address);
        fs::remove(m_Dir.Path() / "remote-config-cache.json"); // no throttle from the run before
        const RunResult run = RunGame("--headless --seconds 2 " + DataDir() + " --remote-config '" + c.Address + "'");
        ASSERT_EQ(run.ExitCode, 0) << run.Output;
        EXPECT_EQ(IntOf(Save(), c.Key), c.Value);
    }
    const auto save = Save();
    // This value came from the server in the first run; rc.json does not name it, and the second
    // run must leave it stored.
    EXPECT_EQ(IntOf(save, "IsAdsEnabled"), 0);
    EXPECT_EQ(IntOf(save, "IsBannerEnabled"), 0);
    EXPECT_EQ(IntOf(save, "MaxContinueAmount", 1), 1) << "\"abc\" keeps the value in force";
    // One request in total: the run on a file and the --dump-prefs runs do not contact the server.
    EXPECT_EQ(server.Requests(), 1);
}

TEST_F(RemoteConfigExecutable, AnEmptyAddressIsABadOptionAndHelpListsIt)
{
    // The quoted '' reaches the game as an empty argument, so this tests an empty address and not
    // a missing one.
    const RunResult bad = RunGame("--remote-config '' " + DataDir());
    EXPECT_EQ(bad.ExitCode, 2) << bad.Output;
    EXPECT_NE(bad.Output.find("--remote-config"), std::string::npos) << bad.Output;
    const RunResult help = RunGame("--help");
    EXPECT_NE(help.Output.find("--remote-config"), std::string::npos) << help.Output;
}

TEST_F(RemoteConfigExecutable, AnUnreachableServerLeavesTheBuiltInDefaultsAndTheGamePlays)
{
    DroppingListener dropping;
    const RunResult run = RunGame("--headless --seconds 5 " + DataDir() + " --remote-config " + dropping.Url());
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    // The failed fetch must not hold up the start: the game still reaches its playing state within
    // the five seconds.
    EXPECT_NE(run.Output.find("state Playing"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("remote config: fetching"), std::string::npos) << run.Output;
    const auto save = Save();
    // The defaults 1 and 0 are passed as i_Absent, so the test holds whether the run stored them
    // or left the keys out.
    EXPECT_EQ(IntOf(save, "IsAdsEnabled", 1), 1);
    EXPECT_EQ(IntOf(save, "InterstitialCoolDown", 0), 0);
}
