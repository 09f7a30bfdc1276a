// Marks everything for sale as bought by writing the same keys a purchase writes.
#include "app/UnlockAll.h"

#include "game/GameScene.h"
#include "game/progression/RestaurantContent.h"

#include "framework/core/StorageKeys.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

#include <string>

namespace Restaurant::App {
using namespace Progression;

// Walks the content tree, restaurant by restaurant, patch by patch and slot by slot, overwriting
// each stored price with 0.
int UnlockAll()
{
    // Loaded before the first write, so unreadable content leaves no half-changed save.
    const auto world = WorldContent::Load(RestaurantsResource);
    if (!world) {
        Engine::Log::Error("--unlock-all: the restaurant content could not be read; the save is unchanged");
        return -1;
    }
    // Counts writes, not changes: a key that already held 0 counts too. A restaurant with two
    // patches of three and one slots adds 2 + 2 + 4 = 8.
    int written = 0;
    namespace Keys = BrindleKit::StorageKeys;
    for (const RestaurantContent& r : world->restaurants) {
        Engine::Prefs::SetInt(Keys::UnitUnlockCost(r.label), 0);
        Engine::Prefs::SetInt(Keys::WaiterUnlockCost(r.label), 0);
        written += 2;
        const auto& patches = r.unitDetail.unitPatchDetail;
        // Patches and slots are keyed by their position in the content, so both loops must count
        // from 0 in content order.
        for (std::size_t i = 0; i < patches.size(); ++i) {
            const int patch = static_cast<int>(i);
            Engine::Prefs::SetInt(Keys::PatchCost(r.label, patch), 0);
            ++written;
            for (std::size_t j = 0; j < patches[i].patchUnitDetail.size(); ++j) {
                Engine::Prefs::SetInt(Keys::PatchUnitCost(r.label, patch, static_cast<int>(j)), 0);
                ++written;
            }
        }
    }
    return written;
}

} // namespace Restaurant::App
