// Welcome-back reward: offered on return, paid through the coin flight.
#include "game/screens/Screen_WelcomeBack.h"

#include "game/floor/PopUpManager.h"
#include "game/meta/TimeManager.h"
#include "game/screens/RewardVideo.h"
#include "game/screens/RewardsContent.h"
#include "game/screens/ScreenParts.h"

#include "framework/ui/PopUpAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

#include <chrono>
#include <string>

namespace Restaurant::Screens {

// Offers coins for time spent away and pays them through the coin flight. Build leaves the screen
// hidden but subscribed, and CheckForReward decides whether an absence earns an offer. The player
// then takes the plain amount or watches a video for a multiplied one, and both ways end in
// CollectReward, then Close. Three flags hold the state: m_Offered while an offer stands,
// m_WaitingForVideo until the video answers, and m_Collecting while coins are on their way.
Screen_WelcomeBack* Screen_WelcomeBack::Build(Engine::Scene& i_Scene, const RewardsContent& i_Content, std::string_view i_Resource)
{
    Engine::GameObject* root = Engine::UiLayout::Build(i_Scene, i_Resource);
    if (!root) {
        Engine::Log::Error("welcome-back screen '{}' could not be built; time away is not rewarded", i_Resource);
        return nullptr;
    }
    Screen_WelcomeBack& screen = root->AddComponent<Screen_WelcomeBack>();
    screen.totalRaward = i_Content.totalRaward;
    screen._XValue = i_Content.xValue;
    screen.txtCurrReward = ScreenParts::Find<Engine::Text>(*root, "txtCurrReward");
    screen.txtVideoReward = ScreenParts::Find<Engine::Text>(*root, "txtVideoReward");
    screen.stack = ScreenParts::Find<Engine::RectTransform>(*root, "stack");
    screen.btnVideo = ScreenParts::Find<Engine::Button>(*root, "btnVideo");
    screen.nothanks = ScreenParts::Find<Engine::Button>(*root, "nothanks");
    if (screen.btnVideo) screen.btnVideo->OnClick.Subscribe(screen.Life(), [&screen] { screen.VideoReward(); });
    if (screen.nothanks) screen.nothanks->OnClick.Subscribe(screen.Life(), [&screen] { screen.NoThanks(); });
    // Subscribed here: the screen is built hidden and must hear of returns all the same.
    Floor::PopUpManager::OnWelcomeBackCheck.Subscribe(screen.Life(), [&screen] { screen.CheckForReward(); });
    // The paused flag is passed on but not used: going and coming back run the same check, and the
    // time away decides.
    Meta::TimeManager::Instance()->ApplicationPause.Subscribe(screen.Life(),
                                                             [&screen](bool i_Paused) { screen.CheckForReward(i_Paused); });
    BrindleKit::PopupAnimation::AttachTo(*root);
    root->SetActive(false);
    return &screen;
}

// Each test leaves without changing anything, and the departure is noted only once the absence is
// long enough. A check made too early therefore does not use up the offer.
void Screen_WelcomeBack::CheckForReward(bool /*i_Paused*/)
{
    if (IsBusy()) return;
    const Meta::TimeManager* time = Meta::TimeManager::Existing();
    if (!time) return;
    // AwayTime is never negative: a clock set back counts as no time away.
    const double minutes = std::chrono::duration<double, std::ratio<60>>(time->AwayTime()).count();
    if (minutes < MinimumAwayMinutes) return;
    const std::string departure = Engine::Prefs::GetString(Meta::TimeManager::DepartureTimeKey, "");
    // The stored departure time identifies the absence, so several events for the same return lead
    // to one offer.
    if (departure == m_OfferedDeparture) return;
    m_OfferedDeparture = departure;

    ScreenParts::SetInteractable(btnVideo, RewardVideo::IsLoaded());
    // Grows in proportion to the time away and is capped at totalRaward, with fractions cut off: a
    // quarter of FullRewardMinutes with a totalRaward of 250 gives 62.5, so 62.
    currReward = minutes >= FullRewardMinutes ? totalRaward : static_cast<int>(minutes / FullRewardMinutes * totalRaward);
    if (txtCurrReward) txtCurrReward->SetText("+" + std::to_string(currReward));
    if (txtVideoReward) txtVideoReward->SetText("+" + std::to_string(ScreenParts::Multiply(currReward, _XValue)));
    ScreenParts::SetInteractable(nothanks, true);
    // Set before the screen appears, since the button handlers refuse to act without an offer.
    m_Offered = true;
    BrindleKit::ExtentionMethods::Activate(GetGameObject());
}

void Screen_WelcomeBack::VideoReward()
{
    if (m_Collecting || m_WaitingForVideo || !m_Offered) return;
    ScreenParts::SetInteractable(btnVideo, false);
    // Set before Show, so that an answer arriving during the call clears it and is not overwritten
    // afterwards.
    m_WaitingForVideo = true;
    RewardVideo::Show(*this, [this] { OnVideoSuccess(); }, [this] { OnVideoFail(); }, VideoPlacement);
}

// Stays available while a video is pending; the plain amount is then paid, and the late video
// answer finds nothing left to multiply.
void Screen_WelcomeBack::NoThanks() { CollectReward(); }

void Screen_WelcomeBack::OnVideoSuccess()
{
    // Cleared before the early return, so the wait ends even when the reward itself is no longer
    // due.
    m_WaitingForVideo = false;
    // The plain reward may already be on its way.
    if (m_Collecting || !m_Offered) return;
    // Uses the same Multiply and factor as the offer's video text, so the amount paid is the
    // amount promised.
    currReward = ScreenParts::Multiply(currReward, _XValue);
    if (txtCurrReward) txtCurrReward->SetText(std::to_string(currReward));
    CollectReward();
}

void Screen_WelcomeBack::OnVideoFail()
{
    m_WaitingForVideo = false;
    // No reward: the offer stands, with the video again if one is there.
    if (!m_Collecting && m_Offered) ScreenParts::SetInteractable(btnVideo, RewardVideo::IsLoaded());
}

// The single way to payment for both choices; the first test makes sure an offer is paid once,
// however many clicks or answers arrive.
void Screen_WelcomeBack::CollectReward()
{
    if (m_Collecting || !m_Offered) return;
    m_Collecting = true;
    ScreenParts::SetInteractable(btnVideo, false);
    ScreenParts::SetInteractable(nothanks, false);
    // Listeners hear the final amount, already multiplied after a video, before the coins start to
    // fly.
    OnRewardCollected.Raise(currReward);
    // The flight may end after the screen is destroyed; the handle then yields null and Close is
    // skipped.
    const auto self = GetHandle<Screen_WelcomeBack>();
    auto done = [self] {
        if (Screen_WelcomeBack* screen = self.Get()) screen->Close();
    };
    if (Floor::PopUpManager* popUp = Floor::PopUpManager::Existing()) popUp->AnimateCoins(currReward, stack, done);
    else done();
}

// Ends the offer but keeps m_OfferedDeparture, so the same absence is not offered again after
// closing.
void Screen_WelcomeBack::Close()
{
    m_Collecting = false;
    m_Offered = false;
    BrindleKit::ExtentionMethods::Deactivate(GetGameObject());
}

bool Screen_WelcomeBack::IsShown() const { return BrindleKit::ExtentionMethods::IsShown(GetGameObject()); }

} // namespace Restaurant::Screens
