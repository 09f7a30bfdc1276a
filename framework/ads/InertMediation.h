// The MAX and ironSource networks: the same interfaces with no service behind them. They
// never initialise and never have an ad; their parts' handlers follow the AdMob parts'
// rules, so a future service only has to call them. The ads manager never selects them.
#pragma once

#include "framework/ads/IMediationNetwork.h"

#include "engine/core/Component.h"

#include <optional>
#include <string>

namespace BrindleKit {

class InertBanner : public Engine::Component, public IBanner {
public:
    void Initialize() override {}
    void ShowBanner(BannerEvents& i_Events) override { m_Events = i_Events; }
    void HideBanner() override {}
    void DestroyBanner() override {}
    void SimulateFailedBannerLoad() override;
    void OnApplicationPause(bool) override {}

private:
    std::optional<BannerEvents> m_Events;
};

class InertInterstitial : public Engine::Component, public IInterstitial {
public:
    void Initialize() override {}
    bool IsInterstitialAvailable() override { return false; }
    void ShowInterstitial(InterstitialEvents& i_Events, bool) override { m_Events = i_Events; }
    void LoadInterstitial() override {}
    void SimulateShownSuccessAndClose() override;
    void SimulateFailedInterstitialLoad() override { EnsureHolder(); }

    // Handlers, any thread: each goes to the main thread before touching a holder.
    void OnAdDisplayed();
    void OnAdDismissed();
    void OnAdFailedToDisplay(int i_Code, const std::string& i_Description);

private:
    void EnsureHolder();
    std::optional<InterstitialEvents> m_Events;
};

class InertRewardVideo : public Engine::Component, public IRewardVideo {
public:
    // What the part reports as its identifier.
    std::string PlacementId = "[Please Set]";

    void Initialize() override {}
    bool IsRewardVideoAvailable() override { return false; }
    void ShowRewardVideo(RewardVideoEvents& i_Events, bool) override { m_Events = i_Events; }
    void SimulateShownSuccessAndClose() override { EnsureHolder(); }
    void SimulateFailedRewardVideoLoad() override { EnsureHolder(); }

    // Handlers, any thread: each goes to the main thread before touching a holder.
    void OnAdDisplayed();
    void OnAdRewarded();
    void OnAdDismissed();
    void OnAdFailedToDisplay(int i_Code, const std::string& i_Description);

private:
    void EnsureHolder();
    std::optional<RewardVideoEvents> m_Events;
    bool m_IsSuccess = false;
};

// A network of one part of each kind (found among its children when not set) that
// forwards every operation to them.
class InertMediation : public Engine::Component, public IMediationNetwork {
public:
    IBanner* BannerPart = nullptr;
    IInterstitial* InterstitialPart = nullptr;
    IRewardVideo* RewardVideoPart = nullptr;

    bool IsInit() const override { return m_IsInit; }
    void SetIsInit(bool i_IsInit) override { m_IsInit = i_IsInit; }
    // Nothing to start: the network never reports itself ready.
    void Init(std::function<void()>) override {}
    void OnValidate() override { SetRefs(); }
    void SetRefs() override;
    bool IsInterstitialAvailable() override { return InterstitialPart && InterstitialPart->IsInterstitialAvailable(); }
    bool IsRewardVideoAvailable() override { return RewardVideoPart && RewardVideoPart->IsRewardVideoAvailable(); }
    void ShowBanner(BannerEvents& i_Events) override;
    void ShowInterstitial(InterstitialEvents& i_Events, bool i_Dummy) override;
    void ShowRewardVideo(RewardVideoEvents& i_Events, bool i_Dummy) override;
    void HideBanner() override;
    void DestroyBanner() override;
    void LoadInterstitial() override;
    // Not implemented by these networks: a log line.
    void LoadRewardedVideo() override;
    void ShowMediationDebugger() override {}
    void OnApplicationPause(bool) override {}
    IBanner* Banner() override { return BannerPart; }
    IInterstitial* Interstitial() override { return InterstitialPart; }
    IRewardVideo* RewardVideo() override { return RewardVideoPart; }

protected:
    void Awake() override { SetRefs(); }

private:
    bool m_IsInit = false;
};

class MAXBanner final : public InertBanner {};
class MAXInterstitial final : public InertInterstitial {};
class MAXRewardVideo final : public InertRewardVideo {};
class MAXMediation final : public InertMediation {};

class IronSourceBanner final : public InertBanner {};
class IronSourceInterstitial final : public InertInterstitial {};
class IronSourceRewardVideo final : public InertRewardVideo {};
class IronSourceMediation final : public InertMediation {};

// The ironSource error record.
struct IronSourceError {
    int code = 0;
    std::string description;
};

} // namespace BrindleKit
