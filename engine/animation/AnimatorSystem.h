// Steps every enabled Animator of a scene once a frame.
#pragma once

#include "engine/core/Scene.h"

#include <vector>

namespace Engine {

class Animator;

// Animators join while enabled on an active object and leave when disabled; the scene
// makes the system on first use. It runs with the scene systems, after the components'
// Update and the routines, before LateUpdate.
class AnimatorSystem final : public SceneSystem {
public:
    explicit AnimatorSystem(Scene& i_Scene) : m_Scene(i_Scene) {}
    ~AnimatorSystem() override;

    // Steps every animator with the scene clock's delta (scaled, or unscaled for the
    // animators in UnscaledTime mode).
    void Update() override;
    void Clear() override;

    // Steps every animator by these deltas, seconds [Limit: >= 0]; what Update does.
    void Step(float i_ScaledDelta, float i_UnscaledDelta);
    std::size_t Count() const { return m_Animators.size() - m_Holes; }

private:
    friend class Animator;

    void Add(Animator& i_Animator);
    void Remove(Animator& i_Animator);
    void Compact();

    Scene& m_Scene;
    std::vector<Animator*> m_Animators;
    std::size_t m_Holes = 0; // slots emptied while stepping, compacted after the step
    bool m_Stepping = false;
};

} // namespace Engine
