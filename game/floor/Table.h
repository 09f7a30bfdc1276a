// A food counter: makes one product, hands the player one item per preparation interval
// while they stand in its trigger, hands a waiter one item at once, and shows a showcase
// model and a bubble with the product's icon and a radial preparation timer.
#pragma once

#include "game/floor/Interaction.h"
#include "game/floor/Product.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace Restaurant::Floor {

class Waiter;

class Table : public Engine::Component, public IInteractable {
  public:
    // Times the showcase model is larger than a carried item.
    static constexpr float ShowCaseScale = 3.5f;
    // Where the tutorial arrow floats, relative to the counter.
    static constexpr float ArrowHeight = 2.0f;
    static constexpr float ArrowDepth = -1.5f;

    // The bubble: the icon shows the product, imgTimer's ring shows the preparation.
    ItemUI* itemUI = nullptr;
    // Where the showcase and the handed-out items sit.
    Engine::Transform* itemHolder = nullptr;
    // The enlarged display model of the product, made once.
    Engine::GameObject* showCaseItem = nullptr;
    // The counter's trigger volume; waiters walk to its position.
    Trigger* triggerPoint = nullptr;
    // A second copy of the product, flown from the counter to the player's stack.
    Engine::GameObject* fakeItem = nullptr;
    Product product;
    // Preparation interval, seconds; 1 less the food speed bonus at each entry.
    float OrderReadyTime = 1.0f;
    // The FoodPickUpSpeed upgrade plus the selected character's power, seconds.
    float foodSpeedUpgrade = 0.0f;
    // Preparation progress, seconds.
    float currTime = 0.0f;
    // The player stands in the trigger.
    bool isEnter = false;
    // The tutorial arrow over the counter while shown.
    Engine::GameObject* arrow = nullptr;

    // Set-up by the restaurant for one of its products: the bubble's icon, the showcase
    // (first time only) and a new flying copy.
    void InitTable(const Product& i_Product);
    // The player stepped in: starts a preparation routine and asks for a paced interstitial.
    void OnEnter() override;
    void OnExit() override;
    // Hands one new item to the player's stack (null) or to the waiter.
    void PlaceItem(Waiter* i_Waiter);
    // Re-reads the food speed bonus (the argument is ignored).
    void UpgradeFoodSpeed(int i_Ignored);
    // Shows or removes the tutorial arrow.
    void EnableGuide();
    void DisableGuid();

  protected:
    void OnDestroy() override;

  private:
    Engine::Routine Prepare();
    void SetTimerFill(float i_Fill);

    Engine::SubscriptionId m_UpgradeSubscription = 0;
};

} // namespace Restaurant::Floor
