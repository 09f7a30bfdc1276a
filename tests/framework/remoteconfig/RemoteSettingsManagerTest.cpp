// The remote settings manager in a scene: the fetch on Firebase's initialisation, the
// 3 s time-out in game time, one update event per run, late answers, the settings buttons.
#include "RemoteConfigTestSupport.h"

#include "framework/core/Managers.h"

#include <gtest/gtest.h>

using namespace BrindleKit;
using namespace RemoteConfigTest;
using Engine::Prefs;

namespace {

class RemoteSettings : public RemoteConfigFixture {
protected:
    static void SetUpTestSuite() { s_Server = new ConfigServer(); }
    static void TearDownTestSuite()
    {
        delete s_Server;
        s_Server = nullptr;
    }
    void SetUp() override
    {
        RemoteConfigFixture::SetUp();
        ASSERT_TRUE(s_Server->IsRunning());
        s_Server->SetBody(R"({"IsAdsEnabled": "false", "InterstitialCoolDown": "120", "MaxContinueAmount": "3"})");
    }
    AppRun::Setup StandIn(const std::string& i_Url) const
    {
        AppRun::Setup setup;
        setup.Address = i_Url;
        setup.CacheFile = m_Dir.Path() / "remote-config-cache.json";
        return setup;
    }

    // Every value reads its built-in default: ads on, interstitial pacing 0, continue limit 1.
    static void ExpectBuiltInDefaults(FirebaseRemoteConfig& i_Config)
    {
        EXPECT_TRUE(i_Config.IsAdsEnabled.Value());
        EXPECT_TRUE(i_Config.IsBannerEnabled.Value());
        EXPECT_TRUE(i_Config.IsInterstitialEnabled.Value());
        EXPECT_TRUE(i_Config.IsRewardVideosEnabled.Value());
        EXPECT_EQ(i_Config.InterstitialCoolDown.Value(), 0);
        EXPECT_EQ(i_Config.RewardVideoCoolDown.Value(), 0);
        EXPECT_EQ(i_Config.InterstitialLevelCompleteCounter.Value(), 0);
        EXPECT_EQ(i_Config.MaxContinueAmount.Value(), 1);
        EXPECT_EQ(i_Config.ConfigVersion.Value(), "0.1");
    }

    static ConfigServer* s_Server;
    TempDir m_Dir;
};
ConfigServer* RemoteSettings::s_Server = nullptr;

// A loopback port nobody listens on: connections are refused at once.
std::string RefusingUrl()
{
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), size);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(probe);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/config";
}

} // namespace

// First launch without network: the update event comes with false no later than 3 s of
// game time after the dependency check, and every value reads its built-in default.
TEST_F(RemoteSettings, FirstLaunchWithoutNetworkGivesTheDefaultsAtTheLatest3sAfterTheCheck)
{
    struct Case {
        const char* Name;
        std::string Url;
        // Frames step as a headless run does (waiting for outside work) or as the window does.
        bool Wait;
        // Game seconds from the check to the event.
        double After;
    };
    // The held request is released at the suite's end; its late answer is not waited for.
    for (const Case& c : {Case{"no answer (window run)", s_Server->Url("/hold"), false, 3.0},
                          Case{"connection refused (headless run)", RefusingUrl(), true, 1.0 / 60.0}}) {
        SCOPED_TRACE(c.Name);
        Prefs::DeleteAll();
        AppRun run(StandIn(c.Url));
        run.StartFirebase();
        ASSERT_TRUE(run.UntilChecked());
        ASSERT_TRUE(run.UntilUpdated(c.Wait));
        ASSERT_TRUE(run.CheckDoneAt);
        EXPECT_EQ(run.Events, std::vector<bool>{false});
        EXPECT_NEAR(run.EventTimes[0] - *run.CheckDoneAt, c.After, 1.5 / 60.0);
        EXPECT_TRUE(run.Manager->IsFirebaseRemoteCalled());
        ExpectBuiltInDefaults(run.Config());
        run.Frames(240, c.Wait);
        EXPECT_EQ(run.Events.size(), 1u) << "raised once per run";
    }
}

// A fetch success arriving after the time-out changes the stored values but raises no
// second event.
TEST_F(RemoteSettings, ASuccessAfterTheTimeOutCopiesTheValuesButRaisesNoSecondEvent)
{
    ConfigServer server; // its own, so releasing the held request ends only this test's
    server.SetBody(R"({"IsAdsEnabled": "false", "InterstitialCoolDown": "120"})");
    AppRun run(StandIn(server.Url("/hold")));
    run.StartFirebase();
    ASSERT_TRUE(run.UntilChecked());
    ASSERT_TRUE(run.UntilUpdated(false));
    EXPECT_EQ(run.Events, std::vector<bool>{false});
    EXPECT_TRUE(run.Config().IsAdsEnabled.Value());

    server.Release();
    for (int i = 0; i < 600 && run.Config().InterstitialCoolDown.Value() != 120; ++i) run.Frame(true);
    EXPECT_FALSE(run.Config().IsAdsEnabled.Value());
    EXPECT_EQ(run.Config().InterstitialCoolDown.Value(), 120);
    EXPECT_EQ(run.Events, std::vector<bool>{false});
}

TEST_F(RemoteSettings, AnAnswerBeforeTheTimeOutRaisesTrueOnceWithTheValuesAlreadyCopied)
{
    AppRun run(StandIn(s_Server->Url("/config")));
    std::optional<bool> adsSeenByListener;
    RemoteConfigEvents::OnFirebaseRemotConfigUpdated.Subscribe(run.Scene.Life(), [&](bool) {
        adsSeenByListener = run.Config().IsAdsEnabled.Value();
    });
    run.StartFirebase();
    ASSERT_TRUE(run.UntilUpdated());
    EXPECT_EQ(run.Events, std::vector<bool>{true});
    EXPECT_EQ(adsSeenByListener, false) << "listeners read the fetched values";
    EXPECT_EQ(run.Config().MaxContinueAmount.Value(), 3);
    // A second initialised event fetches again but raises nothing more.
    RemoteConfigEvents::OnFirebaseInitializedEvent.Raise();
    run.Frames(240);
    EXPECT_EQ(run.Events, std::vector<bool>{true});
    EXPECT_FALSE(run.Manager->IsInvoking("RemoteConfigTimeout"));
}

// The dependency check is outside work: it runs on a worker thread, counts as outstanding
// until its completion is queued, and lands at a drain, never inside the call.
TEST_F(RemoteSettings, TheDependencyCheckComesBackThroughTheQueue)
{
    AppRun run(StandIn(s_Server->Url("/config")));
    run.StartFirebase();
    EXPECT_FALSE(run.CheckDoneAt);
    EXPECT_TRUE(run.Queue.WaitForOutstanding());
    EXPECT_EQ(run.Queue.OutstandingCount(), 0u);
    EXPECT_EQ(run.Queue.QueuedCount(), 1u);
    EXPECT_FALSE(run.CheckDoneAt);
    run.Frame();
    EXPECT_TRUE(run.CheckDoneAt);
}

// A headless run waits for the fetch, so a reply that takes 300 ms of real time lands in
// the same frame on every run, and the time-out in game time never races it.
TEST_F(RemoteSettings, AHeadlessRunTakesASlowReplyInTheSameFrameEveryTime)
{
    std::vector<std::int64_t> frames;
    for (int attempt = 0; attempt < 2; ++attempt) {
        Prefs::DeleteAll();
        TempDir dir;
        AppRun::Setup setup = StandIn(s_Server->Url("/delay/300"));
        setup.CacheFile = dir.Path() / "cache.json";
        AppRun run(setup);
        run.StartFirebase();
        ASSERT_TRUE(run.UntilUpdated(true));
        EXPECT_EQ(run.Events, std::vector<bool>{true});
        EXPECT_FALSE(run.Config().IsAdsEnabled.Value());
        frames.push_back(run.Scene.Clock().FrameCount());
    }
    EXPECT_EQ(frames[0], frames[1]);
}

TEST_F(RemoteSettings, WithoutAServiceTheTimeOutAnswers)
{
    AppRun run(StandIn(s_Server->Url("/config")));
    run.Manager->SetService(std::weak_ptr<IRemoteConfigService>());
    RemoteConfigEvents::OnFirebaseInitializedEvent.Raise();
    const double start = run.Scene.Clock().Time();
    ASSERT_TRUE(run.UntilUpdated());
    EXPECT_EQ(run.Events, std::vector<bool>{false});
    EXPECT_NEAR(run.EventTimes[0] - start, 3.0, 1.5 / 60.0);
}

// When the Firebase-initialised event never comes, neither the fetch nor the time-out
// starts: the event is never raised.
TEST_F(RemoteSettings, WithoutTheInitialisedEventNothingIsFetchedAndNothingRaised)
{
    const int before = s_Server->Requests();
    AppRun run(StandIn(s_Server->Url("/config")));
    run.Frames(600);
    EXPECT_TRUE(run.Events.empty());
    EXPECT_EQ(s_Server->Requests(), before);
    EXPECT_FALSE(run.Manager->IsFirebaseRemoteCalled());
}

TEST_F(RemoteSettings, ADisabledManagerDoesNotListenForTheInitialisedEvent)
{
    AppRun run(StandIn(s_Server->Url("/config")));
    run.Manager->SetEnabled(false);
    RemoteConfigEvents::OnFirebaseInitializedEvent.Raise();
    run.Frames(600);
    EXPECT_TRUE(run.Events.empty());
    run.Manager->SetEnabled(true);
    RemoteConfigEvents::OnFirebaseInitializedEvent.Raise();
    ASSERT_TRUE(run.UntilUpdated());
    EXPECT_EQ(run.Events, std::vector<bool>{true});
}

TEST_F(RemoteSettings, TheSettingsPanelButtonsSetTheModesAndClearTheStore)
{
    AppRun run(StandIn(s_Server->Url("/config")));
    run.Manager->SetTestMode();
    EXPECT_EQ(run.Config().FetchTimeSpanHours, 0);
    run.Manager->SetProductionMode();
    EXPECT_EQ(run.Config().FetchTimeSpanHours, 6);
    Prefs::SetInt("CoinsAmount", 5);
    run.Manager->DeleteAllPrefs();
    EXPECT_TRUE(Prefs::HasKey("CoinsAmount")) << "a build for players keeps its save";
    Engine::Application::SetDevelopmentBuild(true);
    run.Manager->DeleteAllPrefs();
    Engine::Application::SetDevelopmentBuild(false);
    EXPECT_FALSE(Prefs::HasKey("CoinsAmount"));
    EXPECT_FALSE(Prefs::HasKey(FlushDeviceConfigKey));
}

TEST_F(RemoteSettings, TheRegistryAndTheSettingsSectionHoldTheManager)
{
    Engine::Scene scene;
    Engine::GameObject& registry = scene.CreateObject("Managers");
    {
        Engine::Scene::BuildScope build(scene);
        registry.AddComponent<Managers>();
        scene.CreateObject("RemoteSettingsManager", &registry.GetTransform()).AddComponent<RemoteSettingsManager>();
    }
    Managers* managers = Managers::Existing();
    ASSERT_NE(managers, nullptr);
    managers->Reset();
    ASSERT_NE(managers->RemoteSettings, nullptr);
    EXPECT_EQ(managers->RemoteSettings, RemoteSettingsManager::Existing());
    RemoteSettingsEditor section;
    EXPECT_EQ(section.RemoteSettingsManager(), managers->RemoteSettings);
    section.SetRemoteSettingsManager(nullptr);
    EXPECT_EQ(managers->RemoteSettings, nullptr);
    EXPECT_EQ(&RemoteSettingsManager::OnFirebaseRemotConfigUpdated, &RemoteConfigEvents::OnFirebaseRemotConfigUpdated);
}
