// Typed front for the framework's own preference keys, above all the coin balance.
#pragma once

#include "framework/core/ExecutionOrder.h"
#include "framework/core/Singleton.h"

#include "engine/core/Event.h"

namespace BrindleKit {

class StorageManager;

// Raised with the new balance every time the balance is set, even to the same value.
using CoinsAmountChangedEvent = Engine::Event<int>;

class StorageManagerBase : public Singleton<StorageManager> {
public:
    static inline CoinsAmountChangedEvent OnCoinsAmountChanged;

    int ExecutionOrder() const override { return eExecutionOrder::StorageManager; }

    // First level number and floor of the level number.
    int DefaultStartlevel = 1;
    // Seconds left before an interstitial may show; counted down here once a second.
    int InterstitialCoolDownCounter = 0;

    // Persistent properties: each access reads or writes the store; nothing is cached.
    int GameLaunchCount() const;
    void SetGameLaunchCount(int i_Value);
    int CurrentLevelAttempts() const;
    void SetCurrentLevelAttempts(int i_Value);
    int TotalAttempts() const;
    void SetTotalAttempts(int i_Value);
    int TotalGameWins() const;
    void SetTotalGameWins(int i_Value);
    int HighScore() const;
    void SetHighScore(int i_Value);
    int HighScoreLevel() const;
    void SetHighScoreLevel(int i_Value);
    int CoinsAmount() const;
    // Stores the balance, then raises OnCoinsAmountChanged. No clamping: spenders check first.
    void SetCoinsAmount(int i_Value);
    // Coins already paid (counted as earned) that a coin flight has yet to bring to the
    // balance. Kept beside the balance in the save, so a game killed mid-flight gets them
    // at its next start instead of losing them. Never below 0; saturates at the largest int.
    int CoinsInFlight() const;
    void AddCoinsInFlight(int i_Delta);
    bool IsSFXMuted() const;
    void SetIsSFXMuted(bool i_Value);
    bool IsMusicMuted() const;
    void SetIsMusicMuted(bool i_Value);
    bool IsVibrationOn() const;
    void SetIsVibrationOn(bool i_Value);
    int TotalVideosWatched() const;
    void SetTotalVideosWatched(int i_Value);
    int TotalInterstitialsWatched() const;
    void SetTotalInterstitialsWatched(int i_Value);

    // In-memory level flow values.
    int CurrentLevel() const { return m_CurrentLevel; }
    void SetCurrentLevel(int i_Value);
    int CurrentScore() const { return m_CurrentScore; }
    void SetCurrentScore(int i_Value);
    int GameOverSessionAttempts() const { return m_GameOverSessionAttempts; }
    void SetGameOverSessionAttempts(int i_Value);
    int GameWonSessionAttempts() const { return m_GameWonSessionAttempts; }
    void SetGameWonSessionAttempts(int i_Value);
    bool IsFirstAttempt() const { return m_IsFirstAttempt; }
    // True during the first launch (the counter is already incremented).
    bool IsFirstLaunch() const { return GameLaunchCount() < 2; }

    // Deletes every key in the store (debug aid).
    void ClearPreferences();
    // Opens the persistent data folder with the platform's opener (debug aid).
    void OpenPersistentPath();

protected:
    void OnAwakeEvent() override;
    void Update() override;

private:
    int m_CurrentLevel = 0;
    int m_CurrentScore = 0;
    int m_GameOverSessionAttempts = 0;
    int m_GameWonSessionAttempts = 0;
    bool m_IsFirstAttempt = true;
    float m_Timer = 0;
};

class StorageManager : public StorageManagerBase {
public:
    // Extension slot of the game; nothing uses it.
    int ExtendedVariablePersistent() const;
    void SetExtendedVariablePersistent(int i_Value);
    int ExtendedVariableNonPersistent = 0;
};

} // namespace BrindleKit
