// Pop-up show and hide with their sounds and animations.
#include "framework/ui/PopUpAnimation.h"

#include "framework/ui/SoundManager.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

#include <string_view>

namespace BrindleKit {

namespace {

// Shows and hides screens with a sound, an event and an optional animation that scales the window
// and fades the dim behind it. Activate and Deactivate are the entry points, and PlayOpen and
// PlayClose run the tweens. An animated close leaves the screen active until a delayed call named
// CloseInvoke hides it; while that call is pending the screen counts as not shown, and Activate
// cancels it. The resting scale and alpha are recorded before the first animation and put back
// after a close.
Engine::GameObject* Below(const Engine::GameObject& i_Root, std::string_view i_Name)
{
    Engine::Transform* found = i_Root.GetTransform().FindDeep(i_Name);
    return found ? &found->GetGameObject() : nullptr;
}

Engine::Graphic* DimGraphic(Engine::GameObject* i_Dim)
{
    return i_Dim ? i_Dim->GetComponent<Engine::Graphic>() : nullptr;
}

} // namespace

void PopupAnimation::RememberRest()
{
    // Read once, while nothing of ours has touched them: a show during a close must not
    // take the half-shrunk window as its resting size.
    if (m_HasRest) return;
    m_HasRest = true;
    if (WindowContent) m_WindowScale = WindowContent->GetTransform().LocalScale();
    if (Engine::Graphic* dim = DimGraphic(BlackLayImage)) m_DimAlpha = dim->Alpha();
}

void PopupAnimation::PlayOpen()
{
    if (!AnimateOnLoad || !WindowContent) return;
    RememberRest();
    if (PopupAnimator) PopupAnimator->SetTrigger("Open");
    Engine::Transform& window = WindowContent->GetTransform();
    // Stops a close that is still shrinking the window, which would otherwise pull against the
    // opening tween.
    Engine::Tween::Kill(window);
    // Both ends are relative to the recorded scale, so a window authored at a size other than 1
    // opens to that size.
    window.SetLocalScale(m_WindowScale * ClosedScale);
    Engine::Tween::Scale(window, m_WindowScale, OpenSeconds).SetEase(Engine::Ease::OutBack);
    if (!UseBackgroundFadeEffect) return;
    if (BlackLayFadeAnimator) BlackLayFadeAnimator->SetTrigger("FadeIn");
    if (Engine::Graphic* dim = DimGraphic(BlackLayImage)) {
        Engine::Tween::Kill(*dim);
        dim->SetAlpha(0.0f);
        Engine::Tween::Fade(*dim, m_DimAlpha, OpenSeconds);
    }
}

// The result tells Deactivate whether an animation is running: true means hiding must wait, false
// means the screen can be hidden at once.
bool PopupAnimation::PlayClose()
{
    if (!AnimateOnDestroy || !WindowContent) return false;
    RememberRest();
    if (PopupAnimator) PopupAnimator->SetTrigger("Close");
    Engine::Transform& window = WindowContent->GetTransform();
    Engine::Tween::Kill(window);
    // Four fifths of the delay, so the tweens end before the screen is hidden: a delay of 0.5 s
    // would give 0.4 s of animation.
    const float seconds = ExtentionMethods::CloseDelay * 0.8f;
    Engine::Tween::Scale(window, m_WindowScale * ClosedScale, seconds).SetEase(Engine::Ease::InBack);
    if (UseBackgroundFadeEffect) {
        if (BlackLayFadeAnimator) BlackLayFadeAnimator->SetTrigger("FadeOut");
        if (Engine::Graphic* dim = DimGraphic(BlackLayImage)) {
            Engine::Tween::Kill(*dim);
            Engine::Tween::Fade(*dim, 0.0f, seconds);
        }
    }
    return true;
}

void PopupAnimation::RestoreRest()
{
    // Without a recorded rest the stored values are only defaults and must not be written to the
    // screen.
    if (!m_HasRest) return;
    if (WindowContent) {
        // A tween still running would overwrite the scale set on the next line.
        Engine::Tween::Kill(WindowContent->GetTransform());
        WindowContent->GetTransform().SetLocalScale(m_WindowScale);
    }
    if (Engine::Graphic* dim = DimGraphic(BlackLayImage)) {
        Engine::Tween::Kill(*dim);
        dim->SetAlpha(m_DimAlpha);
    }
    // Undoes the block that Deactivate puts on input for the length of the close.
    if (Group) Group->SetInteractable(true);
}

// Window and dim are looked up by name and either may be absent; the animator for a missing one is
// then skipped. An existing canvas group is reused.
PopupAnimation& PopupAnimation::AttachTo(Engine::GameObject& i_Screen)
{
    PopupAnimation& popup = i_Screen.AddComponent<PopupAnimation>();
    popup.WindowContent = Below(i_Screen, "Window");
    popup.BlackLayImage = Below(i_Screen, "Dim");
    const auto controller = Engine::AnimatorController::Load("animation/Panel.json");
    if (popup.WindowContent) popup.PopupAnimator = &popup.WindowContent->AddComponent<Engine::Animator>(controller);
    if (popup.BlackLayImage) popup.BlackLayFadeAnimator = &popup.BlackLayImage->AddComponent<Engine::Animator>(controller);
    popup.Group = i_Screen.GetComponent<Engine::CanvasGroup>();
    if (!popup.Group) popup.Group = &i_Screen.AddComponent<Engine::CanvasGroup>();
    return popup;
}

void ExtentionMethods::Activate(Engine::GameObject& i_Screen)
{
    PopupAnimation* popup = i_Screen.GetComponent<PopupAnimation>();
    if (popup) {
        // A close still pending would hide the screen again shortly after it was reopened.
        // Cancelling it also skips RestoreRest, so input is enabled here.
        popup->CancelInvoke(CloseInvoke);
        if (popup->Group) popup->Group->SetInteractable(true);
    }
    i_Screen.SetActive(true);
    if (SoundManager* sound = SoundManager::Existing()) sound->PlayPopUpEnable();
    OnEnableEventButton.Raise(false);
    if (popup) popup->PlayOpen();
}

void ExtentionMethods::Deactivate(Engine::GameObject& i_Screen)
{
    // A second call during the close stops here, so the sound, the event and the animation are not
    // repeated.
    if (!IsShown(i_Screen)) return;
    if (SoundManager* sound = SoundManager::Existing()) sound->PlayPopUpDisable();
    OnEnableEventButton.Raise(true);
    PopupAnimation* popup = i_Screen.GetComponent<PopupAnimation>();
    if (popup && popup->PlayClose()) {
        // Keeps the closing window from taking clicks while it is still visible.
        if (popup->Group) popup->Group->SetInteractable(false);
        Engine::GameObject* screen = &i_Screen;
        popup->Invoke(CloseInvoke, CloseDelay, [screen, popup] {
            screen->SetActive(false);
            // Hidden at rest, so the next show starts from the screen as it was built.
            popup->RestoreRest();
        });
        return;
    }
    // Reached when there is no popup component or its closing animation is switched off.
    i_Screen.SetActive(false);
}

bool ExtentionMethods::IsShown(const Engine::GameObject& i_Screen)
{
    if (!i_Screen.ActiveSelf()) return false;
    const PopupAnimation* popup = i_Screen.GetComponent<PopupAnimation>();
    // A closing screen is still active, so the pending call is what tells it apart from an open
    // one.
    return !popup || !popup->IsInvoking(CloseInvoke);
}

} // namespace BrindleKit
