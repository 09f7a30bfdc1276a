// The wheel panel, built from its layout; its buttons act on the wheel that opened it.
#include "game/screens/Screen_SpinWheel.h"

#include "framework/ui/PopUpAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"

namespace Restaurant::Screens {

// Provides the spin and close buttons for whichever wheel is in use. Build makes the panel hidden
// and registers it with the scene's wheel screens; a wheel then sets itself through SetWheel. Both
// buttons look that handle up at the moment of the click, so one panel can serve several wheels in
// turn.
Screen_SpinWheel* Screen_SpinWheel::Build(Engine::Scene& i_Scene, std::string_view i_Resource)
{
    Engine::GameObject* root = Engine::UiLayout::Build(i_Scene, i_Resource);
    if (!root) {
        Engine::Log::Error("wheel panel '{}' could not be built; the wheels open nothing", i_Resource);
        return nullptr;
    }
    Screen_SpinWheel& panel = root->AddComponent<Screen_SpinWheel>();
    panel.btnSpin = Engine::UiLayout::FindElement<Engine::Button>(*root, "btnSpin");
    panel.btnClose = Engine::UiLayout::FindElement<Engine::Button>(*root, "btnClose");
    if (panel.btnSpin)
        panel.btnSpin->OnClick.Subscribe(panel.Life(), [&panel] {
            // With no wheel set, or one that has since been destroyed, the click does nothing.
            if (SpinWheelScreen* wheel = panel.spinWeel.Get()) wheel->SpinTheWheel();
        });
    if (panel.btnClose) panel.btnClose->OnClick.Subscribe(panel.Life(), [&panel] { panel.Close(); });
    BrindleKit::PopupAnimation::AttachTo(*root);
    root->SetActive(false);
    WheelScreens::Of(i_Scene).panel = panel.GetHandle<Engine::Component>();
    return &panel;
}

void Screen_SpinWheel::Close()
{
    // The wheel does the closing, since more than this panel has to be put back.
    if (SpinWheelScreen* wheel = spinWeel.Get()) {
        wheel->Close();
        return;
    }
    // Reached only without a live wheel: the panel hides itself, so it cannot stay stuck on
    // screen.
    BrindleKit::ExtentionMethods::Deactivate(GetGameObject());
}

bool Screen_SpinWheel::IsShown() const { return BrindleKit::ExtentionMethods::IsShown(GetGameObject()); }

} // namespace Restaurant::Screens
