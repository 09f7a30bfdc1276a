// The menu panels of the level flow: the level-completed reward, the revive countdown,
// the failed panel, and the settings switches that outlive a restart.
#include "ScreensWorldFixture.h"

#include "game/screens/RewardSlider.h"
#include "game/screens/Screen_LevelCompleted.h"
#include "game/screens/Screen_LevelFailed.h"
#include "game/screens/Screen_LevelFailedwithRevive.h"
#include "game/screens/Screen_Settings.h"
#include "game/screens/Screen_Welcome.h"

#include "framework/core/Constants.h"
#include "framework/menus/MenuManager.h"
#include "framework/prompts/ConsentStore.h"
#include "framework/ui/ExtendedButton.h"
#include "framework/ui/SoundManager.h"
#include "framework/ui/ToggleButton.h"

#include "engine/core/Application.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayout.h"

namespace ScreensTest {
namespace {
using BrindleKit::GameManager;
using BrindleKit::MenuManager;

// Takes the game into its completed, failed and revive states through GameManager calls, presses
// the panels' buttons, and checks the resulting state, open screens and coins. The set-up starts
// the screens and runs two seconds, so a test body begins with the clock near 2.0. Video answers
// come from the fake m_Videos, whose Loaded and Next must be set before the press that asks for a
// video; a Silent answer stays open until the test sends PendingSuccess or PendingFailure.
// RestartScreens builds the screens again from what was saved, so panel pointers taken before it
// must be looked up again.
class LevelScreens : public ScreensWorld {
protected:
    void SetUp() override
    {
        ScreensWorld::SetUp();
        StartScreens();
        Run(2.0f);
    }
    // Dereferences the search result unchecked, so it may be used only for a panel type that the
    // started scene contains.
    template <class T> T& Panel() { return *m_Scene->FindObjectOfType<T>(true); }
    static bool Open(const char* i_Name) { return MenuManager::Instance()->IsScreenOpened(i_Name); }
};

TEST_F(LevelScreens, WithoutVideoOnlyNoThanksLeadsOnAndPaysTwoHundredOnce)
{
    GameManager::Instance()->LevelCompleted();
    auto& panel = Panel<Screen_LevelCompleted>();
    ASSERT_TRUE(Open("Screen_LevelCompleted"));
    // m_Videos.Loaded is left alone here, so the panel opens in its form without a multiplier and
    // neither button takes presses yet.
    EXPECT_FALSE(panel.rewardSlider->GetGameObject().ActiveSelf()) << "no multiplier without a video";
    EXPECT_FALSE(Interactable(panel.m_ClaimRV));
    EXPECT_FALSE(Interactable(panel.m_NoThanks));
    ASSERT_TRUE(RunUntil([&] { return Interactable(panel.m_NoThanks); }, 3.0f));
    // The set-up used the first 2.0 seconds and the button waits 2.0 more; with 0.05 for frame
    // rounding, the clock must read at least 3.95.
    EXPECT_GE(m_Scene->Clock().Time(), 2.0 + 2.0 - 0.05) << "shown after two seconds";
    ASSERT_TRUE(Click(panel.m_NoThanks));
    // The result of this second press is ignored on purpose: it may be refused or accepted, but
    // the coin count below must still show a single BaseReward.
    Click(panel.m_NoThanks);
    ASSERT_TRUE(RunUntil([&] { return GameManager::Instance()->GameState == BrindleKit::eGameState::Idle; }));
    // Coins are read a second after the game is idle again, so a second payment that arrives late
    // would still be caught.
    Run(1.0f);
    EXPECT_EQ(Coins(), Screen_LevelCompleted::BaseReward);
    EXPECT_FALSE(panel.GetGameObject().ActiveSelf()) << "the game reset hides it";
    EXPECT_TRUE(Panel<Screen_Welcome>().GetGameObject().ActiveSelf()) << "and brings the start back";
}

TEST_F(LevelScreens, ClaimedVideoPaysTheMultiplierUnderTheNeedle)
{
    m_Videos.Loaded = true;
    GameManager::Instance()->LevelCompleted();
    auto& panel = Panel<Screen_LevelCompleted>();
    // The slider has to be moving before the press, otherwise the later check that the needle
    // stopped would prove nothing.
    Run(0.7f);
    ASSERT_TRUE(panel.rewardSlider->sliderState);
    // Silent keeps the request open after the press, which leaves half a second in which a needle
    // that still moved would change RewardValue.
    m_Videos.Next = FakeVideos::Answer::Silent;
    ASSERT_TRUE(Click(panel.m_ClaimRV));
    const int multiplier = panel.rewardSlider->RewardValue();
    Run(0.5f);
    EXPECT_EQ(panel.rewardSlider->RewardValue(), multiplier) << "the needle stopped with the press";
    m_Videos.PendingSuccess();
    ASSERT_TRUE(RunUntil([&] { return GameManager::Instance()->GameState == BrindleKit::eGameState::Idle; }));
    Run(1.0f);
    // The multiplier read at the press is the one paid: with the needle on 3, the expected coins
    // are three times BaseReward, not BaseReward plus a bonus.
    EXPECT_EQ(Coins(), Screen_LevelCompleted::BaseReward * multiplier);
}

TEST_F(LevelScreens, ClaimThatHearsNothingBackGivesTheButtonsBack)
{
    m_Videos.Loaded = true;
    m_Videos.Next = FakeVideos::Answer::Silent;
    GameManager::Instance()->LevelCompleted();
    auto& panel = Panel<Screen_LevelCompleted>();
    // Runs past the two seconds after which No Thanks takes presses, since that button is needed
    // once the claim is given up.
    Run(2.5f);
    ASSERT_TRUE(Click(panel.m_ClaimRV));
    // The claim locks the buttons while the answer is open, so a player cannot take both rewards.
    EXPECT_FALSE(panel.m_CanClickButtons);
    // The unlocking has to come from the timeout, because the fake sends nothing by itself; the
    // five extra seconds are slack for the wait, not part of the rule.
    ASSERT_TRUE(RunUntil([&] { return panel.m_CanClickButtons; }, RewardVideo::AnswerTimeout + 5.0f));
    ASSERT_TRUE(Click(panel.m_NoThanks));
    // An answer after the wait was given up is not paid on top.
    m_Videos.PendingSuccess();
    ASSERT_TRUE(RunUntil([&] { return GameManager::Instance()->GameState == BrindleKit::eGameState::Idle; }));
    Run(1.0f);
    // One BaseReward comes from No Thanks. A late success that was still honoured would raise the
    // sum by the multiplied reward.
    EXPECT_EQ(Coins(), Screen_LevelCompleted::BaseReward);
}

TEST_F(LevelScreens, ReviveCountdownRunningOutIsGameOver)
{
    GameManager::Instance()->SimulateLevelFailedWithRevive();
    ASSERT_TRUE(Open("Screen_LevelFailedwithRevive"));
    // Half a second past ten, so the countdown has ended whatever the frame rounding.
    Run(10.5f);
    EXPECT_EQ(GameManager::Instance()->GameState, BrindleKit::eGameState::GameOver);
    EXPECT_FALSE(Open("Screen_LevelFailedwithRevive"));
    EXPECT_TRUE(Open("Screen_LevelFailed"));
    // The restart press takes the game from GameOver straight to Idle, and the failed panel must
    // close in the same step, as no frames are run before the checks.
    ASSERT_TRUE(Click(Panel<Screen_LevelFailed>().m_TapToRestart));
    EXPECT_EQ(GameManager::Instance()->GameState, BrindleKit::eGameState::Idle);
    EXPECT_FALSE(Open("Screen_LevelFailed"));
}

TEST_F(LevelScreens, FailedReviveVideoResumesTheCountdownWhereItPaused)
{
    m_Videos.Loaded = true;
    m_Videos.Next = FakeVideos::Answer::Silent;
    GameManager::Instance()->SimulateLevelFailedWithRevive();
    auto& panel = Panel<Screen_LevelFailedwithRevive>();
    // Four seconds of the countdown are used up before the video is asked for.
    Run(4.0f);
    ASSERT_TRUE(Click(panel.m_Revive));
    const float paused = panel.m_RVCircle->FillAmount();
    // Without the pause, 4 + 8 = 12 seconds would have ended the countdown, so an unchanged fill
    // and GamePreOver show that it stands still while the video is open.
    Run(8.0f);
    EXPECT_FLOAT_EQ(panel.m_RVCircle->FillAmount(), paused);
    EXPECT_EQ(GameManager::Instance()->GameState, BrindleKit::eGameState::GamePreOver);
    m_Videos.PendingFailure();
    // Counted time is now 4 + 5 = 9 seconds, which is short of the end. A countdown that started
    // afresh would pass here too, so the next step is needed to tell them apart.
    Run(5.0f);
    EXPECT_LT(panel.m_RVCircle->FillAmount(), paused);
    EXPECT_EQ(GameManager::Instance()->GameState, BrindleKit::eGameState::GamePreOver);
    // Counted time reaches 4 + 5 + 2 = 11 seconds and the game is over. A countdown restarted by
    // the failure would stand at only 7 and leave the game in GamePreOver.
    Run(2.0f);
    EXPECT_EQ(GameManager::Instance()->GameState, BrindleKit::eGameState::GameOver);
}

TEST_F(LevelScreens, RevivedByVideoTheLevelGoesOn)
{
    m_Videos.Loaded = true;
    GameManager::Instance()->SimulateLevelFailedWithRevive();
    auto& panel = Panel<Screen_LevelFailedwithRevive>();
    Run(1.0f);
    // Next keeps the fake's default answer, and the state is checked right after the press with no
    // frames between, so the success must arrive within the click itself.
    ASSERT_TRUE(Click(panel.m_Revive));
    EXPECT_EQ(GameManager::Instance()->GameState, BrindleKit::eGameState::Playing);
    // The revive is counted as one used continue.
    EXPECT_EQ(GameManager::Instance()->CurrContinueAmount, 1);
    EXPECT_FALSE(Open("Screen_LevelFailedwithRevive"));
    // Longer than the whole countdown, so one left running behind the closed panel would end the
    // level here.
    Run(12.0f);
    EXPECT_EQ(GameManager::Instance()->GameState, BrindleKit::eGameState::Playing) << "the countdown is gone";
}

// Pairs a debug entry with the screen it must open. Panel also serves as the test's name suffix,
// so it has to be unique and made of letters, digits and underscores.
struct DebugEntry {
    BrindleKit::eGameLoopDebugType Type;
    const char* Panel;
};

class LevelScreensByDebugEntry : public LevelScreens, public ::testing::WithParamInterface<DebugEntry> {};

TEST_P(LevelScreensByDebugEntry, OpensItsPanelInADevelopmentBuildOnly)
{
    // The first call runs with the development flag unset and must do nothing; the same call is
    // then repeated with the flag on, so the flag alone makes the difference.
    GameManager::Instance()->SimulateGameLoop(GetParam().Type);
    EXPECT_FALSE(Open(GetParam().Panel)) << "a release build has no debug entries";
    Engine::Application::SetDevelopmentBuild(true);
    GameManager::Instance()->SimulateGameLoop(GetParam().Type);
    // The flag is set through a static call and outlives the fixture, so it is cleared right after
    // the one call that needs it, before the check.
    Engine::Application::SetDevelopmentBuild(false);
    EXPECT_TRUE(Open(GetParam().Panel));
}

INSTANTIATE_TEST_SUITE_P(Loop, LevelScreensByDebugEntry,
                         ::testing::Values(DebugEntry{BrindleKit::eGameLoopDebugType::Complete, "Screen_LevelCompleted"},
                                           DebugEntry{BrindleKit::eGameLoopDebugType::FailedWithRevive, "Screen_LevelFailedwithRevive"},
                                           DebugEntry{BrindleKit::eGameLoopDebugType::Failed, "Screen_LevelFailed"}),
                         [](const auto& i_Info) { return std::string(i_Info.param.Panel); });

TEST_F(LevelScreens, SettingsSwitchesSurviveARestart)
{
    ASSERT_TRUE(Click(Engine::UiLayout::FindElement<Engine::Button>(*m_Menus, "btnSetting")));
    Run(0.1f);
    auto* settings = &Panel<Screen_Settings>();
    // Guards the loop below: with an empty list it would pass without testing a switch.
    ASSERT_GE(settings->m_Toggles.size(), 3u);
    for (auto* toggle : settings->m_Toggles) {
        // A switch has to start on, or the click would turn it on and the checks after the restart
        // would read the wrong way round.
        ASSERT_TRUE(toggle->IsOn());
        ASSERT_TRUE(Click(toggle->m_Button)) << toggle->GetGameObject().Name();
    }
    EXPECT_TRUE(BrindleKit::SoundManager::Instance()->IsMusicMuted());
    RestartScreens();
    Run(1.0f);
    MenuManager::Instance()->OpenMenuScreen("Screen_Settings");
    Run(0.1f);
    // The old pointer belongs to the screens before the restart, so the panel is looked up again
    // before its toggles are read.
    settings = &Panel<Screen_Settings>();
    for (auto* toggle : settings->m_Toggles) EXPECT_FALSE(toggle->IsOn());
    // The switches could show off while sound still played, so the sound manager and the storage
    // are asked as well.
    EXPECT_TRUE(BrindleKit::SoundManager::Instance()->IsMusicMuted());
    EXPECT_TRUE(BrindleKit::SoundManager::Instance()->IsSFXMuted());
    EXPECT_FALSE(BrindleKit::StorageManager::Instance()->IsVibrationOn());
    ASSERT_TRUE(Click(settings->m_CloseButton));
    EXPECT_FALSE(MenuManager::Instance()->IsScreenOpened("Screen_Settings"));
}

TEST_F(LevelScreens, ThePrivacyRowWithdrawsAndGivesConsentAndTheChoiceSurvivesARestart)
{
    Engine::Application::SetCompanyName(BrindleKit::Constants::PebbleRow);
    // Company name and stored consent are written before the restart, so the screens that start
    // next find them in place.
    Engine::Prefs::SetInt(BrindleKit::Constants::ConsentPopUp, 1);
    RestartScreens();
    Run(1.0f);
    ASSERT_TRUE(Click(Engine::UiLayout::FindElement<Engine::Button>(*m_Menus, "btnSetting")));
    Run(0.1f);
    auto* settings = &Panel<Screen_Settings>();
    ASSERT_NE(settings->m_ConsentToggle, nullptr);
    EXPECT_TRUE(settings->m_ConsentToggle->IsOn()) << "accepted at the boot";

    ASSERT_TRUE(Click(settings->m_ConsentToggle->m_Button));
    // Withdrawing changes two records, the pop-up's own flag and the consent store, and they must
    // agree.
    EXPECT_EQ(Engine::Prefs::GetInt(BrindleKit::Constants::ConsentPopUp), 0);
    EXPECT_EQ(BrindleKit::ConsentStore::Stored(), BrindleKit::eConsent::Withdrawn);
    ASSERT_TRUE(Click(settings->m_PrivacyButton));
    // Exactly one opened address means that the consent switch opened none and the privacy button
    // opened one.
    ASSERT_EQ(Engine::Application::OpenedUrls().size(), 1u);
    EXPECT_EQ(Engine::Application::OpenedUrls().front(), BrindleKit::Constants::PP());

    RestartScreens();
    Run(1.0f);
    MenuManager::Instance()->OpenMenuScreen("Screen_Settings");
    Run(0.1f);
    settings = &Panel<Screen_Settings>();
    EXPECT_FALSE(settings->m_ConsentToggle->IsOn()) << "the withdrawal is kept";
    ASSERT_TRUE(Click(settings->m_ConsentToggle->m_Button));
    EXPECT_EQ(BrindleKit::ConsentStore::Stored(), BrindleKit::eConsent::Accepted);
    // Giving consent again removes the withdrawal key instead of storing a zero in it, so the
    // key's mere presence can mark a withdrawal.
    EXPECT_FALSE(Engine::Prefs::HasKey(BrindleKit::Constants::ConsentWithdrawn));
    Engine::Application::SetCompanyName("");
}

} // namespace
} // namespace ScreensTest
