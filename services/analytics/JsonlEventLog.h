// One analytics stand-in's record: one JSON object per line in
// <data folder>/analytics/<service>.jsonl, buffered in memory and written at each flush,
// and a count of every event kept.
#pragma once

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Services {

// The folder the logs of a run share: it is reported once when it cannot be written.
struct JsonlFolder {
    std::filesystem::path Path;
    bool Reported = false;
};

class JsonlEventLog {
public:
    // Nothing is touched on disk until the first flush with lines to write.
    JsonlEventLog(std::string i_Service, std::shared_ptr<JsonlFolder> i_Folder);
    JsonlEventLog(std::string i_Service, const std::filesystem::path& i_AnalyticsFolder);
    ~JsonlEventLog();
    JsonlEventLog(const JsonlEventLog&) = delete;
    JsonlEventLog& operator=(const JsonlEventLog&) = delete;

    // Adds the line {"time": game seconds, "event": i_Event, <i_Fields>} where i_Fields is
    // the JSON text of further members ("\"params\":{...},\"user\":{...}"), and counts the event.
    void Append(std::string_view i_Event, std::string_view i_Fields);
    // Writes the buffered lines. A file that cannot be opened or written gives one log
    // line for its folder; from then on its lines are dropped (the counts go on).
    void Flush();

    const std::string& Service() const { return m_Service; }
    std::filesystem::path Path() const { return m_Path; }
    // Events kept, by name.
    const std::map<std::string, long long>& Counts() const { return m_Counts; }
    // The file could not be written; nothing more goes to disk.
    bool WriteFailed() const { return m_Failed; }

private:
    void Fail(std::string_view i_What);

    std::string m_Service;
    std::shared_ptr<JsonlFolder> m_Folder;
    std::filesystem::path m_Path;
    std::string m_Buffer;
    std::map<std::string, long long> m_Counts;
    std::FILE* m_File = nullptr;
    bool m_Failed = false;
};

} // namespace Services
