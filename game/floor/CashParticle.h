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
    // Bills per payment: a payment is paid in this many equal parts.
    static constexpr int BillsPerPile = 5;
    // Bills one pile shows at most; later payments still add their value, so a seat's
    // pile left lying all day stays as light as a fresh one.
    static constexpr int MaxBills = 25;

    // The restaurant at the root of the pile's branch.
    FloorUnit* unit = nullptr;
    // Its own pool kind (CashParticle or GoldParticle), set on the template.
    BrindleKit::ePoolType ePoolType_ = BrindleKit::ePoolType::CashParticle;
    // The pile's value in coins: the sum of the payments it holds.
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
    // A payment of i_Reward coins [Limit: >= 0] joins the pile: a pile fresh from the pool
    // (not active) starts with it and its activation bursts the first bills; a pile lying
    // on the floor grows by BillsPerPile bills (up to MaxBills). Each payment pays
    // i_Reward / 5 per bill, rounded down, however many payments the pile holds.
    void AddPayment(int i_Reward);
    // One bill reached the player: an even share of what the pile still owes (the last
    // bill pays the rest) credited, shown, heard and felt.
    void CollectParticle();
    // Coins the pile still pays, and the bills still to collect.
    long long Unpaid() const { return m_Unpaid; }
    int BillsLeft() const { return m_BillsLeft; }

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
    long long m_Unpaid = 0;
    int m_BillsLeft = 0;
};

} // namespace Restaurant::Floor
