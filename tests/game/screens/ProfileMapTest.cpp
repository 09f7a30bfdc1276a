// The profile (its name kept clean across a restart, its statistic rows), the map's
// completion and the tab bar; bad layouts and row files.
#include "game/GameWorldFixture.h"

#include "game/data/DataManager.h"
#include "game/screens/ProfileBar.h"
#include "game/screens/Screen_Reward.h"
#include "game/screens/Screen_SpinWheel.h"
#include "game/screens/Screen_Map.h"
#include "game/screens/Screen_Profile.h"
#include "game/screens/SwitchPanel.h"

#include "support/LogCapture.h"

#include "framework/core/GameConstants.h"

#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace GameTest;
using namespace Restaurant::Screens;

namespace {
// Builds a small restaurant world with the profile, the map and the tab bar, then checks what they
// show after clicks, typed text and restarts. StartScreens writes the bought patches to the
// preferences and authors the content; StartAgain builds a new scene from that content, so
// whatever survives it came from the preferences. It also renews the screen pointers, and pointers
// into the old scene must not be used afterwards. ScreenFiles instead points the resource root at
// a temporary folder, to feed the loaders broken files. Tests that loop over cases clear the
// preferences before each start, because the save outlives the scene.
class ProfileAndMap : public GameWorld {
protected:
    // Two restaurants: 4 and 6 authored patches, the second for sale at 100.
    void StartScreens(int i_ExtraPatchesBought = 0)
    {
        // Must run before the world starts, which is when bought patches are read. Patch 0 is
        // skipped because the open restaurant begins with it: an argument of 2 writes R0Patch1 and
        // R0Patch2 and gives three built patches.
        for (int p = 1; p <= i_ExtraPatchesBought; ++p) Engine::Prefs::SetInt("R0Patch" + std::to_string(p), 0);
        RestaurantContent second = SmallRestaurant("R1", 100, 6);
        second.position = glm::vec3(60.0f, 0.0f, 0.0f);
        m_Content = WorldContent{{SmallRestaurant("R0", 0, 4), second}};
        StartAgain();
    }
    // Acts as a restart of the game: preferences and m_Content are kept, the scene and its screens
    // are not. StartScreens has to have filled m_Content first.
    void StartAgain()
    {
        // The old scene is destroyed before the new one is built, so the two never exist side by
        // side.
        m_Scene.reset();
        Start(m_Content, TestPools(), [this] {
            m_Profile = Screen_Profile::Build(*m_Scene);
            m_Map = ScreenMap::Build(*m_Scene);
            // The bar takes the profile and the map as arguments, so it is built last.
            m_Bar = ProfileBar::Build(*m_Scene, m_Profile, m_Map);
        });
        Run(0.1f);
        ASSERT_NE(m_Profile, nullptr);
        ASSERT_NE(m_Map, nullptr);
        ASSERT_NE(m_Bar, nullptr);
    }
    // A missing button gives false instead of a crash, so the caller's ASSERT_TRUE reports it.
    bool Click(const Engine::Button* i_Button) { return i_Button && m_Scene->System<Engine::EventSystem>().Click(*i_Button); }
    Engine::EventSystem& Ui() { return m_Scene->System<Engine::EventSystem>(); }
    // Returns null when no row shows the statistic; rows without a detail are passed over.
    ProfilePanel* RowOf(GameStats i_Stat)
    {
        for (ProfilePanel* row : m_Profile->profilePanel)
            if (row->profileDetail && row->profileDetail->gameStats == i_Stat) return row;
        return nullptr;
    }

    Screen_Profile* m_Profile = nullptr;
    ScreenMap* m_Map = nullptr;
    ProfileBar* m_Bar = nullptr;
};
} // namespace

// The total is 4 + 6 = 10 authored patches, including those of the restaurant still for sale. With
// 2 extra patches, 1 + 2 = 3 are built, and 3 / 10 gives "30% Complete" and a fill of 0.3.
TEST_F(ProfileAndMap, TheMapCountsBuiltPatchesOverEveryAuthoredOne)
{
    struct Case {
        int extraPatches;
        const char* text;
        float fill;
    };
    // The open restaurant starts with its first patch; the one for sale counts none.
    for (const Case c : {Case{0, "10% Complete", 0.1f}, Case{2, "30% Complete", 0.3f}, Case{3, "40% Complete", 0.4f}}) {
        // Without this, the patches bought in one case would still be saved in the next and raise
        // its share.
        Engine::Prefs::DeleteAll();
        StartScreens(c.extraPatches);
        // Confirms that the world took up the saved patches, so a wrong text below points at the
        // map and not at the set-up.
        ASSERT_EQ(UnitAt(0).unitPatch.size(), static_cast<std::size_t>(c.extraPatches + 1));
        ASSERT_TRUE(Click(m_Bar->mapButton));
        Run(0.5f);
        ASSERT_TRUE(m_Map->IsShown());
        EXPECT_EQ(m_Map->detils->GetText(), c.text);
        EXPECT_FLOAT_EQ(m_Map->fillAmount->FillAmount(), c.fill);
    }
}

TEST(MapText, SharesReadInTheirShortestFormAndNothingAuthoredReadsZero)
{
    struct Case {
        int built, total;
        const char* text;
    };
    // 3 of 8 is 37.5 and drops its trailing zeros, 1 of 3 is cut to seven significant digits, and
    // 10 of 10 has no decimals. The 0 of 0 case must give zero and not divide.
    for (const Case c : {Case{3, 8, "37.5% Complete"}, Case{1, 3, "33.33333% Complete"}, Case{10, 10, "100% Complete"},
                         Case{0, 7, "0% Complete"}, Case{0, 0, "0% Complete"}})
        EXPECT_EQ(ScreenMap::CompletionText(c.built, c.total), c.text) << c.built << "/" << c.total;
    EXPECT_EQ(ScreenMap::Completion(0, 0), 0.0f);
}

TEST_F(ProfileAndMap, ATypedNameSurvivesARestartCleanedOfControlsAndCutToLength)
{
    struct Case {
        std::string typed;
        std::string stored;
    };
    // Tab and bell are dropped without leaving a space, the 20 letters of the third name are cut
    // to 16, and outer spaces are trimmed while the accented letter stays whole.
    for (const Case& c : {Case{"Chef Ana", "Chef Ana"}, Case{"Ana\tBel\x07", "AnaBel"},
                          Case{"Supercalifragilistic", "Supercalifragili"}, Case{"  Zoë  ", "Zoë"}}) {
        Engine::Prefs::DeleteAll();
        StartScreens();
        ASSERT_TRUE(Click(m_Bar->profileButton));
        Run(0.5f);
        Engine::InputField& field = *m_Profile->inputField;
        // Typed text goes to the focused field, so focus comes first. The field is emptied so that
        // the name is not added to a text already there, and Submit is what the stored name is
        // checked after.
        Ui().SetFocus(&field);
        field.SetText("");
        Ui().TextInput(c.typed);
        Ui().Submit();
        EXPECT_EQ(Engine::Prefs::GetString(BrindleKit::GameConstants::PlayerName), c.stored) << c.typed;
        StartAgain();
        // Read through m_Profile, since the field reference above belonged to the scene that
        // StartAgain destroyed.
        EXPECT_EQ(m_Profile->inputField->GetText(), c.stored) << c.typed;
    }
}

TEST_F(ProfileAndMap, ANameEditedIntoTheSaveByHandShowsCleaned)
{
    // Written straight to the preferences, past the input field, so the cleaning has to happen
    // when the name is read as well.
    Engine::Prefs::SetString(BrindleKit::GameConstants::PlayerName, "Bad\nName\x1b with a very long tail");
    StartScreens();
    // Newline and escape are removed first and the cut comes after: "BadName with a v" is exactly
    // 16 characters.
    EXPECT_EQ(m_Profile->inputField->GetText(), "BadName with a v");
    // The bytes 0xff and 0xfe cannot occur in valid UTF-8, so they are dropped and the rest of the
    // name is kept.
    EXPECT_EQ(Screen_Profile::CleanName("\xff\xfe" "Ok"), "Ok");
}

TEST_F(ProfileAndMap, RowsShowTheirStatisticEachTimeTheyShow)
{
    StartScreens();
    ProfilePanel* served = RowOf(GameStats::TotalServedFood);
    ASSERT_NE(served, nullptr);
    // Changed after the rows were built but before the profile opens, so a row that read its value
    // only once, when built, would fail.
    Restaurant::DataManager::Instance()->UpdateGameStats(GameStats::TotalServedFood, 7);
    ASSERT_TRUE(Click(m_Bar->profileButton));
    Run(0.5f);
    EXPECT_EQ(served->title->GetText(), "Orders served");
    EXPECT_EQ(served->value->GetText(), "7");
    // A statistic nothing feeds in this world shows 0.
    ProfilePanel* receptions = RowOf(GameStats::TotalUnlockedReceptions);
    ASSERT_NE(receptions, nullptr);
    EXPECT_EQ(receptions->value->GetText(), "0");
}

TEST_F(ProfileAndMap, TheTabBarShowsOneTabAtATime)
{
    StartScreens();
    SwitchPanel* tabs = m_Profile->GetGameObject().GetComponent<SwitchPanel>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->panel.size(), 2u);
    struct Case {
        int select;
        int current;
        int clicks; // the click sounds only when the tab changes
    };
    // The cases run in order on the same bar, each starting from the tab the last one left.
    // Selecting 1 twice clicks once, and the indices 5 and -1 lie outside the two tabs, so tab 0
    // stays and no click sounds.
    for (const Case c : {Case{1, 1, 1}, Case{1, 1, 0}, Case{0, 0, 1}, Case{5, 0, 0}, Case{-1, 0, 0}}) {
        // Drops the plays of the case before, so the count belongs to this selection alone.
        m_Audio.Clear();
        tabs->SelectPanel(c.select);
        Run(0.1f);
        EXPECT_EQ(tabs->currentPanel, c.current) << c.select;
        EXPECT_EQ(m_Audio.CountPlays("UIClick"), c.clicks) << c.select;
        for (int i = 0; i < 2; ++i) {
            const SwitchPanel::Panel& p = tabs->panel[static_cast<std::size_t>(i)];
            EXPECT_EQ(p.holder->ActiveSelf(), i == c.current) << c.select;
            EXPECT_EQ(p.iconBg->Color(), i == c.current ? tabs->enableColor : tabs->disableColor) << c.select;
        }
    }
}

namespace {
class ScreenFiles : public GameWorld {
protected:
    void SetUp() override
    {
        GameWorld::SetUp();
        // The process id in the name keeps test processes running at the same time out of each
        // other's files.
        m_Dir = std::filesystem::temp_directory_path() / ("screens-" + std::to_string(::getpid()));
        // Write opens files but creates no folders, so both subfolders have to exist beforehand.
        std::filesystem::create_directories(m_Dir / "data");
        std::filesystem::create_directories(m_Dir / "ui");
        Engine::Resources::SetRoot(m_Dir.string());
    }
    void TearDown() override
    {
        // The world is torn down first, then the root goes back to the shipped assets, and the
        // folder is deleted last, so the root never names a deleted folder.
        GameWorld::TearDown();
        Engine::Resources::SetRoot(RESTAURANT_ASSETS_DIR);
        std::filesystem::remove_all(m_Dir);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next call reads it. Writing the same name again replaces the old content.
    void Write(const std::string& i_Name, const std::string& i_Text) { std::ofstream(m_Dir / i_Name) << i_Text; }
    std::filesystem::path m_Dir;
};
} // namespace

TEST_F(ScreenFiles, BadRowFilesKeepTheBuiltInRowsWithALogLine)
{
    const std::size_t builtIn = ProfileDetail::BuiltIn().size();
    // Four ways to be unusable: cut-off JSON, an empty list, an unknown statistic name and a row
    // without a title.
    for (const char* text : {"{", R"({"profileDetail": []})", R"({"profileDetail": [{"title": "X", "gameStats": "Nope"}]})",
                             R"({"profileDetail": [{"gameStats": "TotalServedFood"}]})"}) {
        Write("data/Profile.json", text);
        // Created anew in each pass, so a log line from one file cannot satisfy the check for the
        // next.
        TestSupport::LogCapture log;
        EXPECT_EQ(ProfileDetail::Load().size(), builtIn) << text;
        EXPECT_GE(log.Count({"built-in rows"}), 1u) << text << "\n" << log.All();
    }
}

TEST_F(ScreenFiles, ABrokenLayoutBuildsNothingAndSaysSo)
{
    // The four layouts fail differently: text that does not parse, a list where an object belongs,
    // an empty file, and a name that is a number.
    Write("ui/profile.json", "{ not json");
    Write("ui/map.json", R"(["a list"])");
    Write("ui/spin_wheel.json", "");
    Write("ui/reward.json", R"({"name": 5})");
    Start(WorldContent{{SmallRestaurant("R0", 0, 2)}});
    // Capture begins after the world has started, so the exact counts below cover the four builds
    // only.
    TestSupport::LogCapture log;
    // The rows are handed in directly, so the layout is the one broken input here.
    EXPECT_EQ(Screen_Profile::Build(*m_Scene, ProfileDetail::BuiltIn()), nullptr);
    EXPECT_EQ(ScreenMap::Build(*m_Scene), nullptr);
    EXPECT_EQ(Screen_SpinWheel::Build(*m_Scene), nullptr);
    EXPECT_EQ(Screen_Reward::Build(*m_Scene), nullptr);
    EXPECT_EQ(log.Count({"profile", "could not be built"}), 1u) << log.All();
    EXPECT_EQ(log.Count({"map", "could not be built"}), 1u) << log.All();
    EXPECT_EQ(log.Count({"wheel panel", "could not be built"}), 1u) << log.All();
    EXPECT_EQ(log.Count({"reward pop-up", "could not be built"}), 1u) << log.All();
    // The bar still builds without its screens: its buttons open nothing.
    Engine::Resources::SetRoot(RESTAURANT_ASSETS_DIR);
    // The root is back at the shipped assets because the bar needs its own layout. Null stands for
    // both screens, as their failed builds would return.
    ProfileBar* bar = ProfileBar::Build(*m_Scene, nullptr, nullptr);
    ASSERT_NE(bar, nullptr);
    m_Scene->Step(kFrame);
    // Nothing is checked after this click: the test passes if the press and the following frame
    // get by with a null profile.
    m_Scene->System<Engine::EventSystem>().Click(*bar->profileButton);
    m_Scene->Step(kFrame);
}
