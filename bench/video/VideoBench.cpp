// Video costs: one frame decoded and converted to RGBA on the decoding worker (the
// bundled promo size and a larger one), and the header probe a headless prepare runs.
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoWriter.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <unistd.h>

using namespace Engine;

namespace {
// Removes the clips the benches wrote when the program ends.
struct ClipFolder {
    std::filesystem::path Path =
        std::filesystem::temp_directory_path() / ("video-bench-" + std::to_string(::getpid()));
    ClipFolder() { std::filesystem::create_directories(Path); }
    ~ClipFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
};

// A promo-like clip: a shaded plate with a moving bar, 3 s at 24 frames a second.
std::string Clip(int i_Width, int i_Height)
{
    static const ClipFolder s_Folder;
    const std::string path = (s_Folder.Path / (std::to_string(i_Width) + ".mp4")).string();
    if (std::filesystem::exists(path)) return path;
    VideoWriterOptions options;
    options.Width = i_Width;
    options.Height = i_Height;
    options.FrameRate = 24;
    options.FrameCount = 72;
    options.Quality = 10;
    WriteVideo(path, options, [&](int i_Frame, Picture& io_Picture) {
        for (int y = 0; y < i_Height; ++y)
            for (int x = 0; x < i_Width; ++x) {
                const std::size_t p = (static_cast<std::size_t>(y) * static_cast<std::size_t>(i_Width) +
                                       static_cast<std::size_t>(x)) * 4;
                const bool bar = std::abs(x - i_Frame * i_Width / 72) < i_Width / 20;
                io_Picture.Pixels[p] = bar ? 255 : static_cast<std::uint8_t>(200 - y * 100 / i_Height);
                io_Picture.Pixels[p + 1] = bar ? 255 : 120;
                io_Picture.Pixels[p + 2] = bar ? 255 : static_cast<std::uint8_t>(x * 255 / i_Width);
            }
    });
    return path;
}

// Frames taken from a looping decoder as fast as the worker makes them: the per-frame
// cost of decoding plus the RGBA conversion plus the hand-over.
void BM_DecodeFrame(benchmark::State& i_State)
{
    const auto width = static_cast<int>(i_State.range(0));
    const std::string path = Clip(width, width * 9 / 16);
    auto decoder = Detail::VideoDecoder::Start(path, true);
    std::optional<VideoInfo> info;
    std::string why;
    while (decoder->State(&info, &why) == Detail::VideoDecoder::Status::Opening) {
    }
    if (!info) {
        i_State.SkipWithError(why.c_str());
        return;
    }
    std::int64_t loop = 0;
    Detail::VideoDecoder::Frame frame;
    for (auto _ : i_State) {
        while (!decoder->TakeNext(loop, std::numeric_limits<std::int64_t>::max(), &frame))
            if (decoder->Exhausted(loop)) ++loop;
        benchmark::DoNotOptimize(frame.Image->Pixels.data());
    }
    decoder->Abandon();
    i_State.SetItemsProcessed(i_State.iterations());
}
BENCHMARK(BM_DecodeFrame)->Arg(320)->Arg(640)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ProbeHeader(benchmark::State& i_State)
{
    const std::string path = Clip(320, 180);
    for (auto _ : i_State)
        benchmark::DoNotOptimize(ProbeVideo(path));
}
BENCHMARK(BM_ProbeHeader)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
