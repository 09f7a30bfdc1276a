// A simulated advertising service: requests are answered after their latency with the
// configured fill, errors and rewards, on a worker thread as a real service answers.
//
// Latencies run on the engine's unscaled game clock, not the wall clock: a headless run
// steps that clock as fast as it can, and a reply timed on it lands in the same frame on
// every run, so a seeded run stays reproducible. When a reply is due the main thread hands
// it to the worker with a work ticket; the headless loop waits for that ticket before the
// next frame. Draws (fill, failure, reward) come from the service's own seeded source.
#pragma once

#include "services/ads/SimulatedAdConfig.h"

#include "framework/ads/AdService.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/TicketWorker.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>

namespace Engine {
class GameObject;
}

namespace Engine {
class Button;
class Text;
}

namespace Services {

// The full-screen test ad on the screen: what a player sees of a showing ad.
class TestAdScreen final : public Engine::Component {
public:
    // The close button; pressable once the ad's countdown has ended.
    Engine::Button* CloseButton = nullptr;
};

class SimulatedAdService final : public BrindleKit::IAdService, public std::enable_shared_from_this<SimulatedAdService> {
public:
    SimulatedAdService(SimulatedAdConfig i_Config, std::uint64_t i_Seed, Engine::MainThreadQueue& i_Queue);
    // Joins the worker; replies not yet delivered are dropped.
    ~SimulatedAdService() override;

    const SimulatedAdConfig& Config() const { return m_Config; }

    void Initialize(std::function<void()> i_OnComplete) override;
    void SetiOSAppPauseOnBackground(bool) override {}
    void InitializeAppLovin() override {}
    BrindleKit::AdSize PortraitAnchoredAdaptiveBannerSize(int i_Width) const override;
    std::unique_ptr<BrindleKit::IBannerView> CreateBannerView(const std::string& i_AdUnitId, BrindleKit::AdSize i_Size,
                                                              BrindleKit::AdPosition i_Position,
                                                              std::shared_ptr<BrindleKit::IBannerListener> i_Listener) override;
    std::shared_ptr<BrindleKit::IFullScreenAd> CreateInterstitial(const std::string& i_AdUnitId,
                                                                  std::shared_ptr<BrindleKit::IFullScreenAdListener> i_Listener) override;
    std::shared_ptr<BrindleKit::IFullScreenAd> CreateRewarded(const std::string& i_AdUnitId,
                                                              std::shared_ptr<BrindleKit::IFullScreenAdListener> i_Listener) override;
    void LoadAppOpen(const std::string& i_AdUnitId,
                     std::function<void(std::shared_ptr<BrindleKit::IAppOpenAd>, std::optional<BrindleKit::AdServiceError>)>
                         i_Answer) override;
    void SetAppStateListener(std::function<void(bool)> i_Listener) override;
    void RunOnMainThread(std::function<void()> i_Action) override { m_Queue->Post(std::move(i_Action)); }
    // Either hand-over sets the one consent the simulated network obeys: without it, its
    // ads are non-personalised (their title says so). A change is logged.
    void SetConsentMetaData(const std::string&, bool i_Value) override { SetConsent(i_Value); }
    void SetAppLovinHasUserConsent(bool i_Value) override { SetConsent(i_Value); }

    // Main thread, every frame (the service's driver object calls it): hands the replies
    // due by now to the worker. i_Now: unscaled game seconds.
    void Tick(double i_Now);
    // Main thread: the app went to the background or came back.
    void OnAppPause(bool i_Paused);

    // --- used by its ad objects (main thread) ---
    // Runs i_Deliver on the worker i_Delay seconds from now.
    void Schedule(double i_Delay, std::function<void()> i_Deliver);
    // A draw in [0, 1).
    double Draw();
    // The full-screen test ad: at most one at a time. Returns false when one is showing.
    bool BeginShowing(bool i_Rewarded, std::function<void(bool i_Earned)> i_OnEnd, bool i_EarnsReward);
    // Main thread: the close button of the showing test ad (window runs).
    void PressClose();
    bool IsShowing() const { return m_Showing.has_value(); }
    bool Consent() const { return m_Consent; }
    // Calls that set the consent (each hand-over of the mediation makes two).
    int ConsentHandOvers() const { return m_ConsentHandOvers; }

private:
    struct ShowingAd {
        bool Rewarded = false;
        bool EarnsReward = false;
        double Ends = 0;
        bool Earned = false;
        std::function<void(bool)> OnEnd;
        Engine::GameObject* Screen = nullptr;
        // Its parts that change while it shows, found once when it is built.
        Engine::Handle<Engine::Text> Countdown;
        Engine::Handle<Engine::Text> Reward;
        Engine::Handle<Engine::Button> Close;
    };
    void SetConsent(bool i_Value);
    void EnsureDriver();
    void UpdateShowing(double i_Now);
    void EndShowing();

    SimulatedAdConfig m_Config;
    std::mt19937_64 m_Random;
    Engine::MainThreadQueue* m_Queue;
    double m_Now = 0;
    std::uint64_t m_Sequence = 0;
    // Due time (unscaled game seconds), then order of scheduling.
    std::map<std::pair<double, std::uint64_t>, std::function<void()>> m_Pending;
    std::function<void(bool)> m_AppState;
    std::optional<ShowingAd> m_Showing;
    bool m_Consent = false;
    int m_ConsentHandOvers = 0;

    // Last, so it stops before anything its jobs might reach.
    Engine::TicketWorker m_Worker;
};

} // namespace Services
