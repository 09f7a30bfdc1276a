// Booleans in the preference store, as the integers 1 and 0.
#pragma once

#include <string_view>

namespace BrindleKit {

struct PrefsBool {
    // i_Default when the key is absent; otherwise true exactly when the stored integer is 1.
    static bool GetBool(std::string_view i_Key, bool i_Default);
    static void SetBool(std::string_view i_Key, bool i_State);
};

} // namespace BrindleKit
