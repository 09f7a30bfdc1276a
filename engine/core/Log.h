// Engine logger: one front over spdlog so the rest of the code never includes it.
#pragma once

#include <fmt/core.h>

#include <string_view>

namespace Engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    // Debug and info lines follow this switch; warnings and errors are always written,
    // because bad input must always leave a clear line behind.
    static void SetEnabled(bool i_Enabled);
    static bool IsEnabled();

    static void Write(LogLevel i_Level, std::string_view i_Message);

    // Every line written (after the enabled switch) is also handed here; tests use it to
    // check what bad input left behind. Null removes it. Set it from one thread only.
    using CaptureHook = void (*)(LogLevel i_Level, std::string_view i_Message, void* i_Context);
    static void SetCapture(CaptureHook i_Hook, void* i_Context);

    template <class... A> static void Debug(fmt::format_string<A...> i_Fmt, A&&... i_Args)
    {
        if (IsEnabled()) Write(LogLevel::Debug, fmt::format(i_Fmt, std::forward<A>(i_Args)...));
    }
    template <class... A> static void Info(fmt::format_string<A...> i_Fmt, A&&... i_Args)
    {
        if (IsEnabled()) Write(LogLevel::Info, fmt::format(i_Fmt, std::forward<A>(i_Args)...));
    }
    template <class... A> static void Warning(fmt::format_string<A...> i_Fmt, A&&... i_Args)
    {
        Write(LogLevel::Warning, fmt::format(i_Fmt, std::forward<A>(i_Args)...));
    }
    template <class... A> static void Error(fmt::format_string<A...> i_Fmt, A&&... i_Args)
    {
        Write(LogLevel::Error, fmt::format(i_Fmt, std::forward<A>(i_Args)...));
    }
};

} // namespace Engine
