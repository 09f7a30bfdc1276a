// The navigation follows the open floor of the shipped world.
#include "game/GameNavigation.h"
#include "game/GameScene.h"

#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

using namespace Restaurant;
using namespace Restaurant::Data;
using namespace Restaurant::Floor;
using namespace Restaurant::Progression;

TEST(GameNavigation, RestaurantFloorsAndTheGroundBetweenThemAreWalkableAroundTables)
{
    Engine::Prefs::DeleteAll();
    Engine::Resources::SetRoot(RESTAURANT_ASSETS_DIR);
    Engine::Scene scene;
    RegisterGameScene();
    ASSERT_TRUE(Engine::SceneManager::LoadScene(scene, GameSceneName));
    scene.Run(3);
    auto* navigation = scene.FindObjectOfType<GameNavigation>();
    ASSERT_NE(navigation, nullptr);
    EXPECT_GT(navigation->FloorCount(), 0u);
    EXPECT_GT(navigation->ObstacleCount(), 0u) << "counters and tables are walked around";

    auto& nav = scene.System<Engine::NavMeshWorld>();
    // The first restaurant stands at the origin and is open; the second, 40 units along x, is for sale.
    EXPECT_TRUE(nav.IsWalkable({0.0f, 0.0f, 4.5f}));
    EXPECT_TRUE(nav.IsWalkable({2.5f, 0.0f, -3.0f})) << "between the tables of the first patch";
    EXPECT_FALSE(nav.IsWalkable({0.0f, 0.0f, -3.0f})) << "inside the middle table";
    EXPECT_TRUE(nav.IsWalkable({40.0f, 0.0f, 3.0f})) << "the lot of the restaurant for sale can be walked to";
    Engine::Prefs::DeleteAll();
}
