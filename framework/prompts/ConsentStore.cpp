// Consent keys and the mediation hand-over.
#include "framework/prompts/ConsentStore.h"

#include "framework/ads/AdmobMediation.h"
#include "framework/core/Constants.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

#include <string>

namespace BrindleKit {

// Keeps the ad consent in two integer preference keys and passes the result to the ad mediation as
// a boolean. Stored folds both keys into one state, testing acceptance first, and the writing
// methods store their keys before calling the mediation. Unanswered and withdrawn both reach the
// mediation as false.
eConsent ConsentStore::Stored()
{
    if (Engine::Prefs::GetInt(Constants::ConsentPopUp) > 0) return eConsent::Accepted;
    if (Engine::Prefs::GetInt(Constants::ConsentWithdrawn) > 0) return eConsent::Withdrawn;
    return eConsent::Unanswered;
}

void ConsentStore::StoreAccepted()
{
    Engine::Prefs::SetInt(Constants::ConsentPopUp, 1);
    Engine::Prefs::DeleteKey(Constants::ConsentWithdrawn);
}

void ConsentStore::Accept()
{
    StoreAccepted();
    AdmobMediation::Consent(true);
}

void ConsentStore::Withdraw()
{
    // This key has to drop to 0, because Stored tests it first and a leftover 1 would hide the
    // withdrawal written next.
    Engine::Prefs::SetInt(Constants::ConsentPopUp, 0);
    Engine::Prefs::SetInt(Constants::ConsentWithdrawn, 1);
    Engine::Log::Info("consent: withdrawn by the player; ads are non-personalised from now on");
    AdmobMediation::Consent(false);
}

void ConsentStore::HandOver() { AdmobMediation::Consent(Stored() == eConsent::Accepted); }

bool ConsentStore::OpenPrivacyPolicy()
{
    const std::string page = Constants::PP();
    if (page.empty()) {
        Engine::Log::Info("consent: this build has no privacy-policy page to open");
        return false;
    }
    return Engine::Application::OpenURL(page);
}

} // namespace BrindleKit
