// Particle world: a list of enabled systems, safe against removal while stepping.
#include "engine/particles/ParticleWorld.h"

#include "engine/particles/ParticleSystem.h"

#include <algorithm>

namespace Engine {

// Steps the listed particle systems in insertion order. Update passes the scene clock's delta time
// to Step, which calls Simulate on each non-null entry. Add and Remove change the list and the
// system's m_World pointer together, and that pointer makes a repeated Add or Remove do nothing.
void ParticleWorld::Update() { Step(m_Scene.Clock().DeltaTime()); }

void ParticleWorld::Step(float i_DeltaTime)
{
    // The negated test also turns away NaN, and a Step called from inside Simulate returns at
    // once.
    if (!(i_DeltaTime > 0.0f) || m_Stepping) return;
    m_Stepping = true;
    // Slots are read by index up to a fixed count, because an Add during the step may reallocate
    // the vector.
    const std::size_t count = m_Systems.size();
    for (std::size_t i = 0; i < count; ++i)
        if (ParticleSystem* system = m_Systems[i]) system->Simulate(i_DeltaTime);
    m_Stepping = false;
    if (m_HasHoles) {
        m_Systems.erase(std::remove(m_Systems.begin(), m_Systems.end(), nullptr), m_Systems.end());
        m_HasHoles = false;
    }
}

void ParticleWorld::Clear()
{
    for (ParticleSystem* system : m_Systems)
        if (system) system->m_World = nullptr;
    m_Systems.clear();
    m_HasHoles = false;
}

std::size_t ParticleWorld::SystemCount() const
{
    return static_cast<std::size_t>(std::count_if(m_Systems.begin(), m_Systems.end(), [](auto* s) { return s; }));
}

void ParticleWorld::Add(ParticleSystem& i_System)
{
    if (i_System.m_World) return;
    m_Systems.push_back(&i_System);
    i_System.m_World = this;
}

void ParticleWorld::Remove(ParticleSystem& i_System)
{
    if (i_System.m_World != this) return;
    i_System.m_World = nullptr;
    auto it = std::find(m_Systems.begin(), m_Systems.end(), &i_System);
    if (it == m_Systems.end()) return;
    if (m_Stepping) {
        *it = nullptr;
        m_HasHoles = true;
    } else {
        m_Systems.erase(it);
    }
}

} // namespace Engine
