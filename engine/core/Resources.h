// Named resources read from the assets folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Resources {
public:
    // The folder resource names are relative to.
    static void SetRoot(std::string i_Root);
    static const std::string& Root();

    // A name is a relative path below the root ("config/GameConfig.json"). Names that
    // climb out of the root ("..", absolute paths) are refused with a log line.
    static std::optional<std::string> LoadText(std::string_view i_Name);
    static bool Exists(std::string_view i_Name);
    // Names of the files directly in a folder below the root, sorted.
    static std::vector<std::string> List(std::string_view i_Folder);
    // The full path of a resource, or nothing when the name is refused.
    static std::optional<std::string> PathOf(std::string_view i_Name);
};

} // namespace Engine
