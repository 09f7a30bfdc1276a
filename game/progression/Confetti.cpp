// Confetti: ballistic pieces, then back to the pool.
#include "game/progression/Confetti.h"

#include "framework/core/PoolManager.h"

#include "engine/core/GameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

#include <cmath>

namespace Restaurant::Progression {

// Resets age, velocities and piece positions each time the burst is enabled, so a reused object
// plays from the start.
void Confetti::OnEnable()
{
    m_Age = 0;
    m_Velocity.assign(pieces.size(), glm::vec3(0.0f));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const float angle = m_Random.Range(0.0f, 6.2831853f);
        const float speed = m_Random.Range(minSpeed, maxSpeed);
        // Sideways speed is 0.4 of the upward speed: a draw of 5 gives 5 up and 2 outward along
        // the drawn angle.
        m_Velocity[i] = glm::vec3(std::cos(angle) * speed * 0.4f, speed, std::sin(angle) * speed * 0.4f);
        if (pieces[i]) pieces[i]->SetLocalPosition(glm::vec3(0.0f));
    }
}

void Confetti::Update()
{
    const float dt = Engine::Time::DeltaTime();
    m_Age += dt;
    // Tested before the pieces move, so an expired burst stops where it is. With no pool it is
    // only deactivated.
    if (m_Age >= lifetime) {
        if (auto* pool = BrindleKit::PoolManager::Existing()) pool->Queue(BrindleKit::ePoolType::Confetti, &GetGameObject());
        else GetGameObject().SetActive(false);
        return;
    }
    for (std::size_t i = 0; i < pieces.size() && i < m_Velocity.size(); ++i) {
        if (!pieces[i]) continue;
        // Gravity changes the velocity first, and the move then uses the new value.
        m_Velocity[i].y -= Gravity * dt;
        pieces[i]->SetLocalPosition(pieces[i]->LocalPosition() + m_Velocity[i] * dt);
    }
}

} // namespace Restaurant::Progression
