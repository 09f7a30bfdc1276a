// Food counter: showcase, preparation routine, hand-outs to the player and to waiters.
#include "game/floor/Table.h"

#include "game/data/Upgrades.h"
#include "game/floor/FloorGuide.h"
#include "game/floor/FloorHub.h"
#include "game/floor/OrderStack.h"
#include "game/floor/PlayerReff.h"
#include "game/floor/Waiter.h"

#include "framework/core/PoolManager.h"

#include "engine/core/GameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/graphics/WorldLabel.h"

#include <algorithm>

namespace Restaurant::Floor {
using namespace Data;

using BrindleKit::ePoolType;
using BrindleKit::PoolManager;

namespace {
// glm::quat takes w first, so this is the identity rotation.
const glm::quat s_NoTurn{1.0f, 0.0f, 0.0f, 0.0f};

// Puts a pooled object under a node at its origin with no turn.
void PlaceUnder(Engine::GameObject& i_Object, Engine::Transform* i_Node)
{
    Engine::Transform& t = i_Object.GetTransform();
    t.SetParent(i_Node, false);
    t.SetLocalPosition(glm::vec3(0.0f));
    t.SetLocalRotation(s_NoTurn);
}
} // namespace

void Table::InitTable(const Product& i_Product)
{
    // InitTable can run again for another product; a nonzero id means the handler is already in
    // place and must not be added twice.
    if (m_UpgradeSubscription == 0)
        m_UpgradeSubscription =
            FloorEvents::OnUpgrade.Subscribe(Life(), [this](int i_Value) { UpgradeFoodSpeed(i_Value); });
    // The event reports only later upgrades, so the current bonus is read once here.
    UpgradeFoodSpeed(-1);

    product = i_Product;
    product.table = this;
    if (itemUI && itemUI->imgItemIcon) itemUI->imgItemIcon->SetIcon(product.icon);

    PoolManager* pool = PoolManager::Instance();
    if (!showCaseItem) {
        showCaseItem = pool->Dequeue(product.poolType);
        if (showCaseItem) {
            PlaceUnder(*showCaseItem, itemHolder);
            showCaseItem->GetTransform().SetLocalScale(glm::vec3(ShowCaseScale));
            if (Item* shown = showCaseItem->GetComponent<Item>(); shown && shown->holder)
                shown->holder->SetActive(true);
        }
    }
    // A new copy is taken; the earlier one goes back rather than stay out of the pool.
    Engine::GameObject* previous = fakeItem;
    // Taken while the earlier copy is still out of the pool, so the pool cannot hand that same
    // object back. A null result leaves the counter without a flying copy.
    fakeItem = pool->Dequeue(product.poolType);
    if (fakeItem) {
        PlaceUnder(*fakeItem, itemHolder);
        if (Item* copy = fakeItem->GetComponent<Item>(); copy && copy->holder) copy->holder->SetActive(true);
        fakeItem->SetActive(false);
    }
    // The kind comes from the old copy itself, since product already describes the new one.
    if (previous)
        if (const Item* old = previous->GetComponent<Item>()) pool->Queue(old->poolType, previous);
}

void Table::UpgradeFoodSpeed(int /*i_Ignored*/)
{
    foodSpeedUpgrade = FloorHub::Of(GetScene()).UpgradeValue(UpgradesType::FoodPickUpSpeed) +
                       FloorHub::Of(GetScene()).CharacterPower(UpgradesType::FoodPickUpSpeed);
}

void Table::OnEnter()
{
    isEnter = true;
    StartRoutine(Prepare());
    FloorHub::Of(GetScene()).ShowInterstitialAd();
}

void Table::OnExit()
{
    // Prepare tests this flag at the top of its loop, so the routine ends by itself and empties
    // the ring.
    isEnter = false;
}

Engine::Routine Table::Prepare()
{
    currTime = 0.0f;
    // Fixed for the whole stay: a bonus of 0.25 gives 0.75 seconds, and an upgrade bought while
    // standing here counts from the next entry.
    OrderReadyTime = 1.0f - foodSpeedUpgrade;
    while (isEnter) {
        co_await Engine::WaitForEndOfFrame();
        currTime += Engine::Time::DeltaTime();
        // An interval of zero or less would break the division; the ring then shows full and an
        // item is due on each pass.
        SetTimerFill(OrderReadyTime > 0.0f ? currTime / OrderReadyTime : 1.0f);
        if (currTime >= OrderReadyTime) {
            // Starts again from 0 and drops the excess, so a slow frame yields one item at most:
            // at 0.80 of 0.75 seconds the extra 0.05 is lost.
            currTime = 0.0f;
            PlaceItem(nullptr);
        }
    }
    SetTimerFill(0.0f);
}

void Table::SetTimerFill(float i_Fill)
{
    if (itemUI && itemUI->imgTimer) itemUI->imgTimer->SetRingFill(std::clamp(i_Fill, 0.0f, 1.0f));
}

void Table::PlaceItem(Waiter* i_Waiter)
{
    PoolManager* pool = PoolManager::Instance();
    Engine::GameObject* item = pool->Dequeue(product.poolType);
    if (!item) return;
    PlaceUnder(*item, itemHolder);

    // A waiter's item needs no flying copy and leaves currTime alone, so the player's preparation
    // goes on undisturbed.
    if (i_Waiter) {
        i_Waiter->AddItem(*item);
        FloorHub::Of(GetScene()).ShowInterstitialAd();
        return;
    }

    PlayerReff* player = FloorHub::Of(GetScene()).Player();
    if (!player || !player->orderStack) {
        Engine::Log::Warning("counter '{}' has no player stack to hand '{}' to", GetGameObject().Name(), product.name_);
        // The item has already left the pool, so it goes back rather than stay on the holder with
        // no owner.
        pool->Queue(product.poolType, item);
        return;
    }
    // Made visible before the stack receives it; InitTable leaves the copy inactive.
    if (fakeItem) fakeItem->SetActive(true);
    player->orderStack->AddItem(*item, fakeItem);
}

void Table::EnableGuide()
{
    // The pointer doubles as the shown flag, so a repeated call takes no second arrow from the
    // pool.
    if (arrow) return;
    arrow = PoolManager::Instance()->Dequeue(ePoolType::Arrow);
    if (!arrow) return;
    arrow->GetTransform().SetParent(&GetTransform(), false);
    arrow->GetTransform().SetLocalPosition(glm::vec3(0.0f, ArrowHeight, ArrowDepth));
}

void Table::DisableGuid()
{
    if (!arrow) return;
    PoolManager::Instance()->Queue(ePoolType::Arrow, arrow);
    // Cleared so that the next EnableGuide can take an arrow again and a second removal does
    // nothing.
    arrow = nullptr;
}

void Table::OnDestroy()
{
    if (m_UpgradeSubscription != 0) FloorEvents::OnUpgrade.Unsubscribe(m_UpgradeSubscription);
    m_UpgradeSubscription = 0;
}

} // namespace Restaurant::Floor
