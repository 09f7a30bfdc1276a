// HUD coin flight: the cost of a frame with a payment's sprites in the air, against an idle HUD frame.
#include "framework/core/GameConfig.h"
#include "framework/core/PoolManager.h"
#include "framework/core/StorageManager.h"
#include "framework/ui/HUDManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/RectTransform.h"

#include <benchmark/benchmark.h>

using namespace BrindleKit;

namespace {
// Times scene steps while a HUD animates a chosen number of coin sprites, or none. The constructor
// installs an adjusted global config, then creates storage, the pool and the HUD inside one build
// scope. The benchmark starts a payment when no sprite is left in flight and steps the scene by a
// sixtieth of a second. The config instance is cleared with the fixture, and stored preferences
// are deleted after the loop.
struct World {
    explicit World(int i_Sprites)
    {
        Engine::Log::SetEnabled(false);
        Engine::Resources::SetRoot(RESTAURANT_ASSETS_DIR);
        auto config = GameConfig::Load();
        config->HUD.CoinUIAnimData.AmountCoins = i_Sprites;
        config->HUD.CoinUIAnimData.DelayBetweenCoins = 0.0f;
        // The coin settings are changed before this move, since the local pointer gives up the
        // config here.
        GameConfig::SetInstance(std::move(config));
        Engine::Scene::BuildScope scope(Scene);
        Scene.CreateObject("StorageManager").AddComponent<StorageManager>();
        auto& pool = Scene.CreateObject("PoolManager").AddComponent<PoolManager>();
        pool.PoolItemsDefinition.Set(ePoolType::CoinUI, HUDManager::CoinPoolConfig());
        Hud = HUDManager::Build(Scene);
        Hud->CoinReceiver = [](int) {};
        Spawn = &Engine::RectTransform::Create(*Hud->GetComponent<Engine::RectTransform>(), "Spawn");
    }
    ~World() { GameConfig::SetInstance(nullptr); }

    Engine::Scene Scene;
    HUDManager* Hud = nullptr;
    Engine::RectTransform* Spawn = nullptr;
};

// Frames with i_Sprites coins in the air; a payment is started again whenever the last lands.
void BM_FrameWithCoinsInFlight(benchmark::State& i_State)
{
    const int sprites = static_cast<int>(i_State.range(0));
    World world(sprites);
    for (auto _ : i_State) {
        // Zero sprites never start a payment, which gives the idle baseline. With 10 sprites the
        // amount is 100, and the launch itself falls inside the timed loop.
        if (sprites > 0 && world.Hud->SpritesInFlight() == 0)
            world.Hud->AnimateCoins(sprites * 10, *world.Spawn, nullptr);
        world.Scene.Step(1.0f / 60.0f);
    }
    Engine::Prefs::DeleteAll();
}
BENCHMARK(BM_FrameWithCoinsInFlight)->Arg(0)->Arg(10)->Arg(30)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
