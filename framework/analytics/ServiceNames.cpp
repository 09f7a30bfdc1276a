// Name rules of the analytics services.
#include "framework/analytics/ServiceNames.h"

#include <array>

namespace BrindleKit::ServiceNames {
namespace {
// Checks and repairs names for two analytics services, working on plain ASCII bytes, so results
// don't depend on the locale and each byte of a multi-byte UTF-8 character counts as a forbidden
// one. The character tests and the reserved-prefix test feed both the Firebase check and the
// Firebase repair, which keeps the two in agreement. The GameAnalytics repair has its own wider
// character set and needs no prefix.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameChar(char c) { return IsLetter(c) || IsDigit(c) || c == '_'; }

// Prefixes the service keeps for itself.
constexpr std::array<std::string_view, 3> ReservedPrefixes{"firebase_", "google_", "ga_"};

bool HasReservedPrefix(std::string_view i_Name)
{
    // substr clamps to the name's length, so a name shorter than the prefix simply compares
    // unequal. The match is case-sensitive: "ga_x" is reserved, "GA_x" is not.
    for (std::string_view prefix : ReservedPrefixes)
        if (i_Name.substr(0, prefix.size()) == prefix) return true;
    return false;
}
} // namespace

bool IsValidFirebaseName(std::string_view i_Name, std::size_t i_MaxLength)
{
    // The empty test must come first, because front() on an empty view is undefined.
    if (i_Name.empty() || i_Name.size() > i_MaxLength || !IsLetter(i_Name.front())) return false;
    for (char c : i_Name)
        if (!IsNameChar(c)) return false;
    return !HasReservedPrefix(i_Name);
}

std::string MakeValidFirebaseName(std::string_view i_Name, std::size_t i_MaxLength)
{
    if (IsValidFirebaseName(i_Name, i_MaxLength)) return std::string(i_Name);
    std::string out;
    // Two extra characters leave room for "p_" without a second allocation.
    out.reserve(i_Name.size() + 2);
    for (char c : i_Name) out += IsNameChar(c) ? c : '_';
    // Tested after the replacement, since that can create a reserved prefix: "ga-x" turns into
    // "ga_x" and leaves as "p_ga_x". An empty name becomes "p_".
    if (out.empty() || !IsLetter(out.front()) || HasReservedPrefix(out)) out.insert(0, "p_");
    // Cutting comes last so that the added "p_" counts towards the limit.
    if (out.size() > i_MaxLength) out.resize(i_MaxLength);
    return out;
}

std::string MakeValidGameAnalyticsPart(std::string_view i_Part)
{
    std::string out;
    out.reserve(i_Part.size());
    for (char c : i_Part) {
        const bool allowed = IsLetter(c) || IsDigit(c) || c == ' ' || c == '-' || c == '_' || c == '.' || c == '(' ||
                             c == ')' || c == '!' || c == '?';
        out += allowed ? c : '_';
    }
    // The text is pure ASCII by now, so the cut can't split a character.
    if (out.size() > GameAnalyticsMaxPartLength) out.resize(GameAnalyticsMaxPartLength);
    return out;
}

} // namespace BrindleKit::ServiceNames
