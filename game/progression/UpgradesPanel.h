// The upgrade row: one upgrade's level, sold for coins or a rewarded video.
#pragma once

#include "game/data/Upgrades.h"
#include "game/floor/FloorHub.h"
#include "game/progression/PanelUI.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>
#include <string_view>

namespace Engine {
class Button;
}

namespace Restaurant::Progression {
using namespace Data;
using namespace Floor;

class Unit;

// One row of an upgrade list (the global upgrade screen, the reception screen's waiter
// upgrades): shows an upgrade's current level and sells the next one for coins or a
// rewarded video. The level is stored under `label`; a screen fills the fields, then Init.
class UpgradesPanel : public Engine::Component {
public:
    // Raised with -1 after any level is bought (the floor's event, which the floor hears).
    static inline Engine::Event<int>& OnUpgrade = FloorEvents::OnUpgrade;

    // The upgrade shown.
    UpgradeDetail upgradeDetail;
    // Row index in its list.
    int index = 0;
    PanelUI panelUI;
    // Storage key of the upgrade's level (GlobalKey or WaiterKey).
    std::string label;
    // The current level, read from `label` by Init [Limit: 0..upgradeDetail.MaxLevel()].
    int totalUpgrades = 0;

    // Text on the coin button of a row at its highest level.
    static constexpr const char* MaxText = "MAX";
    // The button type the video button passes to UnlockButton; any other text is the coin button.
    static constexpr const char* VideoButton = "Video";
    static constexpr const char* CoinButton = "Coin";

    // The key of a global upgrade's level: "GameUpgrades" + the type's name.
    static std::string GlobalKey(UpgradesType i_Type);
    // The key of a restaurant's waiter upgrade level: the type's name + the restaurant's label.
    static std::string WaiterKey(UpgradesType i_Type, std::string_view i_UnitLabel);
    // The level stored under a key, 0 when absent.
    static int StoredLevel(const std::string& i_Key);

    // Binds the row's elements (PanelUI::Bind) and routes its coin and video buttons to
    // UnlockButton; binding again drops the earlier buttons' routes.
    void Bind(Engine::GameObject& i_Row);
    // Sets index, label and upgradeDetail, then Init: what a screen does for each row.
    void Setup(int i_Index, std::string i_Label, const UpgradeDetail& i_Detail);

    // Refreshes the row from storage: icon, title, statement (hidden when empty), the
    // current level's value statement; below the top level the price on the coin button,
    // enabled only while the balance covers it, and the video button, enabled only while a
    // rewarded video is loaded; at the top level "MAX", the coin button disabled and the
    // video button hidden.
    void Init();
    // Both buttons' handler: the UI click, then for "Video" a rewarded video (OnVideoSuccess
    // / OnVideoFail), otherwise the current level's price through the pop-up manager's
    // DeductCash and, only when it was taken, Unlock. The press locks both buttons until
    // the purchase is settled (Init), so a tap that lands meanwhile buys nothing.
    void UnlockButton(const std::string& i_ButtonType);
    // Raises the level by one: TotalMadeUpgrades and MakeUpgrade +1, the level stored,
    // OnUpgrade(-1), then Init of this row only. Ignored (with a log line) at the top level.
    void Unlock();
    void OnVideoSuccess();
    // A closed or failed video changes nothing; the row is offered again.
    void OnVideoFail();
    // A press is being settled: the buttons take no further press.
    bool IsLocked() const { return m_Locked; }

    // Whether the row shows its top level.
    bool IsMax() const { return totalUpgrades >= upgradeDetail.MaxLevel(); }
    // The price of the next level; 0 at the top level.
    int CurrentCost() const;
    // The value at the current level, level 0 included.
    float CurrentValue() const { return upgradeDetail.ValueAt(totalUpgrades); }

protected:
    // The video button follows rewarded-video availability.
    void Awake() override;

private:
    struct Route {
        Engine::Handle<Engine::Button> Button;
        Engine::SubscriptionId Id = 0;
    };
    void Unroute();

    Route m_CoinRoute;
    Route m_VideoRoute;
    bool m_Locked = false;
};

// The value of a restaurant's waiter upgrade, level 0 included: WaiterSpeed reads entry 0
// of the restaurant's waiter table and WaiterMagnet entry 1, at the level stored under
// UpgradesPanel::WaiterKey. 0 for any other type or a missing entry.
float WaiterUpgradeValue(const Unit& i_Unit, UpgradesType i_Type);

} // namespace Restaurant::Progression
