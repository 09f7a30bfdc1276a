// The whole save as one JSON object, for --dump-prefs.
#pragma once

#include <iosfwd>

namespace Engine {
class PreferenceStore;
}

namespace Restaurant::App {

// Writes {"<key>": {"type": "int|float|string", "value": ...}, ...} in key order, indented by
// two spaces. Linear in the number of keys (after the store's sort); bytes that are not UTF-8
// are written as U+FFFD; a NaN float is written as null.
void WritePrefsJson(const Engine::PreferenceStore& i_Store, std::ostream& o_Out);

} // namespace Restaurant::App
