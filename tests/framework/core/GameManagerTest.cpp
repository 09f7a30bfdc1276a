// The game-state machine: transitions, events and the debug loop.
#include "FrameworkFixture.h"

#include "framework/core/GameConfig.h"
#include "framework/core/GameManager.h"
#include "framework/core/StorageManager.h"
#include "framework/core/TweenIDs.h"

#include "engine/tween/Tween.h"

#include <string>
#include <vector>

using namespace BrindleKit;

namespace {
// Drives the game-state machine through its public operations and checks the resulting state, the
// stored counters and the events raised. The fixture clears the preferences, installs a fresh
// configuration and then creates the storage and game managers, in that order. Handlers on the
// static events append their names to m_Events, so a test can compare the exact sequence. They are
// subscribed after the managers exist, so nothing raised during creation ends up in the list.
class GameManagerTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        GameConfig::SetInstance(std::make_unique<GameConfig>());
        m_Storage = StorageManager::Instance();
        m_Game = GameManager::Instance();
        auto record = [this](const char* i_Name) { return [this, i_Name] { m_Events.push_back(i_Name); }; };
        GameManager::OnLevelStarted.Subscribe(m_Scene.Life(), record("Started"));
        GameManager::OnLevelLoaded.Subscribe(m_Scene.Life(), record("Loaded"));
        GameManager::OnLevelCompleted.Subscribe(m_Scene.Life(), record("Completed"));
        GameManager::OnLevelFailed.Subscribe(m_Scene.Life(), record("Failed"));
        GameManager::OnLevelFailedNoContinue.Subscribe(m_Scene.Life(), record("FailedNoContinue"));
        GameManager::OnLevelContinue.Subscribe(m_Scene.Life(), record("Continue"));
        GameManager::OnGameReset.Subscribe(m_Scene.Life(), record("GameReset"));
        GameManager::OnLevelReset.Subscribe(m_Scene.Life(), record("LevelReset"));
        GameManager::OnGamePause.Subscribe(m_Scene.Life(), record("Pause"));
        GameManager::OnGameUnPause.Subscribe(m_Scene.Life(), record("UnPause"));
    }
    void TearDown() override
    {
        // The configuration is held statically, so it is dropped here to keep one test's settings
        // from reaching the next.
        GameConfig::SetInstance(nullptr);
        FrameworkTest::TearDown();
    }

    StorageManager* m_Storage = nullptr;
    GameManager* m_Game = nullptr;
    std::vector<std::string> m_Events;
};

using Op = void (*)(GameManager&);
} // namespace

TEST_F(GameManagerTest, CreationResetsToIdleAndResumesAtTheHighestLevel)
{
    EXPECT_EQ(m_Game->GameState, eGameState::Idle);
    EXPECT_EQ(m_Storage->CurrentLevel(), 1);
    EXPECT_EQ(Engine::Time::TargetFrameRate(), 60);
}

// This test does without the fixture because the stored level and attempts must be in place before
// the managers are created, and the fixture's SetUp would already have created them.
TEST(GameManagerStartUp, ResumesAtTheStoredHighestLevelAndKeepsItsAttempts)
{
    Engine::Prefs::DeleteAll();
    Engine::Application::SetDevelopmentBuild(false);
    Engine::Prefs::SetInt("HighScoreLevel", 4);
    Engine::Prefs::SetInt("CurrentLevelAttempts", 3);
    {
        Engine::Scene scene;
        GameConfig::SetInstance(std::make_unique<GameConfig>());
        StorageManager* storage = StorageManager::Instance();
        GameManager::Instance();
        // Creating the game manager moves the current level to the stored highest level, 4. That
        // must not count as a level change, or the 3 stored attempts would be lost.
        EXPECT_EQ(storage->CurrentLevel(), 4);
        EXPECT_EQ(storage->CurrentLevelAttempts(), 3) << "a launch is no change of level";
        EXPECT_EQ(storage->HighScoreLevel(), 4);
        // Going from 4 to 5 is a real change, so the attempts drop from 3 to 0.
        storage->SetCurrentLevel(5);
        EXPECT_EQ(storage->CurrentLevelAttempts(), 0) << "a real change still resets them";
        GameConfig::SetInstance(nullptr);
    }
    Engine::Prefs::DeleteAll();
}

TEST_F(GameManagerTest, OperationsMoveTheStateAndRaiseTheirEvents)
{
    struct Case {
        const char* Name;
        eGameState From;
        Op Run;
        eGameState To;
        std::vector<std::string> Events;
    };
    // Pausing while idle and unpausing while over still raise their events but leave the state
    // alone. The two reset rows expect two events each, with the reset event ahead of Loaded. The
    // lambdas capture nothing, which is what lets them convert to the plain function pointer Op.
    const std::vector<Case> cases = {
        {"StartGame", eGameState::Idle, [](GameManager& g) { g.StartGame(); }, eGameState::Playing, {"Started"}},
        {"Pause while playing", eGameState::Playing, [](GameManager& g) { g.PauseGame(); }, eGameState::Paused, {"Pause"}},
        {"Pause while idle", eGameState::Idle, [](GameManager& g) { g.PauseGame(); }, eGameState::Idle, {"Pause"}},
        {"UnPause", eGameState::Paused, [](GameManager& g) { g.UnPauseGame(); }, eGameState::Playing, {"UnPause"}},
        {"UnPause while over", eGameState::GameOver, [](GameManager& g) { g.UnPauseGame(); }, eGameState::GameOver, {"UnPause"}},
        {"Complete", eGameState::Playing, [](GameManager& g) { g.LevelCompleted(); }, eGameState::Finished, {"Completed"}},
        {"Fail with continue", eGameState::Playing, [](GameManager& g) { g.GameOver(false); }, eGameState::GamePreOver, {"Failed"}},
        {"Fail forced", eGameState::Playing, [](GameManager& g) { g.GameOver(true); }, eGameState::GameOver, {"FailedNoContinue"}},
        {"Continue", eGameState::GamePreOver, [](GameManager& g) { g.LevelContinue(); }, eGameState::Playing, {"Continue"}},
        {"ResetGame", eGameState::Finished, [](GameManager& g) { g.ResetGame(); }, eGameState::Idle, {"GameReset", "Loaded"}},
        {"ResetLevel", eGameState::Playing, [](GameManager& g) { g.ResetLevel(); }, eGameState::Idle, {"LevelReset", "Loaded"}},
    };
    for (const Case& c : cases) {
        // The state is written directly, so a row does not depend on the operations that would
        // normally lead to it.
        m_Game->GameState = c.From;
        // LevelContinue raises this count and GameOver(false) compares it with the limit, so
        // clearing it keeps the rows independent of their order.
        m_Game->CurrContinueAmount = 0;
        m_Events.clear();
        c.Run(*m_Game);
        EXPECT_EQ(m_Game->GameState, c.To) << c.Name;
        EXPECT_EQ(m_Events, c.Events) << c.Name;
    }
}

TEST_F(GameManagerTest, GameOverFailsWithoutContinueWhenTheLimitIsUsed)
{
    m_Game->SetMaxContinueAmount(0);
    m_Game->GameState = eGameState::Playing;
    m_Game->GameOver(false);
    EXPECT_EQ(m_Game->GameState, eGameState::GameOver) << "0 continues used >= a limit of 0";
    EXPECT_EQ(m_Storage->TotalAttempts(), 1);

    // With a limit of 1 the first failure compares 0 >= 1 and still offers a continue.
    // LevelContinue raises the count to 1, so the second failure compares 1 >= 1 and ends the
    // game.
    m_Game->SetMaxContinueAmount(1);
    m_Game->StartGame();
    m_Game->GameOver(false);
    EXPECT_EQ(m_Game->GameState, eGameState::GamePreOver);
    m_Game->LevelContinue();
    EXPECT_EQ(m_Game->CurrContinueAmount, 1);
    m_Game->GameOver(false);
    EXPECT_EQ(m_Game->GameState, eGameState::GameOver);
}

TEST_F(GameManagerTest, CompletionAdvancesTheLevelAndCountsAWin)
{
    m_Game->StartGame();
    m_Game->LevelCompleted();
    // The store starts empty, so play begins at level 1. Completing it moves the current level to
    // 2 and the highest level follows.
    EXPECT_EQ(m_Storage->CurrentLevel(), 2);
    EXPECT_EQ(m_Storage->HighScoreLevel(), 2);
    EXPECT_EQ(m_Storage->TotalGameWins(), 1);
}

TEST_F(GameManagerTest, DebugLoopDoesNothingInAReleaseBuild)
{
    // The debug flag stays on through both halves, so the build type alone decides whether the
    // simulated loop runs.
    GameConfig::Instance()->Debug.m_DebugMode = true;
    Engine::Application::SetDevelopmentBuild(false);
    m_Game->SimulateGameLoop(eGameLoopDebugType::Complete);
    EXPECT_EQ(m_Game->GameState, eGameState::Idle);
    EXPECT_TRUE(m_Events.empty());

    Engine::Application::SetDevelopmentBuild(true);
    m_Game->SimulateGameLoop(eGameLoopDebugType::Complete);
    EXPECT_EQ(m_Game->GameState, eGameState::Finished);
    Engine::Application::SetDevelopmentBuild(false);
}

TEST_F(GameManagerTest, DebugLevelStepsKeepTheFloorAndRevivePathSetsALimit)
{
    GameConfig::Instance()->Debug.m_DebugMode = true;
    Engine::Application::SetDevelopmentBuild(true);
    m_Game->SimulateGameLoop(eGameLoopDebugType::PrevLevel);
    EXPECT_EQ(m_Storage->CurrentLevel(), 1) << "the first level is the floor";
    m_Game->SimulateGameLoop(eGameLoopDebugType::NextLevel);
    EXPECT_EQ(m_Storage->CurrentLevel(), 2);
    EXPECT_EQ(m_Game->GameState, eGameState::Idle);

    // A limit of 0 would send any failure straight to GameOver. The revive path therefore raises
    // the limit in memory to 1, so that 0 used continues is below it and GamePreOver can be
    // reached.
    m_Game->SetMaxContinueAmount(0);
    m_Game->SimulateGameLoop(eGameLoopDebugType::FailedWithRevive);
    EXPECT_EQ(m_Game->MaxContinueAmount(), 1);
    EXPECT_EQ(m_Game->GameState, eGameState::GamePreOver);
    // The fallback of -7 tells a missing key apart from a stored 0, so this proves that the
    // earlier SetMaxContinueAmount(0) was saved and that the debug path did not overwrite it.
    EXPECT_EQ(Engine::Prefs::GetInt("MaxContinueAmount", -7), 0) << "the remote value stays as it was";
    Engine::Application::SetDevelopmentBuild(false);
}

TEST_F(GameManagerTest, CommonResetRestoresTimeScale)
{
    // The scale is set directly rather than through PauseGame, so ResetGame has to restore 1
    // whatever caused the change.
    Engine::Time::SetTimeScale(0.0f);
    m_Game->ResetGame();
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(GameManagerTest, ResetKillsTweensExceptTheExcludedIdsWithoutCompletingThem)
{
    Engine::Transform& kept = m_Scene.CreateObject("kept").GetTransform();
    Engine::Transform& killed = m_Scene.CreateObject("killed").GetTransform();
    bool completed = false;
    Engine::Tween::Move(kept, {10, 0, 0}, 1.0f).SetId(TweenIDs::NoKillOnReset);
    Engine::Tween::Move(killed, {10, 0, 0}, 1.0f).SetId(TweenIDs::Default).OnComplete([&] { completed = true; });
    // Thirty steps are about half of the one-second tweens, so the reset catches both in motion.
    // The next sixty are enough for the kept tween to reach 10, while the killed one stays short
    // of it and never calls its completion handler.
    m_Scene.Run(30);
    m_Game->ResetGame();
    m_Scene.Run(60);
    EXPECT_FLOAT_EQ(kept.Position().x, 10.0f);
    EXPECT_LT(killed.Position().x, 10.0f);
    EXPECT_FALSE(completed);
}
