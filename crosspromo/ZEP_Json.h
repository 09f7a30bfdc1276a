// Reading the catalogue's files through the engine's JSON reader, writing the cache file,
// and the checks every name and link from the server passes before it is used.
#pragma once

#include "crosspromo/ZEP_Types.h"

#include <optional>
#include <string>
#include <string_view>

namespace ZEP {

// Caps of one catalogue file: small text, shallow, short strings and lists.
inline constexpr std::size_t MaxCatalogueFileBytes = 256 * 1024;
inline constexpr std::size_t MaxNameLength = 64;
inline constexpr std::size_t MaxTitleLength = 128;
inline constexpr std::size_t MaxListLength = 200;
// Creatives one app may announce.
inline constexpr int MaxCreatives = 100;

// A name that becomes part of a file name or an address: 1..64 of A-Z a-z 0-9 _ -: no
// separators, no dots to climb with, nothing to escape.
bool IsSafeName(std::string_view i_Name);
// A bundle id appended to the Android store prefix: 1..128 of A-Z a-z 0-9 . _, not
// starting with ".".
bool IsBundleId(std::string_view i_Id);
// An iOS store id: 1..32 digits.
bool IsStoreId(std::string_view i_Id);
// An http or https address with a host and no spaces, quotes, angle brackets or
// control characters.
bool IsWebLink(std::string_view i_Url);

// Each parses one server file; nothing (with a log line naming i_Source) when it does
// not parse or lacks what the catalogue cannot do without. Bad entries inside a list are
// dropped with a line each; the rest loads.
std::optional<RemoteSettings_ZEP> ParseRemoteSettings(std::string_view i_Text, std::string_view i_Source);
std::optional<CreativeGroup> ParseCreativeGroup(std::string_view i_Text, std::string_view i_Source);
std::optional<AppsList> ParseAppsList(std::string_view i_Text, std::string_view i_Source);

// The cache file's text: the four records whole, lists in order.
std::string WriteCatalogue(const ZEP_Data& i_Data);
// Nothing when the text is not a whole catalogue.
std::optional<ZEP_Data> ParseCatalogue(std::string_view i_Text, std::string_view i_Source);

} // namespace ZEP
