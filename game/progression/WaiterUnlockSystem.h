// The reception desk of a restaurant: bought once through its own unlock spot, then a
// walk-in zone that opens the reception screen (waiter hiring and waiter upgrades).
#pragma once

#include "game/floor/Interaction.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>
#include <string_view>
#include <vector>

namespace Restaurant::Progression {
using namespace Floor;

class Unit;
class UnlockManager;

// One hireable waiter.
struct WaiterUpgradeDetail {
    // Not shown.
    std::string icon;
    // Shown on the waiter's row.
    std::string label;
    // Coins to hire; 0 or less: video only.
    int unlockCost = 0;
};

// What a desk sells: its own price and the hireable waiters in hiring order.
struct WaiterUpgrades {
    int unlockCost = 0;
    std::vector<WaiterUpgradeDetail> waiterUpgradeDetail;

    // Reads the "waiters" list ([{"label", "unlockCost"}]) of a restaurant's waiter file
    // (the same file as its waiter upgrade table). A missing or malformed list gives no
    // waiters, with a log line; entries without a label are skipped with a log line, and a
    // bad cost keeps 0.
    static WaiterUpgrades Load(std::string_view i_Resource, int i_DeskPrice);
    static WaiterUpgrades Parse(std::string_view i_Json, std::string_view i_Source, int i_DeskPrice);
};

class WaiterUnlockSystem : public Engine::Component, public IInteractable {
public:
    // The restaurant, found at Init on the desk's top-level ancestor.
    Unit* unit = nullptr;
    // The desk's unlock spot.
    UnlockManager* unlockManager = nullptr;
    WaiterUpgrades waiterUpgrades;
    // The desk's walk-in relay; its receiver is the desk once bought.
    Trigger* trigger = nullptr;
    // The desk's name above it: shown once the desk is bought, while its spot for sale
    // already says what it sells.
    Engine::GameObject* sign = nullptr;
    // Not used.
    std::string unlockClip;
    float unlockCost = 0.0f;
    // The stored desk remainder read at Init.
    int remainingCost = 0;

    // Reads the stored remainder: bought (0 or less) switches to the bought desk, else
    // the spot is put up for sale.
    void Init();
    // Spot handler: the desk's own spot was paid off.
    void OnUnlock(Engine::GameObject* i_Receiver);
    // The bought desk: the relay points at the desk, the spot is hidden.
    void UpdateSetting();
    // Stepping onto the bought desk opens the screen; leaving closes it.
    void OnEnter() override;
    void OnExit() override;

    // The desk's storage key: label + "WaiterUnlockCost".
    std::string StorageKey() const;
    // Whether the desk is bought (its stored remainder is 0 or less).
    bool IsBought() const;

protected:
    void OnDisable() override;

private:
    Engine::SubscriptionId m_UnlockSubscription = 0;
};

} // namespace Restaurant::Progression

namespace Restaurant::Progression {
using namespace Floor;

struct WorldContent;
struct UnitLayout;

// Builds a reception desk under i_Desk (counter model, sign, its unlock spot and its
// walk-in relay) for the restaurant, and links it as the unit's waiterUnlockSystem.
WaiterUnlockSystem& BuildReceptionDesk(Unit& i_Unit, Engine::Transform& i_Desk, WaiterUpgrades i_WaiterUpgrades);

// Gives every restaurant of the content its reception desk when it is built (a
// restaurant builder part reading its receptionCost and waiter file) and installs the
// unit's InitReception hook. Also builds the screen when the scene has none (at the
// first restaurant built).
void RegisterReceptionParts(const WorldContent& i_World);

} // namespace Restaurant::Progression
