// Buffered JSON-lines record of an analytics stand-in.
#include "services/analytics/JsonlEventLog.h"

#include "framework/analytics/AnalyticsServices.h"

#include "engine/core/GameClock.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Services {
namespace {
// A burst within one frame is written early rather than held without bound [bytes].
constexpr std::size_t FlushAtBytes = 256 * 1024;
} // namespace

// Collects events as JSON lines in memory and appends them to one file per service. Append counts
// and formats, and Flush opens the file when there is first something to write, so a silent
// service creates none. The first failure stops writing for good while counting goes on. Logs
// sharing a folder record share its Reported flag, so one warning covers them.
JsonlEventLog::JsonlEventLog(std::string i_Service, std::shared_ptr<JsonlFolder> i_Folder)
    : m_Service(std::move(i_Service)), m_Folder(std::move(i_Folder)), m_Path(m_Folder->Path / (m_Service + ".jsonl"))
{
}

JsonlEventLog::JsonlEventLog(std::string i_Service, const std::filesystem::path& i_AnalyticsFolder)
    : JsonlEventLog(std::move(i_Service), std::make_shared<JsonlFolder>(JsonlFolder{i_AnalyticsFolder}))
{
}

// Flush comes first because it needs the file, and may be what opens it.
JsonlEventLog::~JsonlEventLog()
{
    Flush();
    if (m_File) std::fclose(m_File);
}

void JsonlEventLog::Append(std::string_view i_Event, std::string_view i_Fields)
{
    ++m_Counts[std::string(i_Event)];
    if (m_Failed) return;
    const double time = Engine::Scene::HasCurrent() ? Engine::Time::TimeSinceStart() : 0.0;
    // Names can come from servers: the JSON writer escapes them.
    m_Buffer += fmt::format("{{\"time\":{:.3f},\"event\":{}", time, 
                             nlohmann::json(std::string(i_Event)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    // The fields are joined in as they are, so they must be JSON members without outer braces.
    // Fields of "params":{} at 1.5 seconds for event a give
    // {"time":1.500,"event":"a","params":{}}.
    if (!i_Fields.empty()) m_Buffer.append(",").append(i_Fields);
    m_Buffer += "}\n";
    BrindleKit::AnalyticsOutput::MarkPending();
    if (m_Buffer.size() >= FlushAtBytes) Flush();
}

void JsonlEventLog::Fail(std::string_view i_What)
{
    // Read first, because later library calls may change errno.
    const int error = errno;
    m_Failed = true;
    m_Buffer.clear();
    if (std::exchange(m_Folder->Reported, true)) return;
    Engine::Log::Warning("analytics: cannot {} '{}' ({}); the analytics events of this run are not written to disk",
                         i_What, m_Path.string(), std::strerror(error));
}

void JsonlEventLog::Flush()
{
    if (m_Buffer.empty() || m_Failed) return;
    if (!m_File) {
        std::error_code ec;
        // The error code is not examined: if the folder is missing, fopen fails and Fail reports
        // it.
        std::filesystem::create_directories(m_Path.parent_path(), ec);
        m_File = std::fopen(m_Path.c_str(), "ab");
        if (!m_File) return Fail("open");
    }
    const bool written = std::fwrite(m_Buffer.data(), 1, m_Buffer.size(), m_File) == m_Buffer.size();
    if (!written || std::fflush(m_File) != 0) return Fail("write");
    m_Buffer.clear();
}

} // namespace Services
