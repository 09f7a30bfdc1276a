// The whole save as one JSON object, written entry by entry.
#include "app/PrefsDump.h"

#include "engine/prefs/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace Restaurant::App {
namespace {
// One JSON value on one line; invalid UTF-8 is replaced rather than thrown on.
std::string Dump(const nlohmann::json& i_Value)
{
    return i_Value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
} // namespace

void WritePrefsJson(const Engine::PreferenceStore& i_Store, std::ostream& o_Out)
{
    // Each entry is written as it comes: building one document and inserting into an ordered
    // object looks every key up among the ones before it.
    const std::vector<Engine::PrefEntry> entries = i_Store.Entries();
    if (entries.empty()) {
        o_Out << "{}\n";
        return;
    }
    o_Out << "{\n";
    bool first = true;
    for (const Engine::PrefEntry& entry : entries) {
        nlohmann::json value;
        std::visit([&](const auto& i_Held) { value = i_Held; }, entry.Value);
        if (!first) o_Out << ",\n";
        first = false;
        o_Out << "  " << Dump(entry.Key) << ": {\n    \"type\": \"" << Engine::PrefTypeName(Engine::TypeOf(entry.Value))
              << "\",\n    \"value\": " << Dump(value) << "\n  }";
    }
    o_Out << "\n}\n";
}

} // namespace Restaurant::App
