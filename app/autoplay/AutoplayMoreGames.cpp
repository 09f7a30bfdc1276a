// The autoplay's visits to the more-games screen and the video interstitial, through their buttons.
#include "app/autoplay/AutoplayMoreGames.h"
#include "app/autoplay/AutoplayWalk.h"

#include "crosspromo/MG_Manager.h"
#include "crosspromo/VideoInterstitial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Joystick.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace Restaurant::App {
namespace {
// Closes a visible interstitial or more-games screen, and presses the more-games button when
// neither is up. Each step finds the screens on the first call, then checks the interstitial
// before the screen, so one step handles just one of them. Presses share one pace, and a visible
// screen lifts the thumb from the joystick.
bool Pressable(const Engine::Button* i_Button)
{
    return i_Button && i_Button->GetGameObject().ActiveInHierarchy() && i_Button->Interactable();
}
} // namespace

void AutoplayMoreGames::Gather(Engine::Scene& i_Scene)
{
    // Both screens are built once with the scene.
    if (m_Gathered) return;
    // Set before the searches, so a screen that was not found is not searched for again.
    m_Gathered = true;
    if (auto* screen = i_Scene.FindObjectOfType<MG_Manager>(true)) m_Screen = screen->GetHandle<MG_Manager>();
    if (auto* interstitial = i_Scene.FindObjectOfType<VideoInterstitial>(true))
        m_Interstitial = interstitial->GetHandle<VideoInterstitial>();
}

bool AutoplayMoreGames::BeforeStep(Engine::Scene& i_Scene, Engine::Joystick* i_Joystick, bool& io_Pressed)
{
    Gather(i_Scene);
    const double now = i_Scene.Clock().Time();
    Engine::EventSystem& ui = i_Scene.System<Engine::EventSystem>();
    auto press = [&](Engine::Button* i_Button) {
        // The null check in Pressable must come before the button is dereferenced. Click comes
        // last because it acts, and a failed press leaves the pace untouched.
        if (now - m_LastPress < PressGap || !Pressable(i_Button) || CoveredByAd(i_Scene, *i_Button) || !ui.Click(*i_Button))
            return false;
        m_LastPress = now;
        return true;
    };
    auto release = [&] {
        if (io_Pressed && i_Joystick) i_Joystick->PointerUp();
        io_Pressed = false;
    };

    if (VideoInterstitial* interstitial = m_Interstitial.Get(); interstitial && interstitial->IsVisible()) {
        release();
        // The video plays to its end; the end panel's close button ends the visit.
        if (interstitial->popUp && interstitial->popUp->ActiveInHierarchy() && press(interstitial->btnClose))
            ++m_InterstitialsClosed;
        return true;
    }
    MG_Manager* screen = m_Screen.Get();
    if (!screen) return false;
    if (screen->IsVisible()) {
        release();
        // Negative means not up, so one showing is counted once. Shown at 100, the screen gets its
        // first close press at 112.
        if (m_ShownSince < 0.0) {
            m_ShownSince = now;
            ++m_ScreensWatched;
        }
        if (now - m_ShownSince >= WatchTime && press(screen->btnClose)) m_ShownSince = -1.0;
        return true;
    }
    m_ShownSince = -1.0;
    // The first press waits until the clock reads 90. A failed one is retried next step, as
    // m_LastButton moves only on success.
    if (now - m_LastButton >= PressInterval && press(screen->btnMoreGames)) {
        m_LastButton = now;
        ++m_ButtonPresses;
    }
    return false;
}

} // namespace Restaurant::App
