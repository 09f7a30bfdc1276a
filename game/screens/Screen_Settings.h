// The settings panel: music, effects and vibration switches, kept in the save, and the
// privacy row: the personalised-ads consent switch and the privacy-policy link.
#pragma once

#include "framework/menus/MenuScreenBase.h"

#include <vector>

namespace Engine {
class Button;
}
namespace BrindleKit::UI {
class ToggleButton;
}

namespace Restaurant::Screens {

class Screen_Settings : public BrindleKit::MenuScreenBase {
public:
    // Name of the consent switch, which is not one of m_Toggles.
    static constexpr const char* ConsentToggleName = "ConsentToggle";

    // Every switch below the panel but the consent one, in child order; the first three
    // are music, effects, vibration.
    std::vector<BrindleKit::UI::ToggleButton*> m_Toggles;
    // On: personalised ads (consent given); off: withdrawn. Null when the panel has none.
    BrindleKit::UI::ToggleButton* m_ConsentToggle = nullptr;
    Engine::Button* m_PrivacyButton = nullptr;
    Engine::Button* m_CloseButton = nullptr;

    std::string ClassName() const override { return "Screen_Settings"; }
    // Binds the switches below the panel, "PrivacyButton", "RateUsButton" and "CloseButton".
    void SetRefs();

    // --- Rate us ---
    // The star button in the window's corner that shows the rate-us star panel.
    Engine::Button* m_RateUsButton = nullptr;
    // Closes the panel and shows the star panel.
    void RateUs();

protected:
    // Once: the switches get their titles, their stored states and what they change.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Restaurant::Screens
