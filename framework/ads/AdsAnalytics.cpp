// Ad outcome events through the analytics manager.
#include "framework/ads/AdsAnalytics.h"

#include "framework/analytics/AnalyticsManager.h"

namespace BrindleKit {
namespace {
// The facade takes (category, action, label, value); the placement and error details
// travel as parameters once the facade carries them.
void Send(const char* i_Action, const char* i_Label)
{
    if (AnalyticsManager* analytics = AnalyticsManager::Existing())
        analytics->LogEvent(AnalyticsManagerAdsAnalytics::Category, i_Action, i_Label, 0.0);
}
} // namespace

void AnalyticsManagerAdsAnalytics::LogBannerShownSuccess(const std::string&) { Send("banner", "true"); }
void AnalyticsManagerAdsAnalytics::LogBannerShownFailed(const std::string&, const IAdNetworkError&) { Send("banner", "false"); }
void AnalyticsManagerAdsAnalytics::LogInterstitialShownSuccess(const std::string&) { Send("interstitial", "true"); }
void AnalyticsManagerAdsAnalytics::LogInterstitialShownFailed(const std::string&, const IAdNetworkError&)
{
    Send("interstitial", "false");
}
void AnalyticsManagerAdsAnalytics::LogRewardVideoShownSuccess(const std::string&) { Send("rewardVideo", "True"); }
void AnalyticsManagerAdsAnalytics::LogRewardVideoShownFailed(const std::string&, const IAdNetworkError&)
{
    Send("rewardVideo", "False");
}

} // namespace BrindleKit
