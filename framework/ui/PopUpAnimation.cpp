// Pop-up show and hide with their sounds and animations.
#include "framework/ui/PopUpAnimation.h"

#include "framework/ui/SoundManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

namespace BrindleKit {

void PopupAnimation::PlayOpen()
{
    if (!AnimateOnLoad || !WindowContent) return;
    if (PopupAnimator) PopupAnimator->SetTrigger("Open");
    if (UseBackgroundFadeEffect && BlackLayFadeAnimator) BlackLayFadeAnimator->SetTrigger("FadeIn");
}

bool PopupAnimation::PlayClose()
{
    if (!AnimateOnDestroy || !WindowContent) return false;
    if (PopupAnimator) PopupAnimator->SetTrigger("Close");
    if (UseBackgroundFadeEffect && BlackLayFadeAnimator) BlackLayFadeAnimator->SetTrigger("FadeOut");
    return true;
}

void ExtentionMethods::Activate(Engine::GameObject& i_Screen)
{
    PopupAnimation* popup = i_Screen.GetComponent<PopupAnimation>();
    if (popup) popup->CancelInvoke(CloseInvoke);
    i_Screen.SetActive(true);
    if (SoundManager* sound = SoundManager::Existing()) sound->PlayPopUpEnable();
    OnEnableEventButton.Raise(false);
    if (popup) popup->PlayOpen();
}

void ExtentionMethods::Deactivate(Engine::GameObject& i_Screen)
{
    if (!IsShown(i_Screen)) return;
    if (SoundManager* sound = SoundManager::Existing()) sound->PlayPopUpDisable();
    OnEnableEventButton.Raise(true);
    PopupAnimation* popup = i_Screen.GetComponent<PopupAnimation>();
    if (popup && popup->PlayClose()) {
        Engine::GameObject* screen = &i_Screen;
        popup->Invoke(CloseInvoke, CloseDelay, [screen] { screen->SetActive(false); });
        return;
    }
    i_Screen.SetActive(false);
}

bool ExtentionMethods::IsShown(const Engine::GameObject& i_Screen)
{
    if (!i_Screen.ActiveSelf()) return false;
    const PopupAnimation* popup = i_Screen.GetComponent<PopupAnimation>();
    return !popup || !popup->IsInvoking(CloseInvoke);
}

} // namespace BrindleKit
