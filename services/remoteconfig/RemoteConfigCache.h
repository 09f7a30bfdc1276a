// The remote-configuration stand-in's file in the data folder: the fetched and the active
// values and the time of the last successful fetch. Written whole to a temporary name and
// renamed; one that cannot be read is moved aside.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Services {

// Remote key → value text.
using RemoteValues = std::map<std::string, std::string, std::less<>>;

struct RemoteConfigState {
    // The values of the last successful fetch; empty before the first.
    RemoteValues Fetched;
    // The values activated; the service reads these.
    RemoteValues Active;
    // When the last successful fetch ended (wall clock); none before the first.
    std::optional<std::chrono::system_clock::time_point> LastFetchTime;
};

class RemoteConfigCache {
public:
    // The format this build writes; a file of another is moved aside.
    static constexpr int Format = 1;
    // Largest file read, bytes.
    static constexpr std::size_t MaxFileBytes = 1024 * 1024;

    // The file's bytes, read off the main thread (the dependency check's worker); nothing
    // when there is no file. Reads at most MaxFileBytes + 1 bytes.
    static std::optional<std::string> ReadText(const std::filesystem::path& i_Path);

    // Main thread: the state in i_Text (as ReadText gave it). A text that cannot be read
    // (not JSON, not an object, too big, another format) is moved aside to
    // "<path>.unreadable-<n>" with a log line, and an empty state is returned.
    static RemoteConfigState Parse(const std::filesystem::path& i_Path, const std::optional<std::string>& i_Text);

    // Writes the state to "<path>.tmp" and renames it over i_Path (creating the folder).
    // False, with a log line, when it cannot; i_Path is then left as it was.
    static bool Write(const std::filesystem::path& i_Path, const RemoteConfigState& i_State);

    // Where an unreadable file at i_Path goes: the first free "<path>.unreadable-<n>", n from 1.
    static std::filesystem::path AsidePath(const std::filesystem::path& i_Path);
};

} // namespace Services
