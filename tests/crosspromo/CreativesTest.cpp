// Creatives from a complete catalogue: the rotation and its keys across restarts, the
// pictures, the more-games cache, the two alternating video files, and their failures.
#include "crosspromo/ZepFixture.h"

#include "crosspromo/ZEP_Json.h"

using namespace TestSupport;
using ZEP::AdStatus;
using ZEP::CreativeType;
using ZEP::ZEP_Settings;

namespace {
using Names = std::vector<std::string>;

// Asks a complete catalogue for creatives and checks which app comes next, what its record holds
// and which files are left on disk. Ready runs the chain to its end first, since requests are
// refused before that; Ask then makes one request and steps frames until its downloads are over.
// The rotations keep their place in the preferences, which survive Restart, so a test can also
// choose the next app by writing the key. Replies for creatives are replaced on the server to make
// a single download fail.
class Creatives : public ZepTest {
protected:
    // Uses EXPECT because GoogleTest's ASSERT macros only work in functions that return void;
    // after a failure here the test therefore goes on.
    ZEP_Settings& Ready(const std::string& i_Base)
    {
        ZEP_Settings& zep = MakeCatalogue(i_Base);
        EXPECT_TRUE(Settle(zep));
        EXPECT_TRUE(zep.isInitialized) << zep.error_;
        return zep;
    }
    ZEP_Settings& Ready() { return Ready(ServerBase()); }

    // One request of the type; the answer once every download of it is over.
    std::optional<ZEP::Ad_Details_Loaded> Ask(ZEP_Settings& io_Zep, CreativeType i_Type)
    {
        // The callback writes to this local by reference, so Ask must not return while a download
        // could still call it.
        std::optional<ZEP::Ad_Details_Loaded> answer;
        io_Zep.GetAdDetails(i_Type, [&](ZEP::Ad_Details_Loaded i_Record) { answer = std::move(i_Record); });
        // A dropped request never answers, so an idle client ends the wait as well. The second
        // wait lets downloads finish that are still running after the answer; without it they
        // would overlap the next request.
        StepUntil([&] { return answer.has_value() || m_Client.InFlight() == 0; });
        StepUntil([&] { return m_Client.InFlight() == 0; });
        return answer;
    }
};

TEST_F(Creatives, NativeVideosRotateThroughTheTargetedAppsAndKeepTheirPlaceAcrossRestarts)
{
    Names seen;
    {
        ZEP_Settings& zep = Ready();
        // value() throws when no answer came, which fails the test at once.
        for (int i = 0; i < 2; ++i) seen.push_back(Ask(zep, CreativeType::VideoNative).value().name);
    }
    Restart();
    {
        ZEP_Settings& zep = Ready();
        for (int i = 0; i < 3; ++i) seen.push_back(Ask(zep, CreativeType::VideoNative).value().name);
    }
    EXPECT_EQ(seen, (Names{"Pancake_Tower", "Sushi_Sprint", "Taco_Truck_Tycoon", "Pancake_Tower", "Sushi_Sprint"}));
    // Despite its name the key holds the place of the next app: five requests over three apps
    // leave 5 mod 3 = 2.
    EXPECT_EQ(Engine::Prefs::GetInt(ZEP::Constants::lastNativeVideoLoaded), 2);
    // The interstitial rotation has a key of its own.
    EXPECT_EQ(Engine::Prefs::GetInt(ZEP::Constants::lastTargetADLoaded), 0);
}

TEST_F(Creatives, ARotationIndexBeyondAShrunkOrDamagedListStartsOver)
{
    // With three apps the valid places are 0 to 2, so 3 is the first one past the end. All three
    // values give place 0, after which 1 is stored.
    for (const int stored : {3, 99, -5}) {
        Engine::Prefs::SetInt(ZEP::Constants::lastNativeVideoLoaded, stored);
        Restart();
        ZEP_Settings& zep = Ready();
        EXPECT_EQ(Ask(zep, CreativeType::VideoNative).value().name, "Pancake_Tower") << stored;
        EXPECT_EQ(Engine::Prefs::GetInt(ZEP::Constants::lastNativeVideoLoaded), 1) << stored;
    }
}

TEST_F(Creatives, ANativeVideoRecordNamesItsStreamByTypeAppAndIndex)
{
    ZEP_Settings& zep = Ready();
    Engine::Prefs::SetInt(ZEP::Constants::lastNativeVideoLoaded, 2); // Taco_Truck_Tycoon: three creatives
    // The creative's number varies between requests, so the addresses are collected in a set. If
    // the choice is even, 30 draws miss one of the three about once in 64,000 runs.
    std::set<std::string> urls;
    for (int i = 0; i < 30; ++i) {
        // Each request moves the rotation on, so the place is put back to keep asking for the same
        // app.
        Engine::Prefs::SetInt(ZEP::Constants::lastNativeVideoLoaded, 2);
        const ZEP::Ad_Details_Loaded record = Ask(zep, CreativeType::VideoNative).value();
        EXPECT_EQ(record.adStatus, AdStatus::Loaded);
        EXPECT_EQ(record.label, "Taco_Truck_Tycoon"); // no title: the name
        EXPECT_EQ(record.appURL, "https://play.example.com/store/apps/details?id=com.example.tacotrucktycoon");
        urls.insert(record.videoURL);
    }
    const std::string base = ServerBase() + "VideoNative/Taco_Truck_Tycoon";
    // The first creative has no number, so three creatives end in nothing, 1 and 2, not 1 to 3.
    EXPECT_EQ(urls, (std::set<std::string>{base + ".mp4", base + "1.mp4", base + "2.mp4"}));
}

TEST_F(Creatives, AMediumPictureArrivesDecodedWithItsRecord)
{
    ZEP_Settings& zep = Ready();
    std::optional<ZEP::Ad_Details_Loaded> answer;
    // The app is given by name here, not taken from a rotation.
    zep.GetCustomAdZEP("Sushi_Sprint", CreativeType::IconM, [&](ZEP::Ad_Details_Loaded i_Record) { answer = std::move(i_Record); });
    ASSERT_TRUE(StepUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(answer->adStatus, AdStatus::Loaded);
    EXPECT_EQ(answer->label, "Sushi Sprint");
    ASSERT_TRUE(answer->texture);
    EXPECT_EQ(answer->texture->Width, 128);
    EXPECT_EQ(answer->texture->Pixels.size(), 128u * 128u * 4u);
    // The catalogue and the record share one picture; this compares the pointers, not the pixels.
    EXPECT_EQ(zep.texture_, answer->texture);
    EXPECT_EQ(s_Server->Asked().back(), "/ZEP/IconM/Sushi_Sprint.png");
}

struct PictureFault {
    const char* Name;
    std::string Body;
    int Status;
    std::string Error;
};
void PrintTo(const PictureFault& i_Case, std::ostream* o_Out) { *o_Out << i_Case.Name; }

class PictureFaults : public Creatives, public ::testing::WithParamInterface<PictureFault> {};

TEST_P(PictureFaults, GiveAFailedRecordAndALine)
{
    ZEP_Settings& zep = Ready();
    // Replaced after the catalogue is complete, so the only thing that can fail is the picture.
    Serve("IconM/Sushi_Sprint.png", GetParam().Body, GetParam().Status);
    std::optional<ZEP::Ad_Details_Loaded> answer;
    zep.GetCustomAdZEP("Sushi_Sprint", CreativeType::IconM, [&](ZEP::Ad_Details_Loaded i_Record) { answer = std::move(i_Record); });
    ASSERT_TRUE(StepUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(answer->adStatus, AdStatus::FailedToLoad);
    EXPECT_FALSE(answer->texture);
    EXPECT_EQ(zep.error_.rfind(GetParam().Error, 0), 0u) << zep.error_;
    EXPECT_EQ(m_Log.Count({GetParam().Error}), 1u) << m_Log.All();
}

// A PNG whose header claims 60000 x 60000 pixels: a few bytes that would ask for 14 GB.
std::string HugePngHeader()
{
    std::string png("\x89PNG\r\n\x1a\n", 8);
    const unsigned char ihdr[] = {0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0xea, 0x60, 0, 0, 0xea, 0x60, 8, 6, 0, 0, 0, 0, 0, 0, 0};
    // The length has to be given because the table contains zero bytes, the first one included; as
    // a C string it would append nothing.
    png.append(reinterpret_cast<const char*>(ihdr), sizeof ihdr);
    return png;
}

// The message again tells the stage. A 404 and a body of 3 << 20 = 3145728 bytes fail as
// downloads, the second in spite of its status 200. The other two arrive whole and fail when they
// are decoded.
INSTANTIATE_TEST_SUITE_P(
    Zep, PictureFaults,
    ::testing::Values(PictureFault{"NotFound", "nothing here", 404, "Could not download creative"},
                      PictureFault{"TooLarge", std::string(3u << 20, 'x'), 200, "Could not download creative"},
                      PictureFault{"NotAPicture", "<html>hello</html>", 200, "Texture is null"},
                      PictureFault{"HugeDimensions", HugePngHeader(), 200, "Texture is null"}),
    [](const ::testing::TestParamInfo<PictureFault>& i_Info) { return std::string(i_Info.param.Name); });

TEST_F(Creatives, TheMoreGamesCacheFillsInRotationUpToItsLimitAndHandsOutTheOldestFirst)
{
    ZEP_Settings& zep = Ready();
    zep.CacheAllAds();
    // One request every 3 s while it holds at most 5: six records, then it waits.
    ASSERT_TRUE(StepUntil([&] { return zep.moreGames_Ads.size() == 6; }));
    // Twelve seconds of frames cover four more request intervals, enough for a seventh record to
    // appear if the limit did not hold.
    for (int i = 0; i < 60 * 12; ++i) Frame();
    EXPECT_EQ(zep.moreGames_Ads.size(), 6u);
    Names names;
    for (const auto& record : zep.moreGames_Ads) {
        names.push_back(record.name);
        EXPECT_EQ(record.creativeType, CreativeType::VideoMoreGames);
        EXPECT_TRUE(record.texture);
        EXPECT_TRUE(record.videoURL.ends_with(".mp4"));
    }
    EXPECT_EQ(names, (Names{"Taco_Truck_Tycoon", "Pancake_Tower", "Sushi_Sprint", "Taco_Truck_Tycoon", "Pancake_Tower",
                            "Sushi_Sprint"}));

    // Answers at once from the cache. The record was stored as a more-games one, so its type and
    // its video address are changed to the type asked for, and it leaves the cache.
    const auto first = zep.GetAdDetailsMG(CreativeType::VideoNative);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "Taco_Truck_Tycoon");
    EXPECT_EQ(first->creativeType, CreativeType::VideoNative);
    EXPECT_EQ(first->videoURL.rfind(ServerBase() + "VideoNative/Taco_Truck_Tycoon", 0), 0u) << first->videoURL;
    EXPECT_EQ(zep.moreGames_Ads.size(), 5u);
}

TEST_F(Creatives, AFailedMoreGamesPictureIsNeverCached)
{
    // This app has three creatives and any of them may be picked, so all three pictures must fail.
    for (const char* name : {"Taco_Truck_Tycoon", "Taco_Truck_Tycoon1", "Taco_Truck_Tycoon2"})
        Serve(std::string("IconS/") + name + ".png", "", 404);
    ZEP_Settings& zep = Ready();
    zep.CacheAllAds();
    // Four records need six turns, because this app's turn comes round twice and yields nothing. A
    // failed picture therefore must not stop the rotation.
    ASSERT_TRUE(StepUntil([&] { return zep.moreGames_Ads.size() == 4; }));
    for (const auto& record : zep.moreGames_Ads) EXPECT_NE(record.name, "Taco_Truck_Tycoon");
}

TEST_F(Creatives, VideoInterstitialsAlternateBetweenTwoFilesAndIgnoreARequestWhileOneDownloads)
{
    // Pancake_Tower has two videos and either may be picked, so its file is later compared by
    // prefix only; Sushi_Sprint is compared in full.
    for (const char* name : {"Pancake_Tower", "Pancake_Tower1", "Sushi_Sprint"})
        Serve(std::string("VideoInterstitial/") + name + ".mp4", std::string("video of ") + name);
    const fs::path data = m_Dir / "data";
    WriteFile(data / "VideoInterstitial.mp4", "the old name");
    ZEP_Settings& zep = Ready();

    std::vector<ZEP::Ad_Details_Loaded> answers;
    zep.GetAdDetails(CreativeType::VideoInterstitial, [&](ZEP::Ad_Details_Loaded i_Record) { answers.push_back(i_Record); });
    // The status changes inside the call, before any frame runs, and that is what makes the next
    // request drop.
    EXPECT_EQ(zep.intAdStatus, AdStatus::Loading);
    // While it downloads, a second request is dropped without an answer.
    zep.GetAdDetails(CreativeType::VideoInterstitial, [&](ZEP::Ad_Details_Loaded i_Record) { answers.push_back(i_Record); });
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 1 && m_Client.InFlight() == 0; }));
    EXPECT_EQ(zep.intAdStatus, AdStatus::Loaded);
    zep.GetAdDetails(CreativeType::VideoInterstitial, [&](ZEP::Ad_Details_Loaded i_Record) { answers.push_back(i_Record); });
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 2 && m_Client.InFlight() == 0; }));

    // Three requests but two answers: the one made during the download was not queued for later.
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].name, "Pancake_Tower");
    EXPECT_EQ(answers[1].name, "Sushi_Sprint");
    for (const auto& record : answers) {
        EXPECT_EQ(record.adStatus, AdStatus::Loaded);
        EXPECT_TRUE(record.texture);
    }
    // Starting from 0, the first switch gives 1.
    EXPECT_EQ(answers[0].videoURL, (data / "VideoInterstitial1.mp4").string());
    // The second video goes to the other file, so the first one, which may still be on screen, is
    // not overwritten.
    EXPECT_EQ(answers[1].videoURL, (data / "VideoInterstitial0.mp4").string());
    EXPECT_EQ(ReadFile(data / "VideoInterstitial1.mp4").rfind("video of Pancake_Tower", 0), 0u);
    EXPECT_EQ(ReadFile(data / "VideoInterstitial0.mp4"), "video of Sushi_Sprint");
    EXPECT_FALSE(fs::exists(data / "VideoInterstitial.mp4"));
    // The temporary file must not stay behind once both videos have their final names.
    EXPECT_FALSE(fs::exists(data / "VideoInterstitialTemp.mp4"));
}

TEST_F(Creatives, AMissingVideoGivesAFailedRecordAndLeavesTheFilesAlone)
{
    const fs::path data = m_Dir / "data";
    // This is the file the next successful video would be written to, so it shows whether a
    // failure touches it.
    WriteFile(data / "VideoInterstitial1.mp4", "still playing");
    // Walks the bundled folder so that every video there is refused, whichever app and number is
    // picked.
    for (const auto& entry : fs::directory_iterator(fs::path(Bundled) / "VideoInterstitial"))
        Serve("VideoInterstitial/" + entry.path().filename().string(), "", 404);
    ZEP_Settings& zep = Ready();
    const auto answer = Ask(zep, CreativeType::VideoInterstitial);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->adStatus, AdStatus::FailedToLoad);
    // Loaded here only means that nothing is downloading any more; the failure is told by the
    // record. If the status stayed at Loading, later requests would be dropped.
    EXPECT_EQ(zep.intAdStatus, AdStatus::Loaded);
    // The counter moves only for a video that is kept, so the next good one still goes to file 1.
    EXPECT_EQ(zep.IntVideo_AdsCount, 0);
    EXPECT_EQ(ReadFile(data / "VideoInterstitial1.mp4"), "still playing");
    EXPECT_EQ(m_Log.Count({"Could not download creative"}), 1u) << m_Log.All();
}

TEST_F(Creatives, AVideoWhosePictureFailsIsNotKept)
{
    Serve("VideoInterstitial/Sushi_Sprint.mp4", "video");
    Serve("IconS/Sushi_Sprint.png", "not a picture");
    // Place 1 is the second targeted app, Sushi_Sprint, whose video downloads but whose picture
    // cannot be decoded.
    Engine::Prefs::SetInt(ZEP::Constants::lastTargetADLoaded, 1);
    ZEP_Settings& zep = Ready();
    const auto answer = Ask(zep, CreativeType::VideoInterstitial);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->name, "Sushi_Sprint");
    EXPECT_EQ(answer->adStatus, AdStatus::FailedToLoad);
    EXPECT_EQ(zep.IntVideo_AdsCount, 0);
    // The video itself arrived, so neither its temporary file nor either final name may remain.
    for (const char* file : {"VideoInterstitialTemp.mp4", "VideoInterstitial0.mp4", "VideoInterstitial1.mp4"})
        EXPECT_FALSE(fs::exists(m_Dir / "data" / file)) << file;
}

TEST_F(Creatives, AnAppWithoutCreativesOrMissingFromTheAppsListAnswersWithAFailure)
{
    // Two ways to have nothing to show: the first app is in the group but not in the apps list,
    // the second is listed with zero creatives.
    Serve("CreativeGroup/Kitchen_Games.txt", R"({"appNames_GP": ["Ghost_Game", "Bistro_Rush_Two"]})");
    Serve("AppsData/AppsList.txt", R"({"gameList": [{"name": "Bistro_Rush_Two", "quantityVideo": 0}]})");
    ZEP_Settings& zep = Ready();
    for (const char* name : {"Ghost_Game", "Bistro_Rush_Two"}) {
        const auto answer = Ask(zep, CreativeType::VideoInterstitial);
        ASSERT_TRUE(answer) << name;
        EXPECT_EQ(answer->name, name);
        EXPECT_EQ(answer->adStatus, AdStatus::FailedToLoad);
        // The second turn of this loop depends on it, since a status left at Loading would drop
        // that request.
        EXPECT_NE(zep.intAdStatus, AdStatus::Loading);
    }
    EXPECT_EQ(m_Log.Count({"Ghost_Game", "not in the apps list"}), 1u) << m_Log.All();
}

TEST_F(Creatives, NothingIsServedBeforeTheCatalogueIsComplete)
{
    // The last step fails, so this also shows that three good files out of four are not enough.
    Serve("AppsData/AppsList.txt", "", 404);
    ZEP_Settings& zep = MakeCatalogue();
    ASSERT_TRUE(Settle(zep));
    bool answered = false;
    zep.GetAdDetails(CreativeType::VideoInterstitial, [&](ZEP::Ad_Details_Loaded) { answered = true; });
    zep.CacheAllAds();
    // Four seconds is longer than the cache's interval of 3 s, so a cache that had started would
    // have made a request by now.
    for (int i = 0; i < 60 * 4; ++i) Frame();
    EXPECT_FALSE(answered);
    EXPECT_FALSE(zep.GetAdDetailsMG(CreativeType::VideoMoreGames));
    EXPECT_EQ(zep.GetRateGameLink(), "");
    // Four are the chain's own files; a fifth would be a creative requested without a catalogue.
    EXPECT_EQ(s_Server->Asked().size(), 4u);
}

TEST_F(Creatives, TheBundledCatalogueRunsWholeThroughAFileAddress)
{
    Engine::Resources::SetRoot(RESTAURANT_ASSETS_DIR);
    ZEP_Settings& zep = Ready(std::string("file://") + Bundled + "/");
    EXPECT_EQ(zep.GetGameName(), "Bistro_Rush");
    EXPECT_EQ(zep.targeted_Apps.size(), 3u);
    zep.CacheAllAds();
    ASSERT_TRUE(StepUntil([&] { return zep.moreGames_Ads.size() == 3; }));
    for (const auto& record : zep.moreGames_Ads) {
        ASSERT_TRUE(record.texture) << record.name;
        EXPECT_EQ(record.texture->Width, 64);
        // Store links stay web links even when the catalogue is read from a file address, because
        // they are built from the settings and not from the base.
        EXPECT_TRUE(ZEP::IsWebLink(record.appURL)) << record.appURL;
    }
    // The bundled videos come through the same file address.
    const auto answer = Ask(zep, CreativeType::VideoInterstitial);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->adStatus, AdStatus::Loaded);
    EXPECT_GT(fs::file_size(answer->videoURL), 0u) << answer->videoURL;
    // The server is running all the while, so an empty list proves that everything came from the
    // bundled files.
    EXPECT_TRUE(s_Server->Asked().empty());
}

} // namespace
