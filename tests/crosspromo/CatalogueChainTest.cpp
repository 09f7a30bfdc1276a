// The catalogue download chain: the whole chain, every way a step can fail, hostile names
// and links, and the cache file that keeps the last complete catalogue.
#include "crosspromo/ZepFixture.h"

#include "crosspromo/ZEP_DataFile.h"
#include "crosspromo/ZEP_Json.h"

#include <algorithm>

using namespace TestSupport;
using ZEP::ZEP_Settings;

namespace {
using Names = std::vector<std::string>;

// Runs the catalogue download of ZEP_Settings against a server in the test process and reads the
// outcome from its flags, error_, the log and the list of paths asked for. The replies and
// settings are put in place before the catalogue object is made, and frames are then stepped until
// the chain settles. Further tests write, damage or block the cache file, which is what a later
// start falls back on. The last ones call the link, name and id checks directly, without a scene.
class CatalogueChain : public ZepTest {};

TEST_F(CatalogueChain, TheWholeChainAssemblesSavesAndReadsBackTheCatalogue)
{
    ZEP_Settings& zep = MakeCatalogue();
    ASSERT_TRUE(Settle(zep));
    EXPECT_TRUE(zep.isInitialized);
    // This is a string, and it stays "true" after a complete chain; only a failure turns it to
    // "false". isInitialized is the flag that says the catalogue is ready.
    EXPECT_EQ(zep.isInitializing, "true");
    // error_ also marks progress: after a success it holds the name of the last step. That is why
    // a parse failure reads as step name and message run together, as in "CreativeGroupCould not
    // parse config file".
    EXPECT_EQ(zep.error_, "AppsList");
    // The game is taken out of its own list.
    EXPECT_EQ(zep.targeted_Apps, (Names{"Pancake_Tower", "Sushi_Sprint", "Taco_Truck_Tycoon"}));
    // Same three names in another order, because this list comes from the more-games group and
    // keeps that group's order.
    EXPECT_EQ(zep.moreGames_Apps, (Names{"Taco_Truck_Tycoon", "Pancake_Tower", "Sushi_Sprint"}));
    EXPECT_EQ(zep.newGame, "Pancake_Tower");
    EXPECT_EQ(zep.file_Data_Loaded, zep.zEP_Data);
    EXPECT_EQ(zep.file_Data_Loaded.remoteSettings_ZEP.admobGPBanner, "ca-app-pub-0000000000000000/4000000005");
    // The apps list keeps four entries although each rotation list holds three names.
    ASSERT_EQ(zep.file_Data_Loaded.appsList.gameList.size(), 4u);
    // Reads the file again instead of the copy in memory, so this fails if the chain finished
    // without saving.
    const std::optional<ZEP::ZEP_Data> onDisk = ZEP::ZEP_Ads::GetData();
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(*onDisk, zep.zEP_Data);
    EXPECT_EQ(zep.GetRateGameLink(), "https://play.example.com/store/apps/details?id=com.example.bistrorush");
    EXPECT_EQ(zep.GetNewGameAdLink(), "https://play.example.com/store/apps/details?id=com.example.pancaketower");
    // The order is fixed by what each step needs: the remote settings name the two groups, so they
    // have to arrive first. The comparison also proves that no file is asked for twice.
    EXPECT_EQ(s_Server->Asked(), (Names{"/ZEP/RemoteSettings/Bistro_Rush.txt", "/ZEP/CreativeGroup/Kitchen_Games.txt",
                                        "/ZEP/CreativeGroup/More_Games.txt", "/ZEP/AppsData/AppsList.txt"}));
    // A good chain logs nothing, so a line counted in the failure tests comes from the failure
    // itself.
    EXPECT_EQ(m_Log.Lines().size(), 0u) << m_Log.All();
}

TEST_F(CatalogueChain, OnIosTheIosListsAndStoreIdsAreUsed)
{
    Engine::Application::SetPlatform(Engine::RuntimePlatform::IPhonePlayer);
    // The store link is a prefix that ends in "id"; the digits of the store id are appended to it,
    // giving id1000000003 below.
    WriteSettings(R"({"gameName": "Bistro_Rush", "iconFormat": ".png", "appStoreLink": "https://apps.example.com/app/id"})");
    ZEP_Settings& zep = MakeCatalogue();
    ASSERT_TRUE(Settle(zep));
    // The iOS list is a list of its own, with two names and another order, not the Android list
    // filtered.
    EXPECT_EQ(zep.targeted_Apps, (Names{"Sushi_Sprint", "Pancake_Tower"}));
    EXPECT_EQ(zep.newGame, "Sushi_Sprint");
    EXPECT_EQ(zep.GetNewGameAdLink(), "https://apps.example.com/app/id1000000003");
}

struct ChainFault {
    const char* Name;
    std::string Path;     // below the catalogue folder
    std::string Body;     // the reply; "" with Status 0 removes the file
    int Status;
    std::size_t Missing;  // bytes announced but never sent
    std::string Error;    // error_ afterwards (a prefix)
    std::size_t Fetched;  // files asked for before the chain stopped
};
// GoogleTest finds this by its name and argument types and prints the case name; without it a
// failing case would be shown as raw bytes.
void PrintTo(const ChainFault& i_Case, std::ostream* o_Out) { *o_Out << i_Case.Name; }

class ChainFaults : public ZepTest, public ::testing::WithParamInterface<ChainFault> {};

TEST_P(ChainFaults, StopTheChainWithALineAndKeepTheLastCompleteCatalogue)
{
    const ChainFault& fault = GetParam();
    // An earlier start's catalogue on disk.
    ZEP::ZEP_Data earlier;
    earlier.remoteSettings_ZEP.creativeGroup = "Old_Group";
    earlier.remoteSettings_ZEP.moreGamesGroup = "Old_More";
    // This id marks the earlier catalogue. Any other value at the end of the test would mean that
    // part of a failed download had reached the hand-over.
    earlier.remoteSettings_ZEP.admobGPAppID = "earlier-app-id";
    ASSERT_TRUE(ZEP::ZEP_Ads::SaveZEP_DataFile(earlier));

    // With its reply removed, the path falls to the server's default answer, a 404 with an empty
    // body.
    if (fault.Status == 0) s_Server->Remove("/ZEP/" + fault.Path);
    else Serve(fault.Path, fault.Body, fault.Status, fault.Missing);
    ZEP_Settings& zep = MakeCatalogue();
    ASSERT_TRUE(Settle(zep));
    EXPECT_FALSE(zep.isInitialized);
    EXPECT_EQ(zep.isInitializing, "false");
    // Searching backwards from position 0 can only match at the start, so 0 means that error_
    // begins with the expected text.
    EXPECT_EQ(zep.error_.rfind(fault.Error, 0), 0u) << zep.error_;
    // Exactly one line: a failure is neither silent nor reported again by a later step.
    EXPECT_EQ(m_Log.Count({fault.Error}), 1u) << m_Log.All();
    // The failing file counts too, so a fault in the second file gives 2 and shows that the third
    // was never requested.
    EXPECT_EQ(s_Server->Asked().size(), fault.Fetched);
    // Creatives are refused; the hand-over falls back to the earlier catalogue.
    bool answered = false;
    // A refused request never runs its callback; it does not answer with a failed record.
    zep.GetAdDetails(ZEP::CreativeType::VideoNative, [&](ZEP::Ad_Details_Loaded) { answered = true; });
    EXPECT_FALSE(answered);
    const auto settings = zep.GetRemoteSettings();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->admobGPAppID, "earlier-app-id");
}

const std::string s_GoodRemote = R"({"admobGPAppID": "x", "creativeGroup": "Kitchen_Games", "moreGamesGroup": "More_Games"})";

// The message tells the stage. A bad status, a body that ends 500 bytes short and an oversized
// body all count as failed downloads. The oversized one is 300 * 1024 spaces and then {}, valid
// JSON of 307202 bytes, so its size is what stops it and not the parser. Text that arrives whole
// but is broken, or is an array, fails as a config file. Unusable or absent group names fail at
// the first step, with one file fetched, before they can become part of a path.
INSTANTIATE_TEST_SUITE_P(
    Zep, ChainFaults,
    ::testing::Values(
        ChainFault{"RemoteSettingsMissing", "RemoteSettings/Bistro_Rush.txt", "", 0, 0,
                   "Could not download file: AppRemoteSettings", 1},
        ChainFault{"GroupNotFound", "CreativeGroup/Kitchen_Games.txt", "gone", 404, 0, "Could not download file: CreativeGroup",
                   2},
        ChainFault{"ServerError", "CreativeGroup/More_Games.txt", "oops", 500, 0,
                   "Could not download file: CreativeMoreGames", 3},
        ChainFault{"TruncatedAppsList", "AppsData/AppsList.txt", R"({"gameList": [{"name": "Sushi)", 200, 500,
                   "Could not download file: AppsList", 4},
        ChainFault{"OversizedAppsList", "AppsData/AppsList.txt", std::string(300 * 1024, ' ') + "{}", 200, 0,
                   "Could not download file: AppsList", 4},
        ChainFault{"MalformedGroup", "CreativeGroup/Kitchen_Games.txt", R"({"appNames_GP": ["a", )", 200, 0,
                   "CreativeGroupCould not parse config file", 2},
        ChainFault{"AppsListNotAnObject", "AppsData/AppsList.txt", "[1, 2, 3]", 200, 0, "AppsListCould not parse config file",
                   4},
        ChainFault{"GroupNameClimbsOut", "RemoteSettings/Bistro_Rush.txt",
                   R"({"creativeGroup": "../../secrets", "moreGamesGroup": "More_Games"})", 200, 0,
                   "AppRemoteSettingsCould not parse config file", 1},
        ChainFault{"GroupNameWithSeparator", "RemoteSettings/Bistro_Rush.txt",
                   R"({"creativeGroup": "Kitchen_Games", "moreGamesGroup": "sub/More_Games"})", 200, 0,
                   "AppRemoteSettingsCould not parse config file", 1},
        ChainFault{"GroupNameMissing", "RemoteSettings/Bistro_Rush.txt", R"({"admobGPAppID": "x"})", 200, 0,
                   "AppRemoteSettingsCould not parse config file", 1}),
    [](const ::testing::TestParamInfo<ChainFault>& i_Info) { return std::string(i_Info.param.Name); });

TEST_F(CatalogueChain, WithNothingCachedAFailedServerGivesWayToTheBundledCatalogueOnce)
{
    Engine::Resources::SetRoot(RESTAURANT_ASSETS_DIR);
    Serve("RemoteSettings/Bistro_Rush.txt", "down", 503);
    const std::string bundled = std::string("file://") + Bundled + "/";
    {
        Engine::GameObject& object = m_Scene->CreateObject("ZEP");
        // The object stays inactive while the fields are filled, because activating it starts the
        // chain, which needs the client and both addresses by then.
        object.SetActive(false);
        ZEP_Settings& zep = object.AddComponent<ZEP_Settings>();
        zep.http = &m_Client;
        zep.domainURL = ServerBase();
        zep.fallbackURL = bundled;
        object.SetActive(true);
        ASSERT_TRUE(Settle(zep));
        EXPECT_TRUE(zep.isInitialized) << zep.error_;
        // The fallback replaces domainURL itself, so this start goes on with the bundled address
        // and not the server's.
        EXPECT_EQ(zep.domainURL, bundled);
        EXPECT_EQ(m_Log.Count({"none cached", "reading"}), 1u) << m_Log.All();
    }
    // Once a catalogue is cached, a failing server is only a failed start.
    Restart();
    // Set up exactly as before; what differs is the catalogue that the first start left on disk.
    Engine::GameObject& object = m_Scene->CreateObject("ZEP");
    object.SetActive(false);
    ZEP_Settings& zep = object.AddComponent<ZEP_Settings>();
    zep.http = &m_Client;
    zep.domainURL = ServerBase();
    zep.fallbackURL = bundled;
    object.SetActive(true);
    ASSERT_TRUE(Settle(zep));
    EXPECT_FALSE(zep.isInitialized);
    // The unchanged address shows that the fallback was not tried, although fallbackURL was set.
    EXPECT_EQ(zep.domainURL, ServerBase());
    // The start failed, yet the remote settings are still handed over from the cached catalogue.
    ASSERT_TRUE(zep.GetRemoteSettings());
}

TEST_F(CatalogueChain, AMissingGameNameFetchesNothing)
{
    WriteSettings(R"({"gameName": ""})");
    ZEP_Settings& zep = MakeCatalogue();
    // Ten frames give a chain that started by mistake the time to reach the server before the
    // request list is checked.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(zep.error_, "Game Name Is missing");
    EXPECT_FALSE(zep.isInitialized);
    EXPECT_TRUE(s_Server->Asked().empty());
    EXPECT_EQ(m_Log.Count({"Game Name Is missing"}), 1u);
}

TEST_F(CatalogueChain, HostileNamesAndLinksInTheListsAreDroppedOneByOne)
{
    // Two of the six entries survive. Three names with dots or slashes and one number are dropped,
    // and the rest of the file is still used.
    Serve("CreativeGroup/Kitchen_Games.txt",
          R"({"appNames_GP": ["Pancake_Tower", "../../etc/passwd", "a/b", "..hidden", "Sushi_Sprint", 42]})");
    // A bad name and a bad id are treated differently: an entry with an unusable name or none is
    // left out, while one with an unusable bundle id stays in the list and merely has no link.
    // Five entries therefore become three.
    Serve("AppsData/AppsList.txt", R"({"gameList": [
        {"name": "Pancake_Tower", "bundleID": "com.example.pancaketower", "quantityVideo": 2},
        {"name": "../Escape", "bundleID": "com.example.escape", "quantityVideo": 1},
        {"name": "Sushi_Sprint", "bundleID": "x\"><script>alert(1)</script>", "quantityVideo": 1},
        {"name": "Taco_Truck_Tycoon", "bundleID": "com.example.taco?next=https://evil.example", "quantityVideo": 1},
        {"appTitle": "no name", "quantityVideo": 1}]})");
    ZEP_Settings& zep = MakeCatalogue();
    ASSERT_TRUE(Settle(zep));
    ASSERT_TRUE(zep.isInitialized);
    // Taco_Truck_Tycoon is missing here because the group does not name it; being in the apps list
    // is not enough to be targeted.
    EXPECT_EQ(zep.targeted_Apps, (Names{"Pancake_Tower", "Sushi_Sprint"}));
    Names apps;
    for (const auto& app : zep.file_Data_Loaded.appsList.gameList) apps.push_back(app.name);
    EXPECT_EQ(apps, (Names{"Pancake_Tower", "Sushi_Sprint", "Taco_Truck_Tycoon"}));
    EXPECT_EQ(zep.GetGameURL("Pancake_Tower"), "https://play.example.com/store/apps/details?id=com.example.pancaketower");
    // An id that is not a plain id gives no link at all.
    EXPECT_EQ(zep.GetGameURL("Sushi_Sprint"), "");
    EXPECT_EQ(zep.GetGameURL("Taco_Truck_Tycoon"), "");
    EXPECT_EQ(zep.GetGameURL("Unknown_Game"), "");
    EXPECT_EQ(zep.GetGameURL(""), "");
    EXPECT_EQ(m_Log.Count({"not a plain"}), 6u) << m_Log.All();
    EXPECT_EQ(m_Log.Count({"the app is skipped"}), 2u) << m_Log.All();
}

// Json is the text of the settings asset; the other three strings are the values expected after
// loading it, defaults included.
struct SettingsCase {
    const char* Name;
    std::string Json;
    std::string GameName;
    std::string PlayStore;
    std::string IconFormat;
};
void PrintTo(const SettingsCase& i_Case, std::ostream* o_Out) { *o_Out << i_Case.Name; }

class SettingsAsset : public ZepTest, public ::testing::WithParamInterface<SettingsCase> {};

// Each value is judged by itself. In ScriptLink the name "G" is kept while the link beside it
// returns to the default; only text that is not JSON loses everything.
TEST_P(SettingsAsset, KeepsItsDefaultsForBadValues)
{
    WriteSettings(GetParam().Json);
    const ZEP::ZEP_Settings_Data data = ZEP::ZEP_Settings_Data::Load();
    EXPECT_EQ(data.gameName, GetParam().GameName);
    EXPECT_EQ(data.playstoreLink, GetParam().PlayStore);
    EXPECT_EQ(data.iconFormat, GetParam().IconFormat);
}

// "My Game" is accepted with its space, although IsSafeName refuses spaces, so the two rules must
// not be taken for one. A key that is left out gives the same result as a bad one: an empty name,
// the built-in store link or ".jpg".
INSTANTIATE_TEST_SUITE_P(
    Zep, SettingsAsset,
    ::testing::Values(
        SettingsCase{"Good", R"({"gameName": "My Game", "playstoreLink": "https://s.example.com/?id=", "iconFormat": ".png"})",
                     "My Game", "https://s.example.com/?id=", ".png"},
        SettingsCase{"ScriptLink", R"({"gameName": "G", "playstoreLink": "javascript:alert(1)//"})", "G",
                     ZEP::Constants::playstoreLink, ".jpg"},
        SettingsCase{"FileLink", R"({"playstoreLink": "file:///etc/passwd?"})", "", ZEP::Constants::playstoreLink, ".jpg"},
        SettingsCase{"GameNameClimbs", R"({"gameName": "../x"})", "", ZEP::Constants::playstoreLink, ".jpg"},
        SettingsCase{"OtherExtension", R"({"iconFormat": ".exe"})", "", ZEP::Constants::playstoreLink, ".jpg"},
        SettingsCase{"NotJson", "gameName = x", "", ZEP::Constants::playstoreLink, ".jpg"}),
    [](const ::testing::TestParamInfo<SettingsCase>& i_Info) { return std::string(i_Info.param.Name); });

TEST_F(CatalogueChain, ACorruptCacheFileIsMovedAsideAndTheNextCompleteCatalogueReplacesIt)
{
    const fs::path file = ZEP::ZEP_Ads::FilePath();
    // The braces are never closed, so this is what a write that was cut off would leave.
    WriteFile(file, "{\"remoteSettings_ZEP\": {\"creativeGroup\": 3");
    EXPECT_FALSE(ZEP::ZEP_Ads::GetData());
    // The bad file is gone after a single read, so it cannot fail again at the next start; its
    // bytes survive under the ".bad" name.
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(ReadFile(fs::path(file.string() + ".bad")), "{\"remoteSettings_ZEP\": {\"creativeGroup\": 3");
    EXPECT_EQ(m_Log.Count({"cannot be read", "moved aside"}), 1u) << m_Log.All();

    // A file of the right JSON but not a catalogue is no better.
    WriteFile(file, R"({"remoteSettings_ZEP": [], "appsList": {}})");
    ZEP_Settings& zep = MakeCatalogue();
    // Asked before any frame has run, so only the disk could answer. The file parses, but its
    // remote settings are an array where an object is needed.
    EXPECT_FALSE(zep.GetRemoteSettings());
    ASSERT_TRUE(Settle(zep));
    ASSERT_TRUE(zep.isInitialized);
    const std::optional<ZEP::ZEP_Data> onDisk = ZEP::ZEP_Ads::GetData();
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(*onDisk, zep.zEP_Data);
}

TEST_F(CatalogueChain, ACatalogueThatCannotBeSavedIsStillThisStartsCatalogue)
{
    // A folder where the file should be: neither the write nor the rename can succeed.
    fs::create_directories(ZEP::ZEP_Ads::FilePath() / "blocked");
    ZEP_Settings& zep = MakeCatalogue();
    ASSERT_TRUE(Settle(zep));
    // A failed save does not fail the start, since the catalogue is served from memory; only a
    // later start would miss the file.
    EXPECT_TRUE(zep.isInitialized);
    EXPECT_EQ(zep.file_Data_Loaded, zep.zEP_Data);
    EXPECT_EQ(zep.targeted_Apps.size(), 3u);
    EXPECT_GE(m_Log.Count({"catalogue cache"}), 1u) << m_Log.All();
}

TEST_F(CatalogueChain, TheCacheFileKeepsEveryFieldThroughAWriteAndARead)
{
    ZEP::ZEP_Data data;
    data.remoteSettings_ZEP.ironSourceAdsIOS = "iron-ios";
    data.remoteSettings_ZEP.admobIOSNative = "native-ios";
    data.remoteSettings_ZEP.creativeGroup = "A";
    data.remoteSettings_ZEP.moreGamesGroup = "B";
    // One group fills only its Android list and the other only its iOS list, so lists swapped on
    // the way through the file would show up as a difference.
    data.creativeGroup.appNames_GP = {"One", "Two"};
    data.moreGamesGroup.appNames_IOS = {"Three"};
    // The two-byte letter and the quotes have to survive escaping. The second app checks that
    // empty strings and -1 come back as written and are not replaced by defaults.
    data.appsList.gameList = {{"Caf\xC3\xA9 \"Deluxe\"", "One", "com.one", "11", 3}, {"", "Two", "", "", -1}};
    ASSERT_TRUE(ZEP::ZEP_Ads::SaveZEP_DataFile(data));
    const auto back = ZEP::ZEP_Ads::GetData();
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, data);
}

struct LinkCase {
    std::string Url;
    bool Web;
};

TEST(ZepLinks, OnlyPlainHttpAddressesAreStoreLinks)
{
    // The scheme must be followed by a host, so a bare scheme and one with three slashes both
    // fail. A space, a quote or a line break anywhere refuses the whole address. Capitals in the
    // scheme are refused as well, which is stricter than the URL standard.
    const LinkCase cases[] = {
        {"https://play.example.com/store/apps/details?id=com.a", true},
        {"http://example.com/x", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"market://details?id=a", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/a b", false},
        {"https://example.com/\"onload", false},
        {"https://example.com/\n", false},
        {"HTTPS://example.com", false},
    };
    for (const LinkCase& c : cases) EXPECT_EQ(ZEP::IsWebLink(c.Url), c.Web) << c.Url;
}

TEST(ZepNames, OnlyPlainNamesBecomeFileNames)
{
    // Letters, digits, hyphens and underscores pass. One dot is enough to refuse a name, as
    // "a.b-c_1" shows, and so is a percent sign, which could otherwise be decoded to dots later.
    // Bytes outside ASCII and a length of 65 are refused too.
    const std::pair<std::string, bool> cases[] = {
        {"Pancake_Tower", true}, {"a-b_c1", true},  {"a.b-c_1", false}, {"", false},      {"..", false},          {"a..b", false},
        {".hidden", false},      {"a/b", false},     {"a\\b", false},  {"with space", false}, {std::string(65, 'a'), false},
        {"%2e%2e", false},       {"caf\xC3\xA9", false},
    };
    for (const auto& [name, safe] : cases) EXPECT_EQ(ZEP::IsSafeName(name), safe) << name;
}

TEST(ZepNames, BundleIdsAreLettersDigitsDotsAndUnderscoresAndStoreIdsDigits)
{
    // Nearly the reverse of the name rule: dots are allowed, though not at the start, and hyphens
    // are not. An ampersand has to fail because the id is appended to a link's query, where it
    // would begin another parameter.
    const std::pair<std::string, bool> bundles[] = {
        {"com.example.pancake_tower", true}, {"com.example.a2", true}, {"", false},          {".com.x", false},
        {"com.example-x", false},            {"com/x", false},         {"com.x&hl=en", false}, {std::string(129, 'a'), false},
    };
    for (const auto& [id, ok] : bundles) EXPECT_EQ(ZEP::IsBundleId(id), ok) << id;
    // "id123" fails because the letters belong to the store link's prefix, not to the id.
    const std::pair<std::string, bool> stores[] = {{"1000000002", true}, {"", false}, {"id123", false}, {"12.3", false}, {"1-2", false}};
    for (const auto& [id, ok] : stores) EXPECT_EQ(ZEP::IsStoreId(id), ok) << id;
}

} // namespace
