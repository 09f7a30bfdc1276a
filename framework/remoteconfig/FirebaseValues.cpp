// Typed remote values over the preference store, and the readings of remote text.
#include "framework/remoteconfig/FirebaseValues.h"

#include "engine/prefs/PreferenceStore.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace BrindleKit {

using Engine::Prefs;

// Keeps typed values in the preference store and converts between values and text. Each typed
// class reads and writes the store under its own Key, passing its built-in default along with
// every read. ToText turns a boxed value into text, while the two parsers read text and return
// nothing when it doesn't fit the type.
std::string ToText(const FirebaseBoxedValue& i_Value)
{
    struct Visitor {
        std::string operator()(bool i_Bool) const { return i_Bool ? "True" : "False"; }
        std::string operator()(int i_Int) const { return std::to_string(i_Int); }
        std::string operator()(float i_Float) const
        {
            // Unlike std::to_string, to_chars ignores the locale and gives the shortest text that
            // reads back as the same float: 0.1f becomes "0.1", not "0.100000".
            std::array<char, 32> buffer{};
            const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), i_Float);
            return error == std::errc() ? std::string(buffer.data(), end) : std::string("0");
        }
        std::string operator()(const std::string& i_Text) const { return i_Text; }
    };
    return std::visit(Visitor{}, i_Value);
}

template <class T> bool FirebaseGenericValueType<T>::HasStoredValue() const { return Prefs::HasKey(Key); }
template <class T> void FirebaseGenericValueType<T>::DeleteStoredValue() { Prefs::DeleteKey(Key); }

// These instantiations match the header's extern template lines. A further value type needs a line
// in both places, because the two store members above are defined only here.
template class FirebaseGenericValueType<bool>;
template class FirebaseGenericValueType<int>;
template class FirebaseGenericValueType<float>;
template class FirebaseGenericValueType<std::string>;

// Any stored integer but 1 reads as false, so a stored 2 is false even when the default is true.
bool FirebaseBoolValue::Value() const { return Prefs::GetInt(Key, m_DefaultValue ? 1 : 0) == 1; }
void FirebaseBoolValue::SetValue(const bool& i_Value) { Prefs::SetInt(Key, i_Value ? 1 : 0); }
int FirebaseIntValue::Value() const { return Prefs::GetInt(Key, m_DefaultValue); }
void FirebaseIntValue::SetValue(const int& i_Value) { Prefs::SetInt(Key, i_Value); }
float FirebaseFloatValue::Value() const { return Prefs::GetFloat(Key, m_DefaultValue); }
void FirebaseFloatValue::SetValue(const float& i_Value) { Prefs::SetFloat(Key, i_Value); }
std::string FirebaseStringValue::Value() const { return Prefs::GetString(Key, m_DefaultValue); }
void FirebaseStringValue::SetValue(const std::string& i_Value) { Prefs::SetString(Key, i_Value); }

namespace {
// The result is a view into the caller's text, so it must not outlive that text. All-blank text
// gives an empty view.
std::string_view Trim(std::string_view i_Text)
{
    // The cast matters: isspace is undefined for a negative char, which bytes above 127 can be.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!i_Text.empty() && blank(i_Text.front())) i_Text.remove_prefix(1);
    while (!i_Text.empty() && blank(i_Text.back())) i_Text.remove_suffix(1);
    return i_Text;
}
} // namespace

std::optional<int> ParseRemoteInt(std::string_view i_Text)
{
    std::string_view text = Trim(i_Text);
    // from_chars takes a minus but not a plus.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this check "+-5" would lose its plus and then parse as -5.
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    // Both tests are needed: "1.5" parses as 1 without error but stops at the dot, while
    // "99999999999" is consumed whole and reports an overflow.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<bool> ParseRemoteBool(std::string_view i_Text)
{
    // Works on a copy because a view can't be lowercased in place; " Yes " becomes "yes".
    std::string lower(Trim(i_Text));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    for (const char* word : {"1", "true", "t", "yes", "y", "on"})
        if (lower == word) return true;
    for (const char* word : {"0", "false", "f", "no", "n", "off"})
        if (lower == word) return false;
    return std::nullopt;
}

} // namespace BrindleKit
