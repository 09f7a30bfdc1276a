// The global upgrade screen: one row per global upgrade, opened at the upgrade desk.
#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <string_view>
#include <vector>

namespace Engine {
class Button;
class Scene;
} // namespace Engine

namespace Restaurant::Progression {

class UpgradesPanel;

// On the root of the screen's canvas; shown and hidden by activating that root.
class Screen_GameUpgrade : public Engine::Component {
public:
    // The rows, row i for entry i of the unit manager's global table.
    std::vector<UpgradesPanel*> upgradesPanel;
    // The close button; may be null.
    Engine::Button* btnClose = nullptr;

    // The daily-event button's switch (shown with true). The timed events install it; an
    // empty switch is skipped. A scene's teardown empties it.
    static inline std::function<void(bool)> EnableEventButton;

    // Layout of the screen; rows are the elements "Row0", "Row1", ... (each binding its
    // PanelUI by name), the close button "btnClose".
    static constexpr const char* LayoutResource = "ui/upgrades.json";

    // Builds the screen, hidden, as a canvas of the scene: one UpgradesPanel per row
    // element, the close button bound to Close; then hands it to the pop-up manager (as its
    // gameUpgrades) when the scene has one. Null, with a log line, when the layout is refused.
    static Screen_GameUpgrade* Build(Engine::Scene& i_Scene, std::string_view i_Resource = LayoutResource);

    // For each row i: index i, the key "GameUpgrades" + the name of global entry i's type,
    // that entry as its upgrade, then the row's Init. Rows without an entry are hidden
    // (one log line per screen), so a malformed table gives an empty screen.
    void Init();
    // Bound to a button: Init, then shows the screen.
    void EnableUpgrades();
    // Bound to the close button: hides the screen.
    void Close();

    // Shown and hidden as a pop-up: its sounds, and the timed-event buttons step aside
    // while it is up.
    void Show();
    void Hide();
    bool IsShown() const;

private:
    bool m_ReportedMissingRows = false;
};

} // namespace Restaurant::Progression
