// A small game world per test, built by the game scene's own steps from content the test
// writes, on the in-memory preference store; it can be torn down and rebuilt from the
// same save, as a restart of the app does. Nothing is reset here by hand: the scene's
// teardown resets every registry and hook; the fixture only prepares the device and an
// empty save.
#pragma once

#include "game/GameScene.h"
#include "game/data/PoolDefinitions.h"
#include "game/data/TemplateLibrary.h"
#include "game/progression/EmptyPatch.h"
#include "game/progression/Floor.h"
#include "game/progression/RestaurantBuilder.h"
#include "game/progression/RestaurantContent.h"
#include "game/progression/Unit.h"
#include "game/progression/UnitManager.h"
#include "game/progression/UnitPatch.h"
#include "game/progression/UnlockManager.h"
#include "game/progression/UpgradesPanel.h"
#include "game/data/Upgrades.h"

#include "doubles/Recorders.h"

#include "framework/analytics/AnalyticsManager.h"
#include "framework/core/GameManager.h"
#include "framework/core/StorageManager.h"

#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace GameTest {

using namespace Restaurant;
using namespace Restaurant::Data;
using namespace Restaurant::Floor;
using namespace Restaurant::Progression;
using BrindleKit::ePoolType;

inline constexpr float kFrame = 1.0f / 60.0f;

// A restaurant serving burgers and fries with `patches` patches of two slots each: slot 0
// of every patch a free table, slot 1 a table at 50. Patch i costs 100 * i.
inline RestaurantContent SmallRestaurant(const std::string& i_Label, int i_UnlockCost, int i_Patches = 4)
{
    RestaurantContent r;
    r.label = i_Label;
    r.products = {ePoolType::Burger, ePoolType::Fries};
    r.counters = {{-2, 0, -8}, {2, 0, -8}};
    r.unitDetail.itemCost = 10;
    r.unitDetail.vipItemCost = 25;
    r.unitDetail.unlockCost = i_UnlockCost;
    r.unitDetail.totalExtension = -1;
    r.patchTemplate.size = {16, 6};
    r.patchTemplate.slots = {{-4, 0, 0}, {4, 0, 0}};
    for (int i = 0; i < i_Patches; ++i) {
        UnitPatchDetail patch;
        patch.patchUnlockCost = 100 * i;
        patch.patchUnitDetail = {PatchUnitDetail{0, UnlockType::UnlockSystem, UnlockType::CustomerTable},
                                 PatchUnitDetail{50, UnlockType::UnlockSystem, UnlockType::CustomerTable}};
        r.unitDetail.unitPatchDetail.push_back(patch);
    }
    return r;
}

// The pool kinds the progression needs, the two machines included (the scene registers
// their templates); no "SpinWheel" pool, so a wheel slot stays a "Soon" spot.
inline PoolsContent TestPools()
{
    PoolsContent pools;
    for (auto [kind, quantity] : std::vector<std::pair<ePoolType, int>>{{ePoolType::UnlockSystem, 4},
                                                                        {ePoolType::CustomerTable, 2},
                                                                        {ePoolType::Confetti, 1},
                                                                        {ePoolType::UnitPatch, 0},
                                                                        {ePoolType::Arcade, 0},
                                                                        {ePoolType::AirHockey, 0}})
        pools.pools.push_back(PoolEntry{kind, {BrindleKit::ToString(kind)}, quantity});
    return pools;
}

class GameWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Prefs::DeleteAll();
        Engine::Application::SetDevelopmentBuild(false);
        // Online, as the executable starts: the pop-up manager freezes an offline game at its
        // first network check, 60 s in.
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Engine::Resources::SetRoot(RESTAURANT_ASSETS_DIR);
    }
    void TearDown() override
    {
        m_Scene.reset();
        Engine::Prefs::DeleteAll();
    }

    // Builds the world with the scene's steps, then runs the first frame: the level is
    // loaded, the restaurants are built from the save and the level starts.
    void Start(WorldContent i_Content, PoolsContent i_Pools = TestPools(), const std::function<void()>& i_BeforeFirstFrame = {})
    {
        m_Content = std::move(i_Content);
        m_Pools = std::move(i_Pools);
        m_Scene.reset();
        m_Scene = std::make_unique<Engine::Scene>(7);
        // Registries belong to the world: each new one registers the test's own template.
        TemplateLibrary::Register("Arcade", [](Engine::GameObject& i_Root) { i_Root.AddComponent<NavObstacle>(); });
        {
            Engine::Scene::BuildScope scope(*m_Scene);
            GameSceneSteps::BuildManagers(*m_Scene);
            BrindleKit::AnalyticsManager::Instance()->AddService(m_Analytics);
            GameSceneSteps::BuildPools(*m_Scene, m_Pools);
            GameSceneSteps::BuildData(*m_Scene);
            GameSceneSteps::BuildRestaurants(*m_Scene, m_Content, m_GameUpgrades);
            GameSceneSteps::BuildFloor(*m_Scene);
            if (m_WithGuide) GameSceneSteps::BuildTutorial(*m_Scene);
        }
        if (i_BeforeFirstFrame) i_BeforeFirstFrame();
        m_Scene->Step(kFrame);
    }

    // Tears the world down without a pause (as a killed app) and builds it again.
    void Restart()
    {
        m_Scene.reset();
        Start(m_Content, m_Pools);
    }

    void Run(float i_Seconds)
    {
        const int frames = static_cast<int>(i_Seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) m_Scene->Step(kFrame);
    }

    // Stands on the spot for the given time, then steps off if the spot is still there.
    void StandOn(UnlockManager& i_Spot, float i_Seconds = 20.0f)
    {
        i_Spot.OnEnter();
        Run(i_Seconds);
        if (i_Spot.GetGameObject().ActiveInHierarchy()) i_Spot.OnExit();
    }

    // Stands on the spot until the condition holds (checked every frame) or the time is up;
    // the player stays on it. Returns whether the condition came true.
    bool StandUntil(UnlockManager& i_Spot, const std::function<bool()>& i_Done, float i_Seconds = 20.0f)
    {
        i_Spot.OnEnter();
        for (int i = 0; i < static_cast<int>(i_Seconds * 60.0f); ++i) {
            m_Scene->Step(kFrame);
            if (i_Done()) return true;
        }
        return false;
    }

    Unit& UnitAt(std::size_t i_Index) { return *UnitManager::Instance()->unit.at(i_Index); }
    static int Coins() { return BrindleKit::StorageManager::Instance()->CoinsAmount(); }
    static void SetCoins(int i_Coins) { BrindleKit::StorageManager::Instance()->SetCoinsAmount(i_Coins); }
    static int Stat(const char* i_Key) { return Engine::Prefs::GetInt(i_Key, 0); }

    // What the game asked of the sound, haptic and analytics services, over every world
    // of the test; installed before the first world.
    TestDoubles::AudioRecorder m_Audio;
    TestDoubles::HapticsRecorder m_Haptics;
    std::shared_ptr<TestDoubles::AnalyticsRecorder> m_Analytics = std::make_shared<TestDoubles::AnalyticsRecorder>();
    std::unique_ptr<Engine::Scene> m_Scene;
    // Builds the tutorial too; worlds of the progression leave it out.
    bool m_WithGuide = false;
    WorldContent m_Content;
    PoolsContent m_Pools;
    UpgradesData m_GameUpgrades;
};

} // namespace GameTest
