// Rewarded showings end once, with the reward or without; service replies come from a
// worker thread and callbacks run on the main thread.
#include "AdsFixture.h"

#include "framework/ads/AdsRemoteValues.h"

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

#include <string>
#include <mutex>
#include <thread>
#include <vector>

using namespace BrindleKit;

TEST_F(AdsWorld, EveryAcceptedRewardedShowingEndsInExactlyOneClose)
{
    struct Case {
        const char* Name;
        float FillRate;
        float ShowFailRate;
        float RewardRate;
        std::vector<std::string> Heard; // what the caller's callbacks hear, in order
    };
    // A close ends all four rows, with true only after a success. A failed showing reports the
    // failure first and then the close, so a caller can rely on the close alone to carry on.
    const std::vector<Case> cases = {
        {"watched to the reward", 1.0f, 0.0f, 1.0f, {"open", "success", "close true"}},
        {"closed without the reward", 1.0f, 0.0f, 0.0f, {"open", "close false"}},
        {"fails to show", 1.0f, 1.0f, 1.0f, {"fail", "close false"}},
        {"nothing loaded", 0.0f, 0.0f, 1.0f, {"close false"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TearDown();
        SetUp();
        m_Scene.Clear();
        Services::SimulatedAdConfig config;
        config.fillRate = c.FillRate;
        config.showFailRate = c.ShowFailRate;
        config.rewardRate = c.RewardRate;
        config.rewardedSeconds = 3.0f;
        AdsManager& ads = Start(config);
        ASSERT_TRUE(RunUntil([&] { return ads.IsInit; }));
        // With a fill rate of 0 a video never loads and waiting for one would fail, so that case
        // just runs for five seconds.
        if (c.FillRate > 0) ASSERT_TRUE(RunUntil([&] { return ads.IsRewardVideoLoaded(); }));
        else Run(5.0f);

        std::vector<std::string> heard;
        const auto main = std::this_thread::get_id();
        bool offMain = false;
        auto note = [&](std::string i_What) {
            // Once set, the flag stays set, so a single callback on another thread is enough to
            // fail the case.
            offMain |= std::this_thread::get_id() != main;
            heard.push_back(std::move(i_What));
        };
        ads.ShowRewardVideo([&](const std::string&) { note("success"); }, NoPlacement, [&](const std::string&) { note("open"); },
                            [&](const std::string&, bool i_Earned) { note(i_Earned ? "close true" : "close false"); },
                            [&](const std::string&, const IAdNetworkError&) { note("fail"); });
        // The prefix test accepts both "close true" and "close false", so the wait does not decide
        // the outcome before the comparison does.
        ASSERT_TRUE(RunUntil([&] { return !heard.empty() && heard.back().rfind("close", 0) == 0; }));
        // Ten seconds are well beyond the 3 s video, so a second close or a late success would
        // still land in the list.
        Run(10.0f);
        EXPECT_EQ(heard, c.Heard);
        EXPECT_FALSE(offMain) << "a callback ran off the main thread";
        EXPECT_EQ(StorageManager::Instance()->TotalVideosWatched(), c.Heard.back() == "close true" ? 1 : 0);
    }
}

TEST_F(AdsWorld, TheTwoActionFormRunsExactlyOneActionAndARefusedRequestRunsTheFailure)
{
    Services::SimulatedAdConfig config;
    config.rewardedSeconds = 2.0f;
    AdsManager& ads = Start(config);
    int success = 0, failure = 0;
    // Before the network is up the gate refuses: the caller still hears the end.
    ads.ShowRewardVideo([&] { ++success; }, [&] { ++failure; }, NoPlacement);
    // Checked without a step, so the refusal has to run the failure action inside the call.
    EXPECT_EQ(failure, 1);
    ASSERT_TRUE(RunUntil([&] { return ads.IsRewardVideoLoaded(); }));
    ads.ShowRewardVideo([&] { ++success; }, [&] { ++failure; }, NoPlacement);
    // The sum is 2 because the refused request has already added one failure. The second request
    // may add one end of either kind.
    ASSERT_TRUE(RunUntil([&] { return success + failure == 2; }));
    // The extra time would reveal the other action running late as well.
    Run(5.0f);
    EXPECT_EQ(success, 1);
    EXPECT_EQ(failure, 1);
}

TEST_F(AdsWorld, ServiceNotificationsArriveOnAWorkerThread)
{
    // The ad may count as loaded a moment before its worker has told the listener.
    struct Recorder final : IFullScreenAdListener {
        // The worker writes the id while the test's thread polls it, so both sides take this lock.
        std::mutex Mutex;
        std::thread::id Loaded;
        void OnAdLoaded() override
        {
            std::lock_guard lock(Mutex);
            Loaded = std::this_thread::get_id();
        }
        std::thread::id LoadedOn()
        {
            std::lock_guard lock(Mutex);
            return Loaded;
        }
    };
    Start();
    auto recorder = std::make_shared<Recorder>();
    auto ad = m_Service->CreateRewarded("unit", recorder);
    ad->Load();
    // A default thread id means that the listener has not been told yet. Waiting for the loaded
    // state alone could read the id too early.
    ASSERT_TRUE(RunUntil([&] { return ad->IsLoaded() && recorder->LoadedOn() != std::thread::id(); }));
    EXPECT_NE(recorder->LoadedOn(), std::this_thread::get_id());
}

TEST_F(AdsWorld, AFillRateOfZeroNeverOffersAVideoAndNothingWaitsForEver)
{
    Services::SimulatedAdConfig config;
    config.fillRate = 0.0f;
    AdsManager& ads = Start(config);
    bool everLoaded = false;
    // 3600 frames, a minute of play at 60 frames a second, with the availability read after each
    // one.
    for (int i = 0; i < 60 * 60; ++i) {
        Step();
        everLoaded |= ads.IsRewardVideoLoaded() || ads.IsInterstitialLoaded();
    }
    // Starting does not depend on fill: the network is up although it has nothing to offer.
    EXPECT_TRUE(ads.IsInit);
    EXPECT_FALSE(everLoaded);
    int ends = 0;
    // Both actions raise the same counter, as what matters here is that the request ends at all
    // and not how.
    ads.ShowRewardVideo([&] { ++ends; }, [&] { ++ends; }, NoPlacement);
    EXPECT_TRUE(RunUntil([&] { return ends == 1; }, 5.0f));
}

TEST_F(AdsWorld, AdsSwitchedOffRemotelyShowNothingAndTheCallerPlaysOn)
{
    // Set before the start, so the manager finds ads switched off from its first frame and never
    // calls the network's start.
    AdsRemoteValues::IsAdsEnabled().SetValue(false);
    AdsManager& ads = Start();
    Run(10.0f);
    EXPECT_FALSE(ads.WasInitMediationCalled());
    EXPECT_FALSE(ads.IsInit);
    ads.ShowInterstitial(nullptr, NoPlacement);
    int failure = 0;
    ads.ShowRewardVideo(nullptr, [&] { ++failure; }, NoPlacement);
    Run(10.0f);
    EXPECT_FALSE(m_Service->IsShowing());
    // The caller's failure action still runs, which is what lets a game waiting for the video go
    // on.
    EXPECT_EQ(failure, 1);
    EXPECT_EQ(StorageManager::Instance()->TotalInterstitialsWatched(), 0);
}

TEST_F(AdsWorld, AShownInterstitialCountsAndStartsTheCoolDownAndClosesAfterItsLength)
{
    AdsRemoteValues::InterstitialCoolDown().SetValue(30);
    Services::SimulatedAdConfig config;
    config.interstitialSeconds = 4.0f;
    AdsManager& ads = Start(config);
    ASSERT_TRUE(RunUntil([&] { return ads.IsInterstitialLoaded(); }));
    // Clears the cool-down so that it cannot hold back the request below.
    StorageManager::Instance()->InterstitialCoolDownCounter = 0;
    int closed = 0;
    ads.ShowInterstitial(nullptr, NoPlacement, nullptr, [&](const std::string&) { ++closed; });
    ASSERT_TRUE(RunUntil([&] { return closed == 1; }, 10.0f));
    EXPECT_EQ(StorageManager::Instance()->TotalInterstitialsWatched(), 1);
    // The cool-down of 30 s may already run during the 4 s ad, so the check leaves room for the
    // seconds used up by the time of the close.
    EXPECT_GT(StorageManager::Instance()->InterstitialCoolDownCounter, 20);
}

TEST_F(AdsWorld, InTheWindowATestAdCountsDownShowsTheRewardAndWaitsForItsCloseButton)
{
    Services::SimulatedAdConfig config;
    // Without this the ad would end by itself, and its close button could not be tested.
    config.autoClose = false;
    config.rewardedSeconds = 3.0f;
    AdsManager& ads = Start(config);
    ASSERT_TRUE(RunUntil([&] { return ads.IsRewardVideoLoaded(); }));
    int success = 0, failure = 0;
    ads.ShowRewardVideo([&] { ++success; }, [&] { ++failure; }, NoPlacement);
    // One frame lets the ad's screen appear in the scene before it is looked up.
    Step();
    auto* screen = m_Scene.FindObjectOfType<Services::TestAdScreen>();
    ASSERT_NE(screen, nullptr);
    // The texts are found by their element names, so renaming one in the layout makes the lookup
    // return null and stops the test at the assertion below.
    auto* countdown = Engine::UiLayout::FindElement<Engine::Text>(screen->GetGameObject(), "Countdown");
    auto* reward = Engine::UiLayout::FindElement<Engine::Text>(screen->GetGameObject(), "Reward");
    ASSERT_TRUE(countdown && reward && screen->CloseButton);
    EXPECT_EQ(countdown->GetText(), "3");
    EXPECT_FALSE(screen->CloseButton->Interactable()) << "not before the countdown ends";
    // Half a second beyond the 3 s countdown, so the reward text and the button have both changed.
    Run(3.5f);
    EXPECT_EQ(reward->GetText(), "Reward earned");
    EXPECT_TRUE(screen->CloseButton->Interactable());
    Run(30.0f);
    // The reward is already earned here, yet neither action has run: the caller hears of it when
    // the ad closes, not when the countdown ends.
    EXPECT_EQ(success + failure, 0) << "the ad waits for its close button";
    ASSERT_TRUE(m_Scene.System<Engine::EventSystem>().Click(*screen->CloseButton));
    ASSERT_TRUE(RunUntil([&] { return success == 1; }, 2.0f));
    EXPECT_EQ(failure, 0);
    // The screen has to leave the scene with the close, or it would stay in front of the game.
    EXPECT_EQ(m_Scene.FindObjectOfType<Services::TestAdScreen>(), nullptr);
}
