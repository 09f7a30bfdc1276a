// Waiter: the order's road from the table to the counter and back.
#include "game/floor/Waiter.h"

#include "game/data/Upgrades.h"
#include "game/floor/CustomerSystem.h"
#include "game/floor/FloorHub.h"
#include "game/floor/FloorUnit.h"
#include "game/floor/Table.h"
#include "game/floor/WaiterManager.h"

#include "framework/core/PoolManager.h"
#include "framework/core/StorageKeys.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/Tween.h"

namespace Restaurant::Floor {
using namespace Data;

namespace {
// Index of the waiter speed in a unit's waiter upgrade table.
constexpr std::size_t s_WaiterSpeedEntry = 0;
} // namespace

// The switch has no default label, so a compiler can warn when a new state lacks its case; a
// number outside the enum falls through to "Unknown".
const char* ToString(Waiter::WaiterState i_State)
{
    using S = Waiter::WaiterState;
    switch (i_State) {
    case S::None: return "None";
    case S::PreOrderTaking: return "PreOrderTaking";
    case S::OrderTaking: return "OrderTaking";
    case S::PreOrderCollecting: return "PreOrderCollecting";
    case S::OrderCollecting: return "OrderCollecting";
    case S::PreOrderServing: return "PreOrderServing";
    case S::OrderServing: return "OrderServing";
    }
    return "Unknown";
}

// Reads the stored level on each call, so a purchase counts at the next refresh. With three levels
// stored, level 2 gives the third value, level 3 also gives the third, and -1 gives the first.
float Waiter::SpeedBonus(const FloorUnit& i_Unit)
{
    const auto& details = i_Unit.waiterUpgradesData.upgrades.upgradeDetails;
    if (details.size() <= s_WaiterSpeedEntry || details[s_WaiterSpeedEntry].upgradeLevel.empty()) return 0.0f;
    const auto& levels = details[s_WaiterSpeedEntry].upgradeLevel;
    const int level = Engine::Prefs::GetInt(
        BrindleKit::StorageKeys::WaiterUpgradeLevel(ToString(UpgradesType::WaiterSpeed), i_Unit.label), 0);
    // Must come before the cast below: as std::size_t, -1 would turn into a huge number and earn
    // the top level instead of the lowest.
    if (level < 0) {
        Engine::Log::Warning("stored waiter-speed level {} of '{}' is negative; using level 0", level, i_Unit.label);
        return levels.front().value;
    }
    if (static_cast<std::size_t>(level) >= levels.size()) {
        Engine::Log::Warning("stored waiter-speed level {} of '{}' is beyond its table; using the top level", level,
                             i_Unit.label);
        return levels.back().value;
    }
    return levels[static_cast<std::size_t>(level)].value;
}

void Waiter::Start()
{
    m_Started = true;
    OnWaiterUpgrade(-1);
}

// The zero test keeps one subscription per enabled spell. Before Start has run, the speed is left
// alone, since Start sets it itself.
void Waiter::OnEnable()
{
    if (m_UpgradeSubscription == 0)
        m_UpgradeSubscription = FloorEvents::OnUpgrade.Subscribe(Life(), [this](int i_Value) { OnWaiterUpgrade(i_Value); });
    // Re-enabled after an upgrade bought while it stood inactive.
    if (m_Started) OnWaiterUpgrade(-1);
}

void Waiter::OnDisable()
{
    FloorEvents::OnUpgrade.Unsubscribe(m_UpgradeSubscription);
    // Zero marks "not subscribed"; without it the next OnEnable would skip subscribing and the
    // waiter would miss later upgrades.
    m_UpgradeSubscription = 0;
}

void Waiter::OnWaiterUpgrade(int /*i_Value*/)
{
    if (!aiSystem || !aiSystem->agent) return;
    // The base is read once, before a bonus is added. With a base of 3 and a bonus of 0.5,
    // repeated calls give 3.5 each time instead of climbing to 4.
    if (defaultSpeed == 0.0f) defaultSpeed = aiSystem->agent->Speed();
    aiSystem->agent->SetSpeed(defaultSpeed + (unit ? SpeedBonus(*unit) : 0.0f));
}

// Without a seat the waiter's own position is the target, and without a table point the seat's. At
// equal world x the point is used unmirrored.
glm::vec3 Waiter::GetTargetPos() const
{
    if (!customerSystem) return GetTransform().Position();
    const Engine::Transform& seat = customerSystem->GetTransform();
    const Engine::Transform* point = customerSystem->tablePoint;
    if (!point) return seat.Position();
    if (GetTransform().Position().x < seat.Position().x) {
        // The point's position in the seat's frame, mirrored across the seat's local x axis.
        glm::vec3 local = seat.InverseTransformPoint(point->Position());
        // A point at local (0.8, 0, 0.5) becomes (-0.8, 0, 0.5): the same distance from the seat,
        // on its other side.
        local.x = -local.x;
        return seat.TransformPoint(local);
    }
    return point->Position();
}

void Waiter::SetPath(const glm::vec3& i_Position, float i_Delay)
{
    if (!aiSystem) {
        Engine::Log::Warning("waiter '{}' has no AiSystem to walk with", GetGameObject().Name());
        return;
    }
    aiSystem->SetPath(i_Position, [this] { OnReached(); }, i_Delay);
}

// The roster sets the unit before this call, so the speed refresh reads the right restaurant's
// table. The state is set before walking, because OnReached picks its step by state alone.
void Waiter::AssignCustomer(CustomerSystem& i_Seat)
{
    customerSystem = &i_Seat;
    if (waiterState != WaiterState::None) return;
    OnWaiterUpgrade(-1);
    waiterState = WaiterState::OrderTaking;
    SetPath(GetTargetPos(), 0.0f);
}

void Waiter::UnAssignCustomer() { isalreadyServed = true; }

// Each arrival runs the step of the current state, which then sets up the next walk: table,
// counter, table. The served flag is looked at only on arrivals at the table.
void Waiter::OnReached()
{
    switch (waiterState) {
    case WaiterState::OrderTaking: {
        if (isalreadyServed || !customerSystem) {
            InitWaiter();
            return;
        }
        // The waiter keeps its own copy of the order, so the steps at the counter need nothing
        // more from the seat.
        product = customerSystem->product;
        if (aiSystem) aiSystem->SetAnimation(AnimType::Idle);
        waiterState = WaiterState::PreOrderCollecting;
        Invoke("WalkToCounter", OrderLookTime, [this] {
            if (!product.table || !product.table->triggerPoint) {
                // No counter makes the product: the order stays with the player.
                Engine::Log::Warning("waiter '{}' finds no counter for '{}'; it gives the order up",
                                     GetGameObject().Name(), product.name_);
                InitWaiter();
                return;
            }
            SetPath(product.table->triggerPoint->GetTransform().Position(), 0.0f);
        });
        break;
    }
    case WaiterState::PreOrderCollecting:
        // The state stays PreOrderCollecting while the waiter waits for its item; AddItem and then
        // PickUpLanded carry the order on.
        if (product.table) product.table->PlaceItem(this);
        else InitWaiter();
        break;
    case WaiterState::PreOrderServing:
        if (isalreadyServed || !customerSystem || !itemReff) {
            InitWaiter();
            return;
        }
        customerSystem->OrderPlaced(*itemReff, true);
        // The food now belongs to the seat. A pointer left here would make the next AddItem send
        // that food to the pool.
        itemReff = nullptr;
        if (aiSystem) aiSystem->SetAnimation(AnimType::Idle);
        Invoke("OrderComplete", OrderLookTime, [this] { OrderComplete(); });
        break;
    default: break;
    }
}

// An order abandoned at the table leaves its food in the waiter's hands; that item is returned to
// the pool here, when the next one arrives.
void Waiter::AddItem(Engine::GameObject& i_Item)
{
    if (itemReff) {
        // Food of an order the player served meanwhile.
        BrindleKit::PoolManager::Instance()->Queue(itemReff->poolType, &itemReff->GetGameObject());
        itemReff = nullptr;
    }
    Item* item = i_Item.GetComponent<Item>();
    if (!item) {
        Engine::Log::Warning("waiter '{}' was handed '{}', which is no food; it gives the order up",
                             GetGameObject().Name(), i_Item.Name());
        InitWaiter();
        return;
    }
    itemReff = item;
    Engine::Transform& food = i_Item.GetTransform();
    food.SetParent(stackHolder ? stackHolder : &GetTransform(), true);
    if (item->holder) item->holder->SetActive(false);
    if (aiSystem) aiSystem->SetAnimation(AnimType::Idle);
    Engine::Tween::Rotate(food, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), PickUpTime);
    const Engine::Handle<Waiter> self = GetHandle<Waiter>();
    // The jump ends where it began; PickUpLanded then puts the food on the holder. The handle
    // covers a waiter destroyed during the 0.35 seconds.
    Engine::Tween::Jump(food, food.Position(), 1.0f, 1, PickUpTime).OnComplete([self] {
        if (Waiter* waiter = self.Get()) waiter->PickUpLanded();
    });
}

// Clears whatever offset and turn the tweens left, so the food sits exactly on the holder's
// origin, and shows the item's own holder again, which AddItem hid.
void Waiter::PickUpLanded()
{
    if (itemReff) {
        Engine::Transform& food = itemReff->GetTransform();
        food.SetLocalPosition(glm::vec3(0.0f));
        food.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        if (itemReff->holder) itemReff->holder->SetActive(true);
    }
    waiterState = WaiterState::PreOrderServing;
    SetPath(GetTargetPos(), 0.0f);
}

void Waiter::InitWaiter()
{
    if (aiSystem) aiSystem->SetAnimation(AnimType::Idle);
    OrderComplete();
}

// The common end of served and abandoned orders. The fields are reset before WaiterFree, because
// the roster may assign a new seat inside that call: AssignCustomer would refuse to start while
// the state is not None, and a later reset would wipe the new seat.
void Waiter::OrderComplete()
{
    isalreadyServed = false;
    waiterState = WaiterState::None;
    customerSystem = nullptr;
    if (unit && unit->waiterManager) unit->waiterManager->WaiterFree(*this);
}

} // namespace Restaurant::Floor
