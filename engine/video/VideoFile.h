// Inside the video library: opening a container with our safety settings, shared by the
// header probe and the decoder. Includes FFmpeg's C headers; never include it from a
// public header.
#pragma once

#include "engine/video/FFmpegLibrary.h"
#include "engine/video/VideoPlayer.h"

#include <memory>
#include <string>

namespace Engine::Detail {

struct FormatCloser {
    void operator()(AVFormatContext* i_Context) const { FFmpeg().avformat_close_input(&i_Context); }
};
using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;
struct CodecCloser {
    void operator()(AVCodecContext* i_Codec) const { FFmpeg().avcodec_free_context(&i_Codec); }
};
struct PacketCloser {
    void operator()(AVPacket* i_Packet) const { FFmpeg().av_packet_free(&i_Packet); }
};
struct FrameCloser {
    void operator()(AVFrame* i_Frame) const { FFmpeg().av_frame_free(&i_Frame); }
};
struct ScaleCloser {
    void operator()(SwsContext* i_Scale) const { FFmpeg().sws_freeContext(i_Scale); }
};
using CodecPtr = std::unique_ptr<AVCodecContext, CodecCloser>;
using PacketPtr = std::unique_ptr<AVPacket, PacketCloser>;
using FramePtr = std::unique_ptr<AVFrame, FrameCloser>;
using ScalePtr = std::unique_ptr<SwsContext, ScaleCloser>;

struct OpenedVideo {
    FormatPtr Format;
    int Stream = -1;
    VideoInfo Info;
};

// Largest width and height accepted, pixels, and the longest video, seconds.
inline constexpr int MaxVideoSide = 2048;
inline constexpr double MaxVideoSeconds = 600.0;

// Called by FFmpeg while it blocks on reading; true makes it give up.
using InterruptCheck = int (*)(void* i_Context);

// Opens a local file and reads its header: the best video stream and its checked info.
// Null, with the reason, otherwise (also when the video libraries cannot be loaded). i_RegularOnly refuses pipes and devices, which would
// block the caller; only file-protocol reads of the usual video containers are allowed,
// so a playlist inside a file cannot make FFmpeg reach anything else.
std::optional<OpenedVideo> OpenVideoFile(const std::string& i_Path, bool i_RegularOnly, InterruptCheck i_Interrupt,
                                         void* i_InterruptContext, std::string* o_Why);

// FFmpeg's error code as text.
std::string AvErrorText(int i_Code);

} // namespace Engine::Detail
