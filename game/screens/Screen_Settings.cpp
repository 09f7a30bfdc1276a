// Settings panel: the three switches and the close button.
#include "game/screens/Screen_Settings.h"

#include "framework/core/StorageManager.h"
#include "framework/prompts/ConsentStore.h"
#include "framework/ui/InteractionManager.h"
#include "framework/ui/SoundManager.h"
#include "framework/ui/ToggleButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"

namespace Restaurant::Screens {

// Connects the settings panel's switches and buttons to the managers that keep the settings.
// SetRefs finds the controls and has to run before Start and OnEnable, which skip whatever is
// null. Start gives each switch its title, its present state and the action for a flip. The
// buttons are bound anew at each enable and released at each disable.
void Screen_Settings::SetRefs()
{
    // Emptied first, so binding a second time does not list the switches twice.
    m_Toggles.clear();
    m_ConsentToggle = nullptr;
    for (auto* toggle : GetGameObject().GetComponentsInChildren<BrindleKit::UI::ToggleButton>(true)) {
        // Picked out by name, so its place among the children cannot shift the music, effects and
        // vibration switches, which Start finds by index.
        if (toggle->GetGameObject().Name() == ConsentToggleName) m_ConsentToggle = toggle;
        else m_Toggles.push_back(toggle);
    }
    // An older layout has no privacy link: nothing to bind, nothing to complain about.
    Engine::Transform* privacy = GetGameObject().GetTransform().FindDeep("PrivacyButton");
    m_PrivacyButton = privacy ? privacy->GetGameObject().GetComponent<Engine::Button>() : nullptr;
    m_CloseButton = Engine::UiLayout::FindElement<Engine::Button>(GetGameObject(), "CloseButton");
    Engine::Transform* rateUs = GetGameObject().GetTransform().FindDeep("RateUsButton");
    m_RateUsButton = rateUs ? rateUs->GetGameObject().GetComponent<Engine::Button>() : nullptr;
}

// Switches are taken by position, and each is checked for: a panel with two gets music and effects
// but no vibration. The consent switch starts on only if the stored answer is Accepted; any other
// answer shows it off.
void Screen_Settings::Start()
{
    MenuScreenBase::Start();
    using BrindleKit::SoundManager;
    if (m_Toggles.size() > 0 && m_Toggles[0]) {
        const SoundManager* sound = SoundManager::Existing();
        // The switch says "on" where the manager says "muted", so the value is inverted both ways:
        // muted music shows off, and switching on sends false to SetMusicMute. With no manager the
        // switch shows on. The action looks the manager up again at each flip instead of keeping
        // this pointer.
        m_Toggles[0]->Set("Music", !(sound && sound->IsMusicMuted()), [](bool i_On) {
            if (SoundManager* s = SoundManager::Existing()) s->SetMusicMute(!i_On);
        });
    }
    if (m_Toggles.size() > 1 && m_Toggles[1]) {
        const SoundManager* sound = SoundManager::Existing();
        m_Toggles[1]->Set("SFX", !(sound && sound->IsSFXMuted()), [](bool i_On) {
            if (SoundManager* s = SoundManager::Existing()) s->SetSFXMute(!i_On);
        });
    }
    if (m_Toggles.size() > 2 && m_Toggles[2])
        m_Toggles[2]->Set("Vibration", BrindleKit::StorageManager::Instance()->IsVibrationOn(),
                          [](bool i_On) { BrindleKit::StorageManager::Instance()->SetIsVibrationOn(i_On); });
    // Withdrawing is remembered and reaches the ad network at once; switching back on
    // consents again.
    if (m_ConsentToggle)
        m_ConsentToggle->Set("Personal ads", BrindleKit::ConsentStore::Stored() == BrindleKit::eConsent::Accepted,
                             [](bool i_On) {
                                 if (i_On) BrindleKit::ConsentStore::Accept();
                                 else BrindleKit::ConsentStore::Withdraw();
                             });
}

// Subscriptions made here are paired with the clearing in OnDisable; without it, every reopening
// would add another handler and one click would act several times.
void Screen_Settings::OnEnable()
{
    MenuScreenBase::OnEnable();
    if (m_CloseButton) m_CloseButton->OnClick.Subscribe(Life(), [this] { Close(); });
    if (m_PrivacyButton) m_PrivacyButton->OnClick.Subscribe(Life(), [] { BrindleKit::ConsentStore::OpenPrivacyPolicy(); });
    if (m_RateUsButton) m_RateUsButton->OnClick.Subscribe(Life(), [this] { RateUs(); });
}

void Screen_Settings::OnDisable()
{
    MenuScreenBase::OnDisable();
    // Clear empties the whole event, so a listener that other code adds to these buttons also goes
    // when the panel is disabled.
    if (m_CloseButton) m_CloseButton->OnClick.Clear();
    if (m_PrivacyButton) m_PrivacyButton->OnClick.Clear();
    if (m_RateUsButton) m_RateUsButton->OnClick.Clear();
}

// Closes first, so the star panel does not open over this one. The settings panel closes even when
// there is no interaction manager to show the other.
void Screen_Settings::RateUs()
{
    Close();
    if (auto* interaction = BrindleKit::InteractionManager::Find()) interaction->ShowRateUsPanel();
}

} // namespace Restaurant::Screens
