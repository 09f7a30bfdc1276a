// The names the analytics services accept. Names built from store ids, server labels or
// screen names are made valid before they go out, so the service takes the event whole
// instead of refusing it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace BrindleKit::ServiceNames {

// Firebase: event and parameter names of 1 to 40 characters, a letter followed by
// letters, digits and "_", not starting with a reserved prefix.
inline constexpr std::size_t FirebaseMaxNameLength = 40;
// Firebase: user property names, same characters, at most 24.
inline constexpr std::size_t FirebaseMaxUserPropertyLength = 24;

bool IsValidFirebaseName(std::string_view i_Name, std::size_t i_MaxLength = FirebaseMaxNameLength);
// Every other character becomes "_", a name that does not start with a letter (or starts
// with a reserved prefix) gets "p_" in front, and the result is cut to the limit.
// A valid name comes back unchanged.
std::string MakeValidFirebaseName(std::string_view i_Name, std::size_t i_MaxLength = FirebaseMaxNameLength);

// GameAnalytics: one part of a design event id, at most 64 characters of letters,
// digits, spaces and "-_.()!?". Others (":" among them, which would split the part) become "_".
inline constexpr std::size_t GameAnalyticsMaxPartLength = 64;
std::string MakeValidGameAnalyticsPart(std::string_view i_Part);

} // namespace BrindleKit::ServiceNames
