// Steps every enabled Animator of a scene once a frame.
#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"

#include <vector>

namespace Engine {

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
    std::size_t Count() const { return m_Slots.size() - m_Holes; }

private:
    friend class Animator;

    void Add(Animator& i_Animator);
    void Remove(Animator& i_Animator);
    // Hands the animator its step state back and takes it out.
    void Detach(Animator& i_Animator);
    void Compact();

    Scene& m_Scene;
    // The step state of every animator in the system, in the order they joined; an
    // animator reads and writes its own through its index here while it is in.
    std::vector<AnimatorStepState> m_Slots;
    std::size_t m_Holes = 0; // slots emptied while stepping, compacted after the step
    bool m_Stepping = false;
};

} // namespace Engine
