// From a promoted game's store link to the id the attribution service knows it by, and
// the one way a store link handed back by that service is opened.
#pragma once

#include "crosspromo/ZEP_Types.h"

#include <string>
#include <string_view>

namespace ZEP {

class GameId {
public:
    // The bundle id of a store link: AndroidID on every platform.
    static std::string ID(std::string_view i_Link, std::string_view i_StorePrefix = Constants::playstoreLink);
    // Walks the link against the template i_StorePrefix + "&hl=en": a character equal to
    // the template's next one is dropped (and the template moves on), any other is kept.
    // So prefix + bundle id gives the bundle id; a "&" right where the template expects it
    // is dropped as well.
    static std::string AndroidID(std::string_view i_Link, std::string_view i_StorePrefix = Constants::playstoreLink);
    // The last "/" piece of the link with every "id" removed.
    static std::string IOS_ID(std::string_view i_Link);
};

// A store link is opened only when it is https or the store's own scheme (market:,
// itms-apps:); anything else (file:, javascript:, http:) is refused with a log line.
bool IsStoreLink(std::string_view i_Link);
// Opens an accepted store link through the application's URL opener.
bool OpenStoreLink(const std::string& i_Link);

} // namespace ZEP
