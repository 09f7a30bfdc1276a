// The ad outcome events the ads manager reports, behind one small interface.
#pragma once

#include "framework/ads/AdEvents.h"

#include <memory>
#include <string>

namespace BrindleKit {

class IAdsAnalytics {
public:
    virtual ~IAdsAnalytics() = default;
    virtual void LogBannerShownSuccess(const std::string& i_PlacementName) = 0;
    virtual void LogBannerShownFailed(const std::string& i_PlacementName, const IAdNetworkError& i_Error) = 0;
    virtual void LogInterstitialShownSuccess(const std::string& i_PlacementName) = 0;
    virtual void LogInterstitialShownFailed(const std::string& i_PlacementName, const IAdNetworkError& i_Error) = 0;
    virtual void LogRewardVideoShownSuccess(const std::string& i_PlacementName) = 0;
    virtual void LogRewardVideoShownFailed(const std::string& i_PlacementName, const IAdNetworkError& i_Error) = 0;
};

// Hands the outcomes to the scene's analytics manager, which names and routes them;
// nothing when the scene has none.
class AnalyticsManagerAdsAnalytics final : public IAdsAnalytics {
public:
    void LogBannerShownSuccess(const std::string& i_PlacementName) override;
    void LogBannerShownFailed(const std::string& i_PlacementName, const IAdNetworkError& i_Error) override;
    void LogInterstitialShownSuccess(const std::string& i_PlacementName) override;
    void LogInterstitialShownFailed(const std::string& i_PlacementName, const IAdNetworkError& i_Error) override;
    void LogRewardVideoShownSuccess(const std::string& i_PlacementName) override;
    void LogRewardVideoShownFailed(const std::string& i_PlacementName, const IAdNetworkError& i_Error) override;
};

} // namespace BrindleKit
