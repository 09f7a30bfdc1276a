// Boolean accessor over the preference store.
#include "framework/core/PrefsBool.h"

#include "engine/prefs/PreferenceStore.h"

namespace BrindleKit {

// Reads and writes flags as integers, testing for the key first so that the default covers only
// absence: a stored 2 reads false.
bool PrefsBool::GetBool(std::string_view i_Key, bool i_Default)
{
    if (!Engine::Prefs::HasKey(i_Key)) return i_Default;
    return Engine::Prefs::GetInt(i_Key, 0) == 1;
}

void PrefsBool::SetBool(std::string_view i_Key, bool i_State) { Engine::Prefs::SetInt(i_Key, i_State ? 1 : 0); }

} // namespace BrindleKit
