// The welcome-back reward: what a return offers, and that it is paid once, through the
// coin flight, with or without the video.
#include "ScreensWorldFixture.h"

#include "game/floor/PopUpManager.h"

#include "engine/ui/Text.h"

#include <chrono>

namespace ScreensTest {
namespace {
using namespace std::chrono_literals;

// One time away and what the pop-up should then show. Name becomes part of the test's name, so it
// has to be unique and made of letters, digits or underscores. Plain and Video are compared only
// when Offered is set.
struct AwayCase {
    const char* Name;
    std::chrono::seconds Away;
    bool Offered;
    const char* Plain;
    const char* Video;
};

class WelcomeBackOffer : public ScreensWorld, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(WelcomeBackOffer, FollowsTheTimeAway)
{
    StartScreens();
    Run(2.0f);
    Away(GetParam().Away);
    Run(0.1f);
    ASSERT_EQ(m_WelcomeBack->IsShown(), GetParam().Offered);
    // Without an offer the texts of the hidden pop-up say nothing, so they are not compared.
    if (!GetParam().Offered) return;
    EXPECT_EQ(m_WelcomeBack->txtCurrReward->GetText(), GetParam().Plain);
    EXPECT_EQ(m_WelcomeBack->txtVideoReward->GetText(), GetParam().Video);
}

// The shortest offer lies somewhere between nine minutes and half an hour. The video text is three
// times the plain one, 500 to 1500 and 1000 to 3000. A clock set back makes the time away
// negative, which must not count as a long absence.
INSTANTIATE_TEST_SUITE_P(Away, WelcomeBackOffer,
                         ::testing::Values(AwayCase{"NineMinutes", 9min, false, "", ""},
                                           AwayCase{"HalfAnHour", 30min, true, "+500", "+1500"},
                                           AwayCase{"ThreeHours", 3h, true, "+1000", "+3000"},
                                           AwayCase{"ClockSetBackTwoHours", -2h, false, "", ""}),
                         [](const auto& i_Info) { return std::string(i_Info.param.Name); });

class WelcomeBack : public ScreensWorld {};

TEST_F(WelcomeBack, OffersTheVideoOnlyWhenOneIsLoaded)
{
    // Each turn builds the scene anew, so the screen pointers of the turn before are dead and have
    // to be read again from the fixture.
    for (const bool loaded : {false, true}) {
        StartScreens();
        m_Videos.Loaded = loaded;
        Run(2.0f);
        Away(30min);
        Run(0.1f);
        ASSERT_TRUE(m_WelcomeBack->IsShown());
        EXPECT_EQ(Interactable(m_WelcomeBack->btnVideo), loaded);
        EXPECT_TRUE(Interactable(m_WelcomeBack->nothanks));
    }
}

TEST_F(WelcomeBack, PaysThePlainRewardOnceThroughTheCoinFlight)
{
    StartScreens();
    Run(2.0f);
    // A purse that is not empty shows that the reward is added: 1000 + 500 = 1500. The statistic
    // below counts the 500 alone, so coins set by the test are not earnings.
    SetCoins(1000);
    Away(30min);
    Run(0.5f);
    ASSERT_TRUE(Click(m_WelcomeBack->nothanks));
    EXPECT_FALSE(Click(m_WelcomeBack->nothanks)) << "the button is dead while the coins fly";
    // The pop-up stays active while the coins fly. The purse is read two seconds after it has
    // gone, when the payment has settled.
    ASSERT_TRUE(RunUntil([&] { return !m_WelcomeBack->GetGameObject().ActiveSelf(); }));
    Run(2.0f);
    EXPECT_EQ(Coins(), 1500);
    EXPECT_EQ(Stat("TotalEarnedMoney"), 500);
}

TEST_F(WelcomeBack, PaysOncePerReturnWhenCheckedAgain)
{
    StartScreens();
    Run(2.0f);
    Away(30min);
    Run(0.5f);
    ASSERT_TRUE(m_WelcomeBack->IsShown());
    // The start-up check and the return may both come while the offer is up.
    Restaurant::Floor::PopUpManager::Instance()->WelcomeBackScreen();
    ASSERT_TRUE(Click(m_WelcomeBack->nothanks));
    ASSERT_TRUE(RunUntil([&] { return !m_WelcomeBack->GetGameObject().ActiveSelf(); }));
    Run(2.0f);
    Restaurant::Floor::PopUpManager::Instance()->WelcomeBackScreen();
    Run(0.5f);
    EXPECT_FALSE(m_WelcomeBack->IsShown()) << "the same return offers nothing twice";
    // The check repeated during the offer would show here as 1000 if it had armed a second
    // payment.
    EXPECT_EQ(Coins(), 500);
    // The next return is a new one.
    Away(1h);
    Run(0.5f);
    EXPECT_TRUE(m_WelcomeBack->IsShown());
}

TEST_F(WelcomeBack, VideoMultipliesTheReward)
{
    StartScreens();
    m_Videos.Loaded = true;
    Run(2.0f);
    Away(30min);
    Run(0.5f);
    ASSERT_TRUE(Click(m_WelcomeBack->btnVideo));
    // The multiplied amount, 3 x 500, takes the place of the plain one as soon as the video is
    // answered, which here happens inside the click. The purse ends at 1500 and not 2000, so the
    // plain reward is not paid on top.
    EXPECT_EQ(m_WelcomeBack->txtCurrReward->GetText(), "1500");
    ASSERT_TRUE(RunUntil([&] { return !m_WelcomeBack->GetGameObject().ActiveSelf(); }));
    Run(2.0f);
    EXPECT_EQ(Coins(), 1500);
}

TEST_F(WelcomeBack, VideoWithoutRewardLeavesTheOfferStanding)
{
    StartScreens();
    m_Videos.Loaded = true;
    m_Videos.Next = FakeVideos::Answer::NoReward;
    Run(2.0f);
    Away(30min);
    Run(0.5f);
    ASSERT_TRUE(Click(m_WelcomeBack->btnVideo));
    // The refusal arrives within the click, so the purse and the buttons can be checked without a
    // step in between.
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(m_WelcomeBack->IsShown());
    EXPECT_TRUE(Interactable(m_WelcomeBack->btnVideo)) << "a video is still loaded: it may be tried again";
    EXPECT_TRUE(Interactable(m_WelcomeBack->nothanks));
}

TEST_F(WelcomeBack, UnansweredVideoGivesTheButtonsBackAndALateRewardIsNotPaidTwice)
{
    StartScreens();
    m_Videos.Loaded = true;
    m_Videos.Next = FakeVideos::Answer::Silent;
    Run(2.0f);
    Away(30min);
    Run(0.5f);
    ASSERT_TRUE(Click(m_WelcomeBack->btnVideo));
    EXPECT_FALSE(Interactable(m_WelcomeBack->btnVideo));
    // The buttons come back by the timeout alone, as the fake never answers. The five extra
    // seconds are slack for the steps around it.
    ASSERT_TRUE(RunUntil([&] { return Interactable(m_WelcomeBack->btnVideo); }, RewardVideo::AnswerTimeout + 5.0f));
    ASSERT_TRUE(Click(m_WelcomeBack->nothanks));
    // The answer kept by the fake arrives after the player has taken the plain reward and while
    // its coins are still on the way. Only the first choice may pay: 500, with nothing added for
    // the video.
    m_Videos.PendingSuccess();
    ASSERT_TRUE(RunUntil([&] { return !m_WelcomeBack->GetGameObject().ActiveSelf(); }));
    Run(2.0f);
    EXPECT_EQ(Coins(), 500);
}

} // namespace
} // namespace ScreensTest
