// Marks everything as bought by writing the same keys a purchase writes.
#include "app/UnlockAll.h"

#include "game/GameScene.h"
#include "game/progression/RestaurantContent.h"

#include "framework/core/StorageKeys.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

#include <string>

namespace Restaurant::App {
using namespace Progression;

int UnlockAll()
{
    const auto world = WorldContent::Load(RestaurantsResource);
    if (!world) {
        Engine::Log::Error("--unlock-all: the restaurant content could not be read; the save is unchanged");
        return -1;
    }
    int written = 0;
    for (const RestaurantContent& r : world->restaurants) {
        Engine::Prefs::SetInt(BrindleKit::StorageKeys::UnitUnlockCost(r.label), 0);
        ++written;
        const auto& patches = r.unitDetail.unitPatchDetail;
        for (std::size_t i = 0; i < patches.size(); ++i) {
            const std::string patch = r.label + "Patch" + std::to_string(i);
            Engine::Prefs::SetInt(patch, 0);
            ++written;
            for (std::size_t j = 0; j < patches[i].patchUnitDetail.size(); ++j) {
                Engine::Prefs::SetInt(patch + "PatchUnit" + std::to_string(j), 0);
                ++written;
            }
        }
    }
    return written;
}

} // namespace Restaurant::App
