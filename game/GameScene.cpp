// Builder of the game scene from the content in assets/.
#include "game/GameScene.h"

#include "game/GameNavigation.h"

#include "game/PoolDefinitions.h"
#include "game/data/DataManager.h"
#include "game/floor/PopUpManager.h"
#include "game/progression/GameUpgrades.h"
#include "game/progression/ProgressionTemplates.h"
#include "game/progression/RestaurantBuilder.h"
#include "game/progression/RestaurantContent.h"
#include "game/progression/Screen_GameUpgrade.h"
#include "game/progression/Unit.h"
#include "game/progression/UnitManager.h"

#include "framework/core/GameManager.h"
#include "framework/core/Managers.h"
#include "framework/core/PoolManager.h"
#include "framework/core/StorageManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/graphics/MeshRenderer.h"

#include <algorithm>

namespace Restaurant {
namespace GameSceneSteps {

void BuildManagers(Engine::Scene& i_Scene)
{
    Engine::GameObject& registry = i_Scene.CreateObject("Managers");
    BrindleKit::Managers& managers = registry.AddComponent<BrindleKit::Managers>();
    i_Scene.CreateObject("StorageManager", &registry.GetTransform()).AddComponent<BrindleKit::StorageManager>();
    i_Scene.CreateObject("GameManager", &registry.GetTransform()).AddComponent<BrindleKit::GameManager>();
    managers.Reset();
}

void BuildPools(Engine::Scene& i_Scene, const PoolsContent& i_Pools)
{
    ProgressionTemplates::Register();
    BrindleKit::PoolManager& pool = i_Scene.CreateObject("PoolManager").AddComponent<BrindleKit::PoolManager>();
    ApplyPoolDefinitions(pool, i_Pools);
}

void BuildData(Engine::Scene& i_Scene) { i_Scene.CreateObject("DataManager").AddComponent<DataManager>(); }

void BuildRestaurants(Engine::Scene& i_Scene, const WorldContent& i_World, const UpgradesData& i_GameUpgrades)
{
    for (const std::string& fault : Validate(i_World, nullptr)) Engine::Log::Warning("restaurant content: {}", fault);

    // One ground plane under every restaurant: the floor cash piles land on.
    glm::vec3 min(-20.0f, 0.0f, -20.0f), max(20.0f, 0.0f, 20.0f);
    for (const RestaurantContent& r : i_World.restaurants) {
        const float reach = static_cast<float>(r.offset) * static_cast<float>(r.unitDetail.unitPatchDetail.size() + 2);
        min = glm::min(min, r.position - glm::vec3(20.0f, 0.0f, 20.0f));
        max = glm::max(max, r.position + glm::vec3(20.0f, 0.0f, 20.0f + reach));
    }
    Engine::GameObject& ground = i_Scene.CreateObject("Ground");
    ground.GetTransform().SetPosition(glm::vec3((min.x + max.x) * 0.5f, -0.01f, (min.z + max.z) * 0.5f));
    ground.AddComponent<Engine::MeshRenderer>(Engine::MeshKind::Plane, Engine::Color::Hex(0x7FB069))
        .SetLocalScale(glm::vec3(max.x - min.x, 1.0f, max.z - min.z));

    UnitManager& units = i_Scene.CreateObject("UnitManager").AddComponent<UnitManager>();
    units.ground = &ground;
    units.gameUpgrades = i_GameUpgrades;
    for (const RestaurantContent& r : i_World.restaurants) units.unit.push_back(&RestaurantBuilder::Build(i_Scene, r));
    i_Scene.CreateObject("Navigation").AddComponent<GameNavigation>();
}

void BuildFloor(Engine::Scene& i_Scene) { i_Scene.CreateObject("PopUpManager").AddComponent<PopUpManager>(); }

} // namespace GameSceneSteps

void RegisterGameScene()
{
    using namespace GameSceneSteps;
    Engine::SceneManager::Register(
        GameSceneName,
        Engine::SceneDefinition{{
            BuildManagers,
            [](Engine::Scene& i_Scene) {
                BuildPools(i_Scene, PoolsContent::Load(PoolsResource).value_or(PoolsContent{}));
                GameUpgrades::Register();
            },
            BuildData,
            [](Engine::Scene& i_Scene) {
                BuildRestaurants(i_Scene, WorldContent::Load(RestaurantsResource).value_or(WorldContent{}),
                                 UpgradesData::Load(GameUpgradesResource));
            },
            BuildFloor,
            [](Engine::Scene& i_Scene) { Screen_GameUpgrade::Build(i_Scene); },
        }});
}

} // namespace Restaurant
