// Spot looks: goods from the owner, the ring from the remainder, coin flights, the burst.
#include "game/progression/SpotLook.h"

#include "game/floor/PlayerManager.h"
#include "game/progression/EmptyPatch.h"
#include "game/progression/Unit.h"
#include "game/progression/UnitPatch.h"
#include "game/progression/UnlockManager.h"
#include "game/progression/WaiterUnlockSystem.h"

#include "framework/core/PoolManager.h"

#include "engine/core/GameClock.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/WorldLabel.h"

#include <algorithm>

namespace Restaurant::Progression {
using namespace Floor;
namespace {
// Where a coin leaves the player and lands on the spot, above their feet, world units.
constexpr float s_HandHeight = 1.2f;
constexpr float s_LandHeight = 0.3f;
// Height of the coin's arc over the straight line at mid-flight, world units.
constexpr float s_ArcHeight = 1.0f;
// The burst rises above the spot, world units.
constexpr float s_BurstHeight = 1.5f;

SpotGoods SlotGoods(const PatchUnit& i_Slot)
{
    SpotGoods goods;
    switch (i_Slot.patchUnitDetail.unlockType) {
    case UnlockType::CustomerTable: goods = {"Table", "table", 0}; break;
    case UnlockType::Arcade: goods = {"Arcade", "joystick", 0}; break;
    case UnlockType::AirHockey: goods = {"Air hockey", "hockey", 0}; break;
    case UnlockType::SpinWheel: goods = {"Spin wheel", "wheel", 0}; break;
    default: goods = {"Item", "gift", 0}; break;
    }
    // The slot's own cost is overwritten with the stored remainder; the authored price
    // stays in the restaurant's detail.
    const UnitPatch* patch = i_Slot.unitPatch;
    if (patch && patch->unit && patch->index >= 0 && i_Slot.patchUnitIndex >= 0) {
        const auto& patches = patch->unit->unitDetail.unitPatchDetail;
        const auto p = static_cast<std::size_t>(patch->index);
        const auto s = static_cast<std::size_t>(i_Slot.patchUnitIndex);
        if (p < patches.size() && s < patches[p].patchUnitDetail.size()) goods.FullPrice = patches[p].patchUnitDetail[s].cost;
    }
    return goods;
}
} // namespace

SpotGoods GoodsOf(const UnlockManager& i_Spot)
{
    const Engine::GameObject* owner = i_Spot.receiver;
    if (!owner) return {};
    if (const auto* slot = owner->GetComponent<PatchUnit>()) return SlotGoods(*slot);
    if (const auto* marker = owner->GetComponent<EmptyPatch>()) {
        SpotGoods goods{"Floor", "floor", 0};
        const Unit* unit = marker->unit;
        if (unit && marker->Label >= 0 && static_cast<std::size_t>(marker->Label) < unit->unitDetail.unitPatchDetail.size())
            goods.FullPrice = unit->unitDetail.unitPatchDetail[static_cast<std::size_t>(marker->Label)].patchUnlockCost;
        return goods;
    }
    if (const auto* desk = owner->GetComponent<WaiterUnlockSystem>()) return {"Reception", "bell", desk->waiterUpgrades.unlockCost};
    if (const auto* unit = owner->GetComponent<Unit>()) return {unit->label, "shop", unit->unitDetail.unlockCost};
    return {};
}

float SpotRingFill(int i_Remaining, int i_FullPrice, bool i_ForSale)
{
    if (!i_ForSale || i_FullPrice <= 0) return -1.0f;
    return std::clamp(1.0f - static_cast<float>(i_Remaining) / static_cast<float>(i_FullPrice), 0.0f, 1.0f);
}

void SpotLook::Awake()
{
    m_Subscription = UnlockManager::OnUnlock.Subscribe(Life(), [this](Engine::GameObject* i_Receiver) { Burst(i_Receiver); });
}

void SpotLook::OnDisable()
{
    // Put to sleep by its own Update: nothing is flying and what was read still holds.
    if (m_Asleep) return;
    for (std::size_t i = 0; i < CoinCount; ++i) {
        m_Flights[i].Age = -1.0f;
        if (coins[i]) coins[i]->GetGameObject().SetActive(false);
    }
    m_Read = false;
}

void SpotLook::Wake(bool i_Hidden)
{
    if (!m_Asleep) return;
    m_Asleep = false;
    if (i_Hidden) m_Read = false;
    SetEnabled(true);
}

std::size_t SpotLook::FlyingCount() const
{
    return static_cast<std::size_t>(std::count_if(m_Flights.begin(), m_Flights.end(), [](const Flight& f) { return f.Age >= 0.0f; }));
}

void SpotLook::Refresh()
{
    if (!spot) return;
    const SpotGoods what = GoodsOf(*spot);
    m_Receiver = spot->receiver;
    m_FullPrice = what.FullPrice;
    m_Remaining = spot->remainingCost;
    m_Read = true;
    if (goods) {
        goods->SetText(what.Name);
        goods->SetIcon(what.Icon);
        goods->SetVisible(!what.Name.empty());
    }
    if (cost) cost->SetRingFill(
            SpotRingFill(m_Remaining, m_FullPrice, spot->isForSale && spot->rewardType == UnlockManager::RewardType::Cash));
}

void SpotLook::Update()
{
    if (!spot) return;
    m_Anchor = GetTransform().Position();
    const bool paying = m_Read && spot->isEnter && spot->remainingCost < m_Remaining;
    if (!m_Read || spot->receiver != m_Receiver || spot->remainingCost != m_Remaining) Refresh();
    // Most of the time a spot just waits: nothing paid, no cooldown to run down, nothing in
    // the air. It leaves the frame's updates until its spot wakes it; the anchor keeps
    // where it stood, as the spot does not move while it waits.
    else if (m_Cooldown == 0.0f && std::none_of(m_Flights.begin(), m_Flights.end(), [](const Flight& f) { return f.Age >= 0.0f; })) {
        m_Asleep = true;
        SetEnabled(false);
        return;
    }

    const float dt = Engine::Time::DeltaTime();
    m_Cooldown = std::max(0.0f, m_Cooldown - dt);
    if (paying && m_Cooldown <= 0.0f)
        if (const PlayerManager* player = PlayerManager::Existing(); player && player->playerModel) {
            Launch(player->playerModel->GetTransform().Position());
            m_Cooldown = CoinInterval;
        }

    const glm::vec3 to = m_Anchor + glm::vec3(0.0f, s_LandHeight, 0.0f);
    for (std::size_t i = 0; i < CoinCount; ++i) {
        Flight& flight = m_Flights[i];
        if (flight.Age < 0.0f || !coins[i]) continue;
        flight.Age += dt;
        const float t = flight.Age / FlightTime;
        if (t >= 1.0f) {
            flight.Age = -1.0f;
            coins[i]->GetGameObject().SetActive(false);
            continue;
        }
        const glm::vec3 along = flight.From + (to - flight.From) * t;
        coins[i]->SetPosition(along + glm::vec3(0.0f, 4.0f * s_ArcHeight * t * (1.0f - t), 0.0f));
    }
}

void SpotLook::Launch(const glm::vec3& i_From)
{
    for (std::size_t i = 0; i < CoinCount; ++i) {
        if (m_Flights[i].Age >= 0.0f || !coins[i]) continue;
        m_Flights[i] = Flight{i_From + glm::vec3(0.0f, s_HandHeight, 0.0f), 0.0f};
        coins[i]->SetPosition(m_Flights[i].From);
        coins[i]->GetGameObject().SetActive(true);
        return;
    }
}

void SpotLook::Burst(Engine::GameObject* i_Receiver)
{
    if (!spot || !i_Receiver || i_Receiver != spot->receiver) return;
    // A bought slot throws its own confetti over the new item.
    if (i_Receiver->GetComponent<PatchUnit>()) return;
    BrindleKit::PoolManager* pool = BrindleKit::PoolManager::Existing();
    if (!pool) return;
    // The owner may already have moved the spot on (the next patch marker): the burst
    // goes where the player was paying in.
    const glm::vec3 at = m_Read ? m_Anchor : GetTransform().Position();
    if (Engine::GameObject* confetti = pool->Dequeue(BrindleKit::ePoolType::Confetti))
        confetti->GetTransform().SetPosition(at + glm::vec3(0.0f, s_BurstHeight, 0.0f));
}

} // namespace Restaurant::Progression
