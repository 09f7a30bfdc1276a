// Frame cost recording and percentiles.
#include "engine/render/FrameStats.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Keeps one CPU time and draw-call count per frame, timed from BeginFrame to EndFrame or passed
// straight to Record, and has Summarize reduce them to medians, 99th percentiles and maxima.
void FrameStats::EndFrame(int i_DrawCalls)
{
    const auto elapsed = std::chrono::steady_clock::now() - m_Start;
    Record(std::chrono::duration<double, std::milli>(elapsed).count(), i_DrawCalls);
}

void FrameStats::Record(double i_CpuMs, int i_DrawCalls)
{
    m_Samples.push_back(Sample{std::max(0.0, i_CpuMs), std::max(0, i_DrawCalls)});
}

namespace {
// Nearest rank: the smallest value with at least i_Fraction of the samples at or below it.
double Rank(std::vector<double>& io_Values, double i_Fraction)
{
    if (io_Values.empty()) return 0.0;
    const auto n = static_cast<double>(io_Values.size());
    // Ranks count from 1, hence the minus one: four values at 0.5 give index 1, the lower middle,
    // and 150 at 0.99 give ceil(148.5) - 1 = 148.
    const auto index = static_cast<std::size_t>(std::max(0.0, std::ceil(i_Fraction * n) - 1.0));
    std::nth_element(io_Values.begin(), io_Values.begin() + static_cast<std::ptrdiff_t>(index), io_Values.end());
    return io_Values[index];
}
} // namespace

FrameSummary FrameStats::Summarize() const
{
    FrameSummary s;
    s.Frames = m_Samples.size();
    if (m_Samples.empty()) return s;
    // Rank reorders its input, so it works on copies; m_Samples keeps its recording order, which
    // LastMs depends on.
    std::vector<double> ms, calls;
    ms.reserve(m_Samples.size());
    calls.reserve(m_Samples.size());
    for (const Sample& sample : m_Samples) {
        ms.push_back(sample.Ms);
        calls.push_back(sample.DrawCalls);
        s.MaxMs = std::max(s.MaxMs, sample.Ms);
        s.MaxDrawCalls = std::max(s.MaxDrawCalls, sample.DrawCalls);
    }
    s.MedianMs = Rank(ms, 0.5);
    s.P99Ms = Rank(ms, 0.99);
    s.MedianDrawCalls = Rank(calls, 0.5);
    s.P99DrawCalls = Rank(calls, 0.99);
    return s;
}

} // namespace Engine
