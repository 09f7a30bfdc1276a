// Revive panel: the countdown, the revive video, game over.
#include "game/screens/Screen_LevelFailedwithRevive.h"

#include "game/screens/RewardVideo.h"
#include "game/screens/ScreenParts.h"

#include "framework/core/GameConfig.h"
#include "framework/core/GameManager.h"
#include "framework/ui/ExtendedButton.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayout.h"

namespace Restaurant::Screens {

// Gives the player one timed chance to continue a lost level. The emptying circle is itself the
// timer: its tween ends in GameOver, a revive video pauses it, and a video without reward lets it
// run on. Reward, "No Thanks" and the end of the countdown compete, and whichever first clears
// m_CanClickButtons decides the level; the others then do nothing. SetRefs must have bound the
// parts before OnEnable uses them.
void Screen_LevelFailedwithRevive::SetRefs()
{
    Engine::GameObject& root = GetGameObject();
    m_RVCircle = Engine::UiLayout::FindElement<Engine::Image>(root, "RV Circle");
    m_Revive = Engine::UiLayout::FindElement<BrindleKit::ExtendedButton>(root, "Revive Button");
    m_NoThanks = Engine::UiLayout::FindElement<Engine::Button>(root, "No Thanks Button");
}

void Screen_LevelFailedwithRevive::OnEnable()
{
    MenuScreenBase::OnEnable();
    const BrindleKit::MenuVariablesEditor& menus = BrindleKit::GameConfig::Instance()->Menus;
    ScreenParts::SetInteractable(m_Revive, RewardVideo::IsLoaded());
    if (m_Revive) m_Revive->OnClick.Subscribe(Life(), [this] { Revive(); });
    if (m_NoThanks) {
        m_NoThanks->OnClick.Subscribe(Life(), [this] { NoThanks(); });
        m_NoThanks->GetGameObject().SetActive(false);
        Engine::Tween::DelayedCall(*this, menus.TimeToShowNoThanks, [this] {
            if (m_NoThanks) m_NoThanks->GetGameObject().SetActive(true);
        }).SetUnscaled();
    }
    if (m_RVCircle) {
        m_RVCircle->SetFillAmount(1.0f);
        // Linear, so the part of the circle left equals the part of the time left: half full means
        // half of TimeToAllowRevive. Without the image no countdown runs, and only the buttons end
        // the panel.
        m_CircleTween = Engine::Tween::Fill(*m_RVCircle, 0.0f, menus.TimeToAllowRevive)
                            .SetEase(Engine::Ease::Linear)
                            .OnComplete([this] { GameOver(); });
    }
    m_CanClickButtons = true;
    m_WaitingForVideo = false;
}

void Screen_LevelFailedwithRevive::Revive()
{
    // m_CanClickButtons stays true during the video so that "No Thanks" still works; the waiting
    // flag alone stops a second request.
    if (!m_CanClickButtons || m_WaitingForVideo || !RewardVideo::IsLoaded()) return;
    m_WaitingForVideo = true;
    // Otherwise the countdown could end the level while the player watches the video.
    m_CircleTween.Pause();
    RewardVideo::Show(
        *this,
        [this] {
            m_WaitingForVideo = false;
            // "No Thanks" may have ended the level while the video played.
            if (!m_CanClickButtons) return;
            // Cleared before the level continues, so a GameOver called from here on returns at
            // once.
            m_CanClickButtons = false;
            m_CircleTween.Kill();
            BrindleKit::GameManager::Instance()->LevelContinue();
            Close();
        },
        [this] {
            m_WaitingForVideo = false;
            // After "No Thanks" the countdown is already killed and the panel closing, so nothing
            // is resumed.
            if (!m_CanClickButtons) return;
            // Goes on from where it was paused; the player gets no fresh countdown.
            m_CircleTween.Play();
            ScreenParts::SetInteractable(m_Revive, RewardVideo::IsLoaded());
        },
        RevivePlacement);
}

void Screen_LevelFailedwithRevive::NoThanks()
{
    if (!m_CanClickButtons) return;
    GameOver();
}

void Screen_LevelFailedwithRevive::GameOver()
{
    if (!m_CanClickButtons) return;
    // Cleared first, so a video answer arriving later cannot revive a level that is over.
    m_CanClickButtons = false;
    BrindleKit::GameManager::Instance()->GameOver(true);
    m_CircleTween.Kill();
    Close();
}

void Screen_LevelFailedwithRevive::OnDisable()
{
    MenuScreenBase::OnDisable();
    if (m_Revive) m_Revive->OnClick.Clear();
    if (m_NoThanks) m_NoThanks->OnClick.Clear();
}

} // namespace Restaurant::Screens
