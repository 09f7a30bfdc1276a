// The game executable with its cross-promotion catalogue: the bundled one by default, a
// studio address from --studio-url, and catalogues or caches it cannot use.
#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <sys/wait.h>

namespace {
namespace fs = std::filesystem;

using GameRun::RunGame;
using GameRun::RunResult;

// Runs the game against bundled, broken, unreachable and badly addressed catalogues, then reads
// back the files, saved values and output it leaves. ReadFile gives the raw bytes of a file, or
// empty text when there is none. The fixture gives each test a fresh data folder, and several
// tests start the game twice on it so that the second start meets the first one's cache. The last
// test stands outside the fixture and follows a long autoplay in which the ad network has nothing
// to show.
std::string ReadFile(const fs::path& i_Path)
{
    std::ifstream in(i_Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class CrossPromoRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device rd;
        m_Dir = fs::temp_directory_path() / ("crosspromo-run-" + std::to_string(rd()));
        fs::create_directories(m_Dir / "data");
    }
    void TearDown() override { fs::remove_all(m_Dir); }
    std::string DataDir() const { return "--data-dir " + (m_Dir / "data").string(); }
    nlohmann::json Prefs() const
    {
        // Starts the game again just to print the save, so it belongs after the run under test has
        // ended. Whatever is printed before the first brace is skipped, and text that does not
        // parse gives a discarded value instead of an exception.
        const RunResult dump = RunGame("--dump-prefs " + DataDir());
        return nlohmann::json::parse(dump.Output.substr(dump.Output.find('{')), nullptr, false);
    }

    fs::path m_Dir;
};

TEST_F(CrossPromoRun, TheBundledCatalogueIsCachedAndItsAdUnitsHandedOverOffline)
{
    const RunResult run = RunGame("--headless --seconds 2 " + DataDir());
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    const std::string cache = ReadFile(m_Dir / "data/ZEP_SettingsFile.zep");
    EXPECT_NE(cache.find("Taco_Truck_Tycoon"), std::string::npos) << cache;
    const nlohmann::json prefs = Prefs();
    // Keys are matched letter for letter as the save spells them, so they have to change together
    // with the code that writes them.
    EXPECT_EQ(prefs["AndriodAppId"]["value"], "ca-app-pub-0000000000000000~3000000001");
    EXPECT_EQ(prefs["Initiilzed"]["value"], 1);
    EXPECT_EQ(prefs["ZEP_Version"]["value"], "2.0.4");
}

TEST_F(CrossPromoRun, ABrokenStudioCatalogueLeavesTheGameAndTheLastCatalogueAlone)
{
    ASSERT_EQ(RunGame("--headless --seconds 1 " + DataDir()).ExitCode, 0);
    const std::string before = ReadFile(m_Dir / "data/ZEP_SettingsFile.zep");
    // Without this, an empty cache before and after would pass the comparison at the end.
    ASSERT_FALSE(before.empty());
    // A studio folder whose remote settings are garbage.
    fs::create_directories(m_Dir / "studio/RemoteSettings");
    std::ofstream(m_Dir / "studio/RemoteSettings/Bistro_Rush.txt") << "\x01\x02 not json";
    const RunResult run = RunGame("--headless --seconds 2 --studio-url file://" + (m_Dir / "studio").string() + " " + DataDir());
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    // This is the parse message, not the download one, which shows that the planted file was found
    // and read.
    EXPECT_NE(run.Output.find("AppRemoteSettingsCould not parse config file"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("state Playing"), std::string::npos) << run.Output;
    // The cache must be the same byte for byte, and the ad unit saved by the first run must still
    // be there.
    EXPECT_EQ(ReadFile(m_Dir / "data/ZEP_SettingsFile.zep"), before);
    EXPECT_EQ(Prefs()["AndriodBanner"]["value"], "ca-app-pub-0000000000000000/4000000005");
}

TEST_F(CrossPromoRun, AnUnreachableStudioOnAFirstStartFallsBackToTheBundledCatalogue)
{
    // The folder named here is never created and the data folder is new, so neither the studio nor
    // an earlier cache can supply the catalogue.
    const RunResult run = RunGame("--headless --seconds 2 --studio-url file://" + (m_Dir / "nowhere").string() + " " + DataDir());
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_NE(run.Output.find("Could not download file: AppRemoteSettings"), std::string::npos) << run.Output;
    EXPECT_NE(ReadFile(m_Dir / "data/ZEP_SettingsFile.zep").find("Sushi_Sprint"), std::string::npos);
    EXPECT_EQ(Prefs()["Initiilzed"]["value"], 1);
}

TEST_F(CrossPromoRun, ACorruptCacheFileIsSetAsideAndRewritten)
{
    ASSERT_EQ(RunGame("--headless --seconds 1 " + DataDir()).ExitCode, 0);
    // Replaces the good cache with JSON that breaks off before its closing brace.
    std::ofstream(m_Dir / "data/ZEP_SettingsFile.zep", std::ios::trunc) << "{\"appsList\": 7";
    const RunResult run = RunGame("--headless --seconds 2 " + DataDir());
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_NE(run.Output.find("cannot be read"), std::string::npos) << run.Output;
    // The bad text is kept unchanged under the .bad name, while the cache itself is filled again
    // from the bundled catalogue.
    EXPECT_EQ(ReadFile(m_Dir / "data/ZEP_SettingsFile.zep.bad"), "{\"appsList\": 7");
    EXPECT_NE(ReadFile(m_Dir / "data/ZEP_SettingsFile.zep").find("Pancake_Tower"), std::string::npos);
}

TEST_F(CrossPromoRun, AStudioAddressMustBeAWebOrFileAddress)
{
    // In turn: two schemes that are neither web nor file, a space in the host, no host at all, a
    // query, and no scheme.
    for (const char* address : {"ftp://example.com/ZEP/", "javascript:alert(1)", "http://a b/", "https:///ZEP/",
                                "http://example.com/ZEP/?x=1", "ZEP/"}) {
        // The single quotes keep an address with a space, brackets or a question mark together as
        // one argument.
        const RunResult run = RunGame(std::string("--headless --seconds 1 --studio-url '") + address + "' " + DataDir());
        EXPECT_EQ(run.ExitCode, 2) << address << "\n" << run.Output;
        EXPECT_NE(run.Output.find("--studio-url"), std::string::npos) << address << "\n" << run.Output;
    }
}

} // namespace

TEST(CrossPromoViewsRun, WithoutNetworkFillTheAutoplaySeesTheStudiosGamesAndTheLogsHoldEachShowing)
{
    std::random_device rd;
    const fs::path dir = fs::temp_directory_path() / ("crosspromo-views-" + std::to_string(rd()));
    fs::create_directories(dir / "data");
    {
        // A fill rate of 0 leaves the network without an ad to show, which is what brings up the
        // studio's own videos.
        std::ofstream(dir / "nofill.json") << R"({"fillRate": 0})";
    }
    const RunResult run = RunGame("--headless --autoplay --seconds 600 --seed 1 --data-dir " + (dir / "data").string() + " --ads " +
                                  (dir / "nofill.json").string());
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    // The video interstitial stands in for the missing network ads; the more-games screen
    // opens on the autoplay's third press of its button.
    for (const char* file : {"VideoInterstitial0.mp4", "VideoInterstitial1.mp4", "VideoMoreGamesStream1.mp4"})
        EXPECT_TRUE(fs::exists(dir / "data" / file)) << file;
    const std::string firebase = ReadFile(dir / "data/analytics/firebase.jsonl");
    const std::string appsflyer = ReadFile(dir / "data/analytics/appsflyer.jsonl");
    // The interstitial's name is left open at the end so that a numbered one matches as well; the
    // more-games event below must match in full.
    EXPECT_NE(firebase.find(R"("event":"VideoInterstitial)"), std::string::npos);
    EXPECT_NE(firebase.find(R"("event":"VideoMoreGames")"), std::string::npos);
    EXPECT_NE(appsflyer.find(R"("campaign":"VideoInterstitial)"), std::string::npos) << appsflyer;
    EXPECT_NE(appsflyer.find(R"("custom_param":"val2")"), std::string::npos) << appsflyer;
    // Nothing stays muted in the save.
    const RunResult dump = RunGame("--dump-prefs --data-dir " + (dir / "data").string());
    // The key must be missing altogether, not merely hold a value that means unmuted.
    EXPECT_EQ(dump.Output.find("\"IsMusicMuted\""), std::string::npos) << dump.Output;
    fs::remove_all(dir);
}
