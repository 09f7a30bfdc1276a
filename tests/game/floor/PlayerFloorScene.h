// A small floor for the counter, stack, player and camera tests: a pool of every food
// kind and the arrow, a unit manager with a food-speed upgrade table, and on demand the
// player (from its template, or the whole rig) and food counters.
#pragma once

#include "game/floor/CharacterInput.h"
#include "game/floor/CounterTemplates.h"
#include "game/floor/FloorGuide.h"
#include "game/floor/FloorHub.h"
#include "game/floor/OrderStack.h"
#include "game/floor/PlayerReff.h"
#include "game/floor/PlayerTemplates.h"
#include "game/floor/Product.h"
#include "game/floor/Table.h"
#include "game/progression/UnitManager.h"

#include "doubles/Recorders.h"

#include "framework/core/Managers.h"
#include "framework/core/PoolManager.h"
#include "framework/core/StorageKeys.h"
#include "framework/ui/HapticManager.h"
#include "framework/ui/SoundManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace PlayerFloor {

using BrindleKit::ePoolType;
using namespace Restaurant;
using namespace Restaurant::Data;
using namespace Restaurant::Floor;
using namespace Restaurant::Progression;

inline constexpr float Frame = 1.0f / 60.0f;

// Level 0 (nothing bought) and level 1 of an upgrade.
inline UpgradeDetail OneLevel(UpgradesType i_Type, float i_Value)
{
    UpgradeDetail detail;
    detail.upgradeType = i_Type;
    detail.upgradeLevel = {UpgradeLevel{10, 0.0f, ""}, UpgradeLevel{20, i_Value, ""}};
    return detail;
}

class PlayerFloorTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        Engine::Prefs::DeleteAll();
        m_OldRoot = Engine::Resources::Root();
        Engine::Resources::SetRoot(RESTAURANT_ASSETS_DIR);
        Engine::Scene::BuildScope scope(m_Scene);
        Engine::GameObject& managers = m_Scene.CreateObject("Managers");
        BrindleKit::SoundManager::Build(m_Scene, &managers.GetTransform());
        m_Scene.CreateObject("HapticManager", &managers.GetTransform()).AddComponent<BrindleKit::HapticManager>();
        managers.AddComponent<BrindleKit::Managers>().Reset();
        m_Pool = &m_Scene.CreateObject("PoolManager").AddComponent<BrindleKit::PoolManager>();
        for (ePoolType kind : FoodKinds())
            Define(kind, FoodItemTemplate(kind), 3);
        Define(ePoolType::Arrow, ArrowTemplate(), 1);
        m_Units = &m_Scene.CreateObject("UnitManager").AddComponent<UnitManager>();
        // Tables are looked up by the upgrade's number, so every earlier kind needs a row.
        m_Units->gameUpgrades.upgrades.upgradeDetails = {
            OneLevel(UpgradesType::ExtraMoney, 1.0f), OneLevel(UpgradesType::MagnetRange, 1.0f),
            OneLevel(UpgradesType::CustomerSpeed, 1.0f), OneLevel(UpgradesType::FoodPickUpSpeed, 0.2f)};
    }

    void TearDown() override
    {
        Engine::Prefs::DeleteAll();
        Engine::Resources::SetRoot(m_OldRoot);
    }

    void Define(ePoolType i_Kind, Engine::Template i_Template, int i_Quantity)
    {
        BrindleKit::PoolConfig config;
        config.Template = std::move(i_Template);
        config.InitialQuantity = i_Quantity;
        m_Pool->PoolItemsDefinition.Set(i_Kind, config);
    }

    // The player from its template at the origin, with a character model bound to its
    // controller (no player manager, no joystick).
    PlayerReff& AddPlayer()
    {
        Engine::Scene::BuildScope scope(m_Scene);
        Engine::GameObject* root = m_Scene.Instantiate(PlayerTemplate());
        m_Player = root->GetComponent<PlayerReff>();
        Engine::GameObject* model = m_Scene.Instantiate(CharacterTemplate(CharacterLook{}), &root->GetTransform());
        m_Player->input->BindAnimator(model->GetComponent<Engine::Animator>());
        return *m_Player;
    }

    // A counter making that kind, initialised, at a position.
    Table& AddCounter(ePoolType i_Kind, const glm::vec3& i_At = glm::vec3(0.0f, 0.0f, 5.0f))
    {
        Engine::GameObject* counter = nullptr;
        {
            Engine::Scene::BuildScope scope(m_Scene);
            counter = m_Scene.Instantiate(CounterTemplate());
            counter->GetTransform().SetPosition(i_At);
        }
        Table& table = *counter->GetComponent<Table>();
        table.InitTable(Product{i_Kind, BrindleKit::ToString(i_Kind), BrindleKit::ToString(i_Kind), nullptr});
        return table;
    }

    // Buys the food-speed upgrade (worth 0.2 s) and installs a character power on top.
    void SetFoodSpeed(bool i_Upgrade, float i_CharacterPower)
    {
        Engine::Prefs::SetInt(BrindleKit::StorageKeys::GameUpgrades(ToString(UpgradesType::FoodPickUpSpeed)),
                              i_Upgrade ? 1 : 0);
        FloorHub::Of(m_Scene).SetCharacterPowerSource([i_CharacterPower](UpgradesType i_Type) {
            return i_Type == UpgradesType::FoodPickUpSpeed ? i_CharacterPower : 0.0f;
        });
    }

    // A fresh item of that kind from the pool.
    Engine::GameObject& Take(ePoolType i_Kind)
    {
        Engine::GameObject* item = m_Pool->Dequeue(i_Kind);
        EXPECT_NE(item, nullptr);
        return *item;
    }

    void Step(int i_Frames = 1)
    {
        for (int i = 0; i < i_Frames; ++i)
            m_Scene.Step(Frame);
    }
    // Steps whole frames until at least i_Seconds of game time have passed.
    void Advance(float i_Seconds)
    {
        const double until = m_Scene.Clock().Time() + i_Seconds - 1e-6;
        while (m_Scene.Clock().Time() < until)
            m_Scene.Step(Frame);
    }
    bool RunUntil(const std::function<bool()>& i_Condition, float i_Seconds)
    {
        const double until = m_Scene.Clock().Time() + i_Seconds;
        while (!i_Condition()) {
            if (m_Scene.Clock().Time() >= until) return false;
            m_Scene.Step(Frame);
        }
        return true;
    }
    double Now() const { return m_Scene.Clock().Time(); }

    // What the game asked of the sound and haptic services; installed before the world.
    TestDoubles::AudioRecorder m_Audio;
    TestDoubles::HapticsRecorder m_Haptics;
    Engine::Scene m_Scene;
    std::string m_OldRoot;
    BrindleKit::PoolManager* m_Pool = nullptr;
    UnitManager* m_Units = nullptr;
    PlayerReff* m_Player = nullptr;
};

} // namespace PlayerFloor
