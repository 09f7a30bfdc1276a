// The global upgrade screen: built from its layout, filled from the global table.
#include "game/progression/Screen_GameUpgrade.h"

#include "game/floor/PopUpManager.h"
#include "game/progression/UnitManager.h"
#include "game/progression/UpgradesPanel.h"

#include "framework/ui/PopUpAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"

#include <string>

namespace Restaurant::Progression {
using namespace Floor;

namespace {
// Installed by the timed events of one world; gone with it.
const Engine::SceneReset s_EventButtonReset{[] { Screen_GameUpgrade::EnableEventButton = {}; }};
} // namespace

// Builds the global upgrade screen from a layout and fills its rows from the unit manager's global
// table. Build runs once per screen: it collects the row elements, wires the close button, leaves
// the root inactive and gives the pop-up manager a handle to the screen. From then on
// EnableUpgrades opens it, refilling the rows through Init before showing them, and Close hides
// it. The link between the two halves is position: row i always shows table entry i.
Screen_GameUpgrade* Screen_GameUpgrade::Build(Engine::Scene& i_Scene, std::string_view i_Resource)
{
    Engine::GameObject* root = Engine::UiLayout::Build(i_Scene, i_Resource);
    if (!root) {
        Engine::Log::Error("upgrade screen '{}' could not be built; the upgrade desk opens nothing", i_Resource);
        return nullptr;
    }
    Screen_GameUpgrade& screen = root->AddComponent<Screen_GameUpgrade>();
    // Rows are found by consecutive number, and the first missing one ends the search: with Row0,
    // Row1 and Row3 in the layout only two rows are collected.
    for (int i = 0;; ++i) {
        Engine::GameObject* row = PanelUI::FindBelow(*root, "Row" + std::to_string(i));
        if (!row) break;
        UpgradesPanel& panel = row->AddComponent<UpgradesPanel>();
        panel.Bind(*row);
        screen.upgradesPanel.push_back(&panel);
    }
    if (Engine::GameObject* close = PanelUI::FindBelow(*root, "btnClose"))
        screen.btnClose = close->GetComponent<Engine::Button>();
    // The lambda holds a plain reference to the screen, so the subscription is bound to the
    // screen's Life.
    if (screen.btnClose) screen.btnClose->OnClick.Subscribe(screen.Life(), [&screen] { screen.Close(); });
    BrindleKit::PopupAnimation::AttachTo(*root);
    root->SetActive(false);

    // Inside a scene build the pop-up manager has not registered itself yet: look it up.
    PopUpManager* popUps = PopUpManager::Existing();
    if (!popUps) popUps = i_Scene.FindObjectOfType<PopUpManager>(true);
    if (popUps) popUps->gameUpgrades = screen.GetHandle<Engine::Component>();
    return &screen;
}

void Screen_GameUpgrade::Init()
{
    const UnitManager* units = UnitManager::Instance();
    const auto& details = units->gameUpgrades.upgrades.upgradeDetails;
    // Init runs at each opening, so the flag keeps a short table from logging every time.
    if (details.size() < upgradesPanel.size() && !m_ReportedMissingRows) {
        m_ReportedMissingRows = true;
        Engine::Log::Warning("the global upgrade table has {} of the screen's {} rows; the rest stay hidden",
                             details.size(), upgradesPanel.size());
    }
    for (std::size_t i = 0; i < upgradesPanel.size(); ++i) {
        UpgradesPanel* row = upgradesPanel[i];
        if (!row) continue;
        // With 5 rows and 3 entries, rows 0 to 2 are set up and rows 3 and 4 are deactivated;
        // details[i] is read only for filled rows. Entries beyond the last row are not shown.
        const bool filled = i < details.size();
        row->GetGameObject().SetActive(filled);
        if (filled) row->Setup(static_cast<int>(i), UpgradesPanel::GlobalKey(details[i].upgradeType), details[i]);
    }
}

void Screen_GameUpgrade::EnableUpgrades()
{
    Init();
    Show();
}

void Screen_GameUpgrade::Close()
{
    Hide();
}

void Screen_GameUpgrade::Show()
{
    // An open screen is left as it is, so the shared show does not start a second time.
    if (!IsShown()) BrindleKit::ExtentionMethods::Activate(GetGameObject());
}

void Screen_GameUpgrade::Hide()
{
    BrindleKit::ExtentionMethods::Deactivate(GetGameObject());
}

bool Screen_GameUpgrade::IsShown() const
{
    return GetGameObject().ActiveInHierarchy() && BrindleKit::ExtentionMethods::IsShown(GetGameObject());
}

} // namespace Restaurant::Progression
