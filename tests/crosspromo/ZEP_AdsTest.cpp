// The game side: the first start waits for the catalogue and the consent, later starts
// hand the cached identifiers over at once, a new module version starts over.
#include "crosspromo/ZepFixture.h"

#include "crosspromo/ZEP_Ads.h"
#include "crosspromo/ZEP_DataFile.h"

#include "framework/analytics/AnalyticsManager.h"

using namespace TestSupport;

namespace {

// Drives the game-side component and a catalogue component in one scene against the test server,
// and checks what reaches the preferences. Each test makes the catalogue, hands its handle to the
// side through MakeSide, then advances frames with Frame, Settle or StepUntil. Hand-overs are
// counted in m_Raised through the static OnZEPInit event. Preferences and the data folder outlive
// Restart, so a second world in the same test acts as the next start of the app.
class GameSide : public ZepTest {
protected:
    ::ZEP_Ads& MakeSide(ZEP::ZEP_Settings& i_Catalogue, bool i_AssumeConsent)
    {
        Engine::GameObject& object = m_Scene->CreateObject("ZEP_Ads");
        ::ZEP_Ads& side = object.AddComponent<::ZEP_Ads>();
        side.ZEP_Settings_instance = i_Catalogue.GetHandle<ZEP::ZEP_Settings>();
        side.assumeConsent = i_AssumeConsent;
        // The event is static and outlasts a world, so the subscription is tied to the scene's
        // life. Otherwise the first world's handler would still count after Restart and one
        // hand-over would read as 2.
        int* raised = &m_Raised;
        ::ZEP_Ads::OnZEPInit.Subscribe(m_Scene->Life(), [raised] { ++*raised; });
        return side;
    }
    int m_Raised = 0;
};

TEST_F(GameSide, TheFirstStartHandsOverOnceTheCatalogueIsCompleteThenWaitsForConsent)
{
    ZEP::ZEP_Settings& zep = MakeCatalogue();
    ::ZEP_Ads& side = MakeSide(zep, false);
    Frame();
    // The version is stored within the first frame, while the hand-over still waits for the
    // catalogue.
    EXPECT_EQ(Engine::Prefs::GetString(ZEP::PrefKeys::ZEP_Version), "2.0.4");
    EXPECT_EQ(m_Raised, 0);
    // Settle is also true for a chain that failed; it only says that the chain ended and no
    // request is in flight.
    ASSERT_TRUE(Settle(zep));
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(m_Raised, 1);
    EXPECT_EQ(Engine::Prefs::GetString("AndriodAppId"), "ca-app-pub-0000000000000000~3000000001");
    EXPECT_EQ(Engine::Prefs::GetString("AndroidRewardedHigh"), "ca-app-pub-0000000000000000/4000000004");
    // The fixture runs as Android, yet the iOS keys are filled too.
    EXPECT_EQ(Engine::Prefs::GetString("IOSInterstitialHigh"), "ca-app-pub-0000000000000000/2000000002");
    EXPECT_EQ(Engine::Prefs::GetString("IosRewarded"), "ca-app-pub-0000000000000000/2000000003");
    // No consent yet: the first start is not done.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FALSE(side.IsFirstStartDone());
    // With assumeConsent false, this preference is what lets the first start finish; it raises no
    // second hand-over.
    Engine::Prefs::SetInt(ZEP::PrefKeys::ConsentPopUp, 1);
    ASSERT_TRUE(StepUntil([&] { return side.IsFirstStartDone(); }));
    EXPECT_EQ(m_Raised, 1);
}

TEST_F(GameSide, AFirstStartWhoseCatalogueCannotBeSavedHandsOverButIsNotCountedDone)
{
    // A folder where the cache file should be: the write cannot succeed.
    fs::create_directories(ZEP::ZEP_Ads::FilePath() / "blocked");
    ZEP::ZEP_Settings& zep = MakeCatalogue();
    ::ZEP_Ads& side = MakeSide(zep, true);
    ASSERT_TRUE(Settle(zep));
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_TRUE(zep.isInitialized);
    EXPECT_FALSE(zep.isCacheSaved);
    EXPECT_EQ(m_Raised, 1) << "this start's catalogue still hands the ad units over";
    EXPECT_EQ(Engine::Prefs::GetString("AndroidRewardedHigh"), "ca-app-pub-0000000000000000/4000000004");
    // Consent is assumed here, so the unsaved cache is what keeps the start from counting as done.
    EXPECT_FALSE(side.IsFirstStartDone());
}

TEST_F(GameSide, ALaterStartHandsOverAtOnceFromTheCacheFileAndANewVersionStartsOver)
{
    {
        ZEP::ZEP_Settings& zep = MakeCatalogue();
        ::ZEP_Ads& side = MakeSide(zep, true);
        ASSERT_TRUE(StepUntil([&] { return side.IsFirstStartDone(); }));
    }
    // Restart destroys the old scene with its components, which is why the references above live
    // in a block of their own.
    Restart();
    m_Raised = 0;
    // This start's server is down: the earlier catalogue still gives the identifiers.
    Serve("RemoteSettings/Bistro_Rush.txt", "", 503);
    // A planted value shows that the hand-over really rewrites the key from the cache.
    Engine::Prefs::SetString("AndriodBanner", "stale");
    ZEP::ZEP_Settings& zep = MakeCatalogue();
    MakeSide(zep, true);
    Frame();
    EXPECT_EQ(m_Raised, 1);
    EXPECT_EQ(Engine::Prefs::GetString("AndriodBanner"), "ca-app-pub-0000000000000000/4000000005");

    Restart();
    m_Raised = 0;
    // Differs from the 2.0.4 the module stores, so the initialised flag is cleared and the cached
    // identifiers are not handed over.
    Engine::Prefs::SetString(ZEP::PrefKeys::ZEP_Version, "1.9.0");
    ZEP::ZEP_Settings& again = MakeCatalogue();
    ::ZEP_Ads& side = MakeSide(again, true);
    Frame();
    EXPECT_EQ(Engine::Prefs::GetInt(ZEP::PrefKeys::Initiilzed), 0);
    EXPECT_EQ(m_Raised, 0);
    ASSERT_TRUE(Settle(again));
    EXPECT_FALSE(side.IsFirstStartDone()); // the chain failed: it keeps waiting
}

TEST_F(GameSide, WithoutACatalogueNothingIsWrittenAndNothingRaised)
{
    Serve("RemoteSettings/Bistro_Rush.txt", "", 404);
    ZEP::ZEP_Settings& zep = MakeCatalogue();
    ::ZEP_Ads& side = MakeSide(zep, true);
    ASSERT_TRUE(Settle(zep));
    side.GetRemoteSettings();
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(m_Raised, 0);
    // HasKey tells a key that was not written from one written as empty text.
    EXPECT_FALSE(Engine::Prefs::HasKey("AndriodAppId"));
    EXPECT_FALSE(side.IsFirstStartDone());
    EXPECT_EQ(side.GetRateGameLink(), "");
}

class Recorder final : public BrindleKit::IAnalyticsService {
public:
    void LogEvent(const BrindleKit::AnalyticsEvent& i_Event) override { Events.push_back(i_Event); }
    std::vector<BrindleKit::AnalyticsEvent> Events;
};

TEST_F(GameSide, TheRateLinkOpensThisGamesStorePageAndLogsIt)
{
    auto& analytics = m_Scene->CreateObject("AnalyticsManager").AddComponent<BrindleKit::AnalyticsManager>();
    auto recorder = std::make_shared<Recorder>();
    analytics.AddService(recorder);
    std::vector<std::string> opened;
    Engine::Application::SetUrlOpener([&](const std::string& i_Url) { opened.push_back(i_Url); });
    ZEP::ZEP_Settings& zep = MakeCatalogue();
    ::ZEP_Ads& side = MakeSide(zep, true);
    side.OpenByFunction(); // not initialised: no link, no event
    ASSERT_TRUE(Settle(zep));
    side.OpenByFunction();
    // Opens the second link but logs nothing, so the recorder still holds one event.
    side.ShowNewGameAd();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://play.example.com/store/apps/details?id=com.example.bistrorush",
                                                "https://play.example.com/store/apps/details?id=com.example.pancaketower"}));
    ASSERT_EQ(recorder->Events.size(), 1u);
    EXPECT_EQ(recorder->Events[0].Category, "RatePopup");
    EXPECT_EQ(recorder->Events[0].Action, "OpenLink");
    EXPECT_EQ(recorder->Events[0].Label, "None");
    // The opener refers to the local vector, so it is removed before that vector goes away.
    Engine::Application::SetUrlOpener(nullptr);
}

} // namespace
