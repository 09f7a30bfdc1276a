// The process-wide table of runtime pictures, keyed by sprite key.
#include "engine/pictures/RuntimeSprites.h"

#include "engine/core/Log.h"

#include <unordered_map>

namespace Engine {
namespace {
struct Entry {
    std::shared_ptr<const Picture> Image;
    std::uint64_t Version = 0;
};

std::unordered_map<std::string, Entry>& Table()
{
    static std::unordered_map<std::string, Entry> s_Table;
    return s_Table;
}

// Versions rise across removals too, so a key set again after a Remove never repeats a
// version a renderer may still hold for the old picture.
std::uint64_t s_NextVersion = 0;
std::uint64_t s_NextKey = 0;

bool IsStemChar(char i_C)
{
    return (i_C >= 'a' && i_C <= 'z') || (i_C >= 'A' && i_C <= 'Z') || (i_C >= '0' && i_C <= '9') || i_C == '_' ||
           i_C == '-';
}
} // namespace

std::string RuntimeSprites::NewKey(std::string_view i_Stem)
{
    std::string key(Prefix);
    if (i_Stem.empty()) key += "sprite";
    for (char c : i_Stem)
        key += IsStemChar(c) ? c : '_';
    key += '-';
    key += std::to_string(++s_NextKey);
    return key;
}

void RuntimeSprites::Set(const std::string& i_Key, std::shared_ptr<const Picture> i_Picture)
{
    if (!IsRuntimeKey(i_Key)) {
        Log::Warning("Runtime sprites: '{}' has no '{}' prefix; not stored", i_Key, Prefix);
        return;
    }
    if (!i_Picture) {
        Log::Warning("Runtime sprites: no picture for '{}'; not stored", i_Key);
        return;
    }
    Entry& entry = Table()[i_Key];
    entry.Image = std::move(i_Picture);
    entry.Version = ++s_NextVersion;
}

void RuntimeSprites::Remove(const std::string& i_Key) { Table().erase(i_Key); }

std::shared_ptr<const Picture> RuntimeSprites::Get(const std::string& i_Key)
{
    const auto it = Table().find(i_Key);
    return it == Table().end() ? nullptr : it->second.Image;
}

std::uint64_t RuntimeSprites::Version(const std::string& i_Key)
{
    const auto it = Table().find(i_Key);
    return it == Table().end() ? 0 : it->second.Version;
}

} // namespace Engine
