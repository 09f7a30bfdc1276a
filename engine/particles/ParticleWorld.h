// Steps every enabled particle system once a frame in scaled time.
#pragma once

#include "engine/core/Scene.h"

#include <vector>

namespace Engine {

class ParticleSystem;

class ParticleWorld final : public SceneSystem {
public:
    explicit ParticleWorld(Scene& i_Scene) : m_Scene(i_Scene) {}
    ParticleWorld(const ParticleWorld&) = delete;
    ParticleWorld& operator=(const ParticleWorld&) = delete;

    // The frame's scaled delta time; nothing moves while the time scale is 0.
    void Update() override;
    // Steps every enabled system by i_DeltaTime seconds [Limit: >= 0], in the order they
    // were enabled. Systems enabled during the step wait for the next one.
    void Step(float i_DeltaTime);
    void Clear() override;

    std::size_t SystemCount() const;

private:
    friend class ParticleSystem;

    void Add(ParticleSystem& i_System);
    void Remove(ParticleSystem& i_System);

    Scene& m_Scene;
    // Removal during a step leaves a hole, closed once the step is over.
    std::vector<ParticleSystem*> m_Systems;
    bool m_Stepping = false;
    bool m_HasHoles = false;
};

} // namespace Engine
