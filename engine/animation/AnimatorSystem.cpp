// The per-frame stepping of animators, safe against animators joining or leaving mid-step,
// and the sleep of idle ones.
#include "engine/animation/AnimatorSystem.h"

#include "engine/animation/Animator.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace Engine {
namespace {
// Past this many runs of deltas every sleeper is brought up to date and the log restarts.
constexpr std::size_t MaxRuns = 32;
// A sleeper's time must never come near the no-event mark (an idle step would then fire
// events): at this rate and the longest step that takes more frames than any run has.
constexpr double MaxSleepRate = 1e6;
constexpr double MaxSleepTime = 1e290;
} // namespace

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

double AnimatorSystem::AddRepeated(double i_Value, double i_Step, std::uint64_t i_Times)
{
    double t = i_Value;
    std::uint64_t k = i_Times;
    if (k == 0) return t;
    if (i_Step == 0) return t + i_Step; // the first addition may turn -0 into 0; the rest change nothing
    constexpr double TwoTo52 = 4503599627370496.0;
    // A few additions cost less than working out how many fit in the binade.
    constexpr std::uint64_t FewAdditions = 16;
    while (k > FewAdditions) {
        if (i_Step > 0 && std::isfinite(i_Step) && std::isnormal(t) && t > 0) {
            int e = 0;
            (void)std::frexp(t, &e); // t in [2^(e-1), 2^e)
            const double ulp = std::ldexp(1.0, e - 53);
            const double q = i_Step / ulp; // exact: a power-of-two scaling
            // A step of exactly half an ulp more rounds by the parity of t: one at a time.
            if (q < TwoTo52 && q - std::floor(q) != 0.5) {
                const double units = std::nearbyint(q);
                if (units == 0) return t; // every addition rounds back to t
                const auto m = static_cast<std::uint64_t>(t / ulp); // in [2^52, 2^53)
                const auto c = static_cast<std::uint64_t>(units);
                const auto whole = static_cast<std::uint64_t>(std::floor(q));
                const std::uint64_t room = (std::uint64_t{1} << 53) - m;
                // While the exact sum stays below 2^e it rounds on this binade's grid, so
                // each addition adds the same c ulps: j c + q < room for the j-th.
                if (room > whole) {
                    const std::uint64_t n = std::min(k, (room - 1 - whole) / c + 1);
                    t += static_cast<double>(n) * (units * ulp); // exact: lands on the grid
                    k -= n;
                    continue;
                }
            }
        }
        t += i_Step;
        --k;
    }
    for (; k > 0; --k) t += i_Step;
    return t;
}

void AnimatorSystem::Step(float i_ScaledDelta, float i_UnscaledDelta)
{
    const double scaled = Animator::ClampDelta(i_ScaledDelta);
    const double unscaled = Animator::ClampDelta(i_UnscaledDelta);
    if (m_Runs.size() >= MaxRuns) SyncSleepers();
    if (!m_Runs.empty() && m_Runs.back().Scaled == scaled && m_Runs.back().Unscaled == unscaled) ++m_Runs.back().End;
    else m_Runs.push_back(DeltaRun{scaled, unscaled, m_Steps + 1});
    ++m_Steps;

    m_Stepping = true;
    m_WokeMidStep = false;
    // Animators enabled during the step wait for the next one. By index: a hook may grow
    // the array, and wake a slot ahead of the cursor, which is then stepped in its turn.
    const std::size_t count = m_Slots.size();
    for (std::size_t base = 0; base < count; base += 64) {
        const std::uint64_t inRange = count - base < 64 ? (std::uint64_t{1} << (count - base)) - 1 : ~std::uint64_t{0};
        std::uint64_t bits = m_Awake[base / 64] & inRange;
        while (bits != 0) {
            const std::size_t at = static_cast<std::size_t>(std::countr_zero(bits));
            const std::size_t i = base + at;
            bits &= bits - 1;
            m_Cursor = i; // slots before it have had this step, it and those after not yet
            if (AnimatorStepState& state = m_Slots[i]; state.Owner)
                Animator::StepState(state, state.Mode == AnimatorUpdateMode::Normal ? scaled : unscaled);
            // Index again: a hook may have grown the array.
            AnimatorStepState& after = m_Slots[i];
            const bool idle = after.Work == 0 && after.NextEventAt >= Animator::Never && after.Rate >= 0 &&
                              after.Rate <= MaxSleepRate && after.Time >= 0 && after.Time <= MaxSleepTime;
            if (!after.Owner || idle) {
                after.SyncedStep = m_Steps;
                SetAwake(i, false);
            }
            if (m_WokeMidStep) {
                m_WokeMidStep = false;
                bits = at == 63 ? 0 : m_Awake[base / 64] & inRange & (~std::uint64_t{0} << (at + 1));
            }
        }
    }
    m_Stepping = false;
    if (m_Holes > 0) Compact();
}

std::size_t AnimatorSystem::AwakeCount() const
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < m_Slots.size(); ++i)
        if (m_Slots[i].Owner && IsAwake(i)) ++n;
    return n;
}

void AnimatorSystem::SetAwake(std::size_t i_Index, bool i_Awake)
{
    if (m_Awake.size() <= i_Index / 64) m_Awake.resize(i_Index / 64 + 1, 0);
    if (i_Index < m_Slots.size()) m_Slots[i_Index].Asleep = !i_Awake;
    const std::uint64_t bit = std::uint64_t{1} << (i_Index % 64);
    if (i_Awake) m_Awake[i_Index / 64] |= bit;
    else m_Awake[i_Index / 64] &= ~bit;
}

void AnimatorSystem::Replay(AnimatorStepState& io_State, std::uint64_t i_To) const
{
    if (io_State.SyncedStep >= i_To) return;
    std::uint64_t start = m_RunsBase;
    for (const DeltaRun& run : m_Runs) {
        const std::uint64_t from = std::max(start, io_State.SyncedStep);
        const std::uint64_t to = std::min(run.End, i_To);
        start = run.End;
        if (from >= to) continue;
        // The same product and the same additions, in the same order, as the idle steps.
        const double delta = io_State.Mode == AnimatorUpdateMode::Normal ? run.Scaled : run.Unscaled;
        io_State.Time = AddRepeated(io_State.Time, delta * io_State.Rate, to - from);
    }
    io_State.SyncedStep = i_To;
}

AnimatorStepState& AnimatorSystem::Synced(std::size_t i_Index)
{
    AnimatorStepState& state = m_Slots[i_Index];
    if (!IsAwake(i_Index)) Replay(state, Target(i_Index));
    return state;
}

AnimatorStepState& AnimatorSystem::Wake(std::size_t i_Index)
{
    AnimatorStepState& state = Synced(i_Index);
    if (!IsAwake(i_Index)) {
        SetAwake(i_Index, true);
        m_WokeMidStep = m_Stepping;
    }
    return state;
}

void AnimatorSystem::SyncSleepers()
{
    for (std::size_t i = 0; i < m_Slots.size(); ++i)
        if (m_Slots[i].Owner && !IsAwake(i)) Replay(m_Slots[i], m_Steps);
    m_Runs.clear();
    m_RunsBase = m_Steps;
}

void AnimatorSystem::Clear()
{
    // Each animator takes its step state back before the array goes.
    for (std::size_t i = 0; i < m_Slots.size(); ++i)
        if (Animator* animator = m_Slots[i].Owner) Detach(*animator);
    m_Slots.clear();
    m_Awake.clear();
    m_Runs.clear();
    m_RunsBase = m_Steps;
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
    SetAwake(m_Slots.size() - 1, true);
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
        SetAwake(index, false);
        ++m_Holes;
        return;
    }
    const std::size_t last = m_Slots.size() - 1;
    if (index != last) {
        m_Slots[index] = m_Slots[last];
        SetAwake(index, IsAwake(last));
        m_Slots[index].Owner->m_SystemIndex = index;
    }
    SetAwake(last, false);
    m_Slots.pop_back();
}

void AnimatorSystem::Compact()
{
    std::size_t out = 0;
    for (std::size_t i = 0; i < m_Slots.size(); ++i) {
        if (!m_Slots[i].Owner) continue;
        const bool awake = IsAwake(i);
        m_Slots[i].Owner->m_SystemIndex = out;
        m_Slots[out] = m_Slots[i];
        SetAwake(out++, awake);
    }
    for (std::size_t i = out; i < m_Slots.size(); ++i) SetAwake(i, false);
    m_Slots.resize(out);
    m_Holes = 0;
}

} // namespace Engine
