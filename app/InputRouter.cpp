// Routing of presses between the UI event system and the on-screen joystick.
#include "app/InputRouter.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTypes.h"

#if RESTAURANT_HAVE_INPUT
#include "engine/input/Joystick.h"
#endif

#include <algorithm>

namespace Restaurant::App {

// Offers each press to the UI first and then decides whether the joystick gets it as well.
// PointerDown picks the one pointer that steers and stores its id; PointerMove and PointerUp reach
// the joystick only for that id, though the UI hears them for any pointer. UI calls get positions
// flipped by ToUi, while the joystick gets them unflipped. Objects are held by handle and looked
// up again at each use.
InputRouter::InputRouter(Engine::Scene& i_Scene) : m_Scene(&i_Scene) {}

void InputRouter::SetJoystick(Engine::Joystick* i_Joystick)
{
#if RESTAURANT_HAVE_INPUT
    // The outgoing joystick is released here because the steering id is cleared below, after which
    // the finger's own PointerUp no longer reaches a joystick.
    if (Engine::Joystick* old = m_Joystick.Get(); old && old != i_Joystick) old->PointerUp();
    m_Joystick = i_Joystick ? i_Joystick->GetHandle<Engine::Joystick>() : Engine::Handle<Engine::Joystick>();
#else
    (void)i_Joystick;
#endif
    m_JoystickPointer = -1;
}

Engine::Joystick* InputRouter::GetJoystick() const
{
    return m_Joystick.Get();
}

void InputRouter::AddPassThrough(Engine::GameObject& i_Object)
{
    m_PassThrough.push_back(i_Object.GetHandle());
}

bool InputRouter::PassesThrough(const Engine::GameObject* i_Hit) const
{
    // No UI object under the press means the world was hit, which may steer. Past this line i_Hit
    // is not null, so a handle whose Get gives null cannot match it.
    if (!i_Hit) return true;
    return std::any_of(m_PassThrough.begin(), m_PassThrough.end(),
                       [&](const Engine::Handle<Engine::GameObject>& h) { return h.Get() == i_Hit; });
}

glm::vec2 InputRouter::ToUi(glm::vec2 i_Position) const
{
    return Engine::ScreenFromTopLeft(i_Position, Engine::Application::ScreenHeight());
}

void InputRouter::PointerDown(int i_PointerId, glm::vec2 i_Position)
{
    Engine::GameObject* hit = m_Scene->System<Engine::EventSystem>().PointerDown(i_PointerId, ToUi(i_Position));
    m_LastUiHit = hit ? hit->GetHandle() : Engine::Handle<Engine::GameObject>();
    // One pointer steers at a time: a second finger does not steal the joystick.
    if (m_JoystickPointer >= 0 || !PassesThrough(hit)) return;
#if RESTAURANT_HAVE_INPUT
    if (Engine::Joystick* joystick = m_Joystick.Get()) {
        joystick->PointerDown(i_Position);
        // The pointer is claimed only if the joystick took the press; otherwise the id stays -1
        // and the next finger may try.
        if (joystick->IsPressed()) m_JoystickPointer = i_PointerId;
    }
#endif
}

void InputRouter::PointerMove(int i_PointerId, glm::vec2 i_Position)
{
    m_Scene->System<Engine::EventSystem>().PointerMove(i_PointerId, ToUi(i_Position));
    if (i_PointerId != m_JoystickPointer) return;
#if RESTAURANT_HAVE_INPUT
    if (Engine::Joystick* joystick = m_Joystick.Get()) joystick->PointerDrag(i_Position);
#endif
}

void InputRouter::PointerUp(int i_PointerId, glm::vec2 i_Position)
{
    m_Scene->System<Engine::EventSystem>().PointerUp(i_PointerId, ToUi(i_Position));
    if (i_PointerId != m_JoystickPointer) return;
    m_JoystickPointer = -1;
#if RESTAURANT_HAVE_INPUT
    if (Engine::Joystick* joystick = m_Joystick.Get()) joystick->PointerUp();
#endif
}

void InputRouter::CancelAll()
{
    if (auto* events = m_Scene->FindSystem<Engine::EventSystem>()) events->CancelAllPointers();
    m_JoystickPointer = -1;
#if RESTAURANT_HAVE_INPUT
    if (Engine::Joystick* joystick = m_Joystick.Get()) joystick->PointerUp();
#endif
}

void InputRouter::SetKey(MoveKey i_Key, bool i_Down)
{
    // A key going up always reaches the joystick, so focus moving to a field mid-press
    // cannot leave it steering.
    if (i_Down) {
        const auto* events = m_Scene->FindSystem<Engine::EventSystem>();
        if (events && events->Focused()) return;
    }
#if RESTAURANT_HAVE_INPUT
    if (Engine::Joystick* joystick = m_Joystick.Get()) {
        // Indexed by the value of MoveKey, so the order must match that enum: MoveKey::Left is 2
        // and picks JoystickKey::Left.
        constexpr Engine::JoystickKey keys[] = {Engine::JoystickKey::Up, Engine::JoystickKey::Down,
                                                Engine::JoystickKey::Left, Engine::JoystickKey::Right};
        joystick->SetKey(keys[static_cast<int>(i_Key)], i_Down);
    }
#else
    (void)i_Key;
#endif
}

void InputRouter::ReleaseKeys()
{
#if RESTAURANT_HAVE_INPUT
    if (Engine::Joystick* joystick = m_Joystick.Get()) joystick->ReleaseKeys();
#endif
}

} // namespace Restaurant::App
