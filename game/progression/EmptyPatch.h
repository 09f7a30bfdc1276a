// The next-patch marker: sits one step beyond a restaurant's newest patch and sells the
// next one; gives way to a closing wall when the patch list is used up.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>

namespace Restaurant::Floor {
class ItemUI;
}

namespace Restaurant::Progression {
using namespace Floor;

class Unit;
class UnlockManager;

class EmptyPatch : public Engine::Component {
public:
    ItemUI* itemUI = nullptr;
    Unit* unit = nullptr;
    // The marker's spot; its receiver is the marker's own object.
    UnlockManager* unlockManager = nullptr;
    // Index of the patch on sale.
    int Label = 0;
    // Shown once nothing is left to sell.
    Engine::GameObject* wall = nullptr;
    // The purchasable floor piece with the spot; hidden with the wall.
    Engine::GameObject* patch = nullptr;
    std::string unlockPatch = "UnlockPatch";
    // Price of the patch on sale; truncated to an integer when used.
    float unlockCost = 0;
    // Stored remainder read at Init.
    int remainingCost = 0;
    float currTime = 0;
    bool isEnter = false;
    // Set once the marker's first patch was bought.
    bool isGuideCompleted = false;

    // Reads the stored remainder of patch Label: bought earlier (0 or less) builds it at
    // once, which is how every bought patch is rebuilt at start; otherwise sells it.
    void Init();
    // Spot handler: the marker's spot was paid off.
    void UnlockEvent(Engine::GameObject* i_Receiver);
    // Builds the next patch of the restaurant.
    void OnUnlock();
    // Shows the wall and hides the purchasable floor.
    void DisablePatch();

    // restaurant label + "Patch" + Label.
    std::string StorageKey() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::SubscriptionId m_UnlockSubscription = 0;
};

} // namespace Restaurant::Progression
