// Collects the engine log's lines while in scope, for tests that check what bad input left.
#pragma once

#include "engine/core/Log.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace TestSupport {

class LogCapture {
public:
    LogCapture() { Engine::Log::SetCapture(&LogCapture::Add, this); }
    ~LogCapture() { Engine::Log::SetCapture(nullptr, nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Warnings and errors only: what bad input must always leave behind.
    const std::vector<std::string>& Lines() const { return m_Lines; }
    void Clear() { m_Lines.clear(); }
    // Lines holding every one of the parts.
    std::size_t Count(std::initializer_list<std::string_view> i_Parts) const
    {
        return static_cast<std::size_t>(std::count_if(m_Lines.begin(), m_Lines.end(), [&](const std::string& i_Line) {
            return std::all_of(i_Parts.begin(), i_Parts.end(),
                               [&](std::string_view i_Part) { return i_Line.find(i_Part) != std::string::npos; });
        }));
    }
    std::string All() const
    {
        std::string all;
        for (const std::string& line : m_Lines) all += line + "\n";
        return all;
    }

private:
    static void Add(Engine::LogLevel i_Level, std::string_view i_Message, void* i_Context)
    {
        if (i_Level == Engine::LogLevel::Warning || i_Level == Engine::LogLevel::Error)
            static_cast<LogCapture*>(i_Context)->m_Lines.emplace_back(i_Message);
    }

    std::vector<std::string> m_Lines;
};

} // namespace TestSupport
