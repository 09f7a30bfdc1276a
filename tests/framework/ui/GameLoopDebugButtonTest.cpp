// The debug loop buttons: made only in development builds with the debug flags, and what they press.
#include "UiShellFixture.h"

#include "framework/core/GameManager.h"
#include "framework/ui/ExtendedButton.h"
#include "framework/ui/GameLoopDebugButton.h"
#include "framework/ui/GameLoopDebugButtonManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"

using namespace BrindleKit;

namespace {
// Builds a game with chosen debug settings and checks when the loop button panel exists, when it
// shows and what its buttons do. BuildGame puts the settings in place and then creates the storage
// and game managers, after which the tests look the panel up in the scene. Clicks go through the
// event system, and their effect is read from the game state, the stored level or the active flags
// of the panel's objects. Frames are stepped between actions so that the panel can follow the
// state.
class DebugButtonsTest : public UiShellTest {
protected:
    GameManager& BuildGame(bool i_Development, bool i_DebugMode, bool i_ShowButtons)
    {
        // The build kind and both flags are set before the GameManager is created, as the panel is
        // expected to exist, or not, as soon as this method returns.
        Engine::Application::SetDevelopmentBuild(i_Development);
        m_Config->Debug.m_DebugMode = i_DebugMode;
        m_Config->Debug.m_ShowGameLoopButtons = i_ShowButtons;
        UseConfig();
        // The scope covers both managers and closes on return, so callers get the game after the
        // build has ended.
        Engine::Scene::BuildScope scope(*m_Scene);
        m_Storage = &m_Scene->CreateObject("StorageManager").AddComponent<StorageManager>();
        return m_Scene->CreateObject("GameManager").AddComponent<GameManager>();
    }
    GameLoopDebugButton* ButtonOf(eGameLoopDebugType i_Type) const
    {
        // Gives the first button of the requested type, or null when the scene has none.
        for (GameLoopDebugButton* button : m_Scene->FindObjectsOfType<GameLoopDebugButton>(true))
            if (button->m_Type == i_Type) return button;
        return nullptr;
    }

    // Filled in by BuildGame and owned by the scene; null until then.
    StorageManager* m_Storage = nullptr;
};
} // namespace

TEST_F(DebugButtonsTest, MadeOnlyInADevelopmentBuildWithTheDebugFlags)
{
    struct Case {
        bool Development;
        bool DebugMode;
        bool ShowButtons;
    };
    const Case cases[] = {
        {true, true, true}, {false, true, true}, {false, false, false}, {true, false, true}, {true, true, false}};
    for (const Case& c : cases) {
        // A new world for each row keeps the panel of an earlier row from being found.
        NewWorld();
        // The configuration is loaded again because BuildGame overwrites its flags.
        m_Config = GameConfig::Load();
        GameManager& game = BuildGame(c.Development, c.DebugMode, c.ShowButtons);
        const bool made = c.Development && c.DebugMode && c.ShowButtons;
        EXPECT_EQ(m_Scene->FindObjectOfType<GameLoopDebugButtonManager>(true) != nullptr, made)
            << c.Development << c.DebugMode << c.ShowButtons;
        EXPECT_EQ(m_Scene->FindObjectsOfType<GameLoopDebugButton>(true).size(), made ? 7u : 0u);
        // In a release build the debug entry does nothing either.
        game.SimulateGameLoop(eGameLoopDebugType::Complete);
        // The debug entry doesn't depend on the ShowButtons flag: the last row has no panel, yet
        // its game still reaches Finished.
        EXPECT_EQ(game.GameState, c.Development && c.DebugMode ? eGameState::Finished : eGameState::Idle);
    }
}

TEST_F(DebugButtonsTest, PressingALoopButtonRunsItsStep)
{
    GameManager& game = BuildGame(true, true, true);
    game.StartGame();
    m_Scene->Step(1.0f / 60.0f);
    auto* manager = m_Scene->FindObjectOfType<GameLoopDebugButtonManager>();
    ASSERT_NE(manager, nullptr);
    // The buttons start folded, so the switch has to open them before one can be clicked.
    ASSERT_TRUE(m_Events->Click(*manager->SwitchButtonsState));
    m_Scene->Step(1.0f / 60.0f);

    GameLoopDebugButton* next = ButtonOf(eGameLoopDebugType::NextLevel);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetGameObject().Name(), "NextLevel");
    // Read before the click so the check doesn't depend on the starting level.
    const int level = m_Storage->CurrentLevel();
    ASSERT_TRUE(m_Events->Click(*next->m_Button));
    EXPECT_EQ(m_Storage->CurrentLevel(), level + 1);

    // The game is started again so that the Failed button is pressed during a running level.
    game.StartGame();
    m_Scene->Step(1.0f / 60.0f);
    ASSERT_TRUE(m_Events->Click(*ButtonOf(eGameLoopDebugType::Failed)->m_Button));
    EXPECT_EQ(game.GameState, eGameState::GameOver);
}

TEST_F(DebugButtonsTest, PanelShowsWhileIdleOrPlayingAndFollowsItsSwitches)
{
    GameManager& game = BuildGame(true, true, true);
    auto* manager = m_Scene->FindObjectOfType<GameLoopDebugButtonManager>();
    ASSERT_NE(manager, nullptr);
    // Steps one frame before reading, so the panel has caught up with the last action. The tuple
    // holds the active flags of the switch, the hide button and the buttons' parent, in that
    // order.
    auto shown = [&] {
        m_Scene->Step(1.0f / 60.0f);
        return std::make_tuple(manager->SwitchButtonsState->GetGameObject().ActiveSelf(),
                               manager->HideButton->GetGameObject().ActiveSelf(), manager->ButtonsParent->ActiveSelf());
    };
    EXPECT_EQ(shown(), std::make_tuple(true, true, false)) << "idle, buttons folded";
    ASSERT_TRUE(m_Events->Click(*manager->SwitchButtonsState));
    EXPECT_EQ(shown(), std::make_tuple(true, true, true));
    game.StartGame();
    EXPECT_EQ(shown(), std::make_tuple(true, true, true));
    game.GameOver(true);
    EXPECT_EQ(shown(), std::make_tuple(false, false, false)) << "hidden once the level is over";
    game.ResetGame();
    // The buttons come back unfolded, so the open state from before the level ended is remembered.
    EXPECT_EQ(shown(), std::make_tuple(true, true, true));
    ASSERT_TRUE(m_Events->Click(*manager->HideButton));
    EXPECT_EQ(shown(), std::make_tuple(false, false, false));
    // Hiding also clears the flag in the shared configuration, not just the objects on screen.
    EXPECT_FALSE(GameConfig::Instance()->Debug.m_ShowGameLoopButtons);
}

TEST_F(DebugButtonsTest, EveryDebugButtonIsLargeEnoughForAFinger)
{
    BuildGame(true, true, true);
    auto* manager = m_Scene->FindObjectOfType<GameLoopDebugButtonManager>();
    ASSERT_NE(manager, nullptr);
    // The buttons are unfolded first so that the size check sees them active and laid out.
    manager->SetButtonsState(true);
    m_Scene->Step(1.0f / 60.0f);
    // An empty list is a pass; otherwise each target found is reported with its path and size.
    const auto small = Engine::UiLayout::FindSmallTouchTargets(manager->GetGameObject());
    for (const auto& target : small)
        ADD_FAILURE() << target.Path << " is " << target.Size.x << "x" << target.Size.y;
}
