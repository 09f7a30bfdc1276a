// Stepped clock and its static front.
#include "engine/core/GameClock.h"

#include "engine/core/Scene.h"

#include <algorithm>

namespace Engine {

// Advances scaled and unscaled time by one frame and hands out fixed physics steps from the scaled
// part. BeginFrame adds to an accumulator, taking a negative delta as 0; ConsumeFixedStep is then
// called until it gives false. Time forwards to the current scene's clock.
void GameClock::BeginFrame(float i_UnscaledDelta)
{
    m_InFrame = true;
    const float unscaled = std::max(0.0f, i_UnscaledDelta);
    m_UnscaledDeltaTime = unscaled;
    m_DeltaTime = unscaled * m_TimeScale;
    m_UnscaledTime += unscaled;
    m_Time += m_DeltaTime;
    // The cap limits catch-up after a long frame: 1 s at scale 1 adds 1/3 s, enough for 16 steps,
    // while m_Time still gains the full second.
    m_FixedAccumulator += std::min(m_DeltaTime, MaximumDeltaTime);
}

bool GameClock::ConsumeFixedStep()
{
    // A small tolerance keeps 0.02 + 0.02 + ... from missing a step to rounding.
    if (m_FixedAccumulator + 1e-6f < FixedDeltaTime) return false;
    // The remainder carries over: 0.05 s gives two steps and keeps 0.01 for the next frame.
    m_FixedAccumulator -= FixedDeltaTime;
    return true;
}

float Time::DeltaTime() { return Scene::Current().Clock().DeltaTime(); }
float Time::UnscaledDeltaTime() { return Scene::Current().Clock().UnscaledDeltaTime(); }
double Time::TimeSinceStart() { return Scene::Current().Clock().Time(); }
double Time::UnscaledTime() { return Scene::Current().Clock().UnscaledTime(); }
float Time::TimeScale() { return Scene::Current().Clock().TimeScale(); }
// DeltaTime follows at the next BeginFrame, which does the multiplying.
void Time::SetTimeScale(float i_Scale) { Scene::Current().Clock().SetTimeScale(i_Scale); }
std::int64_t Time::FrameCount() { return Scene::Current().Clock().FrameCount(); }
int Time::TargetFrameRate() { return Scene::Current().Clock().TargetFrameRate(); }
void Time::SetTargetFrameRate(int i_Fps) { Scene::Current().Clock().SetTargetFrameRate(i_Fps); }

} // namespace Engine
