// FFmpeg loaded on first use, or ahead of it on a thread of its own.
#include "engine/video/FFmpegLibrary.h"

#include "engine/core/Log.h"
#include "engine/video/VideoPlayer.h"

#include <fmt/core.h>

#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <thread>

namespace Engine::Detail {
namespace {
// Opens FFmpeg's shared libraries with dlopen and collects the addresses of its functions in
// s_Api, through which other code calls them. UseFFmpeg and the thread begun by
// PreloadVideoLibraries go through the same once flag, so whichever comes first does the load. The
// outcome stays in s_Loaded and s_LoadError, and a failed load is not tried again.
FFmpegApi s_Api;
bool s_Loaded = false;
std::string s_LoadError;
std::once_flag s_LoadOnce;

void LogFromFFmpeg(void* i_Class, int i_Level, const char* i_Format, va_list i_Args)
{
    // FFmpeg hands a custom callback messages of every level, so the level set in LoadInstalled
    // has to be applied here.
    if (i_Level > s_Api.av_log_get_level()) return;
    // FFmpeg may write one line in pieces; keep the pieces of each thread until its end.
    thread_local std::string t_Line;
    thread_local int t_PrintPrefix = 1;
    char piece[1024];
    s_Api.av_log_format_line2(i_Class, i_Level, i_Format, i_Args, piece, sizeof piece, &t_PrintPrefix);
    t_Line += piece;
    if (t_Line.empty() || t_Line.back() != '\n') return;
    t_Line.pop_back();
    Log::Warning("FFmpeg: {}", t_Line);
    t_Line.clear();
}

void LoadInstalled()
{
    s_Loaded = LoadFFmpegFrom(FFmpegLibraryNames(), s_Api, &s_LoadError);
    if (!s_Loaded) {
        Log::Warning("video: {}; no video will play", s_LoadError);
        return;
    }
    // The table is filled by now; LogFromFFmpeg calls through it, so it cannot be installed
    // earlier.
    s_Api.av_log_set_level(AV_LOG_ERROR);
    s_Api.av_log_set_callback(&LogFromFFmpeg);
}

// The load started ahead of need; the program waits for it at exit rather than leave
// the loader half-way through a library.
struct Preload {
    std::once_flag Started;
    std::thread Thread;
    ~Preload()
    {
        if (Thread.joinable()) Thread.join();
    }
};
// Defined after the load state, so it is destroyed first and the join ends before s_LoadError goes
// away.
Preload s_Preload;

void* Find(const std::vector<void*>& i_Libraries, const char* i_Name)
{
    for (void* library : i_Libraries)
        if (void* found = dlsym(library, i_Name)) return found;
    return nullptr;
}
} // namespace

// The major version is part of the file name because structure layouts may change with it: headers
// of major 58 ask for libavutil.so.58.
std::vector<std::string> FFmpegLibraryNames()
{
    return {fmt::format("libavutil.so.{}", LIBAVUTIL_VERSION_MAJOR), fmt::format("libswscale.so.{}", LIBSWSCALE_VERSION_MAJOR),
            fmt::format("libavcodec.so.{}", LIBAVCODEC_VERSION_MAJOR),
            fmt::format("libavformat.so.{}", LIBAVFORMAT_VERSION_MAJOR)};
}

bool LoadFFmpegFrom(const std::vector<std::string>& i_Libraries, FFmpegApi& o_Api, std::string* o_Why)
{
    std::vector<void*> libraries;
    // Closes what was opened so far. o_Api is written only after the last function is found, so a
    // failure leaves it as it was.
    auto fail = [&](std::string i_Why) {
        for (void* library : libraries) dlclose(library);
        if (o_Why) *o_Why = std::move(i_Why);
        return false;
    };
    for (const std::string& name : i_Libraries) {
        void* library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            // Reading dlerror clears it, so it is called once and kept.
            const char* error = dlerror();
            return fail(fmt::format("cannot load {}: {}", name, error ? error : "unknown error"));
        }
        libraries.push_back(library);
    }
    FFmpegApi api;
    // dlsym answers an object pointer; the copy turns it into the function's pointer.
#define RESTAURANT_FFMPEG_FIND(name)                                                                                   \
    {                                                                                                                  \
        void* found = Find(libraries, #name);                                                                          \
        if (!found) return fail("no function " #name " in the video libraries");                                      \
        static_assert(sizeof(found) == sizeof(api.name));                                                              \
        std::memcpy(&api.name, &found, sizeof(found));                                                                 \
    }
    RESTAURANT_FFMPEG_FUNCTIONS(RESTAURANT_FFMPEG_FIND)
#undef RESTAURANT_FFMPEG_FIND
    o_Api = api;
    return true;
}

bool UseFFmpeg(std::string* o_Why)
{
    std::call_once(s_LoadOnce, LoadInstalled);
    if (!s_Loaded && o_Why) *o_Why = s_LoadError;
    return s_Loaded;
}

const FFmpegApi& FFmpeg() { return s_Api; }

} // namespace Engine::Detail

namespace Engine {

void PreloadVideoLibraries()
{
    // A second call must not assign to a thread that is still joinable, which would end the
    // program; Started keeps it to one. If the load is already done, the thread finds s_LoadOnce
    // used and ends.
    std::call_once(Detail::s_Preload.Started,
                   [] { Detail::s_Preload.Thread = std::thread([] { std::call_once(Detail::s_LoadOnce, Detail::LoadInstalled); }); });
}

} // namespace Engine
