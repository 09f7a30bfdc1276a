// Per-frame cost of the customer loop: tables whose seats keep cycling (customers spawn,
// walk in, order, are served at once as a waiter would, eat, walk out), and of cash piles
// resting on the floor or being drawn into the player.
//
//   build/bench/bench_customers --benchmark_min_time=2
#include "game/data/DataManager.h"
#include "game/floor/CashParticle.h"
#include "game/floor/CashTemplates.h"
#include "game/floor/CustomerManager.h"
#include "game/floor/CustomerSystem.h"
#include "game/floor/CustomerTemplates.h"
#include "game/floor/FloorGuide.h"
#include "game/floor/Interaction.h"
#include "game/floor/OrderStack.h"
#include "game/floor/PlayerReff.h"
#include "game/floor/PopUpManager.h"
#include "game/floor/Product.h"
#include "game/progression/Unit.h"
#include "game/progression/UnitManager.h"

#include "framework/core/GameManager.h"
#include "framework/core/PoolManager.h"
#include "framework/core/StorageManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace Restaurant;
using namespace Restaurant::Data;
using namespace Restaurant::Floor;
using namespace Restaurant::Progression;
using BrindleKit::ePoolType;

// Both benchmarks build a fresh World, a complete small restaurant scene wired up in code, and
// time Scene::Step at a fixed 60 frames per game second. The customer loop pairs each step with
// ServeOpenOrders, which passes pooled food to the seats the World collected, so seats are freed
// and refilled without waiters. The pile benchmark takes cash from the same pools, lays it out far
// from the player and steps the scene without serving. Both run untimed frames first, so start-up
// work stays out of the figures.
constexpr float Frame = 1.0f / 60.0f;

// The kind is captured by value because the lambda is kept inside the returned Template and can
// run after this function has ended. Each built object gets an Item, which ServeOpenOrders later
// dereferences without a check, so food templates must keep adding one.
Engine::Template Food(ePoolType i_Kind)
{
    return Engine::Template{BrindleKit::ToString(i_Kind), [i_Kind](Engine::GameObject& i_Root) {
        i_Root.AddComponent<Item>().poolType = i_Kind;
    }};
}

// A restaurant with i_Tables two-seat tables in a row, its pools, a floor, and a player.
struct World {
    Engine::Scene scene{7};
    // Non-owning pointers into the scene's tables, filled once by the constructor. They are valid
    // only as long as those tables exist.
    std::vector<CustomerSystem*> seats;
    PlayerReff* player = nullptr;

    World(int i_Tables, bool i_DirectPay)
    {
        // Preferences are wiped so values saved by an earlier World cannot affect this one. This
        // has to come before the SetInt further down, which would otherwise be erased.
        Engine::Prefs::DeleteAll();
        Engine::Resources::SetRoot(RESTAURANT_ASSETS_DIR);
        // Without a connection the game would freeze at its first network check.
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // The scope lasts until the constructor returns, so the whole restaurant is assembled
        // inside it and the first Step comes only afterwards.
        Engine::Scene::BuildScope scope(scene);
        Engine::GameObject& managers = scene.CreateObject("Managers");
        scene.CreateObject("StorageManager", &managers.GetTransform()).AddComponent<BrindleKit::StorageManager>();
        scene.CreateObject("GameManager", &managers.GetTransform()).AddComponent<BrindleKit::GameManager>();
        scene.CreateObject("DataManager").AddComponent<DataManager>();
        UnitManager& units = scene.CreateObject("UnitManager").AddComponent<UnitManager>();
        units.ground = &scene.CreateObject("Ground");

        BrindleKit::PoolManager& pool = scene.CreateObject("PoolManager").AddComponent<BrindleKit::PoolManager>();
        auto define = [&](ePoolType i_Kind, Engine::Template i_Template, int i_Quantity) {
            BrindleKit::PoolConfig config;
            config.Template = std::move(i_Template);
            config.InitialQuantity = i_Quantity;
            pool.PoolItemsDefinition.Set(i_Kind, config);
        };
        // Every table has two seats, and each food pool starts with one item per seat: 12 tables
        // give 24 burgers and 24 cakes, enough even if all seats order the same product.
        const int seatCount = 2 * i_Tables;
        // The pools grow to what the loop needs (about one customer per seat).
        define(ePoolType::Customer_, CustomerTemplate(0), 0);
        define(ePoolType::VipCustomer_, VipCustomerTemplate(0), 0);
        define(ePoolType::CashParticle, CashParticleTemplate(), 8);
        define(ePoolType::GoldParticle, GoldParticleTemplate(), 4);
        define(ePoolType::Burger, Food(ePoolType::Burger), seatCount);
        define(ePoolType::Cake, Food(ePoolType::Cake), seatCount);

        // The floor grows by 6 units per table although tables stand in pairs, so it always
        // reaches past the last one. With 4 tables it ends at z = 34 while the last pair stands at
        // z = 6.
        const float length = 6.0f * static_cast<float>(i_Tables) + 10.0f;
        scene.System<Engine::NavMeshWorld>().AddFloorArea(Engine::NavFloorArea{{-10.0f, -12.0f}, {10.0f, length}, 0.0f});

        Engine::GameObject& restaurant = scene.CreateObject("Restaurant");
        Unit& unit = restaurant.AddComponent<Unit>();
        unit.label = "Bench";
        unit.product = {Product{ePoolType::Burger, "Burger", "Burger", nullptr},
                        Product{ePoolType::Cake, "Cake", "Cake", nullptr}};
        unit.unitDetail.itemCost = 10;
        unit.unitDetail.vipItemCost = 25;
        // The magnet detail must stay at index 1 of upgradeDetails, behind an empty one. The
        // preference key ends in the unit's label, "Bench", so changing the label means changing
        // the key too.
        if (i_DirectPay) {
            UpgradeDetail magnet;
            magnet.upgradeLevel = {UpgradeLevel{0, 0.0f, ""}, UpgradeLevel{0, 1.0f, ""}};
            unit.waiterUpgradesData.upgrades.upgradeDetails = {UpgradeDetail{}, magnet};
            Engine::Prefs::SetInt("WaiterMagnetBench", 1);
        }
        Engine::GameObject& spawnerObject = scene.CreateObject("Customers", &restaurant.GetTransform());
        CustomerManager& spawner = spawnerObject.AddComponent<CustomerManager>();
        Engine::GameObject& entrance = scene.CreateObject("Entrance", &spawnerObject.GetTransform());
        entrance.GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, -10.0f));
        spawner.customerSpawnPoint = &entrance.GetTransform();
        spawner.proccessingTime = 0.5f;
        unit.customerManager = &spawner;
        for (int t = 0; t < i_Tables; ++t) {
            Engine::GameObject* table = scene.Instantiate(CustomerTableTemplate(2), &restaurant.GetTransform());
            // Integer division puts two tables in each row, left and right of the middle: table 5
            // lands at x = 4, z = 12.
            table->GetTransform().SetPosition(glm::vec3(t % 2 == 0 ? -4.0f : 4.0f, 0.0f, 6.0f * static_cast<float>(t / 2)));
            for (CustomerSystem* seat : table->GetComponentsInChildren<CustomerSystem>(true)) seats.push_back(seat);
        }

        Engine::GameObject& body = scene.CreateObject("Player");
        // A corner of the floor, away from the tables, which start at z = 0, and from the entrance
        // at x = 0.
        body.GetTransform().SetPosition(glm::vec3(9.0f, 0.0f, -11.0f));
        body.AddComponent<Engine::Rigidbody>();
        Engine::SphereCollider& collider = body.AddComponent<Engine::SphereCollider>(0.5f, glm::vec3(0.0f, 0.5f, 0.0f));
        body.AddComponent<vPickupItem>();
        Engine::GameObject& center = scene.CreateObject("Center", &body.GetTransform());
        center.GetTransform().SetLocalPosition(glm::vec3(0.0f, 1.0f, 0.0f));
        player = &body.AddComponent<PlayerReff>();
        player->collider_ = &collider;
        player->center = &center.GetTransform();
        player->playerUI = &scene.CreateObject("Label", &body.GetTransform()).AddComponent<PlayerUI>();

        scene.CreateObject("PopUpManager").AddComponent<PopUpManager>();
    }

    // What a waiter would do: every open order is handed its food at once.
    void ServeOpenOrders()
    {
        // An order counts as open when a customer is present, no item has been assigned and the
        // table's trigger is active. If the pool returns no food the seat is skipped, and since
        // the conditions are tested again on each call, it gets another try next frame.
        for (CustomerSystem* seat : seats)
            if (seat->customer && !seat->currItem && seat->tableTrigger->ActiveSelf()) {
                Engine::GameObject* food = BrindleKit::PoolManager::Instance()->Dequeue(seat->product.poolType);
                if (food) seat->OrderPlaced(*food->GetComponent<Item>(), true);
            }
    }
};

void BM_CustomerLoop(benchmark::State& i_State)
{
    Engine::Log::SetEnabled(false);
    World world(static_cast<int>(i_State.range(0)), true);
    // Warm up until every seat has cycled at least once.
    for (int i = 0; i < 60 * 60; ++i) {
        world.ServeOpenOrders();
        world.scene.Step(Frame);
    }
    // Taken after the warm-up, so coins earned there are not counted in the measured rate.
    const int coinsBefore = BrindleKit::StorageManager::Instance()->CoinsAmount();
    for (auto _ : i_State) {
        world.ServeOpenOrders();
        world.scene.Step(Frame);
    }
    // A game minute is 3600 frames, so 50 coins earned over 1200 iterations are reported as 150
    // per minute.
    const int earned = BrindleKit::StorageManager::Instance()->CoinsAmount() - coinsBefore;
    i_State.counters["seats"] = static_cast<double>(world.seats.size());
    // Coins paid per minute of game time: shows the loop keeps cycling while measured.
    i_State.counters["coinsPerMinute"] =
        static_cast<double>(earned) * 3600.0 / static_cast<double>(i_State.iterations());
}
BENCHMARK(BM_CustomerLoop)->Arg(4)->Arg(12)->Arg(24)->Unit(benchmark::kMicrosecond);

// i_State.range(0) piles resting on the floor, the player far away: the idle cost of piles.
void BM_RestingPiles(benchmark::State& i_State)
{
    Engine::Log::SetEnabled(false);
    World world(1, true);
    world.scene.Step(Frame);
    const auto piles = static_cast<int>(i_State.range(0));
    for (int i = 0; i < piles; ++i) {
        // The pool starts with 8 cash piles while up to 40 are requested, so this relies on it
        // growing on demand; the result is used without a null check.
        Engine::GameObject* pile = BrindleKit::PoolManager::Instance()->DequeueObject(ePoolType::CashParticle);
        pile->GetComponent<CashParticle>()->reward = 10;
        // Rows of 20 piles, 0.8 apart in x and 2 apart in z: pile 25 goes to x = -4, z = 22. The
        // nearest row is 31 units in z from the player.
        pile->GetTransform().SetPosition(glm::vec3(-8.0f + 0.8f * static_cast<float>(i % 20), 2.0f,
                                                   20.0f + 2.0f * static_cast<float>(i / 20)));
        // Activated last, so anything that reacts to activation already sees the final reward and
        // position.
        pile->SetActive(true);
    }
    // Empties only the World's list of pointers; the table and its seats stay in the scene and are
    // still stepped.
    world.seats.clear();
    // Five seconds of game time pass untimed, keeping whatever the piles do right after activation
    // out of the idle cost.
    for (int i = 0; i < 300; ++i) world.scene.Step(Frame);
    for (auto _ : i_State) world.scene.Step(Frame);
}
BENCHMARK(BM_RestingPiles)->Arg(1)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
