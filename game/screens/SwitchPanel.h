// A tab bar: one of several panels shows at a time, its tab painted as current.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

#include <vector>

namespace Engine {
class GameObject;
class Image;
} // namespace Engine

namespace Restaurant::Screens {

class SwitchPanel : public Engine::Component {
public:
    struct Panel {
        // The tab's background.
        Engine::Image* iconBg = nullptr;
        // Shown while the tab is current.
        Engine::GameObject* holder = nullptr;
        // Not used by the logic.
        Engine::GameObject* panel = nullptr;
    };

    Engine::UiColor enableColor{1.0f, 0.84f, 0.31f, 1.0f};
    Engine::UiColor disableColor{0.84f, 0.8f, 0.78f, 1.0f};
    std::vector<Panel> panel;
    int currentPanel = 0;

    // Bound to the tab buttons: hides the current tab, shows i_Index [Limit: 0..tabs-1]
    // with the click sound when it changes. An index with no tab is refused with a log line.
    void SelectPanel(int i_Index);
};

} // namespace Restaurant::Screens
