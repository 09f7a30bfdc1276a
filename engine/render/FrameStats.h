// Per-frame CPU cost and draw calls over a run, with median and 99th percentile.
//
// The CPU time runs from BeginFrame (before the game's update) to EndFrame (after the
// frame's commands were submitted, before the swap), so it leaves out the wait for the
// display's refresh and for the GPU.
#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

namespace Engine {

struct FrameSummary {
    std::size_t Frames = 0;
    double MedianMs = 0.0;
    double P99Ms = 0.0;
    double MaxMs = 0.0;
    double MedianDrawCalls = 0.0;
    double P99DrawCalls = 0.0;
    int MaxDrawCalls = 0;
};

class FrameStats {
  public:
    explicit FrameStats(std::size_t i_Reserve = 4096) { m_Samples.reserve(i_Reserve); }

    void BeginFrame() { m_Start = std::chrono::steady_clock::now(); }
    void EndFrame(int i_DrawCalls);
    // A frame measured elsewhere: milliseconds of CPU time [Limit: >= 0].
    void Record(double i_CpuMs, int i_DrawCalls);

    std::size_t Count() const { return m_Samples.size(); }
    double LastMs() const { return m_Samples.empty() ? 0.0 : m_Samples.back().Ms; }
    // Nearest-rank statistics over every recorded frame.
    FrameSummary Summarize() const;
    void Reset() { m_Samples.clear(); }

  private:
    struct Sample {
        double Ms;
        int DrawCalls;
    };
    std::vector<Sample> m_Samples;
    std::chrono::steady_clock::time_point m_Start{};
};

} // namespace Engine
