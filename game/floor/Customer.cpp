// Customer: walking in and out, sitting, speed and looks.
#include "game/floor/Customer.h"

#include "game/floor/CustomerSystem.h"
#include "game/floor/CustomerTemplates.h"
#include "game/floor/FloorHub.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/tween/Tween.h"

namespace Restaurant::Floor {

// Moves a pooled customer through a visit and sets its speed and colour. SetPath hands the walk to
// the AiSystem, whose arrival callback comes back to OnReached; customerStatus then decides
// between telling the customer system and returning to the pool. Activation picks a new skin, and
// speed is worked out again at start, on upgrades and before each walk.
const char* ToString(CustomerType i_Type)
{
    switch (i_Type) {
    case CustomerType::Normal: return "Normal";
    case CustomerType::Vip: return "Vip";
    }
    return "Unknown";
}

float Customer::upgradedSpeed() const { return FloorHub::Of(GetScene()).UpgradeValue(UpgradesType::CustomerSpeed); }

void Customer::OnEnable() { ChangeSkin(); }

void Customer::Start()
{
    SetSpeed();
    FloorEvents::OnUpgrade.Subscribe(Life(), [this](int i_Value) { UpgradeCustomerSpeed(i_Value); });
}

void Customer::SetSpeed()
{
    if (!aiSystem || !aiSystem->agent) return;
    // Zero means not read yet. The agent's own speed is stored once, before any upgrade is added,
    // or each later call would add the upgrade to an already raised speed.
    if (defaultSpeed == 0.0f) defaultSpeed = aiSystem->agent->Speed();
    const float upgraded = upgradedSpeed();
    aiSystem->agent->SetSpeed(defaultSpeed + upgraded);
    // Steps keep pace with the walk: an upgrade of 0.5 on a base of 3.0 gives a speed of 3.5 and
    // plays animations at 1.25 times.
    if (aiSystem->animator) aiSystem->animator->SetSpeed(upgraded * 0.5f + 1.0f);
}

void Customer::UpgradeCustomerSpeed(int /*i_Value*/) { SetSpeed(); }

void Customer::SetPath(const glm::vec3& i_Position)
{
    if (!aiSystem) {
        Engine::Log::Warning("customer '{}' has no AiSystem to walk with", GetGameObject().Name());
        return;
    }
    SetSpeed();
    aiSystem->SetPath(i_Position, [this] { OnReached(); }, 0.0f);
}

void Customer::SitDown(Engine::Transform& i_SeatPoint)
{
    if (aiSystem) aiSystem->SetAnimation(AnimType::SitDown);
    // Position and rotation blend over the same second, so the customer turns to the seat's
    // direction while sliding onto it.
    Engine::Tween::Move(GetTransform(), i_SeatPoint.Position(), 1.0f);
    Engine::Tween::Rotate(GetTransform(), i_SeatPoint.Rotation(), 1.0f);
}

void Customer::OnReached()
{
    switch (customerStatus) {
    case CustomerStatus::BeforeOrder:
        if (customerSystem) customerSystem->OnReached();
        break;
    case CustomerStatus::AfterFinish:
        // Dropped before pooling, so a reused customer does not report to the system of its last
        // visit.
        customerSystem = nullptr;
        BrindleKit::PoolManager::Instance()->Queue(ePoolType_, &GetGameObject());
        break;
    }
}

void Customer::ChangeSkin()
{
    if (!meshRenderer) return;
    const std::vector<std::string>& skins = FloorHub::Of(GetScene()).SkinData();
    if (skins.empty()) return;
    const std::string& chosen = skins[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(skins.size())))];
    // A name without a known colour keeps the present one, which on a reused customer may be from
    // an earlier visit.
    if (const std::optional<Engine::Color> color = SkinColor(chosen)) meshRenderer->SetBaseColor(*color);
    else Engine::Log::Warning("customer skin '{}' is not a known material; the look is kept", chosen);
}

} // namespace Restaurant::Floor
