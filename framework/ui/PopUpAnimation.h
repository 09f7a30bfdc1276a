// The shared show and hide of every pop-up screen: sounds, the open and close animations,
// and the signal that lets the timed-event buttons step aside while a pop-up is up.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <glm/vec3.hpp>

namespace Engine {
class Animator;
class CanvasGroup;
class GameObject;
} // namespace Engine

namespace BrindleKit {

// Optional, on the root of a pop-up screen: which animations its show and hide play.
class PopupAnimation : public Engine::Component {
public:
    bool AnimateOnLoad = true;
    bool AnimateOnDestroy = true;
    bool UseBackgroundFadeEffect = true;
    // The dimmer behind the window; may be null.
    Engine::GameObject* BlackLayImage = nullptr;
    // The window itself; without it no animation plays and a hide is immediate.
    Engine::GameObject* WindowContent = nullptr;
    // Triggers "Open" and "Close"; may be null.
    Engine::Animator* PopupAnimator = nullptr;
    // Triggers "FadeIn" and "FadeOut"; may be null.
    Engine::Animator* BlackLayFadeAnimator = nullptr;
    // Turned non-interactable while the close plays, so a closing pop-up takes no presses;
    // may be null.
    Engine::CanvasGroup* Group = nullptr;

    // Window scale at the start of the opening and the end of the closing, as a share of
    // its resting scale.
    static constexpr float ClosedScale = 0.8f;
    static constexpr float OpenSeconds = 0.3f;

    // Fires "Open" (and "FadeIn") when set to animate on load: the window grows from
    // ClosedScale to its resting scale and the dimmer fades in to its resting opacity.
    void PlayOpen();
    // Fires "Close" (and "FadeOut"), shrinking the window and fading the dimmer out over
    // the close delay; false, with nothing fired, when the pop-up hides at once.
    bool PlayClose();

    // The usual set-up of a built screen: its "Window" and "Dim" below it, each with the
    // panel controller, and a group on the screen. Either may be missing; without a window the screen shows and hides
    // at once.
    static PopupAnimation& AttachTo(Engine::GameObject& i_Screen);

    // Window and dimmer back at their resting scale and opacity, tweens stopped.
    void RestoreRest();

private:
    void RememberRest();

    bool m_HasRest = false;
    glm::vec3 m_WindowScale{1.0f};
    float m_DimAlpha = 1.0f;
};

struct ExtentionMethods {
    // Seconds between a hide's close animation and the screen's deactivation.
    static constexpr float CloseDelay = 0.5f;
    // Name of the delayed deactivation on the screen's PopupAnimation.
    static constexpr const char* CloseInvoke = "PopupDeactivate";

    // Raised with false when a pop-up opens and true when one closes: the daily-event bar
    // hides and restores its offered event buttons on it.
    static inline Engine::Event<bool> OnEnableEventButton;

    // Shows the screen: active, the pop-up-open sound, OnEnableEventButton(false), then its
    // PopupAnimation's opening. A hide still waiting for its close animation is called off.
    static void Activate(Engine::GameObject& i_Screen);
    // Only for an active screen that is not already closing: the pop-up-close sound,
    // OnEnableEventButton(true), then either the close animation with the deactivation
    // CloseDelay seconds later, or the deactivation at once.
    static void Deactivate(Engine::GameObject& i_Screen);
    // Whether the screen is active and not on its way out.
    static bool IsShown(const Engine::GameObject& i_Screen);
};

} // namespace BrindleKit
