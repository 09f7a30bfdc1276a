// The interstitial policy: turns level ends into interstitial requests by remote
// counters, a minimum level and the cool-down, and remembers one that was due but not shown.
#pragma once

#include <cstdint>

namespace BrindleKit {

class AdsManagerBase;

enum class InterstitialType : std::int32_t { LevelFailed = 0, LevelCompleted = 1, TimeBased = 2 };

class InterstitialHandler {
public:
    explicit InterstitialHandler(AdsManagerBase& i_Ads) : m_Ads(&i_Ads) {}

    // The one entry point, for the level that just ended (the analytics' numbering: the
    // stored level plus one).
    void TryShowInterstitial(InterstitialType i_Type, int i_Level);
    // The same for the current level.
    void TryShowInterstitial(InterstitialType i_Type) { TryShowInterstitial(i_Type, CurrentLevel()); }

    // The stored current level plus one: levels are counted from zero in the store.
    static int CurrentLevel();

    // Counters; a field below 0 is first loaded from its remote value.
    int InterstitialLevelFailedCounter();
    void SetInterstitialLevelFailedCounter(int i_Value) { m_InterstitialLevelFailedCounter = i_Value; }
    int InterstitialLevelCompleteCounter();
    void SetInterstitialLevelCompleteCounter(int i_Value) { m_InterstitialLevelCompleteCounter = i_Value; }

    static bool IsInterstitialRemotelyEnabled();
    static bool IsInterstitialRemoteLevelFailedCounterPositive();
    static bool IsInterstitialRemoteLevelCompletedCounterPositive();
    // Seconds left before an interstitial may show (the storage manager's counter).
    static int InterstitialCoolDownCounter();
    static bool IsInterstitialCoolDownSatisfied() { return InterstitialCoolDownCounter() <= 0; }
    static int InterstitialCoolDown();
    static int InterstitialMinLevel();

    static bool IsInterstitialRemoteCounterPositive(InterstitialType i_Type);
    int GetInterstitialCounter(InterstitialType i_Type);
    void SetInterstitialCounter(InterstitialType i_Type, int i_Value);
    void DecreaseInterstitialCounter(InterstitialType i_Type);

    bool IsInterstitialPendingToShow() const { return m_IsInterstitialPendingToShow; }

private:
    void tryShowInterstitial(InterstitialType i_Type);
    void showPendingInterstitial();
    void RequestInterstitial();

    AdsManagerBase* m_Ads;
    std::int32_t m_InterstitialLevelFailedCounter = -1;
    std::int32_t m_InterstitialLevelCompleteCounter = -1;
    bool m_IsInterstitialPendingToShow = false;
};

} // namespace BrindleKit
