// Pointer and keyboard input of a run: presses go to the UI first and, when no UI element
// takes them, to the on-screen joystick; the arrow keys and WASD steer the joystick too.
//
// Positions are pixels from the top-left corner of the screen, y down, as the window and
// touch screens report them; the UI's bottom-left space is derived from the application's
// screen height. Nothing here needs a window: tests and the autoplay feed the same calls.
#pragma once

#include "engine/core/Handle.h"

#include <glm/vec2.hpp>

#include <vector>

namespace Engine {
class GameObject;
class Joystick;
class Scene;
} // namespace Engine

namespace Restaurant::App {

// The four steering directions of the keyboard.
enum class MoveKey { Up, Down, Left, Right };

class InputRouter {
public:
    explicit InputRouter(Engine::Scene& i_Scene);

    // Where presses the UI leaves go; null for nowhere.
    void SetJoystick(Engine::Joystick* i_Joystick);
    Engine::Joystick* GetJoystick() const;
    // A UI object whose presses also steer (the HUD's invisible full-screen input
    // button): the UI hears the press and the joystick appears under it as well.
    void AddPassThrough(Engine::GameObject& i_Object);

    // --- pointers (0 the mouse, 1 and up touch fingers) ------------------------------
    void PointerDown(int i_PointerId, glm::vec2 i_Position);
    void PointerMove(int i_PointerId, glm::vec2 i_Position);
    void PointerUp(int i_PointerId, glm::vec2 i_Position);
    // Ends every press without a click and lets the joystick go (focus lost, pause).
    void CancelAll();

    // --- keyboard --------------------------------------------------------------------
    // Ignored while a UI input field holds the keyboard focus (the keys type there).
    void SetKey(MoveKey i_Key, bool i_Down);
    void ReleaseKeys();

    // --- what happened ---------------------------------------------------------------
    // The pointer now steering the joystick, or -1.
    int JoystickPointer() const { return m_JoystickPointer; }
    // The UI object that took the last press, or null when it fell through to the world.
    Engine::GameObject* LastUiHit() const { return m_LastUiHit.Get(); }

private:
    bool PassesThrough(const Engine::GameObject* i_Hit) const;
    glm::vec2 ToUi(glm::vec2 i_Position) const;

    Engine::Scene* m_Scene;
    Engine::Handle<Engine::Joystick> m_Joystick;
    std::vector<Engine::Handle<Engine::GameObject>> m_PassThrough;
    Engine::Handle<Engine::GameObject> m_LastUiHit;
    int m_JoystickPointer = -1;
};

} // namespace Restaurant::App
