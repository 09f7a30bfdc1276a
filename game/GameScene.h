// The game scene: the managers registry and its managers, the pools, the statistics, the
// restaurants with the unit manager, and the floor hub, built as scene steps in that order.
#pragma once

#include <string>

namespace Engine {
class Scene;
}

namespace Restaurant::Data {
struct PoolsContent;
struct UpgradesData;
}

namespace Restaurant::Progression {
struct WorldContent;
}

namespace Restaurant {
using namespace Data;
using namespace Progression;

inline constexpr const char* GameSceneName = "Game";

// Seconds the ads manager waits for the remote configuration before starting the ad
// network anyway [Limit: >= 3, the remote configuration's own time-out].
inline constexpr int AdsRemoteConfigTimeoutSeconds = 4;

// Seconds between two customers a restaurant's spawner sends.
inline constexpr float CustomerProcessingTime = 3.0f;

// Content resources the scene reads.
inline constexpr const char* RestaurantsResource = "data/Restaurants.json";
inline constexpr const char* PoolsResource = "data/Pools.json";
inline constexpr const char* GameUpgradesResource = "data/GameUpgrades.json";

// Registers the game scene's builder under GameSceneName.
void RegisterGameScene();

// The build steps, also used by tests with content of their own. Each expects to run
// inside a build scope (as a scene load does) so hooks start once everything exists.
namespace GameSceneSteps {
// The managers registry with the storage and game managers.
void BuildManagers(Engine::Scene& i_Scene);
// Registers the progression templates, then the pool with one definition per entry.
void BuildPools(Engine::Scene& i_Scene, const PoolsContent& i_Pools);
// The statistics and quest counters.
void BuildData(Engine::Scene& i_Scene);
// The ground, every restaurant side by side at its position, and the unit manager that
// starts them; invalid content is logged line by line and built as far as it is sound.
void BuildRestaurants(Engine::Scene& i_Scene, const WorldContent& i_World, const UpgradesData& i_GameUpgrades);
// The pop-up manager: coin operations and the level start.
void BuildFloor(Engine::Scene& i_Scene);
// The goals around the loop: the tutorial with its overlay.
void BuildTutorial(Engine::Scene& i_Scene);
// The achievement screen, its button and the manager that fills it when the level starts.
void BuildAchievements(Engine::Scene& i_Scene);
} // namespace GameSceneSteps

} // namespace Restaurant
