// Cash pile: set-up, the magnet range, attraction and collection of the bills.
#include "game/floor/CashParticle.h"

#include "game/floor/FloorGuide.h"
#include "game/floor/FloorHub.h"
#include "game/floor/FloorUnit.h"
#include "game/floor/GameSounds.h"
#include "game/floor/PlayerReff.h"
#include "game/floor/PopUpManager.h"

#include "engine/core/GameClock.h"
#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <climits>

namespace Restaurant::Floor {

// Pays out coins as a burst of bills that the player draws in. AddPayment books the value before
// or after activation; the delayed set-up then ties the particle system to the floor, the player
// and the magnet upgrades. Each trigger step pulls bills inward, credits those close enough and,
// once none are left, sends the pile back to its pool. The booked coins and bill count are kept
// apart from the particles, so both must change together.
void CashParticle::Awake()
{
    if (!m_System) m_System = GetComponent<Engine::ParticleSystem>();
}

void CashParticle::OnEnable() { Invoke("InitializeIfNeeded", InitializeDelay, [this] { InitializeIfNeeded(); }); }

void CashParticle::OnDisable() { CancelInvoke("InitializeIfNeeded"); }

void CashParticle::InitializeIfNeeded()
{
    // Looked up on each activation, since a pooled pile can be reused under another restaurant.
    unit = FindFloorUnit(GetGameObject());
    if (!m_System) {
        Engine::Log::Error("cash pile '{}' has no particle system; it cannot be collected", GetGameObject().Name());
        return;
    }
    // Planes, callback and subscription outlive a trip through the pool, so they are added once;
    // repeating this on each use would pile up duplicates.
    if (!m_Initialised) {
        m_Initialised = true;
        if (Engine::GameObject* ground = FloorHub::Of(GetScene()).Ground()) {
            m_System->AddCollisionPlane(*ground);
        } else {
            Engine::Log::Warning("no ground is set; cash pile '{}' lands on the plane y = 0", GetGameObject().Name());
            m_System->AddCollisionPlane(glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        }
        cam = Engine::Camera::Main(GetScene());
        // Read before the first rescale below. Read later, it would already hold the upgrades and
        // they would be added twice.
        triggerSize = m_System->TriggerRadiusScale();
        m_System->SetTriggerCallback(
            [this](Engine::ParticleSystem& i_System, std::span<const std::size_t> i_Inside) {
                OnBillsInside(i_System, i_Inside);
            },
            this);
        UpgradeTriggerSize(-1);
        FloorEvents::OnUpgrade.Subscribe(Life(), [this](int i_Value) { UpgradeTriggerSize(i_Value); });
    }
    // A pile set up before the player existed takes the player's collider on a later use.
    if (!m_Player) AttachPlayer();
    m_System->SetTriggerRadiusScale(triggerUpgradedValue);
}

void CashParticle::AttachPlayer()
{
    m_Player = FloorHub::Of(GetScene()).Player();
    if (!m_Player || !m_Player->collider_) {
        // Cleared so that the next activation tries again; a player without a collider counts as
        // no player.
        m_Player = nullptr;
        Engine::Log::Warning("no player collider; cash pile '{}' cannot be collected", GetGameObject().Name());
        return;
    }
    m_System->AddTriggerCollider(*m_Player->collider_);
    m_Center = m_Player->center ? m_Player->center : &m_Player->GetTransform();
}

void CashParticle::UpgradeTriggerSize(int /*i_Value*/)
{
    // Computed from the authored size, not from the current scale, so repeated calls do not add
    // up: 3.0 with an upgrade of 0.5 and a power of 0.2 gives 3.7 each time.
    triggerUpgradedValue = triggerSize + FloorHub::Of(GetScene()).UpgradeValue(UpgradesType::MagnetRange) +
                           FloorHub::Of(GetScene()).CharacterPower(UpgradesType::MagnetRange);
    if (m_System) m_System->SetTriggerRadiusScale(triggerUpgradedValue);
}

void CashParticle::OnBillsInside(Engine::ParticleSystem& i_System, std::span<const std::size_t> i_Inside)
{
    if (!m_Center) return;
    const glm::vec3 target = m_Center->Position();
    // The clamp stops a bill from overshooting the player when the physics step is longer than
    // 0.05 s.
    const float step = std::clamp(Engine::Time::FixedDeltaTime() * AttractionRate, 0.0f, 1.0f);
    for (const std::size_t index : i_Inside) {
        const Engine::Particle& bill = i_System.Particles()[index];
        if (!bill.Alive) continue;
        const glm::vec3 moved = bill.Position + (target - bill.Position) * step;
        i_System.SetParticlePosition(index, moved);
        const glm::vec3 left = target - moved;
        // With a share of 0.4, a bill 1.4 units away is left at 0.84 and then 0.504; 0.504 squared
        // is about 0.254, below 0.3, so the second step collects it.
        if (glm::dot(left, left) < CollectDistanceSquared) {
            i_System.KillParticle(index);
            CollectParticle();
        }
    }
    // The system is inside its own step here: the pile goes back once that step is over.
    if (i_System.ParticleCount() == 0) Invoke("ReturnToPool", 0.0f, [this] { ReturnToPool(); });
}

void CashParticle::AddPayment(int i_Reward)
{
    const int payment = std::max(i_Reward, 0);
    int bills = BillsPerPile;
    if (!GetGameObject().ActiveSelf()) {
        // Fresh from the pool: what an earlier use owed was paid or taken back with it.
        reward = 0;
        m_Unpaid = 0;
        m_BillsLeft = 0;
    } else if (m_System) {
        // The burst is cut to the room left: with 23 bills lying there only 2 are emitted, with 25
        // none, and the coins go to the bills still to collect.
        bills = std::min(BillsPerPile, std::max(MaxBills - static_cast<int>(m_System->ParticleCount()), 0));
        m_System->Emit(bills);
    }
    reward = static_cast<int>(std::min<long long>(static_cast<long long>(reward) + payment, INT_MAX));
    // Rounded down to a multiple of five per payment: 23 coins add 20 here, while reward keeps the
    // full 23.
    m_Unpaid += static_cast<long long>(payment / BillsPerPile) * BillsPerPile;
    m_BillsLeft += bills;
}

void CashParticle::CollectParticle()
{
    if (m_BillsLeft <= 0) return;
    // Dividing by the bills left keeps the sum exact: 20 coins over 3 bills pay 6, 7 and 7.
    const long long share = m_BillsLeft == 1 ? m_Unpaid : m_Unpaid / m_BillsLeft;
    m_Unpaid -= share;
    m_BillsLeft -= 1;
    const int amount = static_cast<int>(std::min<long long>(share, INT_MAX));
    PopUpManager::Instance()->CollectCash(amount);
    if (m_Player && m_Player->playerUI) m_Player->playerUI->ShowCash(amount);
    PlayGameSoundAt(collect, cam ? cam->GetTransform().Position() : GetTransform().Position());
    PlayGameHaptic(Engine::HapticType::MediumImpact);
}

void CashParticle::ReturnToPool()
{
    // A payment can add bills between the request and this call, so the count is checked again.
    if (m_System && m_System->ParticleCount() != 0) return;
    BrindleKit::PoolManager::Instance()->Queue(ePoolType_, &GetGameObject());
}

} // namespace Restaurant::Floor
