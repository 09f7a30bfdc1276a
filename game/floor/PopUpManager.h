// The scene-level hub of screens and the one place coins are credited and spent, with
// their statistics. Its start hook starts the level and the two background checks.
#pragma once

#include "framework/core/Singleton.h"

#include "engine/core/Event.h"

#include <functional>
#include <string>

namespace Engine {
class RectTransform;
}

namespace Restaurant::Floor {

class PopUpManager : public BrindleKit::Singleton<PopUpManager> {
public:
    // Seconds after the start at which the welcome-back reward is checked.
    static constexpr float WelcomeBackDelay = 1.0f;
    // Seconds between two checks of the internet connection (the first one after as long).
    static constexpr float NetworkCheckInterval = 60.0f;

    // Flies i_Amount coins from i_From into the balance and calls i_Done at the end. The
    // HUD installs its coin flight here; until it does, the coins are credited at once.
    using CoinFlight = std::function<void(int i_Amount, Engine::RectTransform* i_From, std::function<void()> i_Done)>;

    // The no-connection panel shown when the game freezes for lack of a connection; may be null.
    Engine::GameObject* internetConnection = nullptr;
    // Where machine income coins fly from; may be null.
    Engine::RectTransform* startPoint = nullptr;
    std::string claim = "Claim";
    // The HUD's coin flight; empty: credit at once.
    CoinFlight coinFlight;
    // The global upgrade screen the upgrade desk opens, kept here for the screen's owners;
    // reads as null until it is set and once the screen is destroyed.
    Engine::Handle<Engine::Component> gameUpgrades;
    // The tutorial's first screen, the drag overlay; null until the scene sets it.
    Engine::Handle<Engine::Component> dragScreen;
    // The machine upgrade pop-up and the achievement screen, kept the same way.
    Engine::Handle<Engine::Component> machineUpgrade;
    Engine::Handle<Engine::Component> achievement;
    // The character shop and the decor shop, kept the same way.
    Engine::Handle<Engine::Component> shopScreen;
    Engine::Handle<Engine::Component> tradePanel;

    // Adds to the balance, saturating at the largest balance instead of wrapping;
    // TotalEarnedMoney and the EarnMoney quest rise by i_Value.
    void CollectCash(int i_Value);
    // Takes i_Value [Limit: >= 0] from the balance with TotalSpendedMoney and SpendMoney;
    // false, with nothing changed, when the balance is short or the amount negative.
    bool DeductCash(int i_Value);
    // Adds to the balance (saturating) with no statistics: the waiter magnet's direct pay
    // and the landing coins of a coin flight whose statistics were counted up front.
    void DepositCash(int i_Value);
    // Statistics for i_CoinAmount at once, then the coin flight from i_SpawnRectTransform
    // pays it into the balance and calls i_Callback (which may be empty).
    void AnimateCoins(int i_CoinAmount, Engine::RectTransform* i_SpawnRectTransform, std::function<void()> i_Callback);
    // The same statistics, then a coin flight of i_Value from startPoint with no callback.
    void CashCollectEffect(int i_Value);
    // Asks the ads manager for an interstitial (placement "None", no callbacks); for a
    // button of the scene, nothing in code calls it.
    void Interstitial();

    // Raised by the welcome-back check; the welcome-back screen evaluates the away reward on it.
    static inline Engine::Event<> OnWelcomeBackCheck;
    // The welcome-back check.
    void WelcomeBackScreen();
    // With no connection while the time scale is exactly 1: freezes the game (time scale
    // 0) and shows the no-connection panel. Otherwise nothing.
    void CheckNetworkReachability();

protected:
    // Starts the level, then schedules the welcome-back check and the network check.
    void Start() override;

private:
    void CountEarned(int i_Value);
    void Fly(int i_Amount, Engine::RectTransform* i_From, std::function<void()> i_Done);
};

} // namespace Restaurant::Floor
