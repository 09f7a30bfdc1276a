// The menu registry and pipelines: panels by class name, the record of finished opens,
// and the reset of every panel.
#include "framework/core/GameManager.h"
#include "framework/core/StorageManager.h"
#include "framework/menus/MenuManager.h"
#include "framework/menus/MenuScreenBase.h"
#include "framework/menus/MenuScreensRefs.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using BrindleKit::MenuManager;
using BrindleKit::MenuScreenBase;

// A panel that notes every pipeline step it goes through.
class NotingPanel : public MenuScreenBase {
public:
    // ClassName returns this text, so one C++ type can stand in for several registered panels. Add
    // fills it in after the component exists, so it is still empty while AddComponent runs.
    std::string Class;
    // Each override notes its step before it calls the base, so the list keeps the order of the
    // calls even if a base step leads straight into the next one.
    std::vector<std::string> Steps;
    std::string ClassName() const override { return Class; }
    void OnScreenOpenStart() override { Steps.push_back("open start"); MenuScreenBase::OnScreenOpenStart(); }
    void OnScreenOpenEnd() override { Steps.push_back("open end"); MenuScreenBase::OnScreenOpenEnd(); }
    void OnScreenCloseStart() override { Steps.push_back("close start"); MenuScreenBase::OnScreenCloseStart(); }
    void OnScreenCloseEnd() override { Steps.push_back("close end"); MenuScreenBase::OnScreenCloseEnd(); }
};

class Menus : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The preference store outlives a single test, so it is emptied before the managers are
        // made and again in TearDown. Otherwise a value saved by one test could be read by the
        // next.
        Engine::Prefs::DeleteAll();
        Engine::Application::SetDevelopmentBuild(false);
        Engine::Resources::SetRoot(RESTAURANT_ASSETS_DIR);
        // The scope is a local, so it stays open until SetUp returns and covers all the objects
        // made below.
        Engine::Scene::BuildScope scope(m_Scene);
        m_Scene.CreateObject("StorageManager").AddComponent<BrindleKit::StorageManager>();
        m_Scene.CreateObject("GameManager").AddComponent<BrindleKit::GameManager>();
        m_Scene.CreateObject("MenuManager").AddComponent<MenuManager>();
        // Add hangs its panels under this object's transform, so it has to exist before the first
        // Add.
        m_Parent = &m_Scene.CreateObject("Panels");
        m_Settings = &Add("Settings Panel", "Screen_Settings", false);
        m_Shown = &Add("Shown Panel", "Screen_Shown", true);
        // This sets the panel apart from the settings one: a game reset is expected to show it
        // again instead of hiding it.
        m_Shown->HideOnReset = false;
        // A second panel of a class already registered: the first one keeps the name.
        m_Twin = &Add("Twin Panel", "Screen_Settings", false);
        // Added last, when the three panels already hang under this object with their class names
        // set. A panel added later has to be handed over with AddScreen, as the level flow test
        // does.
        m_Parent->AddComponent<BrindleKit::MenuScreensRefs>();
    }
    void TearDown() override { Engine::Prefs::DeleteAll(); }

    // The class name is set before the active state, so a panel that is switched on or off here
    // already answers with its final name.
    NotingPanel& Add(const char* i_Object, const char* i_Class, bool i_Active)
    {
        Engine::GameObject& object = m_Scene.CreateObject(i_Object, &m_Parent->GetTransform());
        NotingPanel& panel = object.AddComponent<NotingPanel>();
        panel.Class = i_Class;
        object.SetActive(i_Active);
        return panel;
    }
    // The instance is dereferenced unchecked, so this works only after SetUp has added the
    // manager.
    static MenuManager& Manager() { return *MenuManager::Instance(); }

    Engine::Scene m_Scene{1};
    // The pointers below borrow objects made in m_Scene and must not be used once it is gone.
    Engine::GameObject* m_Parent = nullptr;
    NotingPanel* m_Settings = nullptr;
    NotingPanel* m_Shown = nullptr;
    NotingPanel* m_Twin = nullptr;
};

TEST_F(Menus, OpenAndCloseRunThePipelineStepsInOrder)
{
    Manager().OpenMenuScreen("Screen_Settings");
    EXPECT_TRUE(m_Settings->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Manager().IsScreenOpened("Screen_Settings"));
    Manager().CloseMenuScreen("Screen_Settings");
    EXPECT_FALSE(m_Settings->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Manager().IsScreenOpened("Screen_Settings"));
    // The exact list also shows that no step ran twice.
    EXPECT_EQ(m_Settings->Steps, (std::vector<std::string>{"open start", "open end", "close start", "close end"}));
    EXPECT_TRUE(m_Twin->Steps.empty()) << "the first panel registered under a name keeps it";
}

// The record keeps one entry per open, not one per panel: two opens and one close leave one entry,
// so the panel still counts as opened until the second close.
TEST_F(Menus, OpeningTwiceNeedsTwoCloses)
{
    Manager().OpenMenuScreen("Screen_Settings");
    Manager().OpenMenuScreen("Screen_Settings");
    Manager().CloseMenuScreen("Screen_Settings");
    EXPECT_TRUE(Manager().IsScreenOpened("Screen_Settings"));
    Manager().CloseMenuScreen("Screen_Settings");
    EXPECT_FALSE(Manager().IsScreenOpened("Screen_Settings"));
}

TEST_F(Menus, UnknownNamesDoNothingAndAreNeverOpen)
{
    Manager().OpenMenuScreen("Screen_Nowhere");
    Manager().CloseMenuScreen("Screen_Nowhere");
    EXPECT_FALSE(Manager().IsScreenOpened("Screen_Nowhere"));
    // Even while a panel's object name is recorded, an unregistered name answers false.
    Manager().OpenMenuScreen("Screen_Settings");
    EXPECT_FALSE(Manager().IsScreenOpened("Settings Panel"));
    EXPECT_FALSE(Manager().IsScreenOpened(""));
}

// The shown panel is active only because Add switched it on; no open was recorded for it. CloseAll
// has to hide it all the same and leave the empty record empty.
TEST_F(Menus, CloseAllOnClosedPanelsChangesNothingButHidesTheShownOnes)
{
    Manager().CloseAll();
    EXPECT_FALSE(m_Settings->GetGameObject().ActiveSelf());
    EXPECT_FALSE(m_Shown->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Manager().OpenedScreens.empty());
}

TEST_F(Menus, GameResetClearsTheRecordAndResetsEveryPanel)
{
    Manager().OpenMenuScreen("Screen_Settings");
    // Both panels are put in the opposite of their reset state first, the settings one open and
    // this one hidden, so the reset has to change each of them.
    m_Shown->GetGameObject().SetActive(false);
    BrindleKit::GameManager::Instance()->ResetGame();
    EXPECT_TRUE(Manager().OpenedScreens.empty());
    EXPECT_FALSE(m_Settings->GetGameObject().ActiveSelf()) << "hidden on reset";
    EXPECT_TRUE(m_Shown->GetGameObject().ActiveSelf()) << "shown on reset";
}

TEST_F(Menus, LevelFlowOpensItsPanelByName)
{
    auto& panel = Add("Completed Panel", "Screen_LevelCompleted", false);
    // The panel came after the refs component was added in SetUp, so it is registered here by hand
    // before the level event asks for its name.
    m_Parent->GetComponent<BrindleKit::MenuScreensRefs>()->AddScreen("Screen_LevelCompleted", panel);
    BrindleKit::GameManager::Instance()->LevelCompleted();
    EXPECT_TRUE(Manager().IsScreenOpened("Screen_LevelCompleted"));
}

// The same call is made before and after StartGame, so the state of the game is the only thing
// that can explain the different result.
TEST_F(Menus, DebugOpenWorksOnlyWhilePlaying)
{
    m_Settings->OpenDebug();
    EXPECT_FALSE(m_Settings->GetGameObject().ActiveSelf());
    BrindleKit::GameManager::Instance()->StartGame();
    m_Settings->OpenDebug();
    EXPECT_TRUE(m_Settings->GetGameObject().ActiveSelf());
}

} // namespace
