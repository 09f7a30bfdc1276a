// The per-frame stepping of animators, safe against animators joining or leaving mid-step.
#include "engine/animation/AnimatorSystem.h"

#include "engine/animation/Animator.h"

namespace Engine {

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
    // Animators enabled during the step wait for the next one. By index: a hook may grow
    // the array.
    const std::size_t count = m_Slots.size();
    for (std::size_t i = 0; i < count; ++i) {
        AnimatorStepState& state = m_Slots[i];
        if (!state.Owner) continue;
        Animator::StepState(state, state.Mode == AnimatorUpdateMode::Normal ? scaled : unscaled);
    }
    m_Stepping = false;
    if (m_Holes > 0) Compact();
}

void AnimatorSystem::Clear()
{
    // Each animator takes its step state back before the array goes.
    for (std::size_t i = 0; i < m_Slots.size(); ++i)
        if (Animator* animator = m_Slots[i].Owner) Detach(*animator);
    m_Slots.clear();
    m_Holes = 0;
}

void AnimatorSystem::Detach(Animator& i_Animator)
{
    i_Animator.m_Own = i_Animator.H();
    i_Animator.m_Own.Owner = &i_Animator;
    i_Animator.m_Slots = nullptr;
    i_Animator.m_System = nullptr;
}

void AnimatorSystem::Add(Animator& i_Animator)
{
    i_Animator.m_System = this;
    i_Animator.m_SystemIndex = m_Slots.size();
    m_Slots.push_back(i_Animator.m_Own);
    m_Slots.back().Owner = &i_Animator;
    i_Animator.m_Slots = &m_Slots;
}

void AnimatorSystem::Remove(Animator& i_Animator)
{
    const std::size_t index = i_Animator.m_SystemIndex;
    if (i_Animator.m_Slots != &m_Slots || index >= m_Slots.size() || m_Slots[index].Owner != &i_Animator) {
        i_Animator.m_System = nullptr;
        return;
    }
    Detach(i_Animator);
    if (m_Stepping) {
        m_Slots[index].Owner = nullptr;
        ++m_Holes;
        return;
    }
    if (index + 1 != m_Slots.size()) {
        m_Slots[index] = m_Slots.back();
        m_Slots[index].Owner->m_SystemIndex = index;
    }
    m_Slots.pop_back();
}

void AnimatorSystem::Compact()
{
    std::size_t out = 0;
    for (std::size_t i = 0; i < m_Slots.size(); ++i) {
        if (!m_Slots[i].Owner) continue;
        m_Slots[i].Owner->m_SystemIndex = out;
        m_Slots[out++] = m_Slots[i];
    }
    m_Slots.resize(out);
    m_Holes = 0;
}

} // namespace Engine
