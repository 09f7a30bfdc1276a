// The confetti burst over a bought slot: a few pieces thrown up that fall, then the burst
// goes back to its pool.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Random.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Restaurant::Progression {

class Confetti : public Engine::Component {
public:
    // The pieces, children of the burst.
    std::vector<Engine::Transform*> pieces;
    // Seconds, game time, before the burst returns to the pool [Limit: > 0].
    float lifetime = 1.2f;
    // Launch speed range of a piece, world units per second.
    float minSpeed = 3.0f;
    float maxSpeed = 6.0f;
    static constexpr float Gravity = 12.0f;

protected:
    void OnEnable() override;
    void Update() override;

private:
    std::vector<glm::vec3> m_Velocity;
    // Its own draws: a burst must not shift the game's random sequence.
    Engine::RandomSource m_Random{0xC0FFE77Eu};
    float m_Age = 0;
};

} // namespace Restaurant::Progression
