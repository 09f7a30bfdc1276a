// Ad outcome events through the analytics manager.
#include "framework/ads/AdsAnalytics.h"

#include "framework/analytics/AnalyticsManager.h"

namespace BrindleKit {
namespace {
// Nothing when the scene has no analytics manager (tests, tools).
template <class F> void WithAnalytics(F&& i_Log)
{
    // The callback runs before this call returns, so the callers' lambdas can safely capture their
    // arguments by reference. With no manager the event is dropped, not queued for later.
    if (AnalyticsManager* analytics = AnalyticsManager::Existing()) i_Log(*analytics);
}
} // namespace

void AnalyticsManagerAdsAnalytics::LogBannerShownSuccess(const std::string& i_Placement)
{
    WithAnalytics([&](AnalyticsManager& a) { a.LogBannerShownSuccess(i_Placement); });
}
void AnalyticsManagerAdsAnalytics::LogBannerShownFailed(const std::string& i_Placement, const IAdNetworkError& i_Error)
{
    // The error is unpacked inside the lambda, so its getters run only when a manager exists, and
    // the manager receives a plain code and description instead of the error interface.
    WithAnalytics([&](AnalyticsManager& a) { a.LogBannerShownFailed(i_Placement, i_Error.getCode(), i_Error.getDescription()); });
}
void AnalyticsManagerAdsAnalytics::LogInterstitialShownSuccess(const std::string& i_Placement)
{
    WithAnalytics([&](AnalyticsManager& a) { a.LogInterstitialShownSuccess(i_Placement); });
}
void AnalyticsManagerAdsAnalytics::LogInterstitialShownFailed(const std::string& i_Placement, const IAdNetworkError& i_Error)
{
    WithAnalytics([&](AnalyticsManager& a) {
        // Code first, then description, the same order as in the banner and rewarded failures.
        a.LogInterstitialShownFailed(i_Placement, i_Error.getCode(), i_Error.getDescription());
    });
}
void AnalyticsManagerAdsAnalytics::LogRewardVideoShownSuccess(const std::string& i_Placement)
{
    WithAnalytics([&](AnalyticsManager& a) { a.LogRewardVideoShownSuccess(i_Placement); });
}
void AnalyticsManagerAdsAnalytics::LogRewardVideoShownFailed(const std::string& i_Placement, const IAdNetworkError& i_Error)
{
    WithAnalytics([&](AnalyticsManager& a) {
        // Nothing of i_Error is kept by the lambda after the call, so the caller's error object
        // need only live until this method returns.
        a.LogRewardVideoShownFailed(i_Placement, i_Error.getCode(), i_Error.getDescription());
    });
}

} // namespace BrindleKit
