// The game-state machine and its level events.
#pragma once

#include "framework/core/ExecutionOrder.h"
#include "framework/core/LevelFlowListener.h"
#include "framework/core/Singleton.h"
#include "framework/remoteconfig/FirebaseValues.h"

#include "engine/core/Event.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace BrindleKit {

enum class eGameState : std::int32_t { Idle = 0, Playing = 1, Paused = 2, GamePreOver = 3, GameOver = 4, Finished = 5, IsReloading = 6 };

enum class eGameLoopDebugType : std::int32_t {
    Complete = 0,
    FailedWithRevive = 1,
    Failed = 2,
    PrevLevel = 3,
    NextLevel = 4,
    ResetLevel = 5,
    ResetGame = 6
};

const char* ToString(eGameState i_State);

class GameManager;

using GameEvent = Engine::Event<>;
using LevelEvent = Engine::Event<>;

class GameManagerBase : public Singleton<GameManager> {
public:
    static inline GameEvent OnGameReset, OnGamePause, OnGameUnPause, OnLevelReset;
    static inline LevelEvent OnLevelContinue, OnLevelStarted, OnLevelCompleted, OnLevelLoaded, OnLevelFailed,
        OnLevelFailedNoContinue;

    int ExecutionOrder() const override { return eExecutionOrder::GameManager; }

    eGameState GameState = eGameState::Idle;
    // Continues used in the current level.
    int CurrContinueAmount = 0;
    bool ShowLogs = false;

    // The continue limit: the remote value (stored under "MaxContinueAmount", default 1),
    // unless the debug revive lifted it for this run.
    int MaxContinueAmount() const { return m_RunContinueLimit >= 0 ? m_RunContinueLimit : m_MaxContinueAmount.Value(); }
    // Stores the remote value.
    void SetMaxContinueAmount(int i_Value) { m_MaxContinueAmount.SetValue(i_Value); }

    virtual void OnFirebaseRemotConfigUpdated(bool i_IsUpdated);
    virtual void GameOver(bool i_ForceNoContinue);
    virtual void ResetGame();
    virtual void ResetLevel();
    virtual void KillAllTweensWithExclusionsList();
    virtual void PauseGame();
    virtual void UnPauseGame();
    virtual void LevelLoaded();
    virtual void StartGame();
    virtual void LevelStarted();
    virtual void LevelCompleted();
    virtual void LevelContinue();
    virtual void LevelFailed();
    virtual void LevelFailedNoContinue();
    virtual void SimulateLevelFailedWithRevive();
    virtual void SimulatePrevLevel();
    virtual void SimulateNextLevel();

    void SetDefaultFPS();
    void RaiseOnLevelCompleted() { OnLevelCompleted.Raise(); }
    void RaiseOnLevelContinue() { OnLevelContinue.Raise(); }
    // Debug entry: does nothing unless the debug mode is on (development builds only).
    void SimulateGameLoop(eGameLoopDebugType i_Type);

    // The analytics and ads managers register here to be told of the level flow.
    static void AddLevelFlowListener(ILevelFlowListener& i_Listener, const std::shared_ptr<Engine::LifeToken>& i_Life);

protected:
    void OnAwakeEvent() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override {}

    // State Idle, no continues used, tweens killed with exclusions, time scale 1.
    void CommonReset();
    void NotifyListeners(void (ILevelFlowListener::*i_Notice)());

private:
    FirebaseIntValue m_MaxContinueAmount{"MaxContinueAmount", 1};
    // The debug revive's limit, in memory only; -1 while unset.
    int m_RunContinueLimit = -1;
    Engine::SubscriptionId m_RemoteConfigSubscription = 0;
};

// The game's state machine: pools reset on load, music starts with the level, the level
// advances on completion.
class GameManager : public GameManagerBase {
public:
    void LevelLoaded() override;
    void LevelStarted() override;
    void LevelCompleted() override;
    void LevelFailed() override;
    void LevelFailedNoContinue() override;

    // Screens opened by the level flow ("Screen_LevelCompleted", ...); installed by the menu layer.
    static void SetScreenOpener(std::function<void(const char*)> i_Opener);

protected:
    void OnAwakeEvent() override;
    void Start() override;
};

} // namespace BrindleKit
