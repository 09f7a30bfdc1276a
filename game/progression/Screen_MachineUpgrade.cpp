// The machine upgrade pop-up: built from its layout, filled from the machine table.
#include "game/progression/Screen_MachineUpgrade.h"

#include "game/data/DataManager.h"
#include "game/floor/GameSounds.h"
#include "game/floor/PopUpManager.h"
#include "game/progression/GameMachine.h"
#include "game/progression/UnitManager.h"
#include "game/progression/VideoButtons.h"

#include "framework/analytics/AnalyticsManager.h"
#include "framework/ui/PopUpAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <string>

namespace Restaurant::Progression {
using namespace Data;
using namespace Floor;
namespace {
// Runs the machine upgrade pop-up: it reads one machine's level from storage, shows the next table
// entry and sells it for coins or a video. Both buttons end in OnUpgrade, the one place where the
// level rises and is written. Init then rebuilds the display from the stored value, so storage and
// not the upgradeLevel field is the source of truth. The pop-up is shared between machines: lable,
// machineType and gameMachine say which one it serves and must be set before Init.
const std::vector<UpgradeLevel>& Levels()
{
    // Serves as the table while no unit manager exists; being static, it can be returned by
    // reference.
    static const GameMachineData s_BuiltIn = GameMachineData::BuiltIn();
    const UnitManager* units = UnitManager::Existing();
    return units ? units->machineData.upgradeLevel : s_BuiltIn.upgradeLevel;
}

void Shown(Engine::GameObject* i_Object, bool i_Shown)
{
    if (i_Object) i_Object->SetActive(i_Shown);
}
} // namespace

Screen_MachineUpgrade* Screen_MachineUpgrade::Build(Engine::Scene& i_Scene, std::string_view i_Resource)
{
    Engine::GameObject* root = Engine::UiLayout::Build(i_Scene, i_Resource);
    if (!root) {
        Engine::Log::Error("machine pop-up '{}' could not be built; machines open nothing", i_Resource);
        return nullptr;
    }
    Screen_MachineUpgrade& screen = root->AddComponent<Screen_MachineUpgrade>();
    screen.panelUI = PanelUI::Bind(*root);
    screen.maxLevel = PanelUI::FindBelow(*root, "maxLevel");
    screen.orObj = PanelUI::FindBelow(*root, "orObj");
    if (Engine::GameObject* close = PanelUI::FindBelow(*root, "btnClose")) screen.btnClose = close->GetComponent<Engine::Button>();
    const auto self = screen.GetHandle<Screen_MachineUpgrade>();
    // The handlers reach the screen through a handle and do nothing once it is gone. i_Type is
    // kept as a bare pointer, so it must point to text that outlives the button, as the class
    // constants do.
    const auto route = [&screen, self](Engine::Button* i_Button, const char* i_Type) {
        if (!i_Button) return;
        i_Button->OnClick.Subscribe(screen.Life(), [self, i_Type] {
            if (Screen_MachineUpgrade* s = self.Get()) s->UpgradeButton(i_Type);
        });
    };
    route(screen.panelUI.btnUnlock, CoinButton);
    route(screen.panelUI.btnVideoUnlock, VideoButton);
    Screen_MachineUpgrade* raw = &screen;
    // Gives no button at the top level, where Init has hidden it.
    FollowVideoAvailability(screen, [raw] { return raw->IsMax() ? nullptr : raw->panelUI.btnVideoUnlock; }, nullptr);
    if (screen.btnClose)
        screen.btnClose->OnClick.Subscribe(screen.Life(), [self] {
            if (Screen_MachineUpgrade* s = self.Get()) s->Close();
        });
    BrindleKit::PopupAnimation::AttachTo(*root);
    root->SetActive(false);

    PopUpManager* popUps = PopUpManager::Existing();
    if (!popUps) popUps = i_Scene.FindObjectOfType<PopUpManager>(true);
    if (popUps) popUps->machineUpgrade = screen.GetHandle<Engine::Component>();
    return &screen;
}

Screen_MachineUpgrade* Screen_MachineUpgrade::Current()
{
    PopUpManager* popUps = PopUpManager::Existing();
    // The manager holds the pop-up as a plain Component, hence the cast; an empty handle gives
    // null.
    return popUps ? dynamic_cast<Screen_MachineUpgrade*>(popUps->machineUpgrade.Get()) : nullptr;
}

bool Screen_MachineUpgrade::IsMax() const
{
    // With 5 entries, level 2 gives 5 <= 4, so one more can be bought; level 3 gives 5 <= 5 and is
    // the top. An empty table counts as the top even at level -1.
    return static_cast<int>(Levels().size()) <= upgradeLevel + 2;
}

int Screen_MachineUpgrade::NextCost() const
{
    const auto& levels = Levels();
    const auto next = static_cast<std::size_t>(upgradeLevel + 1);
    // Level -1 prices entry 0. A level below -1 turns into a huge index when cast and fails the
    // size test, giving 0.
    return IsMax() || next >= levels.size() ? 0 : levels[next].cost;
}

void Screen_MachineUpgrade::Init()
{
    // Without a key nothing is read and the level counts as none bought.
    upgradeLevel = lable.empty() ? -1 : Engine::Prefs::GetInt(lable, -1);
    const UnitManager* units = UnitManager::Existing();
    if (units && panelUI.imgIcon) {
        const auto& icons = units->machineData.icon;
        const auto at = static_cast<std::size_t>(machineType);
        // A machine type without an icon in the table leaves the previous sprite in place.
        if (at < icons.size()) panelUI.imgIcon->SetSprite(icons[at]);
    }
    if (panelUI.btnVideoUnlock) panelUI.btnVideoUnlock->SetInteractable(units && units->IsRewardedVideoLoaded());
    const bool top = IsMax();
    if (panelUI.btnUnlock) panelUI.btnUnlock->GetGameObject().SetActive(!top);
    if (panelUI.btnVideoUnlock) panelUI.btnVideoUnlock->GetGameObject().SetActive(!top);
    Shown(orObj, !top);
    Shown(maxLevel, top);
    const auto& levels = Levels();
    // The shown entry is the next one; a stored level past the table shows its last.
    if (levels.empty()) return;
    // With 5 entries, level -1 shows entry 0, level 3 shows entry 4, and a stored 9 is cut from 10
    // to 4. The empty table has to be ruled out first, because size() - 1 would wrap around.
    const auto shown = std::min(static_cast<std::size_t>(std::max(upgradeLevel + 1, 0)), levels.size() - 1);
    if (panelUI.txtLabel) panelUI.txtLabel->SetText(levels[shown].valueStatement);
    if (panelUI.txtUnlock) panelUI.txtUnlock->SetText(std::to_string(levels[shown].cost));
}

void Screen_MachineUpgrade::UpgradeButton(const std::string& i_ButtonType)
{
    PlayUIClickSound();
    if (i_ButtonType == VideoButton) {
        // The video ends later, when the pop-up may already be destroyed, so the callbacks hold a
        // handle and not this.
        const auto self = GetHandle<Screen_MachineUpgrade>();
        UnitManager::Instance()->ShowRewardVideo(
            [self] {
                if (Screen_MachineUpgrade* s = self.Get()) s->OnVideoSuccess();
            },
            [self] {
                if (Screen_MachineUpgrade* s = self.Get()) s->OnVideoFail();
            },
            "None");
        return;
    }
    // NextCost is 0 at the top, so this test must come before the deduction. The video branch has
    // returned by now and relies on the same test in OnUpgrade.
    if (IsMax()) return;
    PopUpManager* popUps = PopUpManager::Existing();
    if (popUps && popUps->DeductCash(NextCost())) OnUpgrade();
}

void Screen_MachineUpgrade::OnUpgrade()
{
    // Tested before anything is counted or stored, so a refused upgrade leaves statistics and
    // level unchanged.
    if (IsMax() || lable.empty()) {
        Engine::Log::Warning("machine upgrade refused: '{}' is at its top level or has no key", lable);
        return;
    }
    BrindleKit::AnalyticsManager::LogGameEvent("GameMachine", "Upgrade", lable);
    if (UnitManager* units = UnitManager::Existing())
        units->UpdateGameStats(GameStats::TotalGameMachineUpgrades, 1);
    else
        DataManager::Instance()->UpdateGameStats(GameStats::TotalGameMachineUpgrades, 1);
    upgradeLevel += 1;
    // The level must be stored before the calls below: Init reads it back from the key and would
    // otherwise undo the increment. The event comes last, so its listeners find the new level
    // already saved.
    Engine::Prefs::SetInt(lable, upgradeLevel);
    if (GameMachine* machine = gameMachine.Get()) machine->InitStocks();
    Init();
    OnMachineUpgraded.Raise(lable, upgradeLevel);
}

void Screen_MachineUpgrade::Close()
{
    // A hide already under way counts as not shown, so a second Close does not restart it.
    if (IsShown()) BrindleKit::ExtentionMethods::Deactivate(GetGameObject());
}

void Screen_MachineUpgrade::Show()
{
    if (!IsShown()) BrindleKit::ExtentionMethods::Activate(GetGameObject());
}

bool Screen_MachineUpgrade::IsShown() const { return BrindleKit::ExtentionMethods::IsShown(GetGameObject()); }

} // namespace Restaurant::Progression
