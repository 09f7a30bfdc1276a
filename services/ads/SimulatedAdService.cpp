// The simulated advertising service.
#include "services/ads/SimulatedAdService.h"

#include "engine/core/Component.h"
#include "engine/core/GameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace Services {
using namespace BrindleKit;

namespace {

// The full-screen test ad: a dark page, a title, the countdown and the close button.
constexpr const char* TestAdLayout = R"({
  "name": "TestAd",
  "type": "Canvas",
  "canvas": { "sortOrder": 100, "referenceResolution": [1080, 1920], "match": 0 },
  "children": [
    { "name": "Background", "type": "Image", "rect": { "anchor": "stretch" }, "image": { "color": "#101820F8" } },
    { "name": "Title", "type": "Text", "rect": { "anchor": "center", "position": [0, 200], "size": [900, 160] },
      "text": { "text": "Test ad", "fontSize": 80, "bold": true } },
    { "name": "Countdown", "type": "Text", "rect": { "anchor": "center", "position": [0, 0], "size": [600, 200] },
      "text": { "text": "", "fontSize": 120 } },
    { "name": "Reward", "type": "Text", "rect": { "anchor": "center", "position": [0, -200], "size": [900, 120] },
      "text": { "text": "", "fontSize": 60 } },
    { "name": "AdCloseButton", "type": "Button", "rect": { "anchor": "top-right", "position": [-40, -40], "size": [150, 150] },
      "image": { "color": "#E85D5D" },
      "children": [ { "name": "Label", "type": "Text", "rect": { "anchor": "stretch" }, "text": { "text": "X", "fontSize": 72 } } ] }
  ]
})";

// Ticks the service every frame and tells it of pauses.
class SimulatedAdServiceDriver final : public Engine::Component {
public:
    // Weak, so the scene object does not keep the service alive; once the service is gone, both
    // callbacks below do nothing.
    std::weak_ptr<SimulatedAdService> Service;

protected:
    void Update() override
    {
        if (auto service = Service.lock()) service->Tick(Engine::Time::UnscaledTime());
    }
    void OnApplicationPause(bool i_Paused) override
    {
        if (auto service = Service.lock()) service->OnAppPause(i_Paused);
    }
};

// EnsureDriver tests this handle and builds a new driver object when it no longer resolves.
Engine::Handle<SimulatedAdServiceDriver> s_Driver;

// Serves both interstitials and rewarded ads, told apart by m_Rewarded. Load and Show run on the
// main thread, while the replies they schedule run on the worker. Each reply holds
// shared_from_this, so the ad outlives its owner's pointer until the reply has run, and it must
// therefore be owned by a shared_ptr.
class FullScreenAd final : public IFullScreenAd, public std::enable_shared_from_this<FullScreenAd> {
public:
    FullScreenAd(std::weak_ptr<SimulatedAdService> i_Service, bool i_Rewarded, std::shared_ptr<IFullScreenAdListener> i_Listener)
        : m_Service(std::move(i_Service)), m_Rewarded(i_Rewarded), m_Listener(std::move(i_Listener))
    {
    }

    void Load() override
    {
        auto service = m_Service.lock();
        if (!service || m_Destroyed) return;
        // The outcome is drawn at the request, not in the reply: the random source stays on the
        // main thread, and the order of requests alone decides which draw each one gets. With a
        // fill rate of 0.25, a draw of 0.2 fills and 0.25 does not.
        const bool filled = service->Draw() < service->Config().fillRate;
        const int code = service->Config().noFillErrorCode;
        service->Schedule(service->Config().loadSeconds, [self = shared_from_this(), filled, code] {
            // Tested when the reply runs, because the ad may have been destroyed during the
            // latency.
            if (self->m_Destroyed) return;
            if (filled) {
                // Set before the listener is told, so IsLoaded already answers true inside
                // OnAdLoaded.
                self->m_Loaded = true;
                self->m_Listener->OnAdLoaded();
            } else {
                self->m_Listener->OnAdFailedToLoad({code, "No fill."});
            }
        });
    }

    bool IsLoaded() const override { return m_Loaded; }

    void Show() override
    {
        auto service = m_Service.lock();
        if (!service || m_Destroyed) return;
        // Reports a failure through the worker, so the listener is not called from inside Show.
        // The reference capture is good only during Show; the scheduled reply takes its own copies
        // of the code and the text.
        const auto fail = [&](int i_Code, const char* i_Why) {
            service->Schedule(0.0, [self = shared_from_this(), i_Code, why = std::string(i_Why)] {
                if (!self->m_Destroyed) self->m_Listener->OnAdFailedToShow({i_Code, why});
            });
        };
        if (!m_Loaded) return fail(service->Config().showFailErrorCode, "The ad is not ready.");
        // One load pays for one attempt to show: the flag is cleared before the draw below, so a
        // showing that fails also needs a new Load.
        m_Loaded = false;
        if (service->Draw() < service->Config().showFailRate) return fail(service->Config().showFailErrorCode, "The ad failed to show.");
        // An interstitial stops at the first operand and uses no reward draw, so the kind of ad
        // shown affects which draws later requests get.
        const bool earns = m_Rewarded && service->Draw() < service->Config().rewardRate;
        // The service stores the callback below with the showing ad; a shared pointer in it would
        // make the service own itself.
        std::weak_ptr<SimulatedAdService> weak = service;
        // EndShowing calls this on the main thread; it only schedules, so the listener still hears
        // of the end from the worker.
        const bool began = service->BeginShowing(m_Rewarded, [self = shared_from_this(), weak](bool i_Earned) {
            auto s = weak.lock();
            if (!s) return;
            // Reward and closing share one reply, which fixes their order: a listener knows about
            // the reward by the time OnAdClosed arrives.
            s->Schedule(0.0, [self, i_Earned] {
                if (self->m_Destroyed) return;
                if (i_Earned) self->m_Listener->OnUserEarnedReward();
                self->m_Listener->OnAdClosed();
            });
        }, earns);
        if (!began) return fail(service->Config().showFailErrorCode, "Another ad is showing.");
        service->Schedule(0.0, [self = shared_from_this()] {
            if (!self->m_Destroyed) self->m_Listener->OnAdOpening();
        });
    }

    void Destroy() override { m_Destroyed = true; }

private:
    std::weak_ptr<SimulatedAdService> m_Service;
    bool m_Rewarded;
    std::shared_ptr<IFullScreenAdListener> m_Listener;
    // Both flags are atomic because the main thread and the worker's replies use them.
    std::atomic<bool> m_Loaded{false};
    std::atomic<bool> m_Destroyed{false};
};

// Owned by a unique_ptr, so its reply cannot hold the banner itself as a full-screen ad's does.
// The reply copies the listener and a shared flag instead, and both stay valid after the banner is
// deleted.
class BannerView final : public IBannerView {
public:
    BannerView(std::weak_ptr<SimulatedAdService> i_Service, std::shared_ptr<IBannerListener> i_Listener)
        : m_Service(std::move(i_Service)), m_Listener(std::move(i_Listener)), m_Destroyed(std::make_shared<std::atomic<bool>>(false))
    {
    }
    // Deleting the banner counts as Destroy: a reply still pending finds the flag set and leaves
    // the listener alone.
    ~BannerView() override { *m_Destroyed = true; }

    void LoadAd() override
    {
        auto service = m_Service.lock();
        if (!service || *m_Destroyed) return;
        const bool filled = service->Draw() < service->Config().fillRate;
        const int code = service->Config().noFillErrorCode;
        service->Schedule(service->Config().loadSeconds, [listener = m_Listener, destroyed = m_Destroyed, filled, code] {
            if (*destroyed) return;
            if (filled) listener->OnAdLoaded();
            else listener->OnAdFailedToLoad({code, "No fill."});
        });
    }
    void Hide() override {}
    void Destroy() override { *m_Destroyed = true; }

private:
    std::weak_ptr<SimulatedAdService> m_Service;
    std::shared_ptr<IBannerListener> m_Listener;
    std::shared_ptr<std::atomic<bool>> m_Destroyed;
};

// Puts nothing on the screen and does not occupy the service's one showing slot; it only plays the
// listener's calls in time.
class AppOpenAd final : public IAppOpenAd {
public:
    explicit AppOpenAd(std::weak_ptr<SimulatedAdService> i_Service) : m_Service(std::move(i_Service)) {}
    void Show(std::shared_ptr<IAppOpenListener> i_Listener) override
    {
        auto service = m_Service.lock();
        if (!service || !i_Listener) return;
        // One reply makes both calls, so the impression follows the presentation.
        service->Schedule(0.0, [i_Listener] {
            i_Listener->OnPresented();
            i_Listener->OnImpression();
        });
        // Counted from Show, not from the presentation: with interstitialSeconds at 5, a Show at
        // 20.0 is dismissed at the first tick from 25.0 on.
        service->Schedule(service->Config().interstitialSeconds, [i_Listener] { i_Listener->OnDismissed(); });
    }

private:
    std::weak_ptr<SimulatedAdService> m_Service;
};

} // namespace

// The queue is kept by pointer and must outlive the service. The driver is not made here because
// weak_from_this is still empty during construction.
SimulatedAdService::SimulatedAdService(SimulatedAdConfig i_Config, std::uint64_t i_Seed, Engine::MainThreadQueue& i_Queue)
    : m_Config(i_Config), m_Random(i_Seed), m_Queue(&i_Queue)
{
}

// The worker goes first (it is the last member): replies not yet delivered are dropped.
SimulatedAdService::~SimulatedAdService() = default;

// Called by whatever needs the clock, so the driver appears at first use and is made again if its
// object has gone. The service must already be owned by a shared_ptr, or the driver gets an empty
// pointer and never ticks it.
void SimulatedAdService::EnsureDriver()
{
    if (s_Driver.Get()) return;
    Engine::GameObject& object = Engine::Scene::Current().CreateObject("[SimulatedAdService]");
    auto& driver = object.AddComponent<SimulatedAdServiceDriver>();
    driver.Service = weak_from_this();
    s_Driver = driver.GetHandle<SimulatedAdServiceDriver>();
    // Without a driver m_Now has stood still. If it were left at 0 while the clock reads 30, a
    // one-second latency would be due at 1 and end at the next tick.
    m_Now = Engine::Time::UnscaledTime();
}

void SimulatedAdService::Schedule(double i_Delay, std::function<void()> i_Deliver)
{
    // Comes before m_Now is read below, since it may bring that time up to date.
    EnsureDriver();
    // The sequence number keeps keys unique and equal times in order: two replies due at 12.0
    // become (12.0, 7) and (12.0, 8), and neither replaces the other. A negative delay counts as
    // zero.
    m_Pending.emplace(std::make_pair(m_Now + std::max(0.0, i_Delay), ++m_Sequence), std::move(i_Deliver));
}

// Each call advances the seeded source, so adding, removing or reordering calls changes later
// outcomes of a seeded run.
double SimulatedAdService::Draw() { return std::uniform_real_distribution<double>(0.0, 1.0)(m_Random); }

void SimulatedAdService::SetConsent(bool i_Value)
{
    // The first hand-over is logged even when it repeats the initial false; later ones only when
    // the value changes. The counter stands first in the test so that it rises on every call.
    if (m_ConsentHandOvers++ == 0 || i_Value != m_Consent)
        Engine::Log::Info("ads (simulated): {}", i_Value ? "consent given; personalised ads"
                                                         : "no consent; non-personalised ads only");
    m_Consent = i_Value;
}

void SimulatedAdService::Tick(double i_Now)
{
    m_Now = i_Now;
    // Runs before the replies are handed out: an ad that ends now schedules its closing with no
    // delay, and the loop below sends it in this same tick.
    UpdateShowing(i_Now);
    const auto limit = std::chrono::duration_cast<Engine::MainThreadQueue::Clock::duration>(
        std::chrono::duration<double>(m_Config.replyLimitSeconds));
    // The map is sorted by due time, so the first entry still in the future ends the loop. At
    // 10.0, entries due at 9.8 and 10.0 go out and one at 10.4 stays.
    while (!m_Pending.empty() && m_Pending.begin()->first.first <= i_Now) {
        // The reply is moved out before its entry is erased, as erasing destroys what the entry
        // holds.
        auto deliver = std::move(m_Pending.begin()->second);
        m_Pending.erase(m_Pending.begin());
        // The reply (its listeners post to the main thread), then the end of the work.
        m_Worker.Push(std::move(deliver), m_Queue->BeginWork(limit));
    }
}

void SimulatedAdService::Initialize(std::function<void()> i_OnComplete)
{
    // The callback runs on the worker, not on the caller's thread; an empty one is accepted and
    // skipped.
    Schedule(m_Config.initSeconds, [done = std::move(i_OnComplete)] {
        if (done) done();
    });
}

// The height uses whole-number division and is then clamped: a width of 360 gives 60, 240 gives 40
// and is raised to 50, and 1080 gives 180 and is cut to 90.
AdSize SimulatedAdService::PortraitAnchoredAdaptiveBannerSize(int i_Width) const
{
    // Adaptive banners are about a sixth as tall as wide on a phone, between 50 and 90.
    return AdSize{i_Width, std::clamp(i_Width / 6, 50, 90)};
}

// The unit id, size and position are ignored: the banner draws nothing and only answers load
// requests.
std::unique_ptr<IBannerView> SimulatedAdService::CreateBannerView(const std::string&, AdSize, AdPosition,
                                                                  std::shared_ptr<IBannerListener> i_Listener)
{
    EnsureDriver();
    return std::make_unique<BannerView>(weak_from_this(), std::move(i_Listener));
}

std::shared_ptr<IFullScreenAd> SimulatedAdService::CreateInterstitial(const std::string&,
                                                                      std::shared_ptr<IFullScreenAdListener> i_Listener)
{
    EnsureDriver();
    return std::make_shared<FullScreenAd>(weak_from_this(), false, std::move(i_Listener));
}

// Differs from an interstitial only in the flag, which makes Show draw for the reward and gives
// the showing the rewarded length.
std::shared_ptr<IFullScreenAd> SimulatedAdService::CreateRewarded(const std::string&,
                                                                  std::shared_ptr<IFullScreenAdListener> i_Listener)
{
    EnsureDriver();
    return std::make_shared<FullScreenAd>(weak_from_this(), true, std::move(i_Listener));
}

void SimulatedAdService::LoadAppOpen(
    const std::string&, std::function<void(std::shared_ptr<IAppOpenAd>, std::optional<AdServiceError>)> i_Answer)
{
    const bool filled = Draw() < m_Config.fillRate;
    auto ad = std::make_shared<AppOpenAd>(weak_from_this());
    // The answer comes on the worker with either an ad or an error, not both. The ad is built
    // beforehand but handed over only when the request was filled.
    Schedule(m_Config.loadSeconds, [answer = std::move(i_Answer), ad, filled, code = m_Config.noFillErrorCode] {
        if (!answer) return;
        if (filled) answer(ad, std::nullopt);
        else answer(nullptr, AdServiceError{code, "No fill."});
    });
}

void SimulatedAdService::SetAppStateListener(std::function<void(bool)> i_Listener) { m_AppState = std::move(i_Listener); }

void SimulatedAdService::OnAppPause(bool i_Paused)
{
    if (!m_AppState) return;
    // The value is turned round: the listener gets true when the app is in front. It is copied
    // here, so replacing the listener does not redirect a change already scheduled.
    Schedule(0.0, [listener = m_AppState, i_Paused] { listener(!i_Paused); });
}

bool SimulatedAdService::BeginShowing(bool i_Rewarded, std::function<void(bool)> i_OnEnd, bool i_EarnsReward)
{
    // Refused before i_OnEnd is stored, so the callback is not run for this request and the caller
    // must report the failure itself.
    if (m_Showing) return false;
    EnsureDriver();
    ShowingAd ad;
    ad.Rewarded = i_Rewarded;
    ad.EarnsReward = i_EarnsReward;
    ad.Ends = m_Now + (i_Rewarded ? m_Config.rewardedSeconds : m_Config.interstitialSeconds);
    ad.OnEnd = std::move(i_OnEnd);
    Engine::Scene& scene = Engine::Scene::Current();
    ad.Screen = Engine::UiLayout::BuildFromText(scene, TestAdLayout, "test ad");
    // If the layout is refused the showing goes on without a page: its end time and callback do
    // not depend on the screen.
    if (ad.Screen) {
        if (auto* title = Engine::UiLayout::FindElement<Engine::Text>(*ad.Screen, "Title"))
            title->SetText(std::string(i_Rewarded ? "Test ad: rewarded video" : "Test ad: interstitial") +
                           (m_Consent ? "" : " (non-personalised)"));
        if (auto* countdown = Engine::UiLayout::FindElement<Engine::Text>(*ad.Screen, "Countdown"))
            ad.Countdown = countdown->GetHandle<Engine::Text>();
        if (auto* reward = Engine::UiLayout::FindElement<Engine::Text>(*ad.Screen, "Reward"))
            ad.Reward = reward->GetHandle<Engine::Text>();
        auto& marker = ad.Screen->AddComponent<TestAdScreen>();
        marker.CloseButton = Engine::UiLayout::FindElement<Engine::Button>(*ad.Screen, "AdCloseButton");
        if (auto* close = marker.CloseButton) {
            ad.Close = close->GetHandle<Engine::Button>();
            // Locked from the start; UpdateShowing unlocks it once the time is up.
            close->SetInteractable(false);
            close->OnClick.Subscribe(close->Life(), [weak = weak_from_this()] {
                if (auto service = weak.lock()) service->PressClose();
            });
        }
    }
    // Stored before the update below, which works on m_Showing. That update fills in the countdown
    // at once instead of leaving it blank until the next tick.
    m_Showing = std::move(ad);
    UpdateShowing(m_Now);
    return true;
}

void SimulatedAdService::UpdateShowing(double i_Now)
{
    if (!m_Showing) return;
    ShowingAd& ad = *m_Showing;
    const double left = ad.Ends - i_Now;
    // The small tolerance keeps rounding in the clock's sums from holding the ad open for another
    // frame.
    const bool over = left <= 1e-9;
    // The reward drawn at the start is granted only here, when the full length has run.
    if (over && ad.Rewarded && ad.EarnsReward) ad.Earned = true;
    // Rounded up, so 14.2 seconds left reads 15 and 0.3 reads 1; zero is not shown, as the text is
    // emptied at the end.
    if (Engine::Text* countdown = ad.Countdown.Get())
        countdown->SetText(over ? std::string() : std::to_string(static_cast<int>(std::ceil(left))));
    if (Engine::Text* reward = ad.Reward.Get()) reward->SetText(ad.Earned ? "Reward earned" : "");
    if (Engine::Button* close = ad.Close.Get()) close->SetInteractable(over);
    // Must stay last: EndShowing empties m_Showing, and the ad reference above is dead after it.
    if (over && m_Config.autoClose) EndShowing();
}

void SimulatedAdService::PressClose()
{
    // The time is checked here as well as by the button's state, because this method is public and
    // can be called without the button.
    if (!m_Showing || m_Showing->Ends > m_Now + 1e-9) return;
    EndShowing();
}

void SimulatedAdService::EndShowing()
{
    if (!m_Showing) return;
    // Taken out and cleared before the callback runs, so IsShowing is already false inside it and
    // a new showing can begin there.
    ShowingAd ad = std::move(*m_Showing);
    m_Showing.reset();
    if (ad.Screen) ad.Screen->GetScene().Destroy(*ad.Screen);
    // Passes on whether the reward was earned; for an interstitial this is false.
    if (ad.OnEnd) ad.OnEnd(ad.Earned);
}

} // namespace Services
