// The interstitial countdown, the banner height rule and tracker, the hidden test panel's
// tap series and the dummy ad screens.
#include "AdsFixture.h"

#include "framework/ads/AdsInterstitialPreview.h"
#include "framework/ads/AdsMediation.h"
#include "framework/ads/AdsTestPanels.h"
#include "framework/ads/BannerPanel.h"
#include "framework/remoteconfig/FirebaseValues.h"

#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

using namespace BrindleKit;

// The density is dpi / 160 and the height in units is pixels / density. That picks 32, 50 or 90
// units, which are multiplied by the density and rounded: 2340 px at 420 dpi are about 891 units,
// so 90 units.
TEST(BannerHeight, FollowsTheScreenHeightInDensityUnits)
{
    struct Case {
        float Dpi;
        int Height;
        int Pixels;
    };
    // At 160 dpi a unit is one pixel, so 400, 401 and 721 stand right at the limits: 400 still
    // gives 32, 401 gives 50, and 721 is the first height to give 90.
    const Case cases[] = {
        {420.0f, 2340, 236}, // 90 units at density 2.625, 236.25 rounded
        {420.0f, 1000, 84},  // at most 400 units high: 32 units
        {420.0f, 1890, 131}, // exactly 720 units: 50 units
        {160.0f, 400, 32},   {160.0f, 401, 50}, {160.0f, 721, 90},
        {0.0f, 800, 90},     // unknown density counts as one pixel per unit
        {-5.0f, 300, 32},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BannerHeightPixels(c.Dpi, c.Height), c.Pixels) << c.Dpi << " dpi, " << c.Height << " px";
}

// Adds to the ads world the resource root and two helpers for the countdown overlay. The base
// set-up runs first.
class AdsPanels : public AdsWorld {
protected:
    void SetUp() override
    {
        AdsWorld::SetUp();
        Engine::Resources::SetRoot(RESTAURANT_ASSETS_DIR);
    }
    // Builds the overlay with no manager behind it, so the countdown can be tested alone. The
    // checks use EXPECT because the ASSERT macros need a function that returns void.
    AdsInterstitialPreview& Preview()
    {
        AdsInterstitialPreview* preview = nullptr;
        {
            Engine::Scene::BuildScope scope(m_Scene);
            preview = AdsInterstitialPreview::Build(m_Scene, nullptr);
        }
        EXPECT_NE(preview, nullptr);
        EXPECT_NE(preview->Root, nullptr);
        EXPECT_NE(preview->CountText, nullptr);
        return *preview;
    }
    // Steps in tenths of a second, recording the number shown while the overlay is up.
    std::vector<std::string> Watch(AdsInterstitialPreview& i_Preview, float i_Seconds)
    {
        std::vector<std::string> seen;
        for (float t = 0; t < i_Seconds; t += 0.1f) {
            m_Scene.Step(0.1f);
            // A dash stands for the hidden overlay, so its closing appears in the list as one more
            // change.
            const std::string now = i_Preview.Root->ActiveSelf() ? i_Preview.CountText->GetText() : "-";
            // Only changes are recorded, so a number that stays up for several steps gives one
            // entry.
            if (seen.empty() || seen.back() != now) seen.push_back(now);
        }
        return seen;
    }
};

TEST_F(AdsPanels, TheCountdownShowsThreeTwoOneRequestsTheAdAsTheOneEndsAndCloses)
{
    AdsInterstitialPreview& preview = Preview();
    m_Scene.Step(0.1f);
    int shown = 0, closed = 0;
    float shownAt = -1;
    float t = 0;
    // The callback notes t as it stands before the step in progress is added. An ad requested 1.5
    // s after the start is therefore noted as 1.45.
    preview.Show([&] { ++shown; shownAt = t; }, [&] { ++closed; });
    EXPECT_TRUE(preview.Root->ActiveSelf());
    EXPECT_EQ(preview.CountText->GetText(), "3");
    // The 3 is already up before the first step, so the list starts with it. This also keeps
    // back() valid in the loop.
    std::vector<std::string> seen{"3"};
    for (; t < 3.0f; t += 0.05f) {
        m_Scene.Step(0.05f);
        const std::string now = preview.Root->ActiveSelf() ? preview.CountText->GetText() : "-";
        if (seen.back() != now) seen.push_back(now);
    }
    // Three numbers in 1.5 s make half a second each. The 0 appears once the ad has been
    // requested, and the dash shows that the overlay is gone by the end of the loop.
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "1", "0", "-"}));
    EXPECT_EQ(shown, 1);
    EXPECT_NEAR(shownAt, 1.45f, 0.06f) << "as the 1 ends, 1.5 s after the start";
    EXPECT_EQ(closed, 1);
}

TEST_F(AdsPanels, ADisabledOrEmptyCountdownShowsTheAdAtOnceAndARestartDropsTheEarlierAd)
{
    AdsInterstitialPreview& preview = Preview();
    struct Case {
        const char* Name;
        bool Enabled;
        int Steps;
    };
    // All three settings leave nothing to count, so Show has to run both callbacks itself, the ad
    // first and the close second, before it returns.
    for (const Case& c : {Case{"disabled", false, 3}, Case{"no steps", true, 0}, Case{"negative steps", true, -2}}) {
        SCOPED_TRACE(c.Name);
        preview.IsEnabled = c.Enabled;
        preview.StepCount = c.Steps;
        std::vector<std::string> calls;
        preview.Show([&] { calls.push_back("show"); }, [&] { calls.push_back("close"); });
        EXPECT_EQ(calls, (std::vector<std::string>{"show", "close"}));
        EXPECT_FALSE(preview.Root->ActiveSelf());
    }
    // The loop leaves a step count of -2, which would make the restart below run at once.
    preview.IsEnabled = true;
    preview.StepCount = 3;
    int first = 0, second = 0;
    preview.Show([&] { ++first; });
    // After 0.6 s the first countdown is past its 3 but well short of the 1.5 s at which it would
    // request its ad.
    Watch(preview, 0.6f);
    preview.Show([&] { ++second; });
    // Three seconds are longer than either countdown, so the dropped one would have requested its
    // ad by now if it were still running.
    Watch(preview, 3.0f);
    EXPECT_EQ(first, 0) << "the earlier countdown was dropped";
    EXPECT_EQ(second, 1);
}

TEST_F(AdsPanels, TheAdsManagerShowsItsInterstitialThroughTheCountdown)
{
    AdsManager& ads = Start();
    // Built with a manager, the overlay enters itself there. The manager then sends its
    // interstitials through it.
    AdsInterstitialPreview* preview = AdsInterstitialPreview::Build(m_Scene, &ads);
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(ads.AdsInterstitialPreview, preview);
    ASSERT_TRUE(RunUntil([&] { return ads.IsInterstitialLoaded(); }));
    int opened = 0;
    ads.InterstitialEventsGlobal.OpenEvent.Add([&](const std::string&) { ++opened; });
    ads.ShowInterstitial(nullptr, "Test");
    // One second lies inside the 1.5 s countdown, so the overlay must be counting and the ad not
    // yet open.
    Run(1.0f);
    EXPECT_TRUE(preview->IsCounting());
    EXPECT_EQ(opened, 0) << "not before the countdown's 1 ends";
    ASSERT_TRUE(RunUntil([&] { return opened > 0; }, 5.0f));
}

TEST_F(AdsPanels, BannerTrackerFollowsTheBannerAndGivesItsHeightInCanvasUnits)
{
    // The same screen as the first row of the height table, which gives a banner of 236 pixels.
    Engine::Application::SetScreen(1080, 2340, 420.0f);
    BannerHelpManager* tracker = nullptr;
    Engine::RectTransform* canvas = nullptr;
    {
        Engine::Scene::BuildScope scope(m_Scene);
        tracker = &m_Scene.CreateObject("BannerHelpManager").AddComponent<BannerHelpManager>();
        canvas = &m_Scene.CreateObject("Canvas").AddComponent<Engine::RectTransform>();
    }
    m_Scene.Step(0.016f);
    EXPECT_FLOAT_EQ(tracker->GetBannerSize(*canvas), 0.0f) << "no banner";
    // The tracker listens to the manager's static events, so raising them is enough and no network
    // or real banner is needed.
    AdsManager::OnBannerShown.Raise();
    EXPECT_TRUE(tracker->HasBanner());
    EXPECT_FLOAT_EQ(tracker->GetBannerSize(*canvas), 236.0f);
    // The height in pixels is divided by the canvas scale: 236 / 2 = 118. Layout code can then use
    // the result directly as canvas units.
    canvas->GetTransform().SetLocalScale(glm::vec3(2.0f));
    EXPECT_FLOAT_EQ(tracker->GetBannerSize(*canvas), 118.0f);
    canvas->GetTransform().SetLocalScale(glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(tracker->GetBannerSize(*canvas), 236.0f) << "a scale of 0 divides nothing";
    AdsManager::OnBannerHidden.Raise();
    EXPECT_FALSE(tracker->HasBanner());
}

// Adds a started ads manager and the hidden panel, with the remote test switch chosen by the test.
class AdsTestPanel : public AdsPanels {
protected:
    AdsDebugButtons& Panel(bool i_TestSuiteOn)
    {
        // Set before the start and the build, so that both find the switch already in its final
        // state.
        FirebaseBoolValue("IsTestSuiteEnabled", false).SetValue(i_TestSuiteOn);
        Start();
        AdsDebugButtons* panel = AdsDebugButtons::Build(m_Scene);
        EXPECT_NE(panel, nullptr);
        m_Scene.Step(0.016f);
        return *panel;
    }
    // i_Taps taps i_Gap seconds of real time apart.
    void Tap(AdsDebugButtons& io_Panel, int i_Taps, float i_Gap)
    {
        for (int i = 0; i < i_Taps; ++i) {
            // The handler is called directly, as the panel itself is inactive while the taps are
            // being counted.
            io_Panel.TryOpenTestSuiteClicked();
            // The gap follows the last tap too, so two series in a row are at least one gap apart.
            m_Scene.Step(i_Gap);
        }
    }
};

TEST_F(AdsTestPanel, SixQuickTapsOpenThePanelOnlyWithTheRemoteTestSwitchOn)
{
    struct Case {
        const char* Name;
        bool SwitchOn;
        int Taps;
        float Gap;
        bool Opens;
    };
    // Against six quick taps, which open the panel, the other rows change one thing or more: one
    // tap fewer, a gap of 2.5 s that breaks the series even with twelve taps, and the switch off
    // with taps to spare.
    const Case cases[] = {
        {"six quick taps", true, 6, 0.5f, true},
        {"five quick taps", true, 5, 0.5f, false},
        {"taps too far apart", true, 12, 2.5f, false},
        {"switch off", false, 10, 0.2f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TearDown();
        SetUp();
        m_Scene.Clear();
        AdsDebugButtons& panel = Panel(c.SwitchOn);
        EXPECT_FALSE(panel.GetGameObject().ActiveSelf()) << "hidden from the start";
        Tap(panel, c.Taps, c.Gap);
        EXPECT_EQ(panel.GetGameObject().ActiveSelf(), c.Opens);
    }
}

TEST_F(AdsTestPanel, APauseStartsTheSeriesOverAndTheLabelShowsTheDummySwitch)
{
    Engine::Application::SetDevelopmentBuild(true); // dummy ads exist in development builds only
    AdsDebugButtons& panel = Panel(true);
    Tap(panel, 5, 0.5f);
    // The gap after the fifth tap is added to this, so 3 s pass before the next tap.
    m_Scene.Step(2.5f);
    Tap(panel, 5, 0.5f);
    EXPECT_FALSE(panel.GetGameObject().ActiveSelf()) << "the sixth tap came after a pause: a new series";
    // The five taps after the pause count as one to five, and this one is the sixth of the new
    // series.
    Tap(panel, 1, 0.5f);
    ASSERT_TRUE(panel.GetGameObject().ActiveSelf());
    ASSERT_NE(panel.ForceDummyAds, nullptr);
    EXPECT_EQ(panel.ForceDummyAds->GetText(), "Dummy ads: False");
    panel.ToggleForceDummyAds(panel.ForceDummyAds);
    EXPECT_EQ(panel.ForceDummyAds->GetText(), "Dummy ads: True");
    // Switched back because the dummy setting belongs to a shared object and not to this scene.
    panel.ToggleForceDummyAds(panel.ForceDummyAds);
    panel.Close();
    EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
    Engine::Application::SetDevelopmentBuild(false);
}

TEST_F(AdsTestPanel, DummyScreensOpenWithTheAdsWhileDummyAdsAreOnAndTheSwitchComesBack)
{
    Engine::Application::SetDevelopmentBuild(true);
    AdsDebugButtons& panel = Panel(true);
    AdsScreensDummy* dummy = m_Scene.FindObjectOfType<AdsScreensDummy>(true);
    ASSERT_NE(dummy, nullptr);
    ASSERT_NE(dummy->InterstitialScreen, nullptr);
    ASSERT_NE(dummy->RewardVideoScreen, nullptr);
    EXPECT_FALSE(dummy->IsRegistered()) << "dummy ads are off";
    // The screens follow the switch within the call: they register when it goes on and unregister
    // when it goes off, with no frame in between.
    AdsMediation::Instance().SetForceUseDummyAdsOnDevice(true);
    EXPECT_TRUE(dummy->IsRegistered());
    AdsManager::InterstitialEventsGlobal.OnOpened();
    EXPECT_TRUE(dummy->InterstitialScreen->ActiveSelf());
    AdsManager::RewardVideoEventsGlobal.OnOpened();
    EXPECT_TRUE(dummy->RewardVideoScreen->ActiveSelf());
    AdsMediation::Instance().SetForceUseDummyAdsOnDevice(false);
    EXPECT_FALSE(dummy->IsRegistered());
    // Unregistering leaves an open screen as it is. It is closed by hand so that the next opening
    // event could be seen to open it again.
    dummy->InterstitialScreen->SetActive(false);
    AdsManager::InterstitialEventsGlobal.OnOpened();
    EXPECT_FALSE(dummy->InterstitialScreen->ActiveSelf()) << "unregistered: nothing opens";

    // Leaves the switch on when the object is destroyed, so that the value found afterwards can
    // only come from the clean-up. The step lets the destruction take effect.
    AdsMediation::Instance().SetForceUseDummyAdsOnDevice(true);
    m_Scene.Destroy(dummy->GetGameObject());
    m_Scene.Step(0.016f);
    EXPECT_FALSE(AdsMediation::Instance().UseDummyAdsOnDevice()) << "back to the value it found";
    (void)panel;
    Engine::Application::SetDevelopmentBuild(false);
}
