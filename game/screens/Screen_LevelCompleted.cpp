// Level-completed panel: the claim with its video, "No Thanks", the reset after the coins.
#include "game/screens/Screen_LevelCompleted.h"

#include "game/floor/PopUpManager.h"
#include "game/screens/RewardSlider.h"
#include "game/screens/RewardVideo.h"
#include "game/screens/ScreenParts.h"

#include "framework/core/GameConfig.h"
#include "framework/core/GameManager.h"
#include "framework/ui/CoinGroup.h"
#include "framework/ui/ExtendedButton.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiLayout.h"

namespace Restaurant::Screens {

// Pays out a finished level once per showing. OnEnable resets the amount to the base reward and
// wires the buttons; a claim stops the needle, plays the video and multiplies the amount, while
// "No Thanks" pays it as it stands. Both routes meet in Pay, which raises the event and starts the
// coin flight, and the landing schedules the game reset. m_CanClickButtons is the gate that keeps
// a second press from paying again. SetRefs has to run before the panel is enabled, or nothing is
// wired.
void Screen_LevelCompleted::SetRefs()
{
    Engine::GameObject& root = GetGameObject();
    m_CoinGroup = Engine::UiLayout::FindElement<BrindleKit::UI::CoinGroup>(root, "Coin Group");
    rewardSlider = Engine::UiLayout::FindElement<RewardSlider>(root, "Reward Slider");
    m_ClaimRV = Engine::UiLayout::FindElement<BrindleKit::ExtendedButton>(root, "Claim RV Button");
    m_NoThanks = Engine::UiLayout::FindElement<Engine::Button>(root, "No Thanks Button");
}

void Screen_LevelCompleted::OnEnable()
{
    MenuScreenBase::OnEnable();
    // Asked once so that the claim button and the multiplier bar agree: without a video there is
    // nothing to multiply.
    const bool video = RewardVideo::IsLoaded();
    ScreenParts::SetInteractable(m_ClaimRV, video);
    if (rewardSlider) rewardSlider->SetEnableState(video);
    if (m_ClaimRV) m_ClaimRV->OnClick.Subscribe(Life(), [this] { ClaimRV(); });
    if (m_NoThanks) {
        m_NoThanks->OnClick.Subscribe(Life(), [this] { NoThanks(); });
        m_NoThanks->GetGameObject().SetActive(false);
        // The button appears late, on unscaled time, so a slowed or stopped game clock does not
        // hold it back.
        Engine::Tween::DelayedCall(*this, BrindleKit::GameConfig::Instance()->Menus.TimeToShowNoThanks, [this] {
            if (m_NoThanks) m_NoThanks->GetGameObject().SetActive(true);
        }).SetUnscaled();
    }
    m_CanClickButtons = true;
    m_WaitingForVideo = false;
    m_MoneyToReceive = BaseReward;
    if (m_CoinGroup) m_CoinGroup->SetCoins(m_MoneyToReceive, false);
}

void Screen_LevelCompleted::ClaimRV()
{
    if (!m_CanClickButtons || !RewardVideo::IsLoaded()) return;
    // Closed before the request, because the answer may come inside Show and its failure branch
    // has to be the last to set the flag.
    m_CanClickButtons = false;
    m_WaitingForVideo = true;
    // The needle stops at the press, so the cell read after the video is the one the player
    // stopped on.
    if (rewardSlider) rewardSlider->SetSliderState(false);
    RewardVideo::Show(
        *this,
        [this] {
            m_WaitingForVideo = false;
            const int multiplier = rewardSlider ? rewardSlider->RewardValue() : 1;
            // A base of 200 on a cell of 5 gives 1000. Without a slider the factor is 1 and the
            // base is paid.
            m_MoneyToReceive = ScreenParts::Multiply(m_MoneyToReceive, multiplier);
            if (m_CoinGroup) m_CoinGroup->SetCoins(m_MoneyToReceive, false);
            Pay();
        },
        [this] {
            // No reward: both buttons work again; the needle stays where it stopped.
            m_WaitingForVideo = false;
            m_CanClickButtons = true;
            ScreenParts::SetInteractable(m_ClaimRV, RewardVideo::IsLoaded());
        },
        ClaimPlacement);
}

void Screen_LevelCompleted::NoThanks()
{
    if (!m_CanClickButtons) return;
    m_CanClickButtons = false;
    Pay();
}

void Screen_LevelCompleted::Pay()
{
    OnRewardCollected.Raise(m_MoneyToReceive);
    auto landed = [self = GetHandle<Screen_LevelCompleted>()] {
        if (Screen_LevelCompleted* screen = self.Get()) screen->OnCoinsLanded();
    };
    Floor::PopUpManager* popUp = Floor::PopUpManager::Existing();
    // Without a pop-up manager there is no flight, so the landing step runs at once and the reset
    // still follows.
    if (popUp) popUp->AnimateCoins(m_MoneyToReceive, m_CoinGroup ? m_CoinGroup->CoinTarget() : nullptr, landed);
    else landed();
}

void Screen_LevelCompleted::OnCoinsLanded()
{
    m_CanClickButtons = false;
    Engine::Tween::DelayedCall(*this, ResetDelay, [] { BrindleKit::GameManager::Instance()->ResetGame(); }).SetUnscaled();
}

void Screen_LevelCompleted::OnDisable()
{
    MenuScreenBase::OnDisable();
    // OnEnable subscribes on each showing; without this a panel shown twice would answer one press
    // twice.
    if (m_ClaimRV) m_ClaimRV->OnClick.Clear();
    if (m_NoThanks) m_NoThanks->OnClick.Clear();
}

} // namespace Restaurant::Screens
