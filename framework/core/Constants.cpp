// Publisher pages by company name.
#include "framework/core/Constants.h"

#include "engine/core/Application.h"

namespace BrindleKit {

// Maps a company name to its web pages by exact, case-sensitive comparison, with an empty string
// when nothing matches. The overloads without arguments ask the application for its company name
// on each call and pass it to these lookups.
std::string Constants::PP(const std::string& i_Company)
{
    if (i_Company == PebbleRow) return "https://pebblerow.example/privacy";
    if (i_Company == MossAndTide) return "https://mossandtide.example/privacy-policy";
    if (i_Company == EmberHallGames) return "https://emberhall.example/legal/privacy";
    return {};
}

std::string Constants::FacebookPage(const std::string& i_Company)
{
    if (i_Company == PebbleRow) return "https://www.facebook.com/pebblerow.example";
    return {};
}

std::string Constants::MoreGames(const std::string& i_Company)
{
    // The "&" of the name is written as %26, since a bare one would begin a new query parameter.
    if (i_Company == MossAndTide) return "https://play.google.com/store/apps/developer?id=Moss+%26+Tide";
    return {};
}

std::string Constants::PP() { return PP(Engine::Application::CompanyName()); }
std::string Constants::FacebookPage() { return FacebookPage(Engine::Application::CompanyName()); }
std::string Constants::MoreGames() { return MoreGames(Engine::Application::CompanyName()); }

} // namespace BrindleKit
