// What the floor hears from the game above it: the upgrade and hiring events, and the
// parts the higher folders register here (the restaurant hub, the character powers).
// The registrations hang off the scene, so none outlives its world.
#pragma once

#include "game/data/Upgrades.h"

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Restaurant::Floor {
using namespace Data;

class PlayerReff;

struct FloorEvents {
    // Raised with -1 after any upgrade level is bought; the argument carries no
    // information. Readers of upgrade values re-read them when it fires.
    static inline Engine::Event<int> OnUpgrade;
    // Raised with a restaurant's object when a waiter is hired there.
    static inline Engine::Event<Engine::GameObject*> OnWaiterUnlock;
};

// The restaurant hub as the floor uses it; the unit manager registers itself as one.
class IFloorHub {
public:
    virtual ~IFloorHub() = default;
    // The current value of a global upgrade: 0 while nothing is bought.
    virtual float GetUpgradeValue(UpgradesType i_Type) const = 0;
    // Asks for an interstitial, paced by the hub.
    virtual void ShowInterstitialAd() = 0;
    // The floor plane cash piles land on; null when none is set.
    virtual Engine::GameObject* Ground() const = 0;
    // Names of the materials a customer may wear.
    virtual const std::vector<std::string>& SkinData() const = 0;
};

// The scene's registrations for the floor, made on first use.
class FloorHub : public Engine::SceneSystem {
public:
    explicit FloorHub(Engine::Scene& i_Scene) : m_Scene(i_Scene) {}

    static FloorHub& Of(Engine::Scene& i_Scene) { return i_Scene.System<FloorHub>(); }

    // The hub registers on creation and leaves on destruction; a later one replaces it.
    void SetHub(IFloorHub* i_Hub) { m_Hub = i_Hub; }
    // Leaves only when i_Hub is the one registered.
    void ClearHub(const IFloorHub* i_Hub);
    IFloorHub* Hub() const { return m_Hub; }

    // The hub's answers, or their defaults without one (0, nothing, null, no skins).
    float UpgradeValue(UpgradesType i_Type) const;
    void ShowInterstitialAd();
    Engine::GameObject* Ground() const;
    const std::vector<std::string>& SkinData() const;

    // The selected character's bonus for an upgrade kind; 0 until the character shop
    // (or a test) installs its source. Empty restores 0.
    float CharacterPower(UpgradesType i_Type) const;
    void SetCharacterPowerSource(std::function<float(UpgradesType)> i_Source);

    // The player's component bundle, found once and kept; null when there is no player.
    PlayerReff* Player();

    void Clear() override;

private:
    Engine::Scene& m_Scene;
    IFloorHub* m_Hub = nullptr;
    std::function<float(UpgradesType)> m_PowerSource;
    Engine::Handle<PlayerReff> m_Player;
};

} // namespace Restaurant::Floor
