// The unlock spot: the floor marker the player stands on to buy something, paying in
// small steps from the balance (or watching a video), the remainder kept between visits.
#pragma once

#include "game/floor/Interaction.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Restaurant::Floor {
class ItemUI;
}

namespace Restaurant::Progression {
using namespace Floor;

class SpotLook;

class UnlockManager : public Engine::Component, public IInteractable {
public:
    // How the spot is paid.
    enum class RewardType : std::int32_t { Cash = 0, WatchVideo = 1 };

    // Raised when a spot is paid off, with the spot's receiver. Every owner receives every
    // unlock and ignores the ones whose receiver is not its own object.
    static inline Engine::Event<Engine::GameObject*> OnUnlock;

    RewardType rewardType = RewardType::Cash;
    // The marker UI; its txtCost label shows the remaining price.
    ItemUI* itemUI = nullptr;
    // Set by the owner before Init: the object the unlock is announced for, the price when
    // nothing is stored yet, and the key the remainder is stored under.
    Engine::GameObject* receiver = nullptr;
    int unlockCost = 0;
    std::string playerPrefLabel;
    // Alternative faces: element 0 the cash face (price), element 1 the video face.
    std::vector<Engine::GameObject*> holder;
    // Price still to pay; -1 on a video spot.
    int remainingCost = 0;
    // Tick played while coins flow in.
    std::string deductClip = "Deduct";
    // The player is standing on the spot.
    bool isEnter = false;
    // Set by the owner before Init: false while what the spot sells does not exist yet
    // (a machine whose feature has not landed); the spot then shows "Soon" and takes nothing.
    bool isForSale = true;
    // The look over the spot, woken whenever the price, owner or visitor changes.
    Engine::Handle<SpotLook> look;

    // Prepares the spot from receiver, unlockCost and playerPrefLabel; called again when
    // the owner reuses the spot for another purchase.
    void Init();
    // Starts the pay-in; stepping back on before the last visit's routine noticed the
    // step-off restarts that routine rather than running a second one.
    void OnEnter() override;
    // Stores the remainder under playerPrefLabel, so a partly paid price survives.
    void OnExit() override;
    // Completes the purchase: stores 0 and raises OnUnlock(receiver).
    void Unlock();

    // What the price label shows: the remaining price in plain decimal, or "Soon".
    const std::string& CostText() const { return m_CostText; }

    // Seconds, game time, before the first coins are taken after stepping on.
    static constexpr float EnterDelay = 1.0f;
    // Seconds, game time, between two steps of the pay-in.
    static constexpr float StepInterval = 0.01f;

protected:
    // A hidden spot has nobody on it (its pay-in routine stops with it).
    void OnDisable() override;

private:
    // The pay-in routine started by OnEnter: one step per resumption.
    Engine::Routine ReceiveCash();
    void ShowCost();
    void WakeLook(bool i_Hidden = false);

    std::string m_CostText;
    // The one pay-in routine; a new visit restarts it.
    Engine::RoutineId m_PayIn = 0;
};

} // namespace Restaurant::Progression
