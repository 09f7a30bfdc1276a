// The panel of debug loop buttons: shown while the game is idle or playing and the debug
// block asks for it, with a switch to fold the buttons away and one to hide it all.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace Engine {
class Button;
class GameObject;
class Text;
} // namespace Engine

namespace BrindleKit {

class GameLoopDebugButtonManager : public Engine::Component {
public:
    // The panel's canvas draws over the game's screens.
    static constexpr int CanvasSortOrder = 1000;

    Engine::Button* SwitchButtonsState = nullptr;
    Engine::Button* HideButton = nullptr;
    Engine::Text* SwitchButtonsStateText = nullptr;
    Engine::GameObject* ButtonsParent = nullptr;

    bool ShowButtons() const { return m_ShowButtons; }
    void SetButtonsState(bool i_Show) { m_ShowButtons = i_Show; }

    // The canvas with the panel (layout ui/GameLoopDebugButtons.json) and one button per
    // loop type; what the debug block's template builds.
    static Engine::Template MakeTemplate();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool m_ShowButtons = false;
};

} // namespace BrindleKit
