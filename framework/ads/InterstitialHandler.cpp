// The interstitial policy.
#include "framework/ads/InterstitialHandler.h"

#include "framework/ads/AdsManager.h"
#include "framework/ads/AdsRemoteValues.h"

#include "framework/core/StorageManager.h"

namespace BrindleKit {

// Decides when a level end or a timer should ask the ads manager for an interstitial.
// TryShowInterstitial applies the remote switch and the minimum level first; time-based requests
// then need only the cool-down, while level ends go through a countdown kept per type. A countdown
// that ends while the cool-down runs or no ad is loaded sets one pending flag, shared by both
// level types, and later level ends try to serve it before they count again.
int InterstitialHandler::CurrentLevel()
{
    const StorageManager* storage = StorageManager::Existing();
    return (storage ? storage->CurrentLevel() : 0) + 1;
}

int InterstitialHandler::InterstitialLevelFailedCounter()
{
    // Below 0 means not loaded, so storing -1 makes the next read start a new cycle from the
    // current remote value.
    if (m_InterstitialLevelFailedCounter < 0)
        m_InterstitialLevelFailedCounter = AdsRemoteValues::InterstitialLevelFailedCounter().Value();
    return m_InterstitialLevelFailedCounter;
}

int InterstitialHandler::InterstitialLevelCompleteCounter()
{
    if (m_InterstitialLevelCompleteCounter < 0)
        m_InterstitialLevelCompleteCounter = AdsRemoteValues::InterstitialLevelCompleteCounter().Value();
    return m_InterstitialLevelCompleteCounter;
}

bool InterstitialHandler::IsInterstitialRemotelyEnabled() { return AdsRemoteValues::IsInterstitialEnabled().Value(); }
bool InterstitialHandler::IsInterstitialRemoteLevelFailedCounterPositive()
{
    return AdsRemoteValues::InterstitialLevelFailedCounter().Value() > 0;
}
bool InterstitialHandler::IsInterstitialRemoteLevelCompletedCounterPositive()
{
    return AdsRemoteValues::InterstitialLevelCompleteCounter().Value() > 0;
}
int InterstitialHandler::InterstitialCoolDownCounter()
{
    const StorageManager* storage = StorageManager::Existing();
    // Without a storage manager the result is 0, which counts as a satisfied cool-down.
    return storage ? storage->InterstitialCoolDownCounter : 0;
}
int InterstitialHandler::InterstitialCoolDown() { return AdsRemoteValues::InterstitialCoolDown().Value(); }
int InterstitialHandler::InterstitialMinLevel() { return AdsRemoteValues::InterstitialMinLevel().Value(); }

bool InterstitialHandler::IsInterstitialRemoteCounterPositive(InterstitialType i_Type)
{
    switch (i_Type) {
    case InterstitialType::LevelFailed: return IsInterstitialRemoteLevelFailedCounterPositive();
    case InterstitialType::LevelCompleted: return IsInterstitialRemoteLevelCompletedCounterPositive();
    default: return false;
    }
}

int InterstitialHandler::GetInterstitialCounter(InterstitialType i_Type)
{
    switch (i_Type) {
    case InterstitialType::LevelFailed: return InterstitialLevelFailedCounter();
    case InterstitialType::LevelCompleted: return InterstitialLevelCompleteCounter();
    default: return 0;
    }
}

void InterstitialHandler::SetInterstitialCounter(InterstitialType i_Type, int i_Value)
{
    if (i_Type == InterstitialType::LevelFailed) m_InterstitialLevelFailedCounter = i_Value;
    else if (i_Type == InterstitialType::LevelCompleted) m_InterstitialLevelCompleteCounter = i_Value;
}

void InterstitialHandler::DecreaseInterstitialCounter(InterstitialType i_Type)
{
    // A time-based type has no counter, so it leaves here before anything is written.
    if (i_Type != InterstitialType::LevelFailed && i_Type != InterstitialType::LevelCompleted) return;
    SetInterstitialCounter(i_Type, GetInterstitialCounter(i_Type) - 1);
}

void InterstitialHandler::TryShowInterstitial(InterstitialType i_Type, int i_Level)
{
    if (!IsInterstitialRemotelyEnabled()) return;
    if (i_Level < InterstitialMinLevel()) return;
    switch (i_Type) {
    case InterstitialType::TimeBased:
        // Neither the counters nor the pending flag change on this path.
        if (IsInterstitialCoolDownSatisfied()) RequestInterstitial();
        return;
    case InterstitialType::LevelCompleted:
    case InterstitialType::LevelFailed: tryShowInterstitial(i_Type); return;
    }
}

void InterstitialHandler::tryShowInterstitial(InterstitialType i_Type)
{
    // While one is pending, level ends of both types only retry it and no counter moves.
    if (m_IsInterstitialPendingToShow) {
        showPendingInterstitial();
        return;
    }
    // A remote value of 0 must stop here: the counter would go 0, then -1, reload as 0 and pass
    // the test below on each event.
    if (!IsInterstitialRemoteCounterPositive(i_Type)) return;
    DecreaseInterstitialCounter(i_Type);
    // With a remote value of 3 the reads after the decrease give 2, 1 and 0, so the third event
    // goes on.
    if (GetInterstitialCounter(i_Type) != 0) return;
    if (!IsInterstitialCoolDownSatisfied()) {
        // Resetting now lets a full cycle start once the pending one has been shown.
        SetInterstitialCounter(i_Type, -1);
        m_IsInterstitialPendingToShow = true;
        return;
    }
    if (m_Ads->IsInterstitialLoaded()) {
        RequestInterstitial();
        SetInterstitialCounter(i_Type, -1);
    } else {
        // The counter stays at 0: the next event reloads it, so that cycle runs N + 1.
        m_IsInterstitialPendingToShow = true;
    }
}

void InterstitialHandler::showPendingInterstitial()
{
    // A failed check keeps the flag, so the next level end tries again.
    if (!m_IsInterstitialPendingToShow || !IsInterstitialCoolDownSatisfied() || !m_Ads->IsInterstitialLoaded()) return;
    RequestInterstitial();
    m_IsInterstitialPendingToShow = false;
}

void InterstitialHandler::RequestInterstitial() { m_Ads->ShowInterstitial(nullptr, NoPlacement, nullptr, nullptr, nullptr); }

} // namespace BrindleKit
