// Opening video containers: local files only, the usual containers, checked limits.
#include "engine/video/VideoFile.h"

#include "engine/core/Log.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>
#include <vector>

namespace Engine::Detail {
namespace {
void SetWhy(std::string* o_Why, std::string i_Text)
{
    if (o_Why) *o_Why = std::move(i_Text);
}

double SecondsOf(std::int64_t i_Value, AVRational i_Base) { return static_cast<double>(i_Value) * av_q2d(i_Base); }
} // namespace

std::string AvErrorText(int i_Code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    FFmpeg().av_strerror(i_Code, text, sizeof text);
    return text;
}

std::optional<OpenedVideo> OpenVideoFile(const std::string& i_Path, bool i_RegularOnly, InterruptCheck i_Interrupt,
                                         void* i_InterruptContext, std::string* o_Why)
{
    if (!UseFFmpeg(o_Why)) return std::nullopt;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(i_Path, error);
    if (i_Path.empty() || !std::filesystem::exists(status)) {
        SetWhy(o_Why, "no such file");
        return std::nullopt;
    }
    if (std::filesystem::is_directory(status) || (i_RegularOnly && !std::filesystem::is_regular_file(status))) {
        SetWhy(o_Why, "not a regular file");
        return std::nullopt;
    }
    if (std::filesystem::is_regular_file(status) && std::filesystem::file_size(i_Path, error) == 0) {
        SetWhy(o_Why, "empty file");
        return std::nullopt;
    }

    AVFormatContext* raw = FFmpeg().avformat_alloc_context();
    if (!raw) {
        SetWhy(o_Why, "out of memory");
        return std::nullopt;
    }
    raw->interrupt_callback.callback = i_Interrupt;
    raw->interrupt_callback.opaque = i_InterruptContext;
    AVDictionary* options = nullptr;
    FFmpeg().av_dict_set(&options, "protocol_whitelist", "file", 0);
    FFmpeg().av_dict_set(&options, "format_whitelist", "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm,avi", 0);
    // The file protocol reads the path as given: "file:" keeps a name with a colon a path.
    const int opened = FFmpeg().avformat_open_input(&raw, ("file:" + i_Path).c_str(), nullptr, &options);
    FFmpeg().av_dict_free(&options);
    if (opened < 0) {
        // avformat_open_input frees the context on failure.
        SetWhy(o_Why, "not a video: " + AvErrorText(opened));
        return std::nullopt;
    }
    OpenedVideo video;
    video.Format.reset(raw);
    AVFormatContext* format = video.Format.get();
    if (const int found = FFmpeg().avformat_find_stream_info(format, nullptr); found < 0) {
        SetWhy(o_Why, "unreadable stream info: " + AvErrorText(found));
        return std::nullopt;
    }
    video.Stream = FFmpeg().av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (video.Stream < 0) {
        SetWhy(o_Why, "no video stream");
        return std::nullopt;
    }
    const AVStream* stream = format->streams[video.Stream];
    VideoInfo& info = video.Info;
    info.Width = stream->codecpar->width;
    info.Height = stream->codecpar->height;
    if (info.Width <= 0 || info.Height <= 0 || info.Width > MaxVideoSide || info.Height > MaxVideoSide) {
        SetWhy(o_Why, fmt::format("picture size {}x{} outside 1..{}", info.Width, info.Height, MaxVideoSide));
        return std::nullopt;
    }
    const AVRational rate = FFmpeg().av_guess_frame_rate(format, const_cast<AVStream*>(stream), nullptr);
    info.FrameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0.0;
    if (!(info.FrameRate > 0.0) || info.FrameRate > 1000.0) {
        SetWhy(o_Why, "no usable frame rate");
        return std::nullopt;
    }
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0) info.Duration = SecondsOf(stream->duration, stream->time_base);
    else if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
        info.Duration = static_cast<double>(format->duration) / AV_TIME_BASE;
    else if (stream->nb_frames > 0) info.Duration = static_cast<double>(stream->nb_frames) / info.FrameRate;
    if (!(info.Duration > 0.0) || info.Duration > MaxVideoSeconds) {
        SetWhy(o_Why, fmt::format("duration {:.2f} s outside 0..{:.0f} s", info.Duration, MaxVideoSeconds));
        return std::nullopt;
    }
    // Some containers leave the frame count out; the duration at the rate stands in.
    const double frames = stream->nb_frames > 0 ? static_cast<double>(stream->nb_frames)
                                                : std::round(info.Duration * info.FrameRate);
    if (frames < 1.0 || frames > MaxVideoSeconds * info.FrameRate + 1.0) {
        SetWhy(o_Why, "no frames");
        return std::nullopt;
    }
    info.FrameCount = static_cast<int>(frames);
    return video;
}

} // namespace Engine::Detail

namespace Engine {

namespace {
// The cross-promotion fetches the same few small creatives again and again, each a fresh
// download, so the header of an identical file is read once: FFmpeg's stream analysis
// costs a quarter of a millisecond, reading the bytes a few microseconds. The bytes
// themselves are the key, so a file changed in place is read afresh.
constexpr std::uintmax_t MaxRememberedBytes = 1u << 20;
constexpr std::size_t MaxRemembered = 32;

struct KnownVideo {
    std::string Bytes;
    VideoInfo Info;
};

std::mutex s_KnownMutex;
std::vector<KnownVideo> s_Known;

std::optional<std::string> SmallFileBytes(const std::string& i_Path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(i_Path, error);
    if (error || size == 0 || size > MaxRememberedBytes || !std::filesystem::is_regular_file(i_Path, error)) return std::nullopt;
    std::ifstream in(i_Path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size)) || in.peek() != std::char_traits<char>::eof())
        return std::nullopt;
    return bytes;
}
} // namespace

std::optional<VideoInfo> ProbeVideo(const std::string& i_Path, std::string* o_Why)
{
    const std::optional<std::string> bytes = SmallFileBytes(i_Path);
    if (bytes) {
        const std::lock_guard lock(s_KnownMutex);
        for (const KnownVideo& known : s_Known)
            if (known.Bytes == *bytes) return known.Info;
    }
    std::optional<Detail::OpenedVideo> video = Detail::OpenVideoFile(i_Path, true, nullptr, nullptr, o_Why);
    if (!video) return std::nullopt;
    // Remembered only if the file still holds the bytes read before FFmpeg opened it.
    if (bytes && SmallFileBytes(i_Path) == bytes) {
        const std::lock_guard lock(s_KnownMutex);
        if (s_Known.size() >= MaxRemembered) s_Known.erase(s_Known.begin());
        s_Known.push_back(KnownVideo{*bytes, video->Info});
    }
    return video->Info;
}

} // namespace Engine
