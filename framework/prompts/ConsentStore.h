// The player's consent to personalised ads as the save keeps it, and its hand-over to the
// ad mediation. The consent pop-up, the settings switch and scripted runs all go through
// here, so the two keys never disagree.
#pragma once

namespace BrindleKit {

enum class eConsent {
    Unanswered, // never asked, or asked and not yet answered: the pop-up waits
    Accepted,   // "ConsentPopUp" is 1 (any positive value reads so)
    Withdrawn,  // withdrawn in the settings: the boot goes on, ads are non-personalised
};

class ConsentStore {
public:
    // What the save says. A zero, negative or missing "ConsentPopUp" never reads as
    // consent; withdrawal is only believed when no acceptance is stored after it.
    static eConsent Stored();
    // Whether the player has answered either way (the boot need not ask).
    static bool IsAnswered() { return Stored() != eConsent::Unanswered; }

    // Stores the acceptance ("ConsentPopUp" := 1, an earlier withdrawal cleared).
    static void StoreAccepted();
    // StoreAccepted, then hands true to the mediation.
    static void Accept();
    // Stores the withdrawal ("ConsentPopUp" := 0, "ConsentWithdrawn" := 1) and hands
    // false to the mediation.
    static void Withdraw();
    // Hands what is stored to the mediation: true only for an acceptance.
    static void HandOver();

    // Opens the publisher's privacy-policy page through the checked opener; a build
    // without one opens nothing (one plain log line). True when a page was opened.
    static bool OpenPrivacyPolicy();
};

} // namespace BrindleKit
