// Small animation helpers: a dance that picks its next clip at random, and state
// behaviours that pick a random death or dance clip when their state is entered.
#pragma once

#include "engine/animation/StateBehaviour.h"
#include "engine/core/Component.h"

#include <string_view>

namespace Engine {
class Animator;
}

namespace Restaurant::Floor {

class DanceAnimation : public Engine::Component {
public:
    // The animation event at the end of each dance clip that calls OnAnimationCompleted.
    static constexpr std::string_view CompletedEvent = "OnAnimationCompleted";

    Engine::Animator* anim = nullptr;
    // Number of dance clips the "Random" integer chooses from [Limit: >= 1].
    int totalAnimation = 1;

    // Sets the animator integer "Random" to a uniform integer in [0, totalAnimation - 1].
    void OnAnimationCompleted();

protected:
    void Start() override;
};

// Sets the animator integer "RandDeath" to a uniform integer in [0, 2] on state entry.
class RandomAnim : public Engine::StateBehaviour {
public:
    void OnStateEnter(Engine::Animator& i_Animator, const Engine::AnimatorStateInfo& i_State) override;
};

// Sets the animator integer "RandDance" to a uniform integer in [0, 2] on state entry.
class RandomDance : public Engine::StateBehaviour {
public:
    void OnStateEnter(Engine::Animator& i_Animator, const Engine::AnimatorStateInfo& i_State) override;
};

} // namespace Restaurant::Floor
