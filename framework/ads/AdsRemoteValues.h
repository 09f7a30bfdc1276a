// The remote values the advertising code reads, under their remote keys with their
// built-in defaults; each read goes to the preference store, so a fetched value is seen
// at once.
#pragma once

#include "framework/remoteconfig/FirebaseValues.h"

namespace BrindleKit {

struct AdsRemoteValues {
    static FirebaseBoolValue& IsAdsEnabled();
    static FirebaseBoolValue& IsBannerEnabled();
    static FirebaseBoolValue& IsInterstitialEnabled();
    static FirebaseBoolValue& IsRewardVideosEnabled();
    static FirebaseBoolValue& InterstitalSessionStartEnabled();
    static FirebaseIntValue& InterstitialLevelCompleteCounter();
    static FirebaseIntValue& InterstitialLevelFailedCounter();
    static FirebaseIntValue& InterstitialMinLevel();
    // Seconds.
    static FirebaseIntValue& RewardVideoCoolDown();
    // Seconds.
    static FirebaseIntValue& InterstitialCoolDown();

    // Either cool-down above 0: level ends show interstitials by time, not by count.
    static bool IsInterstitialTimeBased();
};

} // namespace BrindleKit
