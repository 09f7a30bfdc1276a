// Dance and random-clip helpers.
#include "game/floor/DanceAnimation.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

#include <algorithm>

namespace Restaurant::Floor {

// Keeps a dance going by drawing a new random clip number each time the animator reports a clip's
// end, while the two state behaviours draw theirs once per state entry.
void DanceAnimation::Start()
{
    if (!anim) anim = GetGameObject().GetComponentInChildren<Engine::Animator>(true);
    if (!anim) return;
    anim->AnimationEvents().Subscribe(Life(), [this](const Engine::AnimationEvent& i_Event) {
        if (i_Event.Name == CompletedEvent) OnAnimationCompleted();
    });
}

void DanceAnimation::OnAnimationCompleted()
{
    // The upper bound is exclusive: a total of 3 gives 0, 1 or 2. The max turns a total of 0 or
    // less into 1, which yields 0.
    if (anim) anim->SetInteger("Random", Engine::Random::Range(0, std::max(1, totalAnimation)));
}

void RandomAnim::OnStateEnter(Engine::Animator& i_Animator, const Engine::AnimatorStateInfo& /*i_State*/)
{
    i_Animator.SetInteger("RandDeath", Engine::Random::Range(0, 3));
}

void RandomDance::OnStateEnter(Engine::Animator& i_Animator, const Engine::AnimatorStateInfo& /*i_State*/)
{
    i_Animator.SetInteger("RandDance", Engine::Random::Range(0, 3));
}

} // namespace Restaurant::Floor
