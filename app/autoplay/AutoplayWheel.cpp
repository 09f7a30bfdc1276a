// The autoplay's errands at the spin wheel, through the joystick and the wheel's buttons.
#include "app/autoplay/AutoplayWheel.h"
#include "app/autoplay/AutoplayTrack.h"
#include "app/autoplay/AutoplayWalk.h"

#include "game/floor/PlayerReff.h"
#include "game/meta/DailyEvent.h"
#include "game/meta/EventButton.h"
#include "game/meta/SpinWheel.h"
#include "game/screens/Screen_Reward.h"
#include "game/screens/Screen_SpinWheel.h"

#include "engine/core/Scene.h"
#include "engine/input/Joystick.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace Restaurant::App {
namespace {
// A thumb's pace on the wheel's buttons, game seconds between presses.
constexpr double kPressGap = 0.5;

float FlatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

bool Pressable(const Engine::Button* i_Button)
{
    return i_Button && i_Button->GetGameObject().ActiveInHierarchy() && i_Button->Interactable();
}
} // namespace

void AutoplayWheel::Gather(Engine::Scene& i_Scene)
{
    const double now = i_Scene.Clock().Time();
    if (now - m_GatheredAt < 1.0) return;
    m_GatheredAt = now;
    Track(m_Wheels, i_Scene.FindObjectsOfType<Meta::SpinWheelScreen>());
    Track(m_Player, i_Scene.FindObjectOfType<Restaurant::Floor::PlayerReff>());
    // The screens are built once with the scene: looked for again only while missing.
    if (m_Panel.Get() && m_Reward.Get() && m_Bar.Get()) return;
    Track(m_Panel, i_Scene.FindObjectOfType<Screens::Screen_SpinWheel>(true));
    Track(m_Reward, i_Scene.FindObjectOfType<Screens::Screen_Reward>(true));
    Track(m_Bar, i_Scene.FindObjectOfType<Meta::DailyEvent>(true));
}

bool AutoplayWheel::VideoOnOffer() const
{
    // The event bar shows a paid offer, with its video mark, only while a video is loaded.
    const Meta::DailyEvent* bar = m_Bar.Get();
    if (!bar || !bar->GetGameObject().ActiveInHierarchy()) return false;
    for (const Meta::EventButton* e : bar->gameEvent)
        if (e && Pressable(e->eventButton) && e->videoIcon && e->videoIcon->ActiveInHierarchy()) return true;
    return false;
}

void AutoplayWheel::Walk(Engine::Scene& i_Scene, Engine::Joystick& i_Joystick, bool& io_Pressed, const glm::vec3& i_From)
{
    if (const Meta::SpinWheelScreen* wheel = m_Visit.Get())
        WalkTowards(i_Scene, i_Joystick, io_Pressed, i_From, wheel->GetTransform().TransformPoint(Meta::SpinWheelScreen::VolumeCenter));
}

bool AutoplayWheel::BeforeStep(Engine::Scene& i_Scene, Engine::Joystick* i_Joystick, bool& io_Pressed)
{
    Gather(i_Scene);
    const double now = i_Scene.Clock().Time();
    Engine::EventSystem& ui = i_Scene.System<Engine::EventSystem>();
    auto press = [&](const Engine::Button* i_Button) {
        if (now - m_LastPress < kPressGap) return true;
        if (!Pressable(i_Button) || CoveredByAd(i_Scene, *i_Button) || !ui.Click(*i_Button)) return false;
        m_LastPress = now;
        return true;
    };

    // No wheel on the floor: nothing of the wheel can be on screen either.
    if (m_Wheels.empty()) return false;
    // The reward pop-up: claim it.
    if (const Screens::Screen_Reward* reward = m_Reward.Get(); reward && reward->IsShown()) {
        press(reward->claimButton);
        return true;
    }
    // The panel: spin while it can be pressed, else close and walk on.
    if (const Screens::Screen_SpinWheel* panel = m_Panel.Get(); panel && panel->IsShown()) {
        if (Pressable(panel->btnSpin) && m_SpinsThisVisit < SpinsPerVisit) {
            if (now - m_LastPress >= kPressGap && press(panel->btnSpin)) {
                ++m_Spins;
                ++m_SpinsThisVisit;
            }
        } else if (now - m_LastPress >= kPressGap && press(panel->btnClose)) {
            m_Visit = {};
            m_SpinsThisVisit = 0;
        }
        return true;
    }
    // The disc turning or its slice being announced: the screen is the wheel's.
    for (const auto& handle : m_Wheels)
        if (const Meta::SpinWheelScreen* wheel = handle.Get(); wheel && (wheel->isWheelRotation || wheel->IsInvoking("ActiveScreen") ||
                                                                         wheel->IsInvoking("Enablecanvas")))
            return true;

    Restaurant::Floor::PlayerReff* player = m_Player.Get();
    if (!player || !i_Joystick) return false;
    const glm::vec3 at = player->GetTransform().Position();
    if (!m_Visit.Get()) {
        if (now - m_LastVisit < VisitInterval || !VideoOnOffer()) return false;
        // The nearest wheel in the restaurant it stands in.
        float best = 1e9f;
        for (const auto& handle : m_Wheels)
            if (Meta::SpinWheelScreen* wheel = handle.Get()) {
                const glm::vec3 w = wheel->GetTransform().Position();
                if (std::abs(w.x - at.x) > 20.0f || std::abs(w.z - at.z) > 70.0f) continue;
                if (const float d = FlatDistance(w, at); d < best) {
                    best = d;
                    m_Visit = handle;
                }
            }
        if (!m_Visit.Get()) return false;
        m_LastVisit = now;
        m_VisitSince = now;
    }
    if (now - m_VisitSince > VisitTimeout) {
        m_Visit = {};
        return false;
    }
    Walk(i_Scene, *i_Joystick, io_Pressed, at);
    return true;
}

} // namespace Restaurant::App
