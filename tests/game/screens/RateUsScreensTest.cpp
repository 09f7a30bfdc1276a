// Rate-us in the game's screens: the settings row that shows the star panel, and the
// game's review asker on the level-completed panel, which asks only through the prompt's
// gate and never twice at a level.
#include "ScreensWorldFixture.h"

#include "doubles/Recorders.h"

#include "game/screens/RateManager.h"
#include "game/screens/Screen_LevelCompleted.h"
#include "game/screens/Screen_Settings.h"

#include "crosspromo/ZEP_Ads.h"

#include "framework/core/GameConfig.h"
#include "framework/core/StorageKeys.h"
#include "framework/menus/MenuManager.h"
#include "framework/prompts/RateUsPopUp.h"

#include "engine/core/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"

namespace ScreensTest {
namespace {
using BrindleKit::GameManager;

// Completes levels and presses the settings row, then counts store review requests and reads the
// list of levels already asked at. Two askers share that list: the framework prompt, which can ask
// at once on completion, and RateManager, which waits its delay on the level-completed panel.
// Whichever asks first writes the level between underscores, such as "_6_", and the other then
// stays silent. Setting the pop-up mode to LevelLoad before completing a level keeps the framework
// prompt quiet, so a later request must come from RateManager.
class RateUsScreens : public ScreensWorld {
protected:
    void SetUp() override
    {
        ScreensWorld::SetUp();
        StartScreens();
        Run(2.0f);
    }
    template <class T> T& Panel() { return *m_Scene->FindObjectOfType<T>(true); }
    BrindleKit::RateUsPopUp& Prompt() { return Panel<BrindleKit::RateUsPopUp>(); }
    static std::string BlackList() { return Engine::Prefs::GetString(BrindleKit::StorageKeys::RateUsLevelsBlackList); }
    // Completes the level stored zero-based as i_Level - 1, so analytics reports i_Level.
    void CompleteLevel(int i_Level)
    {
        // The level is stored before completion is reported, because both askers decide by the
        // level that is current at that moment.
        BrindleKit::StorageManager::Instance()->SetCurrentLevel(i_Level - 1);
        GameManager::Instance()->LevelCompleted();
    }

    // Belongs to the fixture, and a fixture is made anew for each test, so requests are not
    // carried over from one test to another.
    TestDoubles::ReviewRecorder m_Review;
};

TEST_F(RateUsScreens, SettingsRateUsRowShowsTheStarPanel)
{
    ASSERT_TRUE(Click(Engine::UiLayout::FindElement<Engine::Button>(*m_Menus, "btnSetting")));
    Run(0.1f);
    auto& settings = Panel<Screen_Settings>();
    ASSERT_NE(settings.m_RateUsButton, nullptr);
    EXPECT_EQ(settings.m_RateUsButton->GetGameObject().Name(), "RateUsButton");
    EXPECT_FALSE(Prompt().IsPanelShown());
    ASSERT_TRUE(Click(settings.m_RateUsButton));
    // Leaves time for the settings to close and the star panel to appear before both are checked.
    Run(1.0f);
    EXPECT_TRUE(Prompt().IsPanelShown());
    EXPECT_FALSE(BrindleKit::MenuManager::Instance()->IsScreenOpened("Screen_Settings"));
    ASSERT_TRUE(Click(Prompt().ButtonLater)) << "the panel takes presses over the menus";
    EXPECT_FALSE(Prompt().IsPanelShown());
    EXPECT_EQ(m_Review.Requests(), 0) << "showing the panel asks the store nothing";
}

TEST_F(RateUsScreens, LevelCompletedAtAPromptLevelAsksOnceWithTheAskerWaiting)
{
    CompleteLevel(6);
    auto& asker = Panel<RateManager>();
    ASSERT_TRUE(asker.IsActiveAndEnabled()) << "it waits on the open panel";
    EXPECT_EQ(asker.LevelToAsk(), 6);
    EXPECT_EQ(m_Review.Requests(), 1) << "the framework prompt asked at once";
    // Waits past the asker's delay, so a second request would already have been made by the time
    // the count is read.
    Run(asker.delay + 1.0f);
    EXPECT_EQ(m_Review.Requests(), 1) << "the asker finds the level already asked at";
    EXPECT_EQ(BlackList(), "_6_");
}

TEST_F(RateUsScreens, AskerCoversLevelsThePromptDoesNotAndWaitsItsDelay)
{
    BrindleKit::GameSettings::Instance()->RateUs.RateUsPopupMode = BrindleKit::ePopupMode::LevelLoad;
    CompleteLevel(15);
    auto& asker = Panel<RateManager>();
    // Half a second before the delay ends nothing may be asked; one second later the time stands
    // half a second past it, so the request has to fall in between.
    Run(asker.delay - 0.5f);
    EXPECT_EQ(m_Review.Requests(), 0) << "not before its delay";
    Run(1.0f);
    EXPECT_EQ(m_Review.Requests(), 1);
    EXPECT_EQ(BlackList(), "_15_");
}

// Each row closes one gate and leaves the others open, so a request would show which gate failed.
// Level 6 is a prompt level, as the test of the waiting asker shows, while 7 is not. Name becomes
// the test's suffix and must be unique.
struct GateCase {
    const char* Name;
    int Level;
    bool RemoteOn;
    bool Answered;
};

class RateUsAskerGate : public RateUsScreens, public ::testing::WithParamInterface<GateCase> {};

TEST_P(RateUsAskerGate, AskerAsksNothingWhereThePromptMayNot)
{
    const GateCase& c = GetParam();
    BrindleKit::GameSettings::Instance()->RateUs.RateUsPopupMode = BrindleKit::ePopupMode::LevelLoad;
    // The gates are written before the level completes, so they hold from the moment the asker
    // starts waiting.
    Engine::Prefs::SetInt("IsRateUsEnabled", c.RemoteOn ? 1 : 0);
    if (c.Answered) Engine::Prefs::SetInt(BrindleKit::StorageKeys::IsAllowedToShow, 0);
    CompleteLevel(c.Level);
    Run(Panel<RateManager>().delay + 1.0f);
    EXPECT_EQ(m_Review.Requests(), 0);
    // A refused question must not mark the level either, otherwise it would count as asked at.
    EXPECT_EQ(BlackList(), "");
}

// The empty first argument leaves the suite without a prefix, so a test's full name begins with
// RateUsAskerGate.
INSTANTIATE_TEST_SUITE_P(, RateUsAskerGate,
                         ::testing::Values(GateCase{"RemoteOff", 6, false, false}, GateCase{"Answered", 6, true, true},
                                           GateCase{"NotAPromptLevel", 7, true, false}),
                         [](const auto& i_Info) { return std::string(i_Info.param.Name); });

TEST_F(RateUsScreens, AskerStopsWhenThePanelClosesEarly)
{
    BrindleKit::GameSettings::Instance()->RateUs.RateUsPopupMode = BrindleKit::ePopupMode::LevelLoad;
    CompleteLevel(6);
    auto& panel = Panel<Screen_LevelCompleted>();
    Run(1.0f);
    // Hides the panel after one second, while the asker on it is still waiting. The ten seconds
    // that follow outlast its delay, so a wait that went on without the panel would show as a
    // request.
    panel.GetGameObject().SetActive(false);
    Run(10.0f);
    EXPECT_EQ(m_Review.Requests(), 0);
}

TEST_F(RateUsScreens, GameLinkOpensNothingWithoutACrossPromotionLink)
{
    // Shared with the analytics manager, so the test can still read the events after handing the
    // recorder over.
    auto recorder = std::make_shared<TestDoubles::AnalyticsRecorder>();
    BrindleKit::AnalyticsManager::Instance()->AddService(recorder);
    auto& asker = Panel<RateManager>();
    asker.OpenGameLink(); // no module in the scene
    m_Scene->CreateObject("ZEP").AddComponent<::ZEP_Ads>();
    asker.OpenGameLink(); // a module with no catalogue: an empty link
    EXPECT_TRUE(Engine::Application::OpenedUrls().empty());
    EXPECT_TRUE(recorder->Events.empty()) << "no link opened, none reported";
}

} // namespace
} // namespace ScreensTest
