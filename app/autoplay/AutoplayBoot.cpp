// Autoplay: the consent pop-up's accept button.
#include "app/autoplay/AutoplayBoot.h"

#include "game/BootScene.h"
#include "game/screens/ConscentPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace Restaurant::App {

// Waits out a short reading time on the consent button in the boot scene, then clicks it. The
// button is looked up anew each call, and the scene stays claimed after the click until another
// scene becomes active.
bool AutoplayBoot::BeforeStep(Engine::Scene& i_Scene)
{
    if (Engine::SceneManager::ActiveSceneName() != BootSceneName) return false;
    const auto* popup = i_Scene.FindObjectOfType<Screens::ConscentPopup>();
    const Engine::Button* accept =
        popup && popup->acceptButton ? popup->acceptButton->GetComponent<Engine::Button>() : nullptr;
    if (!accept || !accept->GetGameObject().ActiveInHierarchy() || !accept->Interactable()) {
        // A negative time means not seen; losing the button restarts the full wait.
        m_ButtonSeenAt = -1.0;
        return true;
    }
    const double now = i_Scene.Clock().Time();
    if (m_ButtonSeenAt < 0.0) m_ButtonSeenAt = now;
    if (now - m_ButtonSeenAt < ReadingTime) return true;
    // A click that fails keeps the seen time, so the next step tries again at once.
    if (i_Scene.System<Engine::EventSystem>().Click(*accept)) {
        m_Accepted = true;
        Engine::Log::Info("autoplay: accepted the consent pop-up");
    }
    return true;
}

} // namespace Restaurant::App
