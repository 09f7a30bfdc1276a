// Shared set-up of the input tests: a scene with a joystick, a character with the
// controller and an animator, and a camera; pointer helpers that press and drag like a finger.
#pragma once

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/CharacterController.h"
#include "engine/input/FollowCamera.h"
#include "engine/input/Joystick.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace InputTest {

inline constexpr float Frame = 1.0f / 60.0f;
// Screen pixels per reference pixel in these tests: a 540 px wide window.
inline constexpr float Scale = 0.5f;

inline std::shared_ptr<const Engine::AnimatorController> RunController()
{
    return Engine::AnimatorController::FromJsonText(R"({
      "name": "Runner",
      "parameters": [ { "name": "WithOrder", "type": "bool" }, { "name": "MoveSpeed", "type": "float" } ],
      "defaultState": "Idle",
      "states": [ { "name": "Idle", "length": 1.0, "loop": true }, { "name": "Run", "length": 1.0, "loop": true } ],
      "transitions": [
        { "from": "Idle", "to": "Run", "conditions": [ { "parameter": "MoveSpeed", "mode": "greater", "value": 0.1 } ] },
        { "from": "Run", "to": "Idle", "conditions": [ { "parameter": "MoveSpeed", "mode": "less", "value": 0.1 } ] }
      ]
    })");
}

class InputFixture : public ::testing::Test {
  protected:
    void SetUp() override
    {
        Engine::Scene::BuildScope scope(m_Scene);
        m_Joystick = &m_Scene.CreateObject("Joystick").AddComponent<Engine::Joystick>();
        m_Joystick->SetPixelsPerReferencePixel(Scale);
        m_Character = &m_Scene.CreateObject("Character");
        m_Controller = &m_Character->AddComponent<Engine::CharacterController>();
        m_Controller->SetSpeed(4.0f);
        m_Camera = &m_Scene.CreateObject("Camera");
        m_Controller->SetJoystick(m_Joystick);
        m_Controller->SetCameraTransform(&m_Camera->GetTransform());
        Engine::GameObject& model = m_Scene.CreateObject("Model", &m_Character->GetTransform());
        m_Animator = &model.AddComponent<Engine::Animator>(RunController());
        m_Controller->BindAnimator(m_Animator);
    }

    // Presses at the middle of a 540 x 960 screen and drags by i_Pixels (screen pixels,
    // y down), as a finger would.
    void Drag(glm::vec2 i_Pixels)
    {
        const glm::vec2 down{270.0f, 700.0f};
        m_Joystick->PointerDown(down);
        m_Joystick->PointerDrag(down + i_Pixels * 0.5f);
        m_Joystick->PointerDrag(down + i_Pixels);
    }
    // Screen pixels for a drag of i_Share of the radius straight up the screen.
    static glm::vec2 Up(float i_Share) { return {0.0f, -Engine::Joystick::DefaultRadius * Scale * i_Share}; }

    void Run(float i_Seconds)
    {
        const double until = m_Scene.Clock().Time() + i_Seconds - 1e-6;
        while (m_Scene.Clock().Time() < until)
            m_Scene.Step(Frame);
    }
    glm::vec3 Position() const { return m_Character->GetTransform().Position(); }

    Engine::Scene m_Scene;
    Engine::Joystick* m_Joystick = nullptr;
    Engine::GameObject* m_Character = nullptr;
    Engine::CharacterController* m_Controller = nullptr;
    Engine::GameObject* m_Camera = nullptr;
    Engine::Animator* m_Animator = nullptr;
};

} // namespace InputTest
