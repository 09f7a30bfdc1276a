// The player's input component, forwarding to the engine's character controller.
#include "game/floor/CharacterInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/CharacterController.h"

namespace Restaurant::Floor {

// Passes the player's movement, animator and carrying pose calls on to the character controller.
// The setters look the controller up when it is not set yet, while the const getters use just the
// stored pointer and answer false or null without one.
void CharacterInput::Awake()
{
    Controller();
}

Engine::CharacterController* CharacterInput::Controller()
{
    // A failed search is not remembered, so a controller added after Awake is still found by the
    // next setter call.
    if (!controller) controller = GetComponent<Engine::CharacterController>();
    return controller;
}

bool CharacterInput::StopMovement() const
{
    return controller && controller->StopMovement();
}

void CharacterInput::SetStopMovement(bool i_Stop)
{
    if (Engine::CharacterController* c = Controller())
        c->SetStopMovement(i_Stop);
    else
        Engine::Log::Warning("'{}' has no character controller to stop", GetGameObject().Name());
}

Engine::Animator* CharacterInput::CharacterAnimator() const
{
    return controller ? controller->GetAnimator() : nullptr;
}

void CharacterInput::BindAnimator(Engine::Animator* i_Animator)
{
    if (Engine::CharacterController* c = Controller()) c->BindAnimator(i_Animator);
}

bool CharacterInput::WithOrder() const
{
    return controller && controller->WithOrder();
}

void CharacterInput::SetWithOrder(bool i_WithOrder)
{
    if (Engine::CharacterController* c = Controller()) c->SetWithOrder(i_WithOrder);
}

} // namespace Restaurant::Floor
