// Upgrade rows: showing a level and buying the next one.
#include "game/progression/UpgradesPanel.h"

#include "game/floor/GameSounds.h"
#include "game/floor/PopUpManager.h"
#include "game/progression/RowTexts.h"
#include "game/progression/Unit.h"
#include "game/progression/UnitManager.h"
#include "game/progression/VideoButtons.h"

#include "framework/core/StorageKeys.h"
#include "framework/core/StorageManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Restaurant::Progression {
using namespace Floor;
namespace {
// Shows an upgrade row and sells its next level for coins or a rewarded video. Bind routes both
// buttons to UnlockButton, and Setup fills the row and calls Init, which reads the level back from
// storage. A press sets m_Locked and disables the buttons; the coin path then charges the price at
// once, while the video path waits for its callback. Both end in Unlock on success, which stores
// the new level and raises OnUpgrade, or in Init on refusal, which redraws the row and lifts the
// lock.
void Show(Engine::Component* i_Element, bool i_Shown)
{
    if (i_Element) i_Element->GetGameObject().SetActive(i_Shown);
}

void SetText(Engine::Text* i_Text, std::string i_Value)
{
    if (i_Text) i_Text->SetText(std::move(i_Value));
}

void SetInteractable(Engine::Button* i_Button, bool i_Interactable)
{
    if (i_Button) i_Button->SetInteractable(i_Interactable);
}
} // namespace

std::string UpgradesPanel::GlobalKey(UpgradesType i_Type)
{
    return BrindleKit::StorageKeys::GameUpgrades(ToString(i_Type));
}

std::string UpgradesPanel::WaiterKey(UpgradesType i_Type, std::string_view i_UnitLabel)
{
    return BrindleKit::StorageKeys::WaiterUpgradeLevel(ToString(i_Type), i_UnitLabel);
}

int UpgradesPanel::StoredLevel(const std::string& i_Key)
{
    return Engine::Prefs::GetInt(i_Key, 0);
}

void UpgradesPanel::Awake()
{
    // The button is looked up again at each change of availability, so a later Bind or a row that
    // has reached its top level is taken into account. At the top level null is returned, which
    // leaves the hidden video button alone.
    FollowVideoAvailability(*this, [this] { return IsMax() ? nullptr : panelUI.btnVideoUnlock; }, [this] { return m_Locked; });
}

void UpgradesPanel::Unroute()
{
    // The routes hold handles, so a button destroyed before the row resolves to null and is
    // skipped. Clearing the route afterwards keeps a second call from unsubscribing the same id
    // again.
    for (Route* route : {&m_CoinRoute, &m_VideoRoute}) {
        if (Engine::Button* button = route->Button.Get()) button->OnClick.Unsubscribe(route->Id);
        *route = Route{};
    }
}

void UpgradesPanel::Bind(Engine::GameObject& i_Row)
{
    // Must run before panelUI is replaced, or the earlier buttons would go on calling UnlockButton
    // for this row.
    Unroute();
    panelUI = PanelUI::Bind(i_Row);
    const auto route = [this](Engine::Button* i_Button, const char* i_Type) {
        if (!i_Button) return Route{};
        const std::string type = i_Type;
        return Route{i_Button->GetHandle<Engine::Button>(),
                     i_Button->OnClick.Subscribe(Life(), [this, type] { UnlockButton(type); })};
    };
    m_CoinRoute = route(panelUI.btnUnlock, CoinButton);
    m_VideoRoute = route(panelUI.btnVideoUnlock, VideoButton);
}

void UpgradesPanel::Setup(int i_Index, std::string i_Label, const UpgradeDetail& i_Detail)
{
    index = i_Index;
    label = std::move(i_Label);
    upgradeDetail = i_Detail;
    Init();
}

int UpgradesPanel::CurrentCost() const
{
    if (IsMax()) return 0;
    // A level's cost pays for the step out of it: at level 2 the price is upgradeLevel[2].cost,
    // which leads to level 3.
    return upgradeDetail.upgradeLevel[static_cast<std::size_t>(std::max(totalUpgrades, 0))].cost;
}

void UpgradesPanel::Init()
{
    m_Locked = false;
    const int stored = StoredLevel(label);
    // The floor of 0 keeps the clamp range valid even if the table gives a negative top level.
    const int top = std::max(upgradeDetail.MaxLevel(), 0);
    // With a top level of 5, a stored 7 shows as 5 and a stored -1 as 0. The stored number itself
    // is not rewritten here.
    totalUpgrades = std::clamp(stored, 0, top);
    if (stored != totalUpgrades)
        Engine::Log::Warning("stored level {} under '{}' is outside 0..{}; the row shows level {}", stored, label, top,
                             totalUpgrades);

    if (panelUI.imgIcon) panelUI.imgIcon->SetSprite(upgradeDetail.icon);
    SetText(panelUI.txtLabel, upgradeDetail.title);
    SetText(panelUI.txtLabel01, upgradeDetail.txtStatement);
    Show(panelUI.txtLabel01, !upgradeDetail.txtStatement.empty());
    SetText(panelUI.txtLabel02, UpgradeValueText(upgradeDetail, totalUpgrades));

    if (!IsMax()) {
        const int cost = CurrentCost();
        SetText(panelUI.txtUnlock, std::to_string(cost));
        Show(panelUI.cashIcon, true);
        Show(panelUI.btnUnlock, true);
        // A balance equal to the price is enough: 100 coins enable a button that costs 100.
        SetInteractable(panelUI.btnUnlock, BrindleKit::StorageManager::Instance()->CoinsAmount() >= cost);
        Show(panelUI.btnVideoUnlock, true);
        SetInteractable(panelUI.btnVideoUnlock, UnitManager::Instance()->IsRewardedVideoLoaded());
    } else {
        SetText(panelUI.txtUnlock, MaxText);
        // "MAX" carries no price.
        Show(panelUI.cashIcon, false);
        SetInteractable(panelUI.btnUnlock, false);
        Show(panelUI.btnVideoUnlock, false);
    }
}

void UpgradesPanel::UnlockButton(const std::string& i_ButtonType)
{
    if (m_Locked) return;
    // Set before the video starts, because its result arrives later and further taps must find the
    // row locked meanwhile.
    m_Locked = true;
    SetInteractable(panelUI.btnUnlock, false);
    SetInteractable(panelUI.btnVideoUnlock, false);
    PlayUIClickSound();
    if (i_ButtonType == VideoButton) {
        // The row may be destroyed while the video plays, so the callbacks hold a handle and do
        // nothing once it no longer resolves.
        const auto self = GetHandle<UpgradesPanel>();
        UnitManager::Instance()->ShowRewardVideo(
            [self] {
                if (UpgradesPanel* panel = self.Get()) panel->OnVideoSuccess();
            },
            [self] {
                if (UpgradesPanel* panel = self.Get()) panel->OnVideoFail();
            },
            "None");
        return;
    }
    // A disabled coin button cannot be pressed, but a stale enabled one can: the price is
    // checked again here, and a short balance refuses the purchase.
    if (!IsMax() && PopUpManager::Instance()->DeductCash(CurrentCost()))
        Unlock(); // refreshes the row
    else
        Init();
}

void UpgradesPanel::Unlock()
{
    // These two exits do not reach Init, so the lock is lifted here.
    if (label.empty() || IsMax()) m_Locked = false;
    if (label.empty()) {
        Engine::Log::Warning("upgrade row {} ('{}') has no storage key; nothing bought", index, upgradeDetail.title);
        return;
    }
    if (IsMax()) {
        Engine::Log::Warning("upgrade '{}' is at its top level {}; nothing bought", label, totalUpgrades);
        return;
    }
    UnitManager* units = UnitManager::Instance();
    units->UpdateGameStats(GameStats::TotalMadeUpgrades, 1);
    units->UpdateGameQuest(QuestType::MakeUpgrade, 1);
    totalUpgrades += 1;
    // The level is stored before OnUpgrade is raised, so listeners that read it through
    // StoredLevel, as WaiterUpgradeValue does, get the new one.
    Engine::Prefs::SetInt(label, totalUpgrades);
    OnUpgrade.Raise(-1);
    Init();
}

void UpgradesPanel::OnVideoSuccess()
{
    Unlock();
}

void UpgradesPanel::OnVideoFail() { Init(); }

float WaiterUpgradeValue(const Unit& i_Unit, UpgradesType i_Type)
{
    // The readers take the waiter table by position: speed first, magnet second.
    std::size_t entry = 0;
    if (i_Type == UpgradesType::WaiterSpeed) entry = 0;
    else if (i_Type == UpgradesType::WaiterMagnet) entry = 1;
    else return 0.0f;
    // A table with just one entry still answers for WaiterSpeed, while WaiterMagnet gives 0.
    const auto& details = i_Unit.waiterUpgradesData.upgrades.upgradeDetails;
    if (entry >= details.size()) return 0.0f;
    return details[entry].ValueAt(UpgradesPanel::StoredLevel(UpgradesPanel::WaiterKey(i_Type, i_Unit.label)));
}

} // namespace Restaurant::Progression
