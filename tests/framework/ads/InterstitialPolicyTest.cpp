// The interstitial policy's counted rule, the pending interstitial and the cool-down,
// over a network whose availability the test sets; the holders' reset; the ad settings file.
#include "AdsFixture.h"

#include "framework/ads/AdsMediation.h"
#include "framework/ads/AdsRemoteValues.h"

#include <set>
#include <string>
#include <vector>

using namespace BrindleKit;

namespace {
// A network that answers inside the call: a showing has reported its success and its close by the
// time the show method returns. The tests can therefore compare counters right after a request,
// without stepping frames.
class FakeNetwork final : public IMediationNetwork {
public:
    // Governs interstitials and videos alike. The show methods do not look at it, so whatever the
    // manager lets through is counted even when nothing is available.
    bool Available = true;
    int Shown = 0;
    bool LastDummy = false;
    bool IsInit() const override { return true; }
    void SetIsInit(bool) override {}
    void Init(std::function<void()> i_OnReady) override { i_OnReady(); }
    void OnValidate() override {}
    void SetRefs() override {}
    bool IsInterstitialAvailable() override { return Available; }
    bool IsRewardVideoAvailable() override { return Available; }
    void ShowBanner(BannerEvents&) override {}
    void ShowInterstitial(InterstitialEvents& i_Events, bool i_Dummy) override
    {
        ++Shown;
        // Kept from the latest showing of either kind, so a test can see whether the manager asked
        // for a dummy ad.
        LastDummy = i_Dummy;
        i_Events.OnShownSuccess();
        i_Events.OnClosed();
    }
    void ShowRewardVideo(RewardVideoEvents& i_Events, bool i_Dummy) override
    {
        LastDummy = i_Dummy;
        i_Events.OnSuccess();
        i_Events.OnClosed(true);
    }
    void HideBanner() override {}
    void DestroyBanner() override {}
    void LoadInterstitial() override {}
    void LoadRewardedVideo() override {}
    void ShowMediationDebugger() override {}
    void OnApplicationPause(bool) override {}
    IBanner* Banner() override { return nullptr; }
    IInterstitial* Interstitial() override { return nullptr; }
    IRewardVideo* RewardVideo() override { return nullptr; }
};

class PolicyWorld : public AdsWorld {
protected:
    // Puts the fake in place and marks the manager as initialised by hand, so no remote
    // configuration, time-out or loading has to be waited for. The manager holds a pointer to the
    // fixture's member.
    AdsManager& StartFake()
    {
        StorageManager::Instance();
        m_Ads = &m_Scene.CreateObject("AdsManager").AddComponent<AdsManager>();
        m_Ads->MediationNetwork = &m_Network;
        m_Ads->IsInit = true;
        return *m_Ads;
    }
    FakeNetwork m_Network;
};
} // namespace

// With N = 2, a missing ad at the 2nd end is made up at the 3rd. The cycle after it has three
// ends, so the next ad comes at the 6th; after a cool-down it has two, so it comes at the 5th.
TEST_F(PolicyWorld, CountedLevelEndsShowEveryNthWithPendingAndCoolDownCycles)
{
    struct Event {
        bool Loaded;
        int CoolDown; // seconds still to run at the event
    };
    struct Case {
        const char* Name;
        int RemoteCounter;
        std::vector<Event> Events;
        std::set<int> ShownAt; // 1-based events that show an interstitial
    };
    const Event ok{true, 0};
    const std::vector<Case> cases = {
        {"every third", 3, {ok, ok, ok, ok, ok, ok, ok, ok, ok}, {3, 6, 9}},
        {"counter 0 never shows", 0, {ok, ok, ok, ok}, {}},
        // Nothing loaded at the 2nd: pending, shown at the 3rd; the next cycle is N + 1.
        {"pending after no fill", 2, {ok, {false, 0}, ok, ok, ok, ok, ok}, {3, 6}},
        // Cool-down at the 2nd: pending, shown at the 3rd; the next cycle is N.
        {"pending after the cool-down", 2, {ok, {true, 30}, ok, ok, ok}, {3, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        m_Scene.Clear();
        // The preferences are cleared before the new manager is made, so no stored count or
        // pending ad of the last case can shift this one.
        Engine::Prefs::DeleteAll();
        // Assigned in place, so the counters start at zero while the object the managers point to
        // stays the same.
        m_Network = FakeNetwork{};
        AdsRemoteValues::InterstitialLevelCompleteCounter().SetValue(c.RemoteCounter);
        AdsManager& ads = StartFake();
        std::set<int> shownAt;
        for (std::size_t i = 0; i < c.Events.size(); ++i) {
            m_Network.Available = c.Events[i].Loaded;
            // Set before each event, because a shown interstitial starts the cool-down again and
            // would otherwise hold back events meant to be free of it.
            StorageManager::Instance()->InterstitialCoolDownCounter = c.Events[i].CoolDown;
            const int before = m_Network.Shown;
            // The level stays at 5 throughout, so the results differ only by count, availability
            // and cool-down.
            ads.GetInterstitialHandler().TryShowInterstitial(InterstitialType::LevelCompleted, 5);
            // The fake shows inside the call, so a higher counter belongs to this event. The index
            // is raised by one to match the 1-based table.
            if (m_Network.Shown > before) shownAt.insert(static_cast<int>(i) + 1);
        }
        EXPECT_EQ(shownAt, c.ShownAt);
    }
}

TEST_F(PolicyWorld, TimeBasedLevelEndsWaitForTheCoolDownAndTheMinimumLevel)
{
    // The minimum counts as allowed: level 2 is refused and level 3 may show.
    AdsRemoteValues::InterstitialMinLevel().SetValue(3);
    AdsManager& ads = StartFake();
    struct Case {
        int Level;
        int CoolDown;
        bool Shown;
    };
    // One manager runs through all rows. The last two both show, so with the cool-down clear the
    // time-based rule does not count level ends.
    for (const Case c : {Case{2, 0, false}, Case{3, 5, false}, Case{3, 0, true}, Case{9, 0, true}}) {
        SCOPED_TRACE(c.Level);
        StorageManager::Instance()->InterstitialCoolDownCounter = c.CoolDown;
        const int before = m_Network.Shown;
        ads.GetInterstitialHandler().TryShowInterstitial(InterstitialType::TimeBased, c.Level);
        EXPECT_EQ(m_Network.Shown > before, c.Shown);
    }
}

TEST_F(PolicyWorld, TheLastFullScreenAdSetsTheCoolDownAndOnlyAWatchedVideoCounts)
{
    // The two values differ so that the result tells the rules apart: 15 means overwritten, 55
    // would mean added and 40 would mean that the video was ignored.
    AdsRemoteValues::InterstitialCoolDown().SetValue(40);
    AdsRemoteValues::RewardVideoCoolDown().SetValue(15);
    AdsManager& ads = StartFake();
    StorageManager& storage = *StorageManager::Instance();
    ads.ShowInterstitial(nullptr, NoPlacement);
    EXPECT_EQ(storage.InterstitialCoolDownCounter, 40);
    EXPECT_EQ(storage.TotalInterstitialsWatched(), 1);
    ads.ShowRewardVideo(nullptr, nullptr, NoPlacement);
    EXPECT_EQ(storage.InterstitialCoolDownCounter, 15) << "overwritten by the later ad, not added";
    EXPECT_EQ(storage.TotalVideosWatched(), 1);
    // A close without the reward must leave the total where the watched video put it, at 1.
    AdsManagerBase::RewardVideoEventsGlobal.OnClosed(false);
    EXPECT_EQ(storage.TotalVideosWatched(), 1);
}

TEST_F(PolicyWorld, DummyAdsInADevelopmentBuildPassTheDummyFlag)
{
    Engine::Application::SetDevelopmentBuild(true);
    AdsMediation::Instance().SetForceUseDummyAdsOnDevice(true);
    AdsManager& ads = StartFake();
    // With nothing available from the network, the manager can report an interstitial as loaded
    // only because dummy ads are on.
    m_Network.Available = false;
    EXPECT_TRUE(ads.IsInterstitialLoaded());
    ads.ShowInterstitial(nullptr, NoPlacement);
    EXPECT_TRUE(m_Network.LastDummy);
    Engine::Application::SetDevelopmentBuild(false);
}

TEST_F(PolicyWorld, TheManagerStopsListeningToTheGlobalHoldersWhenDestroyed)
{
    AdsManager& ads = StartFake();
    m_Scene.Destroy(ads.GetGameObject());
    // The destruction takes effect with this step. The global holders are static and outlive the
    // manager, so its callbacks have to be gone from them by then.
    m_Scene.Step(0.016f);
    StorageManager& storage = *StorageManager::Instance();
    // A callback left behind would count an interstitial here and touch a destroyed manager.
    AdsManagerBase::InterstitialEventsGlobal.OnShownSuccess();
    EXPECT_EQ(storage.TotalInterstitialsWatched(), 0);
}

// The reset fills the holder's own lists with copies of the global ones and adds the caller's
// callbacks to the copies. A showing thus reaches the global listeners, while one caller's
// callback never leaks into the next caller's showing.
TEST(AdHolders, ResetCallbacksCopiesTheGlobalListsAndKeepsANamedPlacement)
{
    InterstitialEvents global;
    int globalHeard = 0, callerHeard = 0;
    global.ShownEvent.Add([&](const std::string&) { ++globalHeard; });
    InterstitialEvents holder;
    holder.ResetCallbacks(global, [&](const std::string&) { ++callerHeard; }, nullptr, nullptr, nullptr, "Shop");
    global.OnShownSuccess();
    EXPECT_EQ(callerHeard, 0) << "the caller's callback reached the global list";
    holder.OnShownSuccess();
    // One call came through the global list and one through the holder's copy of it.
    EXPECT_EQ(globalHeard, 2);
    EXPECT_EQ(callerHeard, 1);
    holder.ResetCallbacks(global, nullptr, nullptr, nullptr, nullptr, NoPlacement);
    EXPECT_EQ(holder.PlacementId, "Shop");
    // The second reset starts again from the global list, so the first caller's callback is gone
    // and one entry is left. The name "Shop" stays because NoPlacement does not replace it.
    EXPECT_EQ(holder.ShownEvent.Size(), 1u);
}

TEST(AdNetworkError, ParsesTheCodeAndKeepsZeroWhenItDoesNotParse)
{
    // A code of 0 is therefore ambiguous: it is either the real code or a text that did not parse.
    for (const auto& [text, code] : std::vector<std::pair<std::string, int>>{{"42", 42}, {"-3", -3}, {"x1", 0}, {"", 0}})
        EXPECT_EQ(IAdNetworkError(text, "unit").getCode(), code) << text;
    EXPECT_EQ(IAdNetworkError(3, "unit").ToString(), "3 : unit");
}

TEST(SimulatedAdSettings, AMalformedFileOrFieldKeepsTheDefaults)
{
    struct Case {
        const char* Text;
        bool Read;
        float FillRate;
        float LoadSeconds;
    };
    // Broken JSON and a root that is not an object make the whole read fail. A single bad field
    // does not: with 7 as the fill rate or "soon" as the load time that field ends at 1, and its
    // neighbour is still read.
    for (const Case c : {Case{"{not json", false, 1.0f, 1.0f}, Case{"[1, 2]", false, 1.0f, 1.0f},
                         Case{R"({"fillRate": 7, "loadSeconds": 2.5})", true, 1.0f, 2.5f},
                         Case{R"({"fillRate": 0.25, "loadSeconds": "soon"})", true, 0.25f, 1.0f}}) {
        SCOPED_TRACE(c.Text);
        // A new object for each row, so a value left unread shows its default and not the last
        // row's value.
        Services::SimulatedAdConfig config;
        EXPECT_EQ(config.LoadText(c.Text, "test.json"), c.Read);
        EXPECT_FLOAT_EQ(config.fillRate, c.FillRate);
        EXPECT_FLOAT_EQ(config.loadSeconds, c.LoadSeconds);
    }
    Services::SimulatedAdConfig missing;
    EXPECT_FALSE(missing.LoadFile("/nonexistent/ads.json"));
}
