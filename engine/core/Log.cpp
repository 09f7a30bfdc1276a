// Engine logger on spdlog, writing to stderr so stdout stays the program's own output.
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>

namespace Engine {
namespace {
// Write hands each line first to the capture hook, if one is set, then to one shared spdlog logger
// on stderr. It does not consult the enabled switch: the Debug and Info templates do that before
// calling it, so a direct Write call ignores the switch.
std::atomic<bool> s_Enabled{true};
Log::CaptureHook s_Capture = nullptr;
void* s_CaptureContext = nullptr;

spdlog::logger& Logger()
{
    // A function-local static, so threads that log first at the same moment still register the
    // name once; spdlog throws on a duplicate name.
    static std::shared_ptr<spdlog::logger> s_Logger = [] {
        auto logger = spdlog::stderr_color_mt("engine");
        logger->set_pattern("[%L] %v");
        // spdlog starts at info, which would drop debug lines.
        logger->set_level(spdlog::level::debug);
        return logger;
    }();
    return *s_Logger;
}
} // namespace

void Log::SetEnabled(bool i_Enabled) { s_Enabled = i_Enabled; }
bool Log::IsEnabled() { return s_Enabled; }

void Log::SetCapture(CaptureHook i_Hook, void* i_Context)
{
    s_Capture = i_Hook;
    s_CaptureContext = i_Context;
}

void Log::Write(LogLevel i_Level, std::string_view i_Message)
{
    if (s_Capture) s_Capture(i_Level, i_Message, s_CaptureContext);
    switch (i_Level) {
    case LogLevel::Debug: Logger().debug(i_Message); break;
    case LogLevel::Info: Logger().info(i_Message); break;
    case LogLevel::Warning: Logger().warn(i_Message); break;
    case LogLevel::Error: Logger().error(i_Message); break;
    }
}

} // namespace Engine
