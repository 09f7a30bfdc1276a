// A pooled customer: walks in to its seat, sits, is served, walks out and goes back to
// the pool. Its speed follows the CustomerSpeed upgrade.
#pragma once

#include "game/data/UnitDetail.h"
#include "game/floor/AiSystem.h"

#include "framework/core/PoolManager.h"

#include "engine/core/Component.h"

#include <cstdint>

namespace Engine {
class MeshRenderer;
}

namespace Restaurant::Floor {
using namespace Data;

class CustomerSystem;

// BeforeOrder: walking in, seated, waiting or eating. AfterFinish: walking out.
enum class CustomerStatus : std::int32_t { BeforeOrder = 0, AfterFinish = 1 };

const char* ToString(CustomerType i_Type);

class Customer : public Engine::Component {
public:
    using CustomerType = Restaurant::Data::CustomerType;
    using CustomerStatus = Restaurant::Floor::CustomerStatus;
    using Reached = AiSystem::Reached;

    AiSystem* aiSystem = nullptr;
    // Shown above the head while walking in; may be null.
    Engine::GameObject* customerUI = nullptr;
    CustomerStatus customerStatus = CustomerStatus::BeforeOrder;
    // Set on the template: Normal for Customer_, Vip for VipCustomer_.
    CustomerType customerType = CustomerType::Normal;
    // The pool kind it was taken from, set on the template.
    BrindleKit::ePoolType ePoolType_ = BrindleKit::ePoolType::Customer_;
    // The seat it belongs to, or null.
    CustomerSystem* customerSystem = nullptr;
    // The body whose colour ChangeSkin sets; may be null.
    Engine::MeshRenderer* meshRenderer = nullptr;
    Reached onReached;
    // The template's authored agent speed, measured on first use; 0 until then.
    float defaultSpeed = 0.0f;

    // The CustomerSpeed upgrade's value (0 while not bought), world units per second.
    float upgradedSpeed() const;

    // Refreshes the speed and walks to i_Position; OnReached on arrival.
    void SetPath(const glm::vec3& i_Position);
    // The sit trigger, and a 1 s move and shortest turn into the seat's pose.
    void SitDown(Engine::Transform& i_SeatPoint);
    // Arrival: at the seat, tells it; at the exit, goes back to the pool.
    void OnReached();
    // Recomputes the speed; the argument carries nothing.
    void UpgradeCustomerSpeed(int i_Value);
    // A random look from the unit manager's skin list; runs on every activation.
    void ChangeSkin();

protected:
    void OnEnable() override;
    void Start() override;

private:
    // Agent speed := defaultSpeed + upgradedSpeed; animator speed := upgradedSpeed x 0.5 + 1.
    void SetSpeed();
};

} // namespace Restaurant::Floor
