// The designers' shortcut: after it, nothing of the shipped content is left for sale.
#include "app/UnlockAll.h"

#include "game/GameScene.h"
#include "game/progression/RestaurantContent.h"

#include "engine/core/Resources.h"
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <string>

using namespace Restaurant;
using namespace Restaurant::Data;
using namespace Restaurant::Floor;
using namespace Restaurant::Progression;

// Wipes the preferences, runs the unlock shortcut once, then walks the restaurant content loaded
// from the shipped assets and checks that the price key of each purchasable thing is stored as 0.
// The walk counts those keys as it goes, and the count must equal what the shortcut says it wrote.
TEST(UnlockAllTest, EveryRestaurantPatchSlotAndReceptionDeskIsBought)
{
    Engine::Prefs::DeleteAll();
    Engine::Resources::SetRoot(RESTAURANT_ASSETS_DIR);
    const auto world = WorldContent::Load(RestaurantsResource);
    ASSERT_TRUE(world);
    ASSERT_FALSE(world->restaurants.empty());

    const int written = App::UnlockAll();
    int expected = 0;
    for (const RestaurantContent& r : world->restaurants) {
        SCOPED_TRACE(r.label);
        // The default of -99 tells a key that was never written from one written as 0.
        EXPECT_EQ(Engine::Prefs::GetInt("UnitUnlockCost" + r.label, -99), 0);
        EXPECT_EQ(Engine::Prefs::GetInt(r.label + "WaiterUnlockCost", -99), 0) << "the reception desk";
        expected += 2;
        const auto& patches = r.unitDetail.unitPatchDetail;
        // Keys nest by index: the first unit of the second patch ends in Patch1PatchUnit0.
        for (std::size_t i = 0; i < patches.size(); ++i) {
            const std::string patch = r.label + "Patch" + std::to_string(i);
            EXPECT_EQ(Engine::Prefs::GetInt(patch, -99), 0) << patch;
            ++expected;
            for (std::size_t j = 0; j < patches[i].patchUnitDetail.size(); ++j) {
                EXPECT_EQ(Engine::Prefs::GetInt(patch + "PatchUnit" + std::to_string(j), -99), 0);
                ++expected;
            }
        }
    }
    EXPECT_EQ(written, expected);
    Engine::Prefs::DeleteAll();
}
