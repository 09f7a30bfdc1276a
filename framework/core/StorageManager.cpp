// Storage manager: properties over the preference store and the cool-down counter.
#include "framework/core/StorageManager.h"

#include "framework/core/PrefsBool.h"
#include "framework/core/StorageKeys.h"

#include "engine/core/Application.h"
#include "engine/core/GameClock.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

#include <algorithm>
#include <limits>

namespace BrindleKit {

using Engine::Prefs;
namespace Keys = StorageKeys;

// Exposes the saved counters and switches as properties that read and write the preference store
// directly, with no cached copy. The current level, score and session attempts live in members
// instead, and their setters update the stored records that depend on them. On waking, the manager
// counts the launch and pays out coins left in flight by the previous run. Each update then
// advances the interstitial cool-down.
int StorageManagerBase::GameLaunchCount() const { return Prefs::GetInt(Keys::GameLaunchCount, 0); }
void StorageManagerBase::SetGameLaunchCount(int i_Value) { Prefs::SetInt(Keys::GameLaunchCount, i_Value); }
int StorageManagerBase::CurrentLevelAttempts() const { return Prefs::GetInt(Keys::CurrentLevelAttempts, 0); }
void StorageManagerBase::SetCurrentLevelAttempts(int i_Value) { Prefs::SetInt(Keys::CurrentLevelAttempts, i_Value); }
int StorageManagerBase::TotalAttempts() const { return Prefs::GetInt(Keys::TotalAttempts, 0); }
void StorageManagerBase::SetTotalAttempts(int i_Value) { Prefs::SetInt(Keys::TotalAttempts, i_Value); }
int StorageManagerBase::TotalGameWins() const { return Prefs::GetInt(Keys::TotalGameWins, 0); }
void StorageManagerBase::SetTotalGameWins(int i_Value) { Prefs::SetInt(Keys::TotalGameWins, i_Value); }
int StorageManagerBase::HighScore() const { return Prefs::GetInt(Keys::HighScore, 0); }
void StorageManagerBase::SetHighScore(int i_Value) { Prefs::SetInt(Keys::HighScore, i_Value); }
// A save without a record reads as the start level, so entering that level writes no new record.
int StorageManagerBase::HighScoreLevel() const { return Prefs::GetInt(Keys::HighScoreLevel, DefaultStartlevel); }
void StorageManagerBase::SetHighScoreLevel(int i_Value) { Prefs::SetInt(Keys::HighScoreLevel, i_Value); }
int StorageManagerBase::CoinsAmount() const { return Prefs::GetInt(Keys::CoinsAmount, 0); }

void StorageManagerBase::SetCoinsAmount(int i_Value)
{
    Prefs::SetInt(Keys::CoinsAmount, i_Value);
    // Raised after the write, so a listener that reads CoinsAmount gets the new balance. It is
    // raised even when the amount is unchanged.
    OnCoinsAmountChanged.Raise(i_Value);
}

bool StorageManagerBase::IsSFXMuted() const { return PrefsBool::GetBool(Keys::IsSFXMuted, false); }
void StorageManagerBase::SetIsSFXMuted(bool i_Value) { PrefsBool::SetBool(Keys::IsSFXMuted, i_Value); }
bool StorageManagerBase::IsMusicMuted() const { return PrefsBool::GetBool(Keys::IsMusicMuted, false); }
void StorageManagerBase::SetIsMusicMuted(bool i_Value) { PrefsBool::SetBool(Keys::IsMusicMuted, i_Value); }
// Unlike the two mute switches, this one is on until the player changes it.
bool StorageManagerBase::IsVibrationOn() const { return PrefsBool::GetBool(Keys::IsVibrationOn, true); }
void StorageManagerBase::SetIsVibrationOn(bool i_Value) { PrefsBool::SetBool(Keys::IsVibrationOn, i_Value); }
int StorageManagerBase::TotalVideosWatched() const { return Prefs::GetInt(Keys::TotalVideosWatched, 0); }
void StorageManagerBase::SetTotalVideosWatched(int i_Value) { Prefs::SetInt(Keys::TotalVideosWatched, i_Value); }
int StorageManagerBase::TotalInterstitialsWatched() const { return Prefs::GetInt(Keys::TotalInterstitialsWatched, 0); }
void StorageManagerBase::SetTotalInterstitialsWatched(int i_Value)
{
    Prefs::SetInt(Keys::TotalInterstitialsWatched, i_Value);
}

void StorageManagerBase::SetCurrentLevel(int i_Value)
{
    // Must run before the member is overwritten, as it compares the old level with the new one.
    // Setting the same level again keeps its attempts.
    if (i_Value != m_CurrentLevel) SetCurrentLevelAttempts(0);
    m_CurrentLevel = i_Value;
    // The record only rises here: going back to level 3 with a record of 7 leaves 7.
    if (HighScoreLevel() < i_Value) SetHighScoreLevel(i_Value);
}

void StorageManagerBase::SetCurrentScore(int i_Value)
{
    m_CurrentScore = i_Value;
    if (HighScore() < i_Value) SetHighScore(i_Value);
}

void StorageManagerBase::SetGameOverSessionAttempts(int i_Value)
{
    // Any rise counts as one attempt, so going from 2 to 5 adds 1; lowering the value, as in a
    // reset to 0, adds nothing.
    if (i_Value > m_GameOverSessionAttempts) {
        // Counters stop at the largest int instead of wrapping.
        Prefs::AddInt(Keys::CurrentLevelAttempts, 1);
        Prefs::AddInt(Keys::TotalAttempts, 1);
        m_IsFirstAttempt = false;
    }
    m_GameOverSessionAttempts = i_Value;
}

void StorageManagerBase::SetGameWonSessionAttempts(int i_Value)
{
    if (i_Value > m_GameWonSessionAttempts) {
        // A win and a loss clear the same flag, so whichever comes first ends the first attempt.
        m_IsFirstAttempt = false;
        Prefs::AddInt(Keys::TotalGameWins, 1);
    }
    m_GameWonSessionAttempts = i_Value;
}

// Empties the whole store, while level, score and session attempts held in members keep their
// values. No coin event is raised.
void StorageManagerBase::ClearPreferences() { Prefs::DeleteAll(); }

void StorageManagerBase::OpenPersistentPath() { Engine::Application::OpenURL("file://" + Engine::Application::PersistentDataPath()); }

// A negative stored amount reads as 0, so it can never be taken from the balance.
int StorageManagerBase::CoinsInFlight() const { return std::max(Prefs::GetInt(Keys::CoinsInFlight, 0), 0); }

void StorageManagerBase::AddCoinsInFlight(int i_Delta)
{
    // Summed in 64 bits so the clamp sees the true result: 50 with a delta of -80 gives -30 and is
    // stored as 0, while a sum above the largest int is stored as that int.
    const long long next = static_cast<long long>(CoinsInFlight()) + i_Delta;
    Prefs::SetInt(Keys::CoinsInFlight, static_cast<int>(std::clamp<long long>(next, 0, std::numeric_limits<int>::max())));
}

void StorageManagerBase::OnAwakeEvent()
{
    Prefs::AddInt(Keys::GameLaunchCount, 1);
    if (const int owed = CoinsInFlight(); owed > 0) {
        const long long balance = static_cast<long long>(CoinsAmount()) + owed;
        // A balance of 120 with 30 owed becomes 150. Going through the setter also tells the coin
        // listeners.
        SetCoinsAmount(static_cast<int>(std::min<long long>(balance, std::numeric_limits<int>::max())));
        // Without this the next launch would credit the same coins again.
        Prefs::SetInt(Keys::CoinsInFlight, 0);
        Engine::Log::Info("{} coins were still flying to the counter when the game last stopped: credited", owed);
    }
}

void StorageManagerBase::Update()
{
    // Time is not gathered while no cool-down runs. A finished countdown leaves the timer at 0, so
    // the next one starts with a full second.
    if (InterstitialCoolDownCounter <= 0) return;
    m_Timer += Engine::Time::DeltaTime();
    // At most one is taken off per update, however long the frame. With frames of 0.4 seconds the
    // timer passes 1 at 1.2, so each count then lasts 1.2 seconds.
    if (m_Timer > 1.0f) {
        // The remainder above one second is dropped, as the counter always did.
        m_Timer = 0;
        --InterstitialCoolDownCounter;
    }
}

int StorageManager::ExtendedVariablePersistent() const { return Prefs::GetInt(StorageKeys::ExtendedVariablePersistent, 0); }
void StorageManager::SetExtendedVariablePersistent(int i_Value)
{
    Prefs::SetInt(StorageKeys::ExtendedVariablePersistent, i_Value);
}

} // namespace BrindleKit
