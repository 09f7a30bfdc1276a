// The ads settings.
#include "framework/ads/AdsMediation.h"

#include "framework/ads/AdsRemoteValues.h"

#include "engine/core/Application.h"
#include "engine/core/Scene.h"

#include <memory>

namespace BrindleKit {
namespace {
// Keeps the dummy-ads switch and gives the ad settings a plain get and set face. The switches and
// numbers are not stored here: both directions go to AdsRemoteValues, the same values the ads
// manager reads in its gates. Only the dummy switch is state of this class, and it reaches the
// manager through UseDummyAdsOnDevice. Both settings objects are created on first use and returned
// to their defaults with the scene reset.
const char* TrueFalse(bool i_Value) { return i_Value ? "True" : "False"; }
} // namespace

AdsMediationEditor& AdsMediationEditor::Instance()
{
    static AdsMediationEditor s_Settings;
    // The reset is registered on the first call only, after the object it writes to exists. It
    // assigns in place, so references handed out earlier stay valid but see the defaults again.
    static const Engine::SceneReset s_Reset{[] { s_Settings = AdsMediationEditor{}; }};
    return s_Settings;
}

AdsMediation& AdsMediation::Instance()
{
    static AdsMediation s_Settings;
    static const Engine::SceneReset s_Reset{[] { s_Settings = AdsMediation{}; }};
    return s_Settings;
}

// There is no authoring editor on this platform: the switch counts only in development builds.
bool AdsMediation::UseDummyAdsOnDevice() const { return m_UseDummyAdsOnDevice && Engine::Application::IsDevelopmentBuild(); }

void AdsMediation::SetForceUseDummyAdsOnDevice(bool i_Value)
{
    // Stores the raw switch, and the event carries that too, even when the value did not change.
    // Outside a development build listeners can thus hear true while UseDummyAdsOnDevice still
    // returns false.
    m_UseDummyAdsOnDevice = i_Value;
    OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent.Raise(m_UseDummyAdsOnDevice);
}

// Flips the raw switch, not the effective one, which is always false outside development builds
// and would make each toggle set true.
void AdsMediation::ToggleForceUseDummyAdsOnDevice() { SetForceUseDummyAdsOnDevice(!m_UseDummyAdsOnDevice); }

bool AdsMediation::IsAdsEnabled() const { return AdsRemoteValues::IsAdsEnabled().Value(); }
void AdsMediation::SetIsAdsEnabled(bool i_Value) { AdsRemoteValues::IsAdsEnabled().SetToDefaultValue(i_Value, false); }
bool AdsMediation::IsBannerEnabled() const { return AdsRemoteValues::IsBannerEnabled().Value(); }
void AdsMediation::SetIsBannerEnabled(bool i_Value) { AdsRemoteValues::IsBannerEnabled().SetToDefaultValue(i_Value, false); }
bool AdsMediation::IsInterstitialEnabled() const { return AdsRemoteValues::IsInterstitialEnabled().Value(); }
void AdsMediation::SetIsInterstitialEnabled(bool i_Value)
{
    AdsRemoteValues::IsInterstitialEnabled().SetToDefaultValue(i_Value, false);
}
bool AdsMediation::IsRewardVideosEnabled() const { return AdsRemoteValues::IsRewardVideosEnabled().Value(); }
void AdsMediation::SetIsRewardVideosEnabled(bool i_Value)
{
    AdsRemoteValues::IsRewardVideosEnabled().SetToDefaultValue(i_Value, false);
}
int AdsMediation::InterstitialMinLevel() const { return AdsRemoteValues::InterstitialMinLevel().Value(); }
void AdsMediation::SetInterstitialMinLevel(int i_Value)
{
    AdsRemoteValues::InterstitialMinLevel().SetToDefaultValue(i_Value, false);
}
int AdsMediation::RewardVideoCoolDown() const { return AdsRemoteValues::RewardVideoCoolDown().Value(); }
void AdsMediation::SetRewardVideoCoolDown(int i_Value)
{
    AdsRemoteValues::RewardVideoCoolDown().SetToDefaultValue(i_Value, false);
}
int AdsMediation::InterstitialCoolDown() const { return AdsRemoteValues::InterstitialCoolDown().Value(); }
void AdsMediation::SetInterstitialCoolDown(int i_Value)
{
    AdsRemoteValues::InterstitialCoolDown().SetToDefaultValue(i_Value, false);
}

std::string AdsMediation::StatusText() const
{
    // The leading std::string makes each + a string append; two plain character pointers could not
    // be added. DummyAds prints the effective value, so it can read False with the switch on.
    return std::string("Ads: ") + TrueFalse(IsAdsEnabled()) + " | " + "Banner: " + TrueFalse(IsBannerEnabled()) + " | " +
           "Interstitial: " + TrueFalse(IsInterstitialEnabled()) + " | " + "RewardVideo: " +
           TrueFalse(IsRewardVideosEnabled()) + " | " + "DummyAds: " + TrueFalse(UseDummyAdsOnDevice());
}

} // namespace BrindleKit
