// The wheel panel: the spin and close buttons shown while the camera is on a wheel.
#pragma once

#include "game/meta/SpinWheel.h"

#include "engine/core/Component.h"

#include <string_view>

namespace Engine {
class Button;
class Scene;
} // namespace Engine

namespace Restaurant::Screens {
using namespace Meta;

class Screen_SpinWheel : public Engine::Component, public IWheelPanel {
public:
    // The wheel the panel was last opened for.
    Engine::Handle<SpinWheelScreen> spinWeel;
    Engine::Button* btnSpin = nullptr;
    Engine::Button* btnClose = nullptr;

    static constexpr const char* LayoutResource = "ui/spin_wheel.json";

    // Builds the panel, hidden, from its layout ("btnSpin", "btnClose", a "Window") and
    // hands it to the scene's wheel screens. Null, with a log line, when refused.
    static Screen_SpinWheel* Build(Engine::Scene& i_Scene, std::string_view i_Resource = LayoutResource);

    // Nothing: the spin button acts on the wheel itself.
    void SpinWheel() {}
    // The wheel's close: the panel hidden, the player camera back.
    void Close();
    bool IsShown() const;

    Engine::GameObject& Canvas() override { return GetGameObject(); }
    Engine::Button* SpinButton() override { return btnSpin; }
    void SetWheel(Engine::Handle<SpinWheelScreen> i_Wheel) override { spinWeel = i_Wheel; }
};

} // namespace Restaurant::Screens
