// Autoplay: the welcome-back reward and the VIP bags, through their screens.
#include "app/autoplay/AutoplayRewards.h"

#include "game/screens/Screen_Brieface.h"
#include "game/screens/Screen_WelcomeBack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace Restaurant::App {
namespace {
// Game seconds between two presses: a thumb is not that quick.
constexpr double kPressInterval = 0.5;

bool Pressable(const Engine::Button* i_Button)
{
    return i_Button && i_Button->GetGameObject().ActiveInHierarchy() && i_Button->Interactable();
}
} // namespace

void AutoplayRewards::Refresh(Engine::Scene& i_Scene)
{
    // The screens live as long as the scene: found once, looked for again only while
    // missing, and then seldom, since the search walks hidden objects too.
    if (m_WelcomeBack.Get() && m_Bags.Get()) return;
    const double now = i_Scene.Clock().Time();
    if (now - m_GatheredAt < 10.0) return;
    m_GatheredAt = now;
    auto* welcome = i_Scene.FindObjectOfType<Screens::Screen_WelcomeBack>(true);
    m_WelcomeBack = welcome ? welcome->GetHandle<Screens::Screen_WelcomeBack>() : Engine::Handle<Screens::Screen_WelcomeBack>();
    auto* bags = i_Scene.FindObjectOfType<Screens::Screen_Brieface>(true);
    m_Bags = bags ? bags->GetHandle<Screens::Screen_Brieface>() : Engine::Handle<Screens::Screen_Brieface>();
}

bool AutoplayRewards::Press(Engine::Scene& i_Scene, const Engine::Button* i_Video, const Engine::Button* i_Plain)
{
    const double now = i_Scene.Clock().Time();
    if (now - m_LastPress < kPressInterval) return false;
    // The video pays more where one is offered; otherwise the plain choice.
    const Engine::Button* choice = Pressable(i_Video) ? i_Video : Pressable(i_Plain) ? i_Plain : nullptr;
    if (!choice || !i_Scene.System<Engine::EventSystem>().Click(*choice)) return false;
    m_LastPress = now;
    return true;
}

AutoplayRewards::Step AutoplayRewards::BeforeStep(Engine::Scene& i_Scene)
{
    Refresh(i_Scene);
    // A press that leaves the plain button dead started the coin flight: one reward taken.
    if (Screens::Screen_WelcomeBack* welcome = m_WelcomeBack.Get(); welcome && welcome->IsShown()) {
        if (Pressable(welcome->nothanks) && Press(i_Scene, welcome->btnVideo, welcome->nothanks) && !Pressable(welcome->nothanks))
            ++m_WelcomeBackTaken;
        return {true};
    }
    if (Screens::Screen_Brieface* bags = m_Bags.Get(); bags && bags->IsShown()) {
        // A bag pays the same with or without its video: a player does not sit through one.
        if (Pressable(bags->nothanks) && Press(i_Scene, nullptr, bags->nothanks) && !Pressable(bags->nothanks))
            ++m_BagsOpened;
        return {true};
    }
    return {};
}

} // namespace Restaurant::App
