// Builder of the game scene.
#include "game/GameScene.h"

#include "game/floor/PopUpManager.h"

#include "framework/core/GameManager.h"
#include "framework/core/Managers.h"
#include "framework/core/PoolManager.h"
#include "framework/core/StorageManager.h"

#include "engine/core/SceneManager.h"

namespace Restaurant {
namespace {
void BuildManagers(Engine::Scene& i_Scene)
{
    Engine::GameObject& registry = i_Scene.CreateObject("Managers");
    BrindleKit::Managers& managers = registry.AddComponent<BrindleKit::Managers>();
    i_Scene.CreateObject("StorageManager", &registry.GetTransform()).AddComponent<BrindleKit::StorageManager>();
    i_Scene.CreateObject("GameManager", &registry.GetTransform()).AddComponent<BrindleKit::GameManager>();
    managers.Reset();
}

void BuildPools(Engine::Scene& i_Scene) { i_Scene.CreateObject("PoolManager").AddComponent<BrindleKit::PoolManager>(); }

void BuildFloor(Engine::Scene& i_Scene) { i_Scene.CreateObject("PopUpManager").AddComponent<PopUpManager>(); }
} // namespace

void RegisterGameScene()
{
    Engine::SceneManager::Register(GameSceneName, Engine::SceneDefinition{{BuildManagers, BuildPools, BuildFloor}});
}

} // namespace Restaurant
