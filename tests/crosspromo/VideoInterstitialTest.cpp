// The video interstitial: its caching rhythm, the first-request rule, the showing with
// sound and haptics silenced for its length only, the end panel, install and close.
#include "crosspromo/CreativeViewsFixture.h"

#include "crosspromo/VideoInterstitial.h"

#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"

using namespace TestSupport;
using ZEP::CreativeType;

namespace {

// Adds to the shared fixture the built screen, a creative ready to be shown and a count of failed
// requests.
class VideoInterstitialTest : public CreativeViewsTest {
protected:
    VideoInterstitial& Screen()
    {
        VideoInterstitial* screen = VideoInterstitial::Build(*m_Scene);
        EXPECT_NE(screen, nullptr);
        Frame();
        return *screen;
    }
    // A cached creative, prepared in the screen's player.
    void Prepared(VideoInterstitial& io_Screen, const std::string& i_Name)
    {
        // Hands the creative over directly, without the ten seconds of waiting for the first
        // request. The last argument, 2, comes back in the event name "VideoInterstitial2".
        io_Screen.OnAdCashed(Record(i_Name, m_Video, CreativeType::VideoInterstitial, 2));
        ASSERT_TRUE(StepUntil([&] { return io_Screen.videoPlayer->IsPrepared(); }));
    }
    // Requests are counted by the log line that each one leaves when its app is not in the list,
    // so this works only in tests that target the app "Ghost".
    int Requests() const { return static_cast<int>(m_Log.Count({"not in the apps list"})); }
};

// The looks fall just before and just after each moment: none at 9.8 s, one at 10.2 s, still one
// at 14.8 s and two at 15.2 s.
TEST_F(VideoInterstitialTest, AsksTenSecondsAfterTheStartAndFiveSecondsAfterEachFailure)
{
    // Every request fails: the targeted app is missing from the apps list.
    m_Zep->targeted_Apps = {"Ghost"};
    VideoInterstitial& screen = Screen();
    Run(9.8f);
    EXPECT_EQ(Requests(), 0);
    Run(0.4f);
    EXPECT_EQ(Requests(), 1);
    Run(4.6f);
    EXPECT_EQ(Requests(), 1);
    Run(0.4f);
    EXPECT_EQ(Requests(), 2);
    EXPECT_FALSE(screen.ad_);
}

// The look at 10 s finds the catalogue incomplete and makes no request. Completing it at 12 s does
// not start one either: there is none at 14.8 s, and the first comes by 15.2 s.
TEST_F(VideoInterstitialTest, ACatalogueStillOnItsWayIsAskedAgainFiveSecondsLater)
{
    m_Zep->targeted_Apps = {"Ghost"};
    m_Zep->isInitialized = false;
    Screen();
    Run(12.0f);
    EXPECT_EQ(Requests(), 0);
    m_Zep->isInitialized = true; // complete after the first look at 10 s
    Run(2.8f);
    EXPECT_EQ(Requests(), 0);
    Run(0.4f);
    EXPECT_EQ(Requests(), 1);
}

TEST_F(VideoInterstitialTest, TheFirstRequestNeverShowsTheSecondShowsSilencedAndReported)
{
    VideoInterstitial& screen = Screen();
    Prepared(screen, "Pancake_Tower");
    EXPECT_EQ(screen.txtTitle->GetText(), "Pancake Tower");
    EXPECT_FALSE(screen.imgAD->Sprite().empty());

    // The creative is prepared already, so only the rule about the first request can keep the
    // screen hidden.
    screen.ShowVideoInterstitial();
    EXPECT_FALSE(screen.IsVisible()) << "the session's first request";
    EXPECT_TRUE(screen.isShowFstTime);
    screen.ShowVideoInterstitial();
    ASSERT_TRUE(screen.IsVisible());
    EXPECT_TRUE(m_Sound->IsRunTimeMuted());
    EXPECT_TRUE(m_Sound->MusicSource->Mute());
    EXPECT_FALSE(BrindleKit::Managers::Existing()->IsHapticEnabled);
    // The silence is for the running session only. Written to the preferences, it would outlast a
    // game that is ended in the middle of a showing.
    EXPECT_FALSE(Engine::Prefs::HasKey("IsMusicMuted")) << "the player's switches are never written";
    EXPECT_FALSE(Engine::Prefs::HasKey("IsSFXMuted"));
    EXPECT_EQ(Events("VideoInterstitial2", "Show", "Pancake_Tower"), 1);
    EXPECT_EQ(AppsFlyerCount("cross_promotion_impression"), 1);

    // A creative arriving now is not applied.
    screen.OnAdCashed(Record("Sushi_Sprint", m_Videos.Plates("other.mp4", 10), CreativeType::VideoInterstitial));
    EXPECT_EQ(screen.ad_->name, "Pancake_Tower");
    EXPECT_EQ(screen.videoPlayer->url, m_Video);
    EXPECT_EQ(screen.txtTitle->GetText(), "Pancake Tower");
}

TEST_F(VideoInterstitialTest, TheEndPanelFollowsTheVideoInstallOpensTheLinkLaterAndCloseRestoresEverything)
{
    // Effects off and music on are two different states, so the checks after closing can tell a
    // real restore from simply switching everything on.
    m_Sound->SetSFXMute(true); // the player's own choice, kept through the showing
    VideoInterstitial& screen = Screen();
    Prepared(screen, "Pancake_Tower");
    // The first call is used up by the rule about the first request; the second one shows the
    // screen.
    screen.ShowVideoInterstitial();
    screen.ShowVideoInterstitial();
    ASSERT_TRUE(screen.IsVisible());
    EXPECT_FALSE(screen.popUp->ActiveSelf());
    ASSERT_TRUE(StepUntil([&] { return screen.videoPlayer->IsPlaying(); }));
    // Nothing is pressed here: the panel has to open by itself when the video has ended.
    ASSERT_TRUE(StepUntil([&] { return screen.popUp->ActiveSelf(); }));
    EXPECT_TRUE(screen.anim->IsInState("Panel"));
    EXPECT_EQ(screen.loadingBar->FillAmount(), 1.0f);

    const std::size_t opened = Opened();
    screen.OpenLink();
    EXPECT_EQ(Events("VideoInterstitial2", "Click", "Pancake_Tower"), 1);
    EXPECT_EQ(Opened(), opened);
    // The store link is handed back after OpenLink has returned, so it takes a frame until it is
    // opened.
    Frame();
    ASSERT_EQ(Opened(), opened + 1);
    EXPECT_TRUE(Engine::Application::OpenedUrls().back().starts_with("https://play.google.com/store/apps/details?id=com.example.pancake_tower"));

    screen.CloseAd();
    EXPECT_FALSE(screen.IsVisible());
    EXPECT_FALSE(screen.popUp->ActiveSelf());
    EXPECT_FALSE(m_Sound->IsRunTimeMuted());
    EXPECT_FALSE(m_Sound->MusicSource->Mute());
    EXPECT_TRUE(m_Sound->SFXGameAudioSource->Mute()) << "the stored effects switch is back";
    EXPECT_EQ(Engine::Prefs::GetInt("IsSFXMuted"), 1);
    EXPECT_FALSE(Engine::Prefs::HasKey("IsMusicMuted"));
    EXPECT_TRUE(BrindleKit::Managers::Existing()->IsHapticEnabled);
    EXPECT_FALSE(screen.videoPlayer->IsPlaying());
    EXPECT_FALSE(screen.ad_) << "shown once; the next creative is asked for";
    // The first request was used up long ago, so the screen stays hidden here because it holds no
    // creative.
    screen.ShowVideoInterstitial();
    EXPECT_FALSE(screen.IsVisible());
}

TEST_F(VideoInterstitialTest, TheLoadingPictureShowsOnlyInTheLoadingStateWhateverTheControllerOrder)
{
    VideoInterstitial& screen = Screen();
    Prepared(screen, "Pancake_Tower");
    Engine::Animator& anim = *screen.anim;
    // Steps one frame before reading, so that the screen has had the chance to adjust the picture
    // to the animator's present state.
    const auto loadingShown = [&] {
        Frame();
        return screen.imgLoading->GetGameObject().ActiveSelf();
    };
    ASSERT_TRUE(StepUntil([&] { return anim.IsInState("Loading"); }));
    EXPECT_TRUE(loadingShown());
    anim.SetTrigger("EndLoading");
    ASSERT_TRUE(StepUntil([&] { return anim.IsInState("Playing"); }));
    EXPECT_FALSE(loadingShown());

    // The same states in another order: "Playing" now sits where "Loading" was.
    anim.SetController(Engine::AnimatorController::FromJsonText(R"({
        "name": "Reordered",
        "parameters": [{ "name": "StartLoading", "type": "trigger" }],
        "defaultState": "Playing",
        "states": [
            { "name": "Playing", "length": 1.0, "loop": true },
            { "name": "Panel", "length": 0.3, "loop": false },
            { "name": "Loading", "length": 1.0, "loop": true }
        ],
        "transitions": [
            { "from": "Any State", "to": "Loading", "conditions": [{ "parameter": "StartLoading", "mode": "trigger" }] }
        ]
    })", "reordered"));
    ASSERT_TRUE(StepUntil([&] { return anim.IsInState("Playing"); }));
    EXPECT_FALSE(loadingShown()) << "the old controller's index of the loading state was kept";
    anim.SetTrigger("StartLoading");
    ASSERT_TRUE(StepUntil([&] { return anim.IsInState("Loading"); }));
    EXPECT_TRUE(loadingShown());
}

TEST_F(VideoInterstitialTest, AVideoThatCannotBePreparedEndsTheLoadingAndIsNeverShown)
{
    // With this target the request that follows the failure fails too and leaves the log line that
    // Requests counts.
    m_Zep->targeted_Apps = {"Ghost"};
    VideoInterstitial& screen = Screen();
    screen.OnAdCashed(Record("Broken", m_Videos.Bytes("broken.mp4", "no video in here"), CreativeType::VideoInterstitial));
    EXPECT_TRUE(StepUntil([&] { return screen.anim->IsInState("Loading"); }));
    // The creative is dropped once its video turns out to be unplayable; that is the sign that the
    // failure has been handled.
    ASSERT_TRUE(StepUntil([&] { return !screen.ad_; }));
    EXPECT_FALSE(screen.anim->IsInState("Loading"));
    screen.ShowVideoInterstitial();
    // Asked twice, so that the rule about the first request cannot be what keeps the screen
    // hidden.
    screen.ShowVideoInterstitial();
    EXPECT_FALSE(screen.IsVisible());
    const int before = Requests();
    // A little more than the five seconds between a failure and the next request.
    Run(5.2f);
    EXPECT_GT(Requests(), before) << "the next creative is asked for";
}

TEST_F(VideoInterstitialTest, DestroyedWhileShowingLeavesNothingSilenced)
{
    VideoInterstitial& screen = Screen();
    Prepared(screen, "Pancake_Tower");
    screen.ShowVideoInterstitial();
    screen.ShowVideoInterstitial();
    ASSERT_TRUE(m_Sound->IsRunTimeMuted());
    // CloseAd is not called, so sound and haptics have to be given back by the destruction itself.
    m_Scene->Destroy(screen.GetGameObject());
    Frame();
    EXPECT_FALSE(m_Sound->IsRunTimeMuted());
    EXPECT_TRUE(BrindleKit::Managers::Existing()->IsHapticEnabled);
}

} // namespace
