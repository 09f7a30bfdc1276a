// The ads manager's start, its level hook, the availability poll, the network's parts and
// the ad outcome events.
#include "AdsFixture.h"

#include "framework/ads/AdsRemoteValues.h"
#include "framework/ads/InertMediation.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/remoteconfig/RemoteConfigEvents.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <string>
#include <thread>
#include <vector>

using namespace BrindleKit;

// One body covers three orders of events: an update at 1 s starts the network at 1 s, while an
// update at 9 s or none at all leaves the start to the 4 s time-out.
TEST_F(AdsWorld, TheNetworkStartsOnceAtTheRemoteConfigurationOrItsTimeOut)
{
    struct Case {
        const char* Name;
        float UpdateAt; // game seconds; < 0: never
        float StartedBy; // the network is started by then, and not before
    };
    for (const Case c : {Case{"update first", 1.0f, 1.0f}, Case{"time-out first", 9.0f, 4.0f}, Case{"no update", -1.0f, 4.0f}}) {
        SCOPED_TRACE(c.Name);
        // The framework calls these two only around the whole test, so each case calls them itself
        // to get a world in which the network has not started yet.
        TearDown();
        SetUp();
        m_Scene.Clear();
        AdsManager& ads = Start({}, [](AdsManager& io_Ads) { io_Ads.RemoteConfigTimeoutSeconds = 4; });
        int initialised = 0;
        AdsManagerBase::OnAdsMediationInitialized.Subscribe(ads.Life(), [&] { ++initialised; });
        float startedAt = -1;
        // Twelve seconds also cover the update at 9 s, which comes after the time-out has already
        // started the network and must not start it again.
        for (float t = 0; t < 12.0f; t += 1.0f / 60.0f) {
            // The window is one and a half frames wide, so rounding in t cannot make the loop miss
            // it. It holds one or two frames, so the update may be raised twice, which must still
            // give one start.
            if (c.UpdateAt >= 0 && t >= c.UpdateAt && t < c.UpdateAt + 1.5f / 60.0f)
                RemoteConfigEvents::OnFirebaseRemotConfigUpdated.Raise(true);
            // The first sighting is kept. The tolerance of 0.1 s below allows about six frames of
            // delay.
            if (startedAt < 0 && ads.WasInitMediationCalled()) startedAt = t;
            Step();
        }
        EXPECT_NEAR(startedAt, c.StartedBy, 0.1f);
        EXPECT_EQ(initialised, 1) << "one start per session";
    }
}

TEST_F(AdsWorld, ALevelLoadAfterAnEndedLevelRunsThePolicyOnceWithoutTouchingTheStoredLevel)
{
    AdsRemoteValues::InterstitialCoolDown().SetValue(1); // the time-based rule: one show per load
    AdsManager& ads = Start();
    ASSERT_TRUE(RunUntil([&] { return ads.IsInterstitialLoaded(); }));
    StorageManager& storage = *StorageManager::Instance();
    storage.SetCurrentLevel(3);
    storage.SetCurrentLevelAttempts(5);
    int shown = 0;
    // LevelLoaded takes no callback, so the openings are counted through the global holder.
    ads.InterstitialEventsGlobal.OpenEvent.Add([&](const std::string&) { ++shown; });
    // With no cool-down left, the missing ad at the next load can be put down to that load being
    // the first.
    storage.InterstitialCoolDownCounter = 0;

    ads.LevelLoaded();
    EXPECT_EQ(shown, 0) << "the first level load of a session";

    // A game won in this session and the completed level make the next load one that follows an
    // ended level, which the policy acts on.
    storage.SetGameWonSessionAttempts(1);
    ads.LevelCompleted();
    ads.LevelLoaded();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(storage.CurrentLevel(), 3);
    EXPECT_EQ(storage.CurrentLevelAttempts(), 5) << "the ended level is handed over, not written";

    // After a video watched to the end the next load shows nothing; the one after may.
    ASSERT_TRUE(RunUntil([&] { return !m_Service->IsShowing() && ads.IsInterstitialLoaded(); }));
    // The interstitial just shown has started the cool-down again, so it is cleared by hand here
    // and once more after the video closes. Only the watched video can then hold back the next
    // load.
    storage.InterstitialCoolDownCounter = 0;
    // Raising the close on the global holder stands for a video watched to its end, without
    // playing one.
    AdsManagerBase::RewardVideoEventsGlobal.OnClosed(true);
    storage.InterstitialCoolDownCounter = 0;
    ads.LevelLoaded();
    EXPECT_EQ(shown, 1);
    // The load before used up the skip, and as it showed nothing the cool-down is still 0. This
    // load may show again.
    ads.LevelLoaded();
    EXPECT_EQ(shown, 2);
}

TEST_F(AdsWorld, AvailabilityIsReportedOnceAtThePollAfterItChanges)
{
    Services::SimulatedAdConfig config;
    config.rewardedSeconds = 1.0f;
    AdsManager& ads = Start(config);
    std::vector<bool> reports;
    // The subscription is tied to the manager's life, so it does not outlast the manager while the
    // vector it writes to is local to the test.
    AdsManagerBase::OnRewardVideoAvailabilityChange.Subscribe(ads.Life(), [&](bool i_Available) { reports.push_back(i_Available); });
    ASSERT_TRUE(RunUntil([&] { return !reports.empty(); }));
    EXPECT_EQ(reports, std::vector<bool>{true});
    // Ten more seconds give the poll many chances to repeat itself. A poll that reported the state
    // and not the change would push further entries.
    Run(10.0f);
    EXPECT_EQ(reports.size(), 1u) << "no change, no report";
}

TEST_F(AdsWorld, TheHighPartShowsFirstAndTheLowOneStaysLoaded)
{
    AdsManager& ads = Start();
    ASSERT_TRUE(RunUntil([&] { return ads.IsInterstitialLoaded(); }));
    // The wait above does not say which part is loaded. The extra seconds let both load, which the
    // assertion on the two parts needs.
    Run(3.0f);
    // The cast is unchecked, so this test holds only while the manager's network is an
    // AdmobMediation.
    auto* network = static_cast<AdmobMediation*>(ads.MediationNetwork);
    ASSERT_EQ(network->Interstitials.size(), 2u);
    AdmobInterstitial* high = network->admobInterstitial.at(0);
    AdmobInterstitial* low = network->admobInterstitial.at(1);
    // Pins the order assumed above, that part 0 is the high one. Without it a changed order would
    // make the checks below speak of the wrong parts.
    ASSERT_EQ(high->interstitialPlacement, InterstitialPlacement::InterstitialHigh);
    ASSERT_TRUE(high->IsInterstitialAvailable() && low->IsInterstitialAvailable());
    StorageManager::Instance()->InterstitialCoolDownCounter = 0;
    ads.ShowInterstitial(nullptr, NoPlacement);
    EXPECT_TRUE(high->IsShowing());
    EXPECT_FALSE(low->IsShowing());
    EXPECT_TRUE(low->IsInterstitialAvailable());
}

TEST_F(AdsWorld, AdOutcomesReachTheAnalyticsAsAdShowEvents)
{
    // Joins the three fields of an event with slashes, so that a whole event compares as one
    // string and a failure prints readably.
    struct Recorder final : IAnalyticsService {
        std::vector<std::string> Events;
        void LogEvent(const AnalyticsEvent& i_Event) override
        {
            Events.push_back(i_Event.Category + "/" + i_Event.Action + "/" + i_Event.Label);
        }
    };
    auto recorder = std::make_shared<Recorder>();
    // The recorder is added before the start, so an ad event logged while starting would be
    // recorded too and break the exact comparison below.
    AnalyticsManager::Instance()->AddService(recorder);
    Start();
    AdsManagerBase::InterstitialEventsGlobal.OnShownSuccess();
    AdsManagerBase::RewardVideoEventsGlobal.OnSuccess();
    AdsManagerBase::RewardVideoEventsGlobal.OnFailed(IAdNetworkError(3, "unit"));
    AdsManagerBase::BannerEventsGlobal.OnShown();
    // The comparison is exact in order and in letter case: the interstitial and the banner send
    // "true", the rewarded video "True" or "False". Reports that match on these labels depend on
    // that spelling.
    EXPECT_EQ(recorder->Events, (std::vector<std::string>{"ad_show/interstitial/true", "ad_show/rewardVideo/True",
                                                          "ad_show/rewardVideo/False", "ad_show/banner/true"}));
}

TEST_F(AdsWorld, TheInertNetworksNeverStartAndTheirRewardedPartStillEndsAShowing)
{
    Engine::GameObject& object = m_Scene.CreateObject("MAX");
    // No manager is started here, so the dispatcher that carries the worker's call to the main
    // thread has to be added by hand.
    object.AddComponent<MainThreadDispatcher>();
    auto& network = object.AddComponent<MAXMediation>();
    auto& part = m_Scene.CreateObject("MAXRewardVideo", &object.GetTransform()).AddComponent<MAXRewardVideo>();
    // Called after the child part has been created, so that the part is there when the network
    // collects its references.
    network.SetRefs();
    bool ready = false;
    network.Init([&] { ready = true; });
    Run(5.0f);
    EXPECT_FALSE(ready);
    EXPECT_FALSE(network.IsRewardVideoAvailable());
    RewardVideoEvents events;
    std::vector<bool> closes;
    events.CloseEvent.Add([&](const std::string&, bool i_Success) { closes.push_back(i_Success); });
    network.ShowRewardVideo(events, false);
    // The failure comes from another thread, as a service would send it. Joining at once means the
    // call has returned before the frames below run what it queued.
    std::thread([&part] { part.OnAdFailedToDisplay(7, "unit"); }).join();
    Run(0.5f);
    // One entry, and it is false: the showing ends once and without a reward, although the network
    // never became ready.
    EXPECT_EQ(closes, std::vector<bool>{false});
}

TEST_F(AdsWorld, EachBannerShowLoadsAFreshAdAndADestroyedBannerIsMadeAgain)
{
    AdsManager& ads = Start();
    // With the automatic banner off, the callbacks heard below come from the two explicit calls.
    ads.AutoShowBanner = false;
    ASSERT_TRUE(RunUntil([&] { return ads.IsInit; }));
    auto* banner = static_cast<AdmobMediation*>(ads.MediationNetwork)->admobBanner;
    std::vector<std::string> heard;
    auto shown = [&](const std::string& i_Placement) { heard.push_back("shown " + i_Placement); };
    ads.ShowBanner(shown, "Shop");
    ads.ShowBanner(shown, NoPlacement);
    // No frame is stepped between the shows and this check, so the callback has to run inside
    // ShowBanner. Two entries show that the second call reports again although a banner is already
    // up.
    EXPECT_EQ(heard, (std::vector<std::string>{"shown Shop", "shown Shop"})) << "\"None\" keeps the last placement";
    ads.DestroyBanner();
    EXPECT_FALSE(banner->IsBannerRequested());
    ads.ShowBanner(nullptr, NoPlacement);
    EXPECT_TRUE(banner->IsBannerRequested());
}

TEST_F(AdsWorld, TheDispatcherRunsItsActionsWithNoLockHeldAndInOrder)
{
    Start();
    std::vector<int> ran;
    // The thread is joined before the first step, so actions 1 and 2 are both queued before the
    // dispatcher runs anything.
    std::thread([&] {
        MainThreadDispatcher::Enqueue([&] {
            ran.push_back(1);
            // Enqueuing from inside an action would deadlock under a held lock.
            MainThreadDispatcher::Enqueue([&] { ran.push_back(3); });
        });
        MainThreadDispatcher::Enqueue([&] { ran.push_back(2); });
    }).join();
    // Action 1 queues action 3 behind the waiting action 2, which gives 1, 2, 3. Two steps are
    // taken because the test leaves open whether 3 runs in the same frame or in the next.
    Step();
    Step();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(AdsWorld, AnInterstitialMutesWhatPlaysAndUnmutesOnlyThatWhenItCloses)
{
    auto clip = std::make_shared<const Engine::AudioClip>("tone", 8000, 8000 * 60, [] { return std::vector<float>(8000, 0.1f); });
    auto source = [&](const char* i_Name, bool i_Play, bool i_Muted) -> Engine::AudioSource& {
        auto& s = m_Scene.CreateObject(i_Name).AddComponent<Engine::AudioSource>();
        s.SetClip(clip);
        // Looping keeps the music playing for as long as the ad takes to load, so it still counts
        // as playing when the ad opens.
        s.SetLoop(true);
        s.SetMute(i_Muted);
        if (i_Play) s.Play();
        return s;
    };
    // The three sources differ in what the ad finds: one that plays, one that does not, and one
    // that plays but is already muted. Only the first may be changed, and it has to be changed
    // back.
    Engine::AudioSource& music = source("music", true, false);
    Engine::AudioSource& silent = source("silent", false, false);
    Engine::AudioSource& mutedByPlayer = source("muted", true, true);
    AdsManager& ads = Start();
    ASSERT_TRUE(RunUntil([&] { return ads.IsInterstitialLoaded(); }));
    StorageManager::Instance()->InterstitialCoolDownCounter = 0;
    bool closed = false;
    ads.ShowInterstitial(nullptr, NoPlacement, nullptr, [&](const std::string&) { closed = true; });
    // The mute comes with the opening of the ad, which may take some frames after the request, so
    // the test waits for it.
    ASSERT_TRUE(RunUntil([&] { return music.Mute(); }, 2.0f));
    EXPECT_FALSE(silent.Mute());
    ASSERT_TRUE(RunUntil([&] { return closed; }, 10.0f));
    // Checked as soon as the close callback has been heard, with at most the rest of that wait in
    // between.
    EXPECT_FALSE(music.Mute());
    EXPECT_TRUE(mutedByPlayer.Mute()) << "a source the player muted stays muted";
}

TEST_F(AdsWorld, TheNetworkReadsItsAdUnitsAgainWhenTheCatalogueHasWrittenThem)
{
    Start();
    Run(2.0f);
    auto* network = m_Scene.FindObjectOfType<BrindleKit::AdmobMediation>();
    ASSERT_NE(network, nullptr);
    // The value from the start is kept so that the check after the step can show that writing the
    // preferences alone changes nothing.
    const std::string before = network->AdmobBannerAdUnitIdAndroid;
    // The key has to be spelt exactly as the network reads it. Correcting the spelling on one side
    // only would leave the old ad unit in use.
    Engine::Prefs::SetString("AndriodBanner", "ca-app-pub-1/banner-from-catalogue");
    Engine::Prefs::SetString("IosRewarded", "ca-app-pub-1/rewarded-from-catalogue");
    Step();
    EXPECT_EQ(network->AdmobBannerAdUnitIdAndroid, before) << "read only when told";
    // The network reads the preferences inside this call, as the checks follow without a step. The
    // iOS rewarded unit ends up in the low part's field.
    BrindleKit::AdmobMediation::OnZEPInit.Raise();
    EXPECT_EQ(network->AdmobBannerAdUnitIdAndroid, "ca-app-pub-1/banner-from-catalogue");
    EXPECT_EQ(network->AdmobRewardVideoAdUnitIdIOSLow, "ca-app-pub-1/rewarded-from-catalogue");
}
