// A pooled cash pile: a burst of bills that falls to the floor and is drawn into the
// player when the player comes near; each landing bill credits a fifth of the reward.
#pragma once

#include "framework/core/PoolManager.h"

#include "engine/core/Component.h"

#include <cstddef>
#include <span>
#include <string>

namespace Engine {
class Camera;
class ParticleSystem;
class Transform;
} // namespace Engine

namespace Restaurant::Floor {

class PlayerReff;
class FloorUnit;

class CashParticle : public Engine::Component {
public:
    // Seconds after activation at which the pile sets itself up.
    static constexpr float InitializeDelay = 0.1f;
    // Share of the remaining way a bill moves toward the player per trigger step, per
    // second of physics step (0.4 with the 0.02 s step).
    static constexpr float AttractionRate = 20.0f;
    // Squared distance to the player's centre below which a bill is collected, world units².
    static constexpr float CollectDistanceSquared = 0.3f;
    // Bills per pile: the reward is paid in this many equal parts.
    static constexpr int BillsPerPile = 5;

    // The restaurant at the root of the pile's branch.
    FloorUnit* unit = nullptr;
    // Its own pool kind (CashParticle or GoldParticle), set on the template.
    BrindleKit::ePoolType ePoolType_ = BrindleKit::ePoolType::CashParticle;
    // The pile's value in coins, set by the seat.
    int reward = 0;
    // Clip played per collected bill.
    std::string collect = "CashCollect";
    // The main camera: where the collect sound plays. May be null.
    Engine::Camera* cam = nullptr;
    // The trigger radius scale authored on the template.
    float triggerSize = 1.0f;
    // The radius scale in force: triggerSize + MagnetRange upgrade + character power.
    float triggerUpgradedValue = 1.0f;

    // 0.1 s after each activation: the first time, the floor plane, the player's collider
    // and the upgrade subscription; every time, the radius scale in force.
    void InitializeIfNeeded();
    // Recomputes the radius scale in force; the argument carries nothing.
    void UpgradeTriggerSize(int i_Value);
    // One bill reached the player: reward / 5 credited, shown, heard and felt.
    void CollectParticle();

    bool IsInitialised() const { return m_Initialised; }
    Engine::ParticleSystem* System() const { return m_System; }

protected:
    void Awake() override;
    void OnEnable() override;
    // A pile back in the pool does not set itself up.
    void OnDisable() override;

private:
    void OnBillsInside(Engine::ParticleSystem& i_System, std::span<const std::size_t> i_Inside);
    void ReturnToPool();
    // The player's collider as the only trigger collider, and its centre as the target.
    void AttachPlayer();

    Engine::ParticleSystem* m_System = nullptr;
    PlayerReff* m_Player = nullptr;
    Engine::Transform* m_Center = nullptr;
    bool m_Initialised = false;
};

} // namespace Restaurant::Floor
