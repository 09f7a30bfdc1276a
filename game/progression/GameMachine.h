// A game machine in a patch slot (arcade cabinet, air-hockey table): earns one coin a
// second into its stock up to a limit set by the restaurant's machine level, pays the
// stock out when the player walks up, and opens its upgrade pop-up after a second there.
#pragma once

#include "game/data/GameMachineData.h"
#include "game/floor/Interaction.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <glm/vec3.hpp>

#include <string>
#include <string_view>

namespace Engine {
class GameObject;
class ParticleSystem;
class Transform;
} // namespace Engine

namespace Restaurant::Floor {
class ItemUI;
}

namespace Restaurant::Progression {
using namespace Data;
using namespace Floor;

class Unit;

// On the machine's root; its "Trigger" volume relays to it.
class GameMachine : public Engine::Component, public IInteractable {
public:
    // The restaurant: the Unit on the machine's top-level ancestor, found by Init.
    Unit* unit = nullptr;
    MachineType machineType = MachineType::Arcade;
    // The stock label ("7/20") is its detail.
    ItemUI* itemUI = nullptr;
    // Punched when the stock is collected.
    Engine::Transform* model = nullptr;
    // Idle effect, shown while the player is away.
    Engine::GameObject* singleParticle = nullptr;
    // Burst played on collection.
    Engine::ParticleSystem* brustParticles = nullptr;
    // Played on collection.
    std::string collect = "CashCollect";
    // Storage key of the level: "UpgradeMachine" + the restaurant's label.
    std::string lable;
    // The restaurant's machine level; -1: none bought.
    int upgradeLevel = -1;
    // Most coins the stock holds; the authored base until a level is bought.
    int stockLimit = BaseStockLimit;
    // Coins waiting [Limit: 0..stockLimit].
    int currStock = 0;
    // The player is not at the machine.
    bool isExit = true;

    // Raised with the coins of every payout (the stock on arrival, a coin while standing).
    static inline Engine::Event<int> OnMachinePaid;

    // Stock limit of a machine with no level bought, coins.
    static constexpr int BaseStockLimit = 20;
    // Seconds, game time, between two coins of the stock.
    static constexpr float StockInterval = 1.0f;
    // Seconds, game time, standing at the machine before its upgrade pop-up opens.
    static constexpr float PopUpDelay = 1.0f;
    // The walk-in volume in front of the machine (+z): local centre and full size, world units.
    static constexpr glm::vec3 VolumeCenter{0.0f, 0.5f, 1.7f};
    static constexpr glm::vec3 VolumeSize{2.2f, 1.0f, 1.4f};
    // Names of the machines' templates (their pool kinds).
    static constexpr const char* AirHockeyTemplate = "AirHockey";
    static constexpr const char* ArcadeTemplate = "Arcade";

    // The level key of a restaurant's machines: "UpgradeMachine" + label.
    static std::string LevelKey(std::string_view i_UnitLabel);

    // Finds the restaurant, reads the level, and starts the stock: a coin every second,
    // the first a second from now. Runs by itself the frame after the machine is placed.
    void Init();
    // Reads the level under lable: the base limit below 0, else that level's value.
    void InitStocks();
    // One second's coin, up to the limit; paid at once while the player is here.
    void IncreaceStocks();
    // detail := currStock + "/" + stockLimit.
    void UpdateStockUI();
    // Pays the whole stock with its effects (punch, sound, haptic, burst), if any.
    void CollectStock();
    // Opens the upgrade pop-up for this machine, unless the player has left.
    void EnablePopUp();

    void OnEnter() override;
    void OnExit() override;

    // Builds a machine of a kind on i_Root: the model, the stock label, the idle sparkle,
    // the burst, a navigation obstacle and the walk-in volume in front (+z).
    static void BuildMachine(Engine::GameObject& i_Root, MachineType i_Type);
    // Registers the "AirHockey" and "Arcade" templates (replacing earlier ones).
    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Restaurant::Progression
