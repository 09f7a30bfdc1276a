// The player's input component: the stop-movement flag, the character animator and the
// carrying pose, in front of the engine's joystick-driven character controller.
#pragma once

#include "engine/core/Component.h"

namespace Engine {
class Animator;
class CharacterController;
} // namespace Engine

namespace Restaurant::Floor {

class CharacterInput : public Engine::Component {
  public:
    // The engine controller that moves the character; found on this object when not set.
    Engine::CharacterController* controller = nullptr;

    // While set, the joystick does not move or turn the character (camera tours, screens).
    bool StopMovement() const;
    void SetStopMovement(bool i_Stop);

    // The character model's animator, or null before a model is made.
    Engine::Animator* CharacterAnimator() const;
    // Re-binds the controller to a new model's animator (the carrying pose is kept).
    void BindAnimator(Engine::Animator* i_Animator);

    // The animator's "WithOrder" flag: the carrying pose while the stack is not empty.
    bool WithOrder() const;
    void SetWithOrder(bool i_WithOrder);

  protected:
    void Awake() override;

  private:
    Engine::CharacterController* Controller();
};

} // namespace Restaurant::Floor
