// The customer test restaurant with waiters: a Waiter pool, a counter for each product,
// the unit's waiter roster at a spawn point and a waiter upgrade table.
#pragma once

#include "CustomerFloorScene.h"

#include "game/floor/CounterTemplates.h"
#include "game/floor/Table.h"
#include "game/floor/Waiter.h"
#include "game/floor/WaiterManager.h"
#include "game/floor/WaiterTemplates.h"

#include "engine/nav/NavMeshAgent.h"

namespace FloorTest {

inline const glm::vec3 WaiterSpawn{-6.0f, 0.0f, -2.0f};
inline const glm::vec3 BurgerCounter{-4.0f, 0.0f, -5.0f};
inline const glm::vec3 CakeCounter{4.0f, 0.0f, -5.0f};
// Waiter speed bonus at levels 0, 1 and 2 of the test restaurant's table.
inline constexpr float SpeedLevel0 = 0.5f;
inline constexpr float SpeedLevel1 = 1.0f;
inline constexpr float SpeedLevel2 = 2.0f;

class WaiterFloorTest : public CustomerFloorTest {
protected:
    void SetUp() override
    {
        CustomerFloorTest::SetUp();
        Engine::Scene::BuildScope scope(m_Scene);
        BrindleKit::PoolManager& pool = *BrindleKit::PoolManager::Instance();
        BrindleKit::PoolConfig config;
        config.Template = WaiterTemplate();
        config.InitialQuantity = 2;
        pool.PoolItemsDefinition.Set(ePoolType::Waiter, config);
        pool.Prebake();

        m_Counters = {&AddCounter(ePoolType::Burger, BurgerCounter), &AddCounter(ePoolType::Cake, CakeCounter)};
        for (std::size_t i = 0; i < m_Counters.size(); ++i) m_Unit->product[i].table = m_Counters[i];

        Engine::GameObject& spawn = m_Scene.CreateObject("WaiterSpawn", &m_Unit->GetTransform());
        spawn.GetTransform().SetPosition(WaiterSpawn);
        m_Roster = &m_Unit->GetGameObject().AddComponent<WaiterManager>();
        m_Roster->waiterSpawnPoint = &spawn.GetTransform();
        m_Unit->waiterManager = m_Roster;

        UpgradeDetail speed;
        speed.upgradeType = UpgradesType::WaiterSpeed;
        speed.upgradeLevel = {UpgradeLevel{10, SpeedLevel0, ""}, UpgradeLevel{20, SpeedLevel1, ""},
                              UpgradeLevel{0, SpeedLevel2, ""}};
        UpgradeDetail magnet;
        magnet.upgradeType = UpgradesType::WaiterMagnet;
        magnet.upgradeLevel = {UpgradeLevel{10, 0.0f, ""}, UpgradeLevel{0, 1.0f, ""}};
        m_Unit->waiterUpgradesData.upgrades.upgradeDetails = {speed, magnet};
    }

    Table& AddCounter(ePoolType i_Kind, const glm::vec3& i_At)
    {
        Engine::GameObject* counter = m_Scene.Instantiate(CounterTemplate());
        counter->GetTransform().SetPosition(i_At);
        Table& table = *counter->GetComponent<Table>();
        table.InitTable(Product{i_Kind, BrindleKit::ToString(i_Kind), BrindleKit::ToString(i_Kind), nullptr});
        return table;
    }

    // Stores n hires and sets the roster up, as the restaurant does when it opens: after
    // the level's load, which takes every handed-out pool object back.
    void Hire(int i_Count)
    {
        if (Now() == 0.0) Step();
        Engine::Prefs::SetInt(std::string("WaiterTotalUnlock") + m_Unit->label, i_Count);
        m_Roster->Init(*m_Unit);
    }

    Waiter& OnlyWaiter()
    {
        EXPECT_EQ(m_Roster->Hired().size(), 1u);
        return *m_Roster->Hired().front();
    }

    // Whether a seat has been handed its food.
    static bool Served(const CustomerSystem& i_Seat) { return i_Seat.currItem != nullptr; }

    std::vector<Table*> m_Counters;
    WaiterManager* m_Roster = nullptr;
};

} // namespace FloorTest
