// The per-frame stepping of animators, safe against animators joining or leaving mid-step.
#include "engine/animation/AnimatorSystem.h"

#include "engine/animation/Animator.h"

namespace Engine {

// Steps the registered animators once per frame and keeps each one's back pointer and slot index
// in line with the shared vector. Add appends and Remove swaps in the last entry, but during a
// Step removal only empties the slot, and Compact closes the gaps afterwards. Clear detaches the
// animators, so none keeps a pointer to a destroyed system.
AnimatorSystem::~AnimatorSystem()
{
    Clear();
}

void AnimatorSystem::Update()
{
    const GameClock& clock = m_Scene.Clock();
    Step(clock.DeltaTime(), clock.UnscaledDeltaTime());
}

void AnimatorSystem::Step(float i_ScaledDelta, float i_UnscaledDelta)
{
    m_Stepping = true;
    const double scaled = Animator::ClampDelta(i_ScaledDelta);
    const double unscaled = Animator::ClampDelta(i_UnscaledDelta);
    // Animators enabled during the step wait for the next one.
    const std::size_t count = m_Animators.size();
    for (std::size_t i = 0; i < count; ++i) {
        Animator* animator = m_Animators[i];
        if (!animator) continue;
        animator->StepBy(animator->m_UpdateMode == AnimatorUpdateMode::Normal ? scaled : unscaled);
    }
    m_Stepping = false;
    if (m_Holes > 0) Compact();
}

void AnimatorSystem::Clear()
{
    for (Animator* animator : m_Animators)
        if (animator) animator->m_System = nullptr;
    m_Animators.clear();
    m_Holes = 0;
}

void AnimatorSystem::Add(Animator& i_Animator)
{
    i_Animator.m_System = this;
    i_Animator.m_SystemIndex = m_Animators.size();
    m_Animators.push_back(&i_Animator);
}

void AnimatorSystem::Remove(Animator& i_Animator)
{
    const std::size_t index = i_Animator.m_SystemIndex;
    i_Animator.m_System = nullptr;
    if (index >= m_Animators.size() || m_Animators[index] != &i_Animator) return;
    // Moving the last animator into this slot mid-step could make the loop miss it, so the slot is
    // only nulled.
    if (m_Stepping) {
        m_Animators[index] = nullptr;
        ++m_Holes;
        return;
    }
    // Constant-time removal that doesn't keep order; if the animator is itself last, it is
    // rewritten in place and then popped.
    Animator* last = m_Animators.back();
    m_Animators[index] = last;
    last->m_SystemIndex = index;
    m_Animators.pop_back();
}

// Keeps the order: [A, null, C] becomes [A, C], and C's index goes from 2 to 1.
void AnimatorSystem::Compact()
{
    std::size_t out = 0;
    for (Animator* animator : m_Animators) {
        if (!animator) continue;
        animator->m_SystemIndex = out;
        m_Animators[out++] = animator;
    }
    m_Animators.resize(out);
    m_Holes = 0;
}

} // namespace Engine
