// The level-failed panel: tap to restart.
#pragma once

#include "framework/menus/MenuScreenBase.h"

namespace Engine {
class Button;
}

namespace Restaurant::Screens {

class Screen_LevelFailed : public BrindleKit::MenuScreenBase {
public:
    Engine::Button* m_TapToRestart = nullptr;

    std::string ClassName() const override { return "Screen_LevelFailed"; }
    // Binds "Tap To Restart".
    void SetRefs();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Restaurant::Screens
