// Store link to bundle id, and opening store links.
#include "crosspromo/GameId.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>

namespace ZEP {

// Reduces a store link to an app id by dropping characters, without parsing the link as a URL, and
// decides which links reach the application's URL opener. OpenStoreLink asks IsStoreLink first and
// returns false for a refused link.
std::string GameId::ID(std::string_view i_Link, std::string_view i_StorePrefix)
{
    return AndroidID(i_Link, i_StorePrefix);
}

std::string GameId::AndroidID(std::string_view i_Link, std::string_view i_StorePrefix)
{
    const std::string pattern = std::string(i_StorePrefix) + "&hl=en";
    std::string id;
    std::size_t at = 0;
    // With the prefix "ab=", the link "ab=com.x&hl=en" gives "com.x": the prefix is used up first,
    // then nothing matches until "&".
    for (const char c : i_Link) {
        if (at < pattern.size() && c == pattern[at]) ++at;
        else id += c;
    }
    return id;
}

std::string GameId::IOS_ID(std::string_view i_Link)
{
    const std::size_t slash = i_Link.rfind('/');
    std::string last(slash == std::string_view::npos ? i_Link : i_Link.substr(slash + 1));
    // The search restarts after each removal, so an "id" formed by one goes too: "iidd5" becomes
    // "id5", then "5".
    for (std::size_t at = last.find("id"); at != std::string::npos; at = last.find("id")) last.erase(at, 2);
    return last;
}

bool IsStoreLink(std::string_view i_Link)
{
    const std::size_t colon = i_Link.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme(i_Link.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme == "https") return i_Link.substr(colon).starts_with("://") && i_Link.size() > colon + 3;
    return scheme == "market" || scheme == "itms-apps";
}

bool OpenStoreLink(const std::string& i_Link)
{
    if (!IsStoreLink(i_Link)) {
        Engine::Log::Warning("ZEP: a store link that is neither https nor a store address is not opened");
        return false;
    }
    return Engine::Application::OpenURL(i_Link);
}

} // namespace ZEP
