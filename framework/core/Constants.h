// The publisher's pages chosen by the company name the build carries, and the consent key.
#pragma once

#include <string>

namespace BrindleKit {

class Constants {
public:
    // Preference key of the player's answer to the consent pop-up: absent or 0 = no
    // consent, 1 = accepted. The save's format: never change it.
    static constexpr const char* ConsentPopUp = "ConsentPopUp";
    // 1 once the player withdrew consent in the settings (absent otherwise); the boot then
    // goes on without asking again and the ads stay non-personalised.
    static constexpr const char* ConsentWithdrawn = "ConsentWithdrawn";

    // The company names with pages of their own.
    static constexpr const char* PebbleRow = "Pebble Row";
    static constexpr const char* MossAndTide = "Moss & Tide";
    static constexpr const char* EmberHallGames = "Ember Hall Games";

    // The publisher's privacy-policy page; empty for a company without pages.
    static std::string PP();
    // The publisher's Facebook page; empty unless it has one.
    static std::string FacebookPage();
    // The publisher's developer listing in the Android store; empty unless it has one.
    static std::string MoreGames();
    // The same for a given company name (what the three above read the build's name through).
    static std::string PP(const std::string& i_Company);
    static std::string FacebookPage(const std::string& i_Company);
    static std::string MoreGames(const std::string& i_Company);
};

} // namespace BrindleKit
