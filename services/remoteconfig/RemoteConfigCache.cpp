// The stand-in's state file: read through the typed JSON reader, written by rename.
#include "services/remoteconfig/RemoteConfigCache.h"

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Services {
namespace fs = std::filesystem;

namespace {
// Bounds for parsing the state file. The file nests the top object, then the "fetched" and
// "active" objects, then their texts, which is one level more than a fetched document has.
Engine::JsonLimits CacheLimits()
{
    Engine::JsonLimits limits;
    limits.MaxFileBytes = RemoteConfigCache::MaxFileBytes;
    limits.MaxDepth = 3;
    limits.MaxStringLength = 64 * 1024;
    return limits;
}

// Collects one of the two value maps of the state file. An entry that the reader does not give as
// text is skipped and the others stay, so one bad value does not cost the whole cache.
RemoteValues ReadValues(const Engine::JsonValue& i_Root, std::string_view i_Field)
{
    RemoteValues values;
    const Engine::JsonValue set = i_Root.Object(i_Field);
    for (const std::string& key : set.Keys()) {
        std::string text;
        if (set.Read(key, text)) values.insert_or_assign(key, std::move(text));
    }
    return values;
}

nlohmann::json ToJson(const RemoteValues& i_Values)
{
    // Starting from an object makes an empty map come out as {}; a default-constructed json would
    // be written as null.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : i_Values) out[key] = value;
    return out;
}

void MoveAside(const fs::path& i_Path, std::string_view i_Why)
{
    // A rename replaces an existing target, so a free name is picked first; earlier unreadable
    // files are kept.
    const fs::path aside = RemoteConfigCache::AsidePath(i_Path);
    std::error_code ec;
    fs::rename(i_Path, aside, ec);
    if (ec)
        Engine::Log::Warning("remote config: the cache file '{}' cannot be read ({}) nor moved aside ({}); "
                             "using the in-app defaults",
                             i_Path.string(), i_Why, ec.message());
    else
        Engine::Log::Warning("remote config: the cache file '{}' cannot be read ({}); moved aside to '{}', "
                             "using the in-app defaults",
                             i_Path.string(), i_Why, aside.string());
}
} // namespace

std::optional<std::string> RemoteConfigCache::ReadText(const fs::path& i_Path)
{
    std::ifstream in(i_Path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    // One byte over the limit tells a file that is too big from one that just fits: a 3 MiB file
    // gives 1048577 bytes, which the limit in Parse refuses, where a cut at 1048576 could pass for
    // a complete file.
    text.resize(MaxFileBytes + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A shorter file ends the read early and gcount holds what arrived, so 300 bytes give a text
    // of 300. An empty file gives an empty text, not nullopt, and so still goes through the
    // parser.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

RemoteConfigState RemoteConfigCache::Parse(const fs::path& i_Path, const std::optional<std::string>& i_Text)
{
    RemoteConfigState state;
    // No file is the normal first run: an empty state, with nothing moved and nothing logged.
    if (!i_Text) return state;
    const Engine::JsonDocument document = Engine::JsonDocument::Parse(*i_Text, i_Path.string(), CacheLimits());
    if (!document.IsLoaded()) {
        MoveAside(i_Path, "not a JSON object of at most 1 MiB");
        return state;
    }
    const Engine::JsonValue root = document.Root();
    int format = 0;
    // The format is checked before any value is read, so a file of another layout never fills the
    // state in part.
    if (!root.Read("format", format) || format != Format) {
        MoveAside(i_Path, "format " + std::to_string(format) + ", not " + std::to_string(Format));
        return state;
    }
    state.Fetched = ReadValues(root, "fetched");
    state.Active = ReadValues(root, "active");
    std::string fetchTime;
    if (root.Read("fetchTime", fetchTime)) {
        long long ms = 0;
        // The whole text must be one non-negative number: "1500" is 1.5 s after the clock's epoch,
        // "12x" stops before its end, and "-5" parses but is refused. A refused time leaves the
        // values in place and LastFetchTime empty, so the next Fetch is not throttled.
        const auto [end, error] = std::from_chars(fetchTime.data(), fetchTime.data() + fetchTime.size(), ms);
        if (error == std::errc() && end == fetchTime.data() + fetchTime.size() && ms >= 0)
            state.LastFetchTime = std::chrono::system_clock::time_point(std::chrono::milliseconds(ms));
        else
            root.Field("fetchTime").Report("not a count of milliseconds", "fetching at the next chance");
    }
    return state;
}

bool RemoteConfigCache::Write(const fs::path& i_Path, const RemoteConfigState& i_State)
{
    nlohmann::json json = nlohmann::json::object();
    json["format"] = Format;
    if (i_State.LastFetchTime) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(i_State.LastFetchTime->time_since_epoch());
        // Written as text because Parse reads it back as a string; a present-day count of
        // milliseconds does not fit a 32-bit int.
        json["fetchTime"] = std::to_string(ms.count());
    }
    json["fetched"] = ToJson(i_State.Fetched);
    json["active"] = ToJson(i_State.Active);
    const std::string text = json.dump(2) + "\n";

    std::error_code ec;
    // The error is not looked at here: without the folder, opening the temporary file fails and is
    // reported below.
    if (i_Path.has_parent_path()) fs::create_directories(i_Path.parent_path(), ec);
    fs::path temporary = i_Path;
    // The temporary name lies in the same folder, so the rename stays on one volume and a reader
    // sees either the old file or the new one, not a half-written one.
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Flushed before the test, since a full disk may show only when the buffered bytes are
        // written out.
        out.flush();
        if (!out) {
            // Closed first, because Windows does not delete a file that is still open.
            out.close();
            fs::remove(temporary, ec);
            Engine::Log::Warning("remote config: cannot write the cache file '{}'; the values stay in memory",
                                 temporary.string());
            return false;
        }
    }
    // The stream's scope has ended, so the file is closed before it is renamed.
    fs::rename(temporary, i_Path, ec);
    if (ec) {
        // A second error code keeps the rename's own error in ec for the log line.
        std::error_code ignored;
        fs::remove(temporary, ignored);
        Engine::Log::Warning("remote config: cannot replace the cache file '{}' ({}); the values stay in memory",
                             i_Path.string(), ec.message());
        return false;
    }
    return true;
}

fs::path RemoteConfigCache::AsidePath(const fs::path& i_Path)
{
    for (int n = 1;; ++n) {
        fs::path candidate = i_Path;
        candidate += ".unreadable-" + std::to_string(n);
        std::error_code ec;
        // With "-1" taken and "-2" free, the result ends in "-2". When the lookup itself fails,
        // exists gives false and the name is taken as free; the rename then reports the trouble.
        if (!fs::exists(candidate, ec)) return candidate;
    }
}

} // namespace Services
