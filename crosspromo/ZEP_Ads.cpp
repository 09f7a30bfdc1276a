// The game side of the cross-promotion: first start, hand-over and forwarded requests.
#include "crosspromo/ZEP_Ads.h"

#include "framework/analytics/AnalyticsManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

using namespace ZEP;

// Drives the start-up hand-over as a small state machine over m_Phase and forwards every other
// request to the scene's ZEP_Settings component. Start picks the route: once the first start is
// done, the ad-unit keys are written at once; otherwise Update waits for the catalogue, lets one
// more frame pass, hands over and starts the consent polling. The saved flag Initiilzed carries
// the result to the next run and is set only after consent, with a catalogue that reached the
// disk. The forwarding methods do nothing or return an empty result without a catalogue.
void ZEP_Ads::Start()
{
    if (!ZEP_Settings_instance.Get())
        if (auto* found = GetScene().FindObjectOfType<ZEP_Settings>(true)) ZEP_Settings_instance = found->GetHandle<ZEP_Settings>();
    // A new module version goes through the first start once more.
    if (Engine::Prefs::GetString(PrefKeys::ZEP_Version) != ZEP_Settings::GetVersion()) {
        Engine::Prefs::SetInt(PrefKeys::Initiilzed, 0);
        Engine::Prefs::SetString(PrefKeys::ZEP_Version, ZEP_Settings::GetVersion());
    }
    if (Engine::Prefs::GetInt(PrefKeys::Initiilzed) != 0) {
        // The cache file of an earlier start, while this start's downloads run.
        GetRemoteSettings();
        m_Phase = Phase::Done;
    } else {
        m_Phase = Phase::WaitingForCatalogue;
    }
}

void ZEP_Ads::Update()
{
    // Seeing the catalogue complete only changes the phase, so the hand-over runs in a later
    // Update. The other phases need no work here: consent is polled by CheckConsent's own delayed
    // calls.
    switch (m_Phase) {
    case Phase::WaitingForCatalogue:
        if (ZEP_Settings* catalogue = Catalogue(); catalogue && catalogue->isInitialized) m_Phase = Phase::OneMoreFrame;
        break;
    case Phase::OneMoreFrame:
        GetRemoteSettings();
        // Set before the first look, since CheckConsent returns at once in any other phase.
        m_Phase = Phase::WaitingForConsent;
        CheckConsent();
        break;
    default: break;
    }
}

void ZEP_Ads::CheckConsent()
{
    if (m_Phase != Phase::WaitingForConsent) return;
    if (HasConsent()) {
        // A catalogue that never reached the disk leaves the next start nothing to hand
        // over at once: that start goes through the first start again.
        if (const ZEP_Settings* catalogue = Catalogue(); catalogue && catalogue->isCacheSaved)
            Engine::Prefs::SetInt(PrefKeys::Initiilzed, 1);
        else Engine::Log::Warning("ZEP: the catalogue was not saved; the next start waits for it again");
        m_Phase = Phase::Done;
        return;
    }
    Invoke("CheckConsent", ConsentCheckInterval, [this] { CheckConsent(); });
}

// A positive value from the pop-up counts first; assumeConsent matters only without one. The
// method is polled, hence the flag that keeps the log to one line.
bool ZEP_Ads::HasConsent()
{
    if (Engine::Prefs::GetInt(PrefKeys::ConsentPopUp) > 0) return true;
    if (!assumeConsent) return false;
    if (!m_ConsentLogged) {
        Engine::Log::Info("ZEP: no consent pop-up in this build; consent is taken as given");
        m_ConsentLogged = true;
    }
    return true;
}

bool ZEP_Ads::IsFirstStartDone() const
{
    return Engine::Prefs::GetInt(PrefKeys::Initiilzed) != 0;
}

void ZEP_Ads::GetRemoteSettings()
{
    ZEP_Settings* catalogue = Catalogue();
    if (!catalogue) return;
    std::optional<RemoteSettings_ZEP> settings = catalogue->GetRemoteSettings();
    if (!settings) return;
    remote_set_ = std::move(settings);
    // The keys are written before the event is raised, so a listener finds them in the store. An
    // empty field is written too and replaces an older value.
    for (const PrefKeys::AdUnitKey& unit : PrefKeys::AdUnits) Engine::Prefs::SetString(unit.Key, (*remote_set_).*unit.Field);
    OnZEPInit.Raise();
}

void ZEP_Ads::GetAdDetails(CreativeType i_Type, OnAdCached i_Answer)
{
    if (ZEP_Settings* catalogue = Catalogue()) catalogue->GetAdDetails(i_Type, std::move(i_Answer));
}

Engine::HttpClient* ZEP_Ads::Http() const
{
    const ZEP_Settings* catalogue = Catalogue();
    return catalogue ? catalogue->http : nullptr;
}

std::string ZEP_Ads::NewGameLink() const
{
    const ZEP_Settings* catalogue = Catalogue();
    return catalogue ? catalogue->GetNewGameAdLink() : std::string();
}

void ZEP_Ads::ShowNewGameAd()
{
    if (ZEP_Settings* catalogue = Catalogue(); catalogue && catalogue->isInitialized) catalogue->ShowNewGameAd();
}

std::string ZEP_Ads::GetRateGameLink() const
{
    const ZEP_Settings* catalogue = Catalogue();
    return catalogue ? catalogue->GetRateGameLink() : std::string();
}

void ZEP_Ads::OpenByFunction()
{
    const std::string link = GetRateGameLink();
    // Without a link no page opens, so no event is logged either.
    if (link.empty()) return;
    Engine::Application::OpenURL(link);
    if (auto* analytics = BrindleKit::AnalyticsManager::Existing()) analytics->LogEvent("RatePopup", "OpenLink", "None", 0);
}
