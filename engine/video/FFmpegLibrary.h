// Inside the video library: FFmpeg's functions, reached through a table filled when the
// libraries are first needed. Linking them would load FFmpeg and its hundred-odd codec
// libraries at every start, a few tens of milliseconds before the game's first line runs,
// headless runs included.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <string>
#include <vector>

// Every FFmpeg function the video library calls.
#define RESTAURANT_FFMPEG_FUNCTIONS(X)                                                                                 \
    X(av_dict_free) X(av_dict_set) X(av_find_best_stream) X(av_frame_alloc) X(av_frame_free) X(av_frame_get_buffer)     \
    X(av_frame_make_writable) X(av_frame_unref) X(av_guess_frame_rate) X(av_interleaved_write_frame)                   \
    X(av_log_format_line2) X(av_log_get_level) X(av_log_set_callback) X(av_log_set_level) X(av_packet_alloc)          \
    X(av_packet_free) X(av_packet_rescale_ts) X(av_packet_unref) X(av_read_frame) X(av_seek_frame) X(av_strerror)     \
    X(av_write_trailer) X(avcodec_alloc_context3) X(avcodec_find_decoder) X(avcodec_find_encoder)                      \
    X(avcodec_flush_buffers) X(avcodec_free_context) X(avcodec_get_name) X(avcodec_open2)                              \
    X(avcodec_parameters_from_context) X(avcodec_parameters_to_context) X(avcodec_receive_frame)                       \
    X(avcodec_receive_packet) X(avcodec_send_frame) X(avcodec_send_packet) X(avformat_alloc_context)                   \
    X(avformat_alloc_output_context2) X(avformat_close_input) X(avformat_find_stream_info) X(avformat_free_context)    \
    X(avformat_new_stream) X(avformat_open_input) X(avformat_write_header) X(avio_closep) X(avio_open)                 \
    X(sws_freeContext) X(sws_getCachedContext) X(sws_getContext) X(sws_scale)

namespace Engine::Detail {

struct FFmpegApi {
#define RESTAURANT_FFMPEG_POINTER(name) decltype(&::name) name = nullptr;
    RESTAURANT_FFMPEG_FUNCTIONS(RESTAURANT_FFMPEG_POINTER)
#undef RESTAURANT_FFMPEG_POINTER
};

// The installed libraries by the names their headers were built for.
std::vector<std::string> FFmpegLibraryNames();

// Opens the given libraries and fills a table from them; false, with the library or the
// function that is missing in o_Why, when one is not there. The libraries stay loaded.
bool LoadFFmpegFrom(const std::vector<std::string>& i_Libraries, FFmpegApi& o_Api, std::string* o_Why);

// Loads the installed libraries once a process (a caller during a load waits for it) and
// sends FFmpeg's own log lines to ours; false, with the reason, when they cannot be loaded.
bool UseFFmpeg(std::string* o_Why = nullptr);

// The table, after UseFFmpeg returned true.
const FFmpegApi& FFmpeg();

} // namespace Engine::Detail
