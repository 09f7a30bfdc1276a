// Resource lookup below the assets folder.
#include "engine/core/Resources.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Engine {
namespace {
// Turns relative resource names into paths below one process-wide root folder, then reads, tests
// or lists what is there. LoadText, Exists and List go through PathOf first, so a name it refuses
// never reaches a file call. The root is a function-local static read at every call, so SetRoot
// affects later lookups but not paths already handed out.
std::string& RootRef()
{
    static std::string s_Root = "assets";
    return s_Root;
}
} // namespace

void Resources::SetRoot(std::string i_Root) { RootRef() = std::move(i_Root); }
const std::string& Resources::Root() { return RootRef(); }

std::optional<std::string> Resources::PathOf(std::string_view i_Name)
{
    const std::filesystem::path name{std::string(i_Name)};
    if (name.empty() || name.is_absolute() || name.has_root_name()) {
        Log::Warning("resource name '{}' refused: not a relative name", i_Name);
        return std::nullopt;
    }
    // Compares whole parts and resolves nothing: "a/../b" is refused although it would end up
    // below the root, while "a..b" passes.
    for (const auto& part : name)
        if (part == "..") {
            Log::Warning("resource name '{}' refused: it climbs out of the assets folder", i_Name);
            return std::nullopt;
        }
    return (std::filesystem::path(RootRef()) / name).string();
}

std::optional<std::string> Resources::LoadText(std::string_view i_Name)
{
    const auto path = PathOf(i_Name);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        Log::Warning("resource '{}' not found under '{}'", i_Name, RootRef());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Resources::Exists(std::string_view i_Name)
{
    const auto path = PathOf(i_Name);
    // With an error_code, a file system error counts as "no such file" instead of throwing.
    std::error_code ec;
    return path && std::filesystem::is_regular_file(*path, ec);
}

std::vector<std::string> Resources::List(std::string_view i_Folder)
{
    std::vector<std::string> names;
    const auto path = PathOf(i_Folder);
    std::error_code ec;
    if (!path || !std::filesystem::is_directory(*path, ec)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(*path, ec))
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace Engine
