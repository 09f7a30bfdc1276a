// The advertising remote values.
#include "framework/ads/AdsRemoteValues.h"

#include "engine/core/Scene.h"

#include <memory>

namespace BrindleKit {
// Built once per world: a settings panel may replace a default (SetToDefaultValue), and
// that must not leak into the next world.
#define BRINDLEKIT_REMOTE_VALUE(Type, Name, Default)                                                                   \
    Type& AdsRemoteValues::Name()                                                                                      \
    {                                                                                                                  \
        static std::unique_ptr<Type> s_Value;                                                                          \
        static const Engine::SceneReset s_Reset{[] { s_Value.reset(); }};                                              \
        if (!s_Value) s_Value = std::make_unique<Type>(#Name, Default);                                                \
        return *s_Value;                                                                                               \
    }

// Each accessor hands out one value object, built on its first call and dropped by the scene
// reset, so the next call makes a fresh one with the default given here. The macro turns the
// accessor's name into the remote key, spelled exactly as in this list, so renaming an accessor
// also changes the key that is read. A returned reference must not be kept across a reset, since
// the object behind it is destroyed.
BRINDLEKIT_REMOTE_VALUE(FirebaseBoolValue, IsAdsEnabled, true)
BRINDLEKIT_REMOTE_VALUE(FirebaseBoolValue, IsBannerEnabled, true)
BRINDLEKIT_REMOTE_VALUE(FirebaseBoolValue, IsInterstitialEnabled, true)
BRINDLEKIT_REMOTE_VALUE(FirebaseBoolValue, IsRewardVideosEnabled, true)
BRINDLEKIT_REMOTE_VALUE(FirebaseBoolValue, InterstitalSessionStartEnabled, false)
BRINDLEKIT_REMOTE_VALUE(FirebaseIntValue, InterstitialLevelCompleteCounter, 0)
BRINDLEKIT_REMOTE_VALUE(FirebaseIntValue, InterstitialLevelFailedCounter, 0)
BRINDLEKIT_REMOTE_VALUE(FirebaseIntValue, InterstitialMinLevel, 0)
BRINDLEKIT_REMOTE_VALUE(FirebaseIntValue, RewardVideoCoolDown, 0)
BRINDLEKIT_REMOTE_VALUE(FirebaseIntValue, InterstitialCoolDown, 0)

#undef BRINDLEKIT_REMOTE_VALUE

bool AdsRemoteValues::IsInterstitialTimeBased()
{
    // With both defaults at 0 the answer is false; 30 and 0, or 0 and 30, make it true.
    return RewardVideoCoolDown().Value() > 0 || InterstitialCoolDown().Value() > 0;
}

} // namespace BrindleKit
