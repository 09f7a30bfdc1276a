// The welcome panel: tap to start, and either the settings or the vibration button.
#pragma once

#include "framework/menus/MenuScreenBase.h"

namespace Engine {
class Button;
}
namespace BrindleKit::UI {
class ImageToggle;
}

namespace Restaurant::Screens {

class Screen_Welcome : public BrindleKit::MenuScreenBase {
public:
    Engine::Button* m_TapToStart = nullptr;
    Engine::Button* m_VibrationButton = nullptr;
    BrindleKit::UI::ImageToggle* m_VibrationImageToggle = nullptr;
    Engine::Button* m_SettingsButton = nullptr;

    std::string ClassName() const override { return "Screen_Welcome"; }
    // Binds "Tap To Start", "VibrationButton" (its image toggle below) and "SettingsButton".
    void SetRefs();
    void Reset() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowButtons();
};

} // namespace Restaurant::Screens
