// Pictures made while the game runs (downloaded icons, video frames), shown by UI
// images whose sprite key is one of these keys. Main thread only.
#pragma once

#include "engine/pictures/Picture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class RuntimeSprites {
public:
    static constexpr std::string_view Prefix = "runtime:";
    // Makes a fresh key "runtime:<stem>-<n>"; stem is letters/digits/_/- only (anything
    // else becomes '_', an empty stem "sprite"), n counts up for the whole process.
    static std::string NewKey(std::string_view i_Stem);
    // Stores the picture under the key and bumps its Version. A key without the prefix or
    // a null picture is refused with a log line (a null would look absent yet keep a version).
    static void Set(const std::string& i_Key, std::shared_ptr<const Picture> i_Picture);
    static void Remove(const std::string& i_Key);
    // Null when absent.
    static std::shared_ptr<const Picture> Get(const std::string& i_Key);
    // Rises on every Set of the key; 0 when absent.
    static std::uint64_t Version(const std::string& i_Key);

    static bool IsRuntimeKey(std::string_view i_Key) { return i_Key.starts_with(Prefix); }
};

} // namespace Engine
