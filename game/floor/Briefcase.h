// A VIP's dropped bag: jumps off the table, waits a minute for the player, and opens the
// bag reward screen while the player stands on it.
#pragma once

#include "game/floor/Interaction.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Engine {
class Animator;
}

namespace Restaurant::Floor {

class Briefcase : public Engine::Component, public IInteractable {
public:
    // Seconds of game time before an untouched bag is destroyed.
    static constexpr float Lifetime = 60.0f;
    // How far the bag jumps along -Z, world units, over JumpTime seconds.
    static constexpr float JumpDistance = 3.0f;
    static constexpr float JumpTime = 1.0f;

    // Disabled until the bag lands.
    Engine::Animator* anim = nullptr;

    // Where the bag reward screen hears of this bag: raised with the bag's object when the
    // player steps on it, and when the player steps off. The screen subscribes once built.
    static inline Engine::Event<Engine::GameObject&> OnBagScreenOpen;
    static inline Engine::Event<> OnBagScreenClose;

    void OnEnter() override;
    void OnExit() override;

protected:
    void Start() override;
};

} // namespace Restaurant::Floor
