// The stepped clock: the caller advances it, so headless runs are deterministic.
#pragma once

#include <cstdint>

namespace Engine {

class GameClock {
public:
    // Physics step in seconds of scaled time.
    static constexpr float FixedDeltaTime = 0.02f;
    // The most scaled time one frame may hand to physics, in seconds.
    static constexpr float MaximumDeltaTime = 1.0f / 3.0f;

    // Starts a frame that lasted i_UnscaledDelta seconds of real (unscaled) time [Limit: >= 0].
    void BeginFrame(float i_UnscaledDelta);
    void EndFrame()
    {
        ++m_FrameCount;
        m_InFrame = false;
    }
    // Whether a frame is being stepped (between BeginFrame and EndFrame).
    bool InFrame() const { return m_InFrame; }
    // The frame after the one running now, or the next one to run between frames.
    std::int64_t NextFrameNumber() const { return m_InFrame ? m_FrameCount + 1 : m_FrameCount; }

    float DeltaTime() const { return m_InFixedStep ? FixedDeltaTime : m_DeltaTime; }
    float UnscaledDeltaTime() const { return m_UnscaledDeltaTime; }
    // Seconds of scaled time since the clock began.
    double Time() const { return m_Time; }
    // Seconds of unscaled time since the clock began.
    double UnscaledTime() const { return m_UnscaledTime; }
    float TimeScale() const { return m_TimeScale; }
    // [Limit: >= 0]; negative values are taken as 0.
    void SetTimeScale(float i_Scale) { m_TimeScale = i_Scale < 0 ? 0 : i_Scale; }
    std::int64_t FrameCount() const { return m_FrameCount; }
    int TargetFrameRate() const { return m_TargetFrameRate; }
    void SetTargetFrameRate(int i_Fps) { m_TargetFrameRate = i_Fps; }
    bool InFixedStep() const { return m_InFixedStep; }

    // Physics steps owed for this frame; each call to ConsumeFixedStep takes one.
    bool ConsumeFixedStep();
    void SetInFixedStep(bool i_In) { m_InFixedStep = i_In; }

private:
    float m_DeltaTime = 0;
    float m_UnscaledDeltaTime = 0;
    double m_Time = 0;
    double m_UnscaledTime = 0;
    float m_TimeScale = 1;
    std::int64_t m_FrameCount = 0;
    int m_TargetFrameRate = 60;
    float m_FixedAccumulator = 0;
    bool m_InFixedStep = false;
    bool m_InFrame = false;
};

// Static front over the current scene's clock, for game code.
struct Time {
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime() { return GameClock::FixedDeltaTime; }
    static double TimeSinceStart();
    static double UnscaledTime();
    static float TimeScale();
    static void SetTimeScale(float i_Scale);
    static std::int64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int i_Fps);
};

} // namespace Engine
