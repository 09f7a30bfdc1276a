// Steps every enabled Animator of a scene once a frame.
#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"

#include <cstdint>
#include <vector>

namespace Engine {

// Animators join while enabled on an active object and leave when disabled; the scene
// makes the system on first use. It runs with the scene systems, after the components'
// Update and the routines, before LateUpdate.
//
// An idle animator with no event ahead (the common case: a looping clip with nothing to
// report) sleeps: the system stops visiting it and only logs the frame deltas. Whenever
// the animator's step state is looked at, its time is brought up to date from the log by
// the very float additions the frames would have made, so what it reports is unchanged;
// a change to it wakes it for the next step.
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
    // Animators the next step visits (the others sleep).
    std::size_t AwakeCount() const;

    // i_Value with i_Step added i_Times times, one rounded addition after another, as a
    // loop would give it; whole runs of additions within one binade are taken at once.
    static double AddRepeated(double i_Value, double i_Step, std::uint64_t i_Times);

private:
    friend class Animator;

    // Frames in a row stepped by the same deltas, up to step End (exclusive).
    struct DeltaRun {
        double Scaled;
        double Unscaled;
        std::uint64_t End;
    };

    void Add(Animator& i_Animator);
    void Remove(Animator& i_Animator);
    // Hands the animator its step state back and takes it out.
    void Detach(Animator& i_Animator);
    void Compact();

    // A slot brought up to date; Wake also puts it back among those stepped.
    AnimatorStepState& Synced(std::size_t i_Index);
    AnimatorStepState& Wake(std::size_t i_Index);
    bool IsAwake(std::size_t i_Index) const { return (m_Awake[i_Index / 64] >> (i_Index % 64)) & 1u; }
    void SetAwake(std::size_t i_Index, bool i_Awake);
    // How many logged steps a slot's time includes once up to date: mid-step, the slots
    // not yet reached have not had this step.
    std::uint64_t Target(std::size_t i_Index) const
    {
        return m_Stepping && i_Index >= m_Cursor ? m_Steps - 1 : m_Steps;
    }
    void Replay(AnimatorStepState& io_State, std::uint64_t i_To) const;
    void SyncSleepers();

    Scene& m_Scene;
    // The step state of every animator in the system, in the order they joined; an
    // animator reads and writes its own through its index here while it is in.
    std::vector<AnimatorStepState> m_Slots;
    std::vector<std::uint64_t> m_Awake; // one bit per slot: visited by the step
    std::vector<DeltaRun> m_Runs;       // the deltas of the steps from m_RunsBase on
    std::uint64_t m_RunsBase = 0;
    std::uint64_t m_Steps = 0; // steps taken
    std::size_t m_Cursor = 0;  // while stepping: the slot being stepped
    std::size_t m_Holes = 0;   // slots emptied while stepping, compacted after the step
    bool m_Stepping = false;
    bool m_WokeMidStep = false; // a hook woke a sleeper: the step reads the awake bits again
};

} // namespace Engine
