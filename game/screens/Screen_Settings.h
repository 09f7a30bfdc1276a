// The settings panel: music, effects and vibration switches, kept in the save.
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
    // Every switch below the panel, in child order; the first three are music, effects, vibration.
    std::vector<BrindleKit::UI::ToggleButton*> m_Toggles;
    Engine::Button* m_CloseButton = nullptr;

    std::string ClassName() const override { return "Screen_Settings"; }
    // Binds the switches below the panel and "CloseButton".
    void SetRefs();

    // --- Rate us ---
    // The star button in the window's corner that shows the rate-us star panel
    // ("RateUsButton", made once under "Window").
    Engine::Button* m_RateUsButton = nullptr;
    void BindRateUsRow();
    // Closes the panel and shows the star panel.
    void RateUs();

protected:
    // Once: the three switches get their titles, their stored states and what they change.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Restaurant::Screens
