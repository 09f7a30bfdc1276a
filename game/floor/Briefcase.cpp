// Briefcase: the dropped bag's jump, lifetime and pick-up.
#include "game/floor/Briefcase.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"

namespace Restaurant::Floor {

// Drops the bag to the floor and limits how long it stays. Start sets off the destroy timer and
// the jump together, with the animator held off until landing. Stepping on or off raises static
// events that carry the bag to the reward screen.
void Briefcase::Start()
{
    Invoke("Destroy", Lifetime, [this] { GetScene().Destroy(GetGameObject()); });
    if (anim) anim->SetEnabled(false);
    const glm::vec3 landing = GetTransform().Position() + glm::vec3(0.0f, 0.0f, -JumpDistance);
    Engine::Tween::Jump(GetTransform(), landing, 1.0f, 1, JumpTime).OnComplete([this] {
        if (anim) anim->SetEnabled(true);
    });
}

void Briefcase::OnEnter() { OnBagScreenOpen.Raise(GetGameObject()); }

void Briefcase::OnExit() { OnBagScreenClose.Raise(); }

} // namespace Restaurant::Floor
