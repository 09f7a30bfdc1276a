// Customer seat: the order's road from the customer's arrival to the cash pile.
#include "game/floor/CustomerSystem.h"

#include "game/data/DataManager.h"
#include "game/data/TemplateLibrary.h"
#include "game/floor/Briefcase.h"
#include "game/floor/CashParticle.h"
#include "game/floor/Customer.h"
#include "game/floor/CustomerManager.h"
#include "game/floor/CustomerTemplates.h"
#include "game/floor/FloorGuide.h"
#include "game/floor/FloorHub.h"
#include "game/floor/FloorUnit.h"
#include "game/floor/GameSounds.h"
#include "game/floor/OrderStack.h"
#include "game/floor/PlayerReff.h"
#include "game/floor/PopUpManager.h"
#include "game/floor/Waiter.h"
#include "game/floor/WaiterManager.h"

#include "framework/core/GameManager.h"
#include "framework/core/StorageKeys.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/graphics/WorldLabel.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>

namespace Restaurant::Floor {
using namespace Data;

using BrindleKit::ePoolType;
using BrindleKit::PoolManager;

namespace {
// Index of the waiter magnet in a unit's waiter upgrade table.
constexpr std::size_t s_WaiterMagnetEntry = 1;
// A VIP drops a briefcase when the draw in 0..99 is below this.
constexpr int s_BriefcaseChance = 20;

// The operands are long long so that two int-sized amounts cannot overflow while being added; the
// sum is then clamped. For example 2147483647 + 1 returns 2147483647 instead of wrapping to a
// negative price.
int SaturatingAdd(long long i_A, long long i_B)
{
    const long long sum = i_A + i_B;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void SetActive(Engine::GameObject* i_Object, bool i_Active)
{
    if (i_Object) i_Object->SetActive(i_Active);
}

void ShowBubble(ItemUI* i_Bubble, bool i_Shown)
{
    if (i_Bubble) i_Bubble->GetGameObject().SetActive(i_Shown);
}
} // namespace

// Init must not run before the level does. In the Idle state it hangs on OnLevelStarted; otherwise
// it follows after 0.1 s. OnDisable undoes both, so a seat switched on again goes through Init and
// queues anew.
void CustomerSystem::OnEnable()
{
    SetActive(tableTrigger, false);
    if (BrindleKit::GameManager::Instance()->GameState == BrindleKit::eGameState::Idle) {
        // A pending subscription is kept, so the level start queues this seat once.
        if (m_LevelStartedSubscription != 0) return;
        m_LevelStartedSubscription = BrindleKit::GameManagerBase::OnLevelStarted.Subscribe(Life(), [this] {
            // The subscription is one-shot: it ends itself and clears the id, which lets a later
            // OnEnable subscribe again.
            BrindleKit::GameManagerBase::OnLevelStarted.Unsubscribe(m_LevelStartedSubscription);
            m_LevelStartedSubscription = 0;
            Init();
        });
    } else {
        Invoke("Init", 0.1f, [this] { Init(); });
    }
}

void CustomerSystem::OnDisable()
{
    if (m_LevelStartedSubscription != 0) {
        BrindleKit::GameManagerBase::OnLevelStarted.Unsubscribe(m_LevelStartedSubscription);
        m_LevelStartedSubscription = 0;
    }
    // Drops whatever is still pending: the delayed Init, the opening of the serving trigger, and
    // the end of the meal.
    CancelInvoke();
    // A seat switched off (a level load takes the tables back) leaves the spawner's line
    // and lets go of its customer, so nothing later reaches a seat that is not there.
    if (unit && unit->customerManager) unit->customerManager->CancelRequest(*this);
    // Nor does a waiter come for it.
    if (unit && unit->waiterManager) unit->waiterManager->CustomerIsServed(*this);
    // The waiter may have moved on to another table since the pairing, so its own link is compared
    // before it is released.
    if (waiter && waiter->customerSystem == this) waiter->UnAssignCustomer();
    if (customer && customer->customerSystem == this) customer->customerSystem = nullptr;
    customer = nullptr;
    currItem = nullptr;
    isEnter = false;
}

void CustomerSystem::Start()
{
    // Start computes the value once, because upgrades bought earlier raise no event for this seat;
    // afterwards each OnUpgrade refreshes it.
    UpgradedItemCost(-1);
    FloorEvents::OnUpgrade.Subscribe(Life(), [this](int i_Value) { UpgradedItemCost(i_Value); });
}

void CustomerSystem::UpgradedItemCost(int /*i_Value*/)
{
    upgradedItemCost = FloorHub::Of(GetScene()).UpgradeValue(UpgradesType::ExtraMoney) +
                       FloorHub::Of(GetScene()).CharacterPower(UpgradesType::ExtraMoney);
}

void CustomerSystem::Init()
{
    unit = FindFloorUnit(GetGameObject());
    if (!unit) Engine::Log::Warning("seat '{}' stands in no restaurant; it asks for no customer", GetGameObject().Name());
    RegisterCustomer();
}

void CustomerSystem::RegisterCustomer()
{
    // A seat without a unit or spawner stays empty; Init has already logged the missing unit.
    if (!unit || !unit->customerManager) return;
    unit->customerManager->RequestCustomer(*this);
}

void CustomerSystem::ActivateCustomer(Customer& i_Customer)
{
    // Links, status and signs are set before SetPath, because the arrival leads to OnReached,
    // which reads the customer and its status. The status needs the reset since a pooled customer
    // may come back still marked AfterFinish from its last visit.
    customer = &i_Customer;
    i_Customer.customerSystem = this;
    i_Customer.customerStatus = CustomerStatus::BeforeOrder;
    SetActive(vipCard, i_Customer.customerType == CustomerType::Vip);
    SetActive(i_Customer.customerUI, true);
    i_Customer.SetPath(seatPoint ? seatPoint->Position() : GetTransform().Position());
}

void CustomerSystem::OnReached()
{
    // The same customer also reports an arrival when it walks out; the status keeps that from
    // opening a second order.
    if (!customer || customer->customerStatus != CustomerStatus::BeforeOrder) return;
    InitCustomerTable();
    SetActive(customer->customerUI, false);
    customer->SitDown(seatPoint ? *seatPoint : GetTransform());
}

// Opens the order: counts the request, shows the bubble, picks the product, then asks for a waiter
// and schedules the player's trigger. The product has to be chosen before RequestWaiter, since
// from then on the order can be served.
void CustomerSystem::InitCustomerTable()
{
    const char* requests = BrindleKit::StorageKeys::TotalOrderRequest;
    Engine::Prefs::AddInt(requests, 1);
    ShowBubble(itemUI, true);

    if (!unit || unit->product.empty()) {
        // Without a product neither a waiter is requested nor the trigger opened, so the customer
        // stays seated with the bubble showing.
        Engine::Log::Error("seat '{}' has no product to order; the customer waits", GetGameObject().Name());
        return;
    }
    std::size_t index = 0;
    // The first order of the tutorial is fixed to product 0 and moves the guide on to its order
    // step; later orders are drawn at random.
    if (FloorGuide::GuideState() < FloorGuideState::OrderGuideStart) {
        FloorGuide::SetGuideState(FloorGuideState::OrderGuideStart);
    } else {
        // The upper bound is exclusive, so the draw is 0 or 1 and orders come from the first two
        // products. With a single product a draw of 1 falls back to 0.
        index = static_cast<std::size_t>(Engine::Random::Range(0, 2));
        if (index >= unit->product.size()) {
            Engine::Log::Warning("restaurant '{}' lists one product; every order is for it", unit->label);
            index = 0;
        }
    }
    product = unit->product[index];
    if (itemUI && itemUI->imgItemIcon) itemUI->imgItemIcon->SetIcon(product.icon);

    RequestWaiter();
    // The trigger opens through a delayed call that OnDisable cancels along with the others.
    Invoke("ShowServingTrigger", ServingDelay, [this] { SetActive(tableTrigger, true); });
}

void CustomerSystem::WaiterAllocated(Waiter* i_Waiter) { waiter = i_Waiter; }

void CustomerSystem::RequestWaiter()
{
    if (!unit || !unit->waiterManager) return;
    unit->waiterManager->RequestOrder(*this);
}

void CustomerSystem::ReleaseWaiter()
{
    // Only a waiter still working on this seat is told; one paired earlier and busy at
    // another table keeps its order.
    if (waiter && waiter->customerSystem == this) waiter->UnAssignCustomer();
    if (unit && unit->waiterManager) unit->waiterManager->CustomerIsServed(*this);
}

void CustomerSystem::OnEnter()
{
    isEnter = true;
    // Ignores the player when food is already on the table, the seat is empty, or the customer is
    // on its way out.
    if (currItem || !customer || customer->customerStatus != CustomerStatus::BeforeOrder) return;
    PlayerReff* player = FloorHub::Of(GetScene()).Player();
    if (!player || !player->orderStack) return;
    Item* item = player->orderStack->GetItem(product.poolType);
    // The waiter is released after the player is known to carry the dish; otherwise walking past
    // empty-handed would cost the seat its waiter.
    if (!item) return;
    ReleaseWaiter();
    OrderPlaced(*item, false);
}

void CustomerSystem::OnExit() { isEnter = false; }

// Both ways of serving end here: OnEnter for the player, and a waiter's delivery. It books the
// order, puts the food down, starts the eating animation and schedules OnItemFinish.
void CustomerSystem::OrderPlaced(Item& i_Item, bool i_IsWaiter)
{
    if (!customer) {
        Engine::Log::Warning("food handed to seat '{}' with no customer; it goes back to the pool", GetGameObject().Name());
        PoolManager::Instance()->Queue(i_Item.poolType, &i_Item.GetGameObject());
        return;
    }
    OnOrderServed.Raise(i_IsWaiter);
    DataManager* units = DataManager::Instance();
    const bool isVip = customer->customerType == CustomerType::Vip;
    // A VIP order counts twice in the statistics, once as VIP and once in the overall total, but
    // once for the quest.
    if (isVip) units->UpdateGameStats(GameStats::TotalServedFoodVIP, 1);
    units->UpdateGameStats(GameStats::TotalServedFood, 1);
    units->UpdateGameQuest(QuestType::ServeFood, 1);

    // Set before PlaceFood, which works on currItem; a non-null value also makes OnEnter refuse a
    // second dish.
    currItem = &i_Item;
    PlaceFood(i_IsWaiter);

    ShowBubble(itemUI, false);
    if (customer->aiSystem) customer->aiSystem->SetAnimation(AnimType::Eating);
    if (isVip) {
        const int draw = briefcaseDraw ? briefcaseDraw() : Engine::Random::Range(0, 100);
        // Draws 0 to 19 drop a briefcase, so 20 in 100 VIP orders do; a draw of 20 does not.
        if (draw < s_BriefcaseChance) SpawnBriefcase();
    }
    if (FloorGuide::GuideState() == FloorGuideState::OrderDeliverGuideDelay) isGuideCompleted = 2;
    Invoke("OnItemFinish", EatingTime, [this] { OnItemFinish(); });
}

void CustomerSystem::PlaceFood(bool i_IsWaiter)
{
    SetActive(tableTrigger, false);
    Engine::Transform& food = currItem->GetTransform();
    // The world pose is kept while reparenting, so the food starts from where it was carried and
    // the jump below brings it to the holder's origin.
    food.SetParent(itemHolder ? itemHolder : &GetTransform(), true);
    // Served in the moment it landed on the stack, its model may still be hidden.
    SetActive(currItem->holder, true);
    // The quaternion (1, 0, 0, 0) is the identity, w first: the food turns upright relative to its
    // holder within half a second.
    Engine::Tween::LocalRotate(food, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), 0.5f);
    if (!i_IsWaiter) {
        PlayGameSound(oderPlace, 1.0f);
        PlayGameHaptic(Engine::HapticType::MediumImpact);
    }
    SetActive(vipCard, false);
    Engine::Tween::LocalJump(food, glm::vec3(0.0f), 1.0f, 1, 0.5f);
}

// Ends the visit in a fixed order: customer sent out, food pooled, cash paid, links cleared, and
// last of all a new customer requested. Registering earlier would queue a seat that still holds
// the old visit's state.
void CustomerSystem::OnItemFinish()
{
    if (!customer) return;
    // Must change before SetPath, so that the next arrival counts as the exit and not as a seat
    // reached.
    customer->customerStatus = CustomerStatus::AfterFinish;
    if (currItem) PoolManager::Instance()->Queue(product.poolType, &currItem->GetGameObject());
    const CustomerManager* spawner = unit ? unit->customerManager : nullptr;
    if (spawner && spawner->customerSpawnPoint) customer->SetPath(spawner->customerSpawnPoint->Position());
    else Engine::Log::Warning("seat '{}' has no entrance to send its customer to", GetGameObject().Name());
    currItem = nullptr;
    // Runs while customer is still set: the price and the kind of pile depend on the customer's
    // type, and a cleared pointer would pay a VIP order at the normal rate.
    SpawnCash();
    ShowBubble(itemUI, false);
    customer = nullptr;
    // The order is done: the next one gets a waiter of its own.
    waiter = nullptr;
    RegisterCustomer();
}

// Price depends on the customer now linked; with none it uses the Normal cost. A bonus of 2.7 adds
// 2 coins and one of -2.7 takes 2 away.
int CustomerSystem::Price() const
{
    if (!unit) return 0;
    const CustomerType type = customer ? customer->customerType : CustomerType::Normal;
    // Truncated toward zero, and kept inside the int range before adding.
    const double bonus = std::clamp<double>(std::trunc(static_cast<double>(upgradedItemCost)),
                                            std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return SaturatingAdd(unit->unitDetail.GetItemCost(type), static_cast<long long>(bonus));
}

// Looks up the stored level in the unit's own table. The level is an index starting at 0, and a
// level that was never stored reads as 0, the table's first entry. With three entries, a stored 5
// gives the last one and a negative level gives 0.
float CustomerSystem::WaiterMagnetValue() const
{
    if (!unit) return 0.0f;
    const int level = Engine::Prefs::GetInt(
        BrindleKit::StorageKeys::WaiterUpgradeLevel(ToString(UpgradesType::WaiterMagnet), unit->label), 0);
    const auto& details = unit->waiterUpgradesData.upgrades.upgradeDetails;
    // A unit without a waiter-magnet table has no magnet to buy.
    if (details.size() <= s_WaiterMagnetEntry || details[s_WaiterMagnetEntry].upgradeLevel.empty()) return 0.0f;
    const auto& levels = details[s_WaiterMagnetEntry].upgradeLevel;
    if (level < 0) return 0.0f;
    if (static_cast<std::size_t>(level) >= levels.size()) {
        Engine::Log::Warning("stored waiter-magnet level {} of '{}' is beyond its table; using the top level", level,
                             unit->label);
        return levels.back().value;
    }
    return levels[static_cast<std::size_t>(level)].value;
}

void CustomerSystem::SpawnCash()
{
    const int price = Price();
    // Any nonzero magnet value skips the pile: the price goes straight to the PopUpManager.
    if (WaiterMagnetValue() != 0.0f) {
        PopUpManager::Instance()->DepositCash(price);
        return;
    }
    const bool rushHour = unit && unit->customerManager && unit->customerManager->isRushHour;
    const bool isVip = customer && customer->customerType == CustomerType::Vip;
    const ePoolType kind = (rushHour || isVip) ? ePoolType::GoldParticle : ePoolType::CashParticle;
    // A pile of this kind still lying at the seat takes the payment: one pile per seat.
    for (CashParticle* lying : GetGameObject().GetComponentsInChildren<CashParticle>(false)) {
        // A pile must match in kind and hang directly under the seat. Cash and gold are kept
        // apart, so a VIP's payment does not join a plain cash pile.
        if (lying->ePoolType_ != kind || lying->GetTransform().Parent() != &GetTransform()) continue;
        lying->AddPayment(price);
        return;
    }
    Engine::GameObject* pile = PoolManager::Instance()->DequeueObject(kind);
    if (!pile) return; // the pool logged it
    if (CashParticle* cash = pile->GetComponent<CashParticle>()) cash->AddPayment(price);
    else Engine::Log::Warning("pile of kind '{}' carries no CashParticle; it pays nothing", BrindleKit::ToString(kind));
    Engine::Transform& pose = pile->GetTransform();
    pose.SetParent(&GetTransform(), false);
    pose.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Local to the seat: the pile appears right above it.
    pose.SetLocalPosition(glm::vec3(0.0f, CashHeight, 0.0f));
    // Activated last, when the amount, parent and pose are already in place.
    pile->SetActive(true);
}

void CustomerSystem::SpawnBriefcase()
{
    // A template registered in the library takes precedence; the one built in code is the
    // fallback.
    const Engine::Template bagTemplate = TemplateLibrary::Get("Briefcase").value_or(BriefcaseTemplate());
    Engine::GameObject* bag = GetScene().Instantiate(bagTemplate);
    // The bag lies where the customer sits, not at the seat's origin.
    if (bag && customer) bag->GetTransform().SetPosition(customer->GetTransform().Position());
}

} // namespace Restaurant::Floor
