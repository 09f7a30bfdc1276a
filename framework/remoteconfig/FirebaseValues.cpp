// Typed remote values over the preference store.
#include "framework/remoteconfig/FirebaseValues.h"

#include "engine/prefs/PreferenceStore.h"

namespace BrindleKit {

using Engine::Prefs;

// Keeps each value in the preference store under its Key and passes the current default on every
// read, so a default replaced through SetToDefaultValue takes effect at once unless a value is
// stored. Booleans travel as integers, and only 1 reads as true.
bool FirebaseBoolValue::Value() const { return Prefs::GetInt(Key, m_DefaultValue ? 1 : 0) == 1; }
void FirebaseBoolValue::SetValue(const bool& i_Value) { Prefs::SetInt(Key, i_Value ? 1 : 0); }
int FirebaseIntValue::Value() const { return Prefs::GetInt(Key, m_DefaultValue); }
void FirebaseIntValue::SetValue(const int& i_Value) { Prefs::SetInt(Key, i_Value); }
float FirebaseFloatValue::Value() const { return Prefs::GetFloat(Key, m_DefaultValue); }
void FirebaseFloatValue::SetValue(const float& i_Value) { Prefs::SetFloat(Key, i_Value); }
std::string FirebaseStringValue::Value() const { return Prefs::GetString(Key, m_DefaultValue); }
void FirebaseStringValue::SetValue(const std::string& i_Value) { Prefs::SetString(Key, i_Value); }

} // namespace BrindleKit
