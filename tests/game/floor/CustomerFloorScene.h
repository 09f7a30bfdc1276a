// A small restaurant for the customer, seat and cash tests: managers, pools of customers,
// food and piles, a walkable floor, one restaurant with a customer spawner and a table,
// and on demand a player with a carried stack.
#pragma once

#include "game/data/DataManager.h"
#include "game/floor/CashParticle.h"
#include "game/floor/CashTemplates.h"
#include "game/floor/Customer.h"
#include "game/floor/CustomerManager.h"
#include "game/floor/CustomerSystem.h"
#include "game/floor/CustomerTemplates.h"
#include "game/floor/FloorGuide.h"
#include "game/floor/FloorHub.h"
#include "game/floor/Interaction.h"
#include "game/floor/OrderStack.h"
#include "game/floor/PlayerReff.h"
#include "game/floor/PopUpManager.h"
#include "game/floor/Product.h"
#include "game/progression/Unit.h"
#include "game/progression/UnitManager.h"

#include "doubles/Recorders.h"

#include "framework/core/GameManager.h"
#include "framework/core/Managers.h"
#include "framework/core/PoolManager.h"
#include "framework/core/StorageKeys.h"
#include "framework/core/StorageManager.h"
#include "framework/ui/HapticManager.h"
#include "framework/ui/SoundManager.h"

#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/WorldLabel.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace FloorTest {

using BrindleKit::ePoolType;
using namespace Restaurant;
using namespace Restaurant::Data;
using namespace Restaurant::Floor;
using namespace Restaurant::Progression;

// Sets up a small playable restaurant in code, so customer, seat and cash tests can run the real
// components frame by frame. SetUp clears the preferences and calls Build, which creates managers,
// upgrade data, pools, floor, spawner and table in one scene; AddPlayer is a separate step for
// tests that need one. Tests then drive time through Step, Advance or RunUntil and read results
// through small queries on the managers. Adjustments that must hold from the start of the level,
// such as OnlySeat, belong between SetUp and the first step.
inline constexpr float Frame = 1.0f / 60.0f;
inline constexpr float ProcessingTime = 2.0f;
// Divides evenly by the five bills of one payment, so each bill is worth 3 and collecting them
// pays the full price.
inline constexpr int ItemCost = 15;
inline constexpr int VipItemCost = 40;
inline const glm::vec3 Entrance{0.0f, 0.0f, -8.0f};
inline const glm::vec3 TablePosition{0.0f, 0.0f, 4.0f};
// About 17 units from the table, so a player standing here neither enters a serving volume nor
// picks up bills lying at a seat.
inline const glm::vec3 PlayerHome{10.0f, 0.0f, -10.0f};

// A food item: an Item with a visible model as its holder.
inline Engine::Template FoodTemplate(ePoolType i_Kind)
{
    // The kind is captured by value because the lambda runs later, whenever the template is
    // instantiated, when the parameter is long gone.
    return Engine::Template{BrindleKit::ToString(i_Kind), [i_Kind](Engine::GameObject& i_Root) {
        Engine::GameObject& model = i_Root.GetScene().CreateObject("Model", &i_Root.GetTransform());
        Engine::MeshRenderer& mesh = model.AddComponent<Engine::MeshRenderer>(Engine::MeshKind::Box);
        mesh.SetLocalScale(glm::vec3(0.4f, 0.2f, 0.4f));
        // The box is 0.2 high, so raising it by half of that puts its bottom at the item's pivot
        // and the food stands on whatever holds it.
        mesh.SetLocalOffset(glm::vec3(0.0f, 0.1f, 0.0f));
        Item& item = i_Root.AddComponent<Item>();
        item.holder = &model;
        item.meshRenderer = &mesh;
        item.poolType = i_Kind;
    }};
}

// One upgrade table level 0 (nothing) and level 1 and 2 with the given values.
inline UpgradeDetail Upgrade(UpgradesType i_Type, float i_Level1, float i_Level2)
{
    UpgradeDetail detail;
    detail.upgradeType = i_Type;
    // The position in the list is the level: index 0 has value 0, which means no effect, and
    // indices 1 and 2 take the arguments.
    detail.upgradeLevel = {UpgradeLevel{10, 0.0f, ""}, UpgradeLevel{20, i_Level1, ""}, UpgradeLevel{30, i_Level2, ""}};
    return detail;
}

// Buys an upgrade level (0 takes it back).
inline void SetUpgradeLevel(UpgradesType i_Type, int i_Level)
{
    // Only the stored level changes here. A test that changes it in mid-level raises
    // FloorEvents::OnUpgrade afterwards, as the price test does.
    Engine::Prefs::SetInt(BrindleKit::StorageKeys::GameUpgrades(ToString(i_Type)), i_Level);
}

// Owns the scene and the service recorders, and keeps plain pointers to the objects that tests
// touch most. Derived fixtures call this SetUp first and then adjust the restaurant before
// stepping.
class CustomerFloorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Cleared before Build, so the managers come up on an empty save and not on what an
        // earlier test stored.
        Engine::Prefs::DeleteAll();
        // The resource root is shared by the whole process, so the old value is kept for TearDown
        // to put back.
        m_OldRoot = Engine::Resources::Root();
        Engine::Resources::SetRoot(RESTAURANT_ASSETS_DIR);
        Engine::Application::SetDevelopmentBuild(false);
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Build();
    }

    void TearDown() override
    {
        // Coins, upgrade levels and tutorial state written by a test are wiped here, so the next
        // suite in the process does not inherit them.
        Engine::Prefs::DeleteAll();
        Engine::Resources::SetRoot(m_OldRoot);
    }

    // Everything but the player; the level starts at the first frame (the pop-up manager's start).
    void Build()
    {
        Engine::Scene::BuildScope scope(m_Scene);
        Engine::GameObject& managers = m_Scene.CreateObject("Managers");
        m_Scene.CreateObject("StorageManager", &managers.GetTransform()).AddComponent<BrindleKit::StorageManager>();
        m_Scene.CreateObject("GameManager", &managers.GetTransform()).AddComponent<BrindleKit::GameManager>();
        BrindleKit::SoundManager::Build(m_Scene, &managers.GetTransform());
        m_Scene.CreateObject("HapticManager", &managers.GetTransform()).AddComponent<BrindleKit::HapticManager>();
        // Added and reset last, when the storage, game, sound and haptic managers already exist
        // beneath this object.
        managers.AddComponent<BrindleKit::Managers>().Reset();
        m_Scene.CreateObject("DataManager").AddComponent<DataManager>();

        Engine::GameObject& ground = m_Scene.CreateObject("Ground");
        m_Units = &m_Scene.CreateObject("UnitManager").AddComponent<UnitManager>();
        m_Units->ground = &ground;
        // Level 1 of ExtraMoney is deliberately fractional: the price test needs 2.9 to show that
        // the fraction is cut off and not rounded up. CustomerSpeed falls from 2 to 1 as the level
        // rises, unlike the other two.
        m_Units->gameUpgrades.upgrades.upgradeDetails = {Upgrade(UpgradesType::ExtraMoney, 2.9f, 5.0f),
                                                         Upgrade(UpgradesType::MagnetRange, 1.5f, 2.5f),
                                                         Upgrade(UpgradesType::CustomerSpeed, 2.0f, 1.0f)};

        BrindleKit::PoolManager& pool = m_Scene.CreateObject("PoolManager").AddComponent<BrindleKit::PoolManager>();
        // Registers one pool entry. The template is a by-value parameter, so it can be moved into
        // the config without a second copy.
        auto define = [&](ePoolType i_Kind, Engine::Template i_Template, int i_Quantity) {
            BrindleKit::PoolConfig config;
            config.Template = std::move(i_Template);
            config.InitialQuantity = i_Quantity;
            pool.PoolItemsDefinition.Set(i_Kind, config);
        };
        // Quantities are small on purpose, but they must cover a test's needs: Serve carries two
        // items of the ordered kind and one of the other, so four of each food are enough.
        define(ePoolType::Customer_, CustomerTemplate(0), 2);
        define(ePoolType::VipCustomer_, VipCustomerTemplate(0), 1);
        define(ePoolType::CashParticle, CashParticleTemplate(), 2);
        define(ePoolType::GoldParticle, GoldParticleTemplate(), 1);
        define(ePoolType::Burger, FoodTemplate(ePoolType::Burger), 4);
        define(ePoolType::Cake, FoodTemplate(ePoolType::Cake), 4);

        // The square from -15 to 15 at height 0 contains the entrance, the table and the player's
        // home, so customers have floor under their whole route.
        m_Scene.System<Engine::NavMeshWorld>().AddFloorArea(Engine::NavFloorArea{{-15.0f, -15.0f}, {15.0f, 15.0f}, 0.0f});

        Engine::GameObject& restaurant = m_Scene.CreateObject("Restaurant");
        m_Unit = &restaurant.AddComponent<Unit>();
        m_Unit->label = "Test";
        // Order matters: the tutorial test expects the first entry, Burger, while the stored state
        // is in the tutorial. No counter is linked to either product here, hence the null tables.
        m_Unit->product = {Product{ePoolType::Burger, "Burger", "Burger", nullptr},
                           Product{ePoolType::Cake, "Cake", "Cake", nullptr}};
        m_Unit->unitDetail.itemCost = ItemCost;
        m_Unit->unitDetail.vipItemCost = VipItemCost;
        Engine::GameObject& spawner = m_Scene.CreateObject("Customers", &restaurant.GetTransform());
        m_Spawner = &spawner.AddComponent<CustomerManager>();
        Engine::GameObject& entrance = m_Scene.CreateObject("Entrance", &spawner.GetTransform());
        // Set as a world position after parenting, so the entrance lands at the constant wherever
        // its parents stand.
        entrance.GetTransform().SetPosition(Entrance);
        m_Spawner->customerSpawnPoint = &entrance.GetTransform();
        m_Spawner->proccessingTime = ProcessingTime;
        // A fixed draw takes chance out of the customer type: 50 gives a normal customer. Tests
        // that want a VIP replace it with a draw of 0.
        m_Spawner->vipDraw = [] { return 50; };
        m_Unit->customerManager = m_Spawner;

        m_Table = m_Scene.Instantiate(CustomerTableTemplate(2), &restaurant.GetTransform());
        m_Table->GetTransform().SetPosition(TablePosition);
        // The argument true includes inactive objects, so seats that start switched off are found
        // as well.
        m_Seats = m_Table->GetComponentsInChildren<CustomerSystem>(true);

        m_PopUps = &m_Scene.CreateObject("PopUpManager").AddComponent<PopUpManager>();
    }

    // A player with a collider, a carried stack, a cash label and a centre the bills fly to.
    PlayerReff& AddPlayer()
    {
        Engine::Scene::BuildScope scope(m_Scene);
        Engine::GameObject& root = m_Scene.CreateObject("Player");
        // Starts far from the table, so that adding a player does not by itself serve or collect
        // anything.
        root.GetTransform().SetPosition(PlayerHome);
        root.AddComponent<Engine::Rigidbody>();
        Engine::SphereCollider& collider = root.AddComponent<Engine::SphereCollider>(0.5f, glm::vec3(0.0f, 0.5f, 0.0f));
        root.AddComponent<vPickupItem>();
        Engine::GameObject& center = m_Scene.CreateObject("Center", &root.GetTransform());
        center.GetTransform().SetLocalPosition(glm::vec3(0.0f, 1.0f, 0.0f));
        Engine::GameObject& holder = m_Scene.CreateObject("StackHolder", &root.GetTransform());
        holder.GetTransform().SetLocalPosition(glm::vec3(0.0f, 1.2f, 0.6f));
        Engine::GameObject& plate = m_Scene.CreateObject("Plate", &holder.GetTransform());
        // The plate starts hidden because the stack starts empty.
        plate.SetActive(false);
        OrderStack& stack = root.AddComponent<OrderStack>();
        stack.stackHolder = &holder.GetTransform();
        stack.plate = &plate;
        Engine::GameObject& label = m_Scene.CreateObject("CashLabel", &root.GetTransform());
        PlayerUI& ui = label.AddComponent<PlayerUI>();
        ui.text = &label.AddComponent<Engine::WorldLabel>();
        PlayerReff& reff = root.AddComponent<PlayerReff>();
        // The links are filled in by hand, since this player is put together in code and not from
        // a template.
        reff.collider_ = &collider;
        reff.orderStack = &stack;
        reff.playerUI = &ui;
        reff.center = &center.GetTransform();
        // Carry and the walking helpers of derived fixtures use this pointer, so AddPlayer has to
        // run before them.
        m_Player = &reff;
        return reff;
    }

    // Puts a fresh item of that kind on top of the player's stack.
    Item& Carry(ePoolType i_Kind)
    {
        // Takes the item from the pool, so a test can carry no more of a kind than the pool can
        // hand out. Call AddPlayer first.
        Engine::GameObject* food = BrindleKit::PoolManager::Instance()->Dequeue(i_Kind);
        EXPECT_NE(food, nullptr);
        m_Player->orderStack->AddItem(*food, nullptr);
        return *food->GetComponent<Item>();
    }

    void Step(int i_Frames = 1)
    {
        // A fixed step of 1/60 s keeps runs repeatable and independent of the speed of the
        // machine.
        for (int i = 0; i < i_Frames; ++i) m_Scene.Step(Frame);
    }
    // Steps whole frames until at least i_Seconds of game time have passed. A frozen game
    // (time scale 0) ends the wait after as many seconds of real time.
    void Advance(float i_Seconds)
    {
        // The small allowance absorbs rounding in the summed frame times. Without it a wait of
        // exactly 60 frames could end just short of 1 s and run a 61st.
        const double until = m_Scene.Clock().Time() + i_Seconds - 1e-6;
        // One second of slack lets the game clock decide in a normal run. This limit takes over
        // only when game time stands still.
        const double realLimit = m_Scene.Clock().UnscaledTime() + i_Seconds + 1.0;
        while (m_Scene.Clock().Time() < until && m_Scene.Clock().UnscaledTime() < realLimit) m_Scene.Step(Frame);
    }
    // Steps until the condition holds, at most i_Seconds of game (and real) time; whether it came to hold.
    bool RunUntil(const std::function<bool()>& i_Condition, float i_Seconds)
    {
        const double until = m_Scene.Clock().Time() + i_Seconds;
        const double realLimit = m_Scene.Clock().UnscaledTime() + i_Seconds + 1.0;
        // The condition is tested before the first step, so one that already holds costs no frame,
        // and it is tested once more after the last step before time runs out.
        while (!i_Condition()) {
            if (m_Scene.Clock().Time() >= until || m_Scene.Clock().UnscaledTime() >= realLimit) return false;
            m_Scene.Step(Frame);
        }
        return true;
    }
    double Now() const { return m_Scene.Clock().Time(); }

    int Coins() const { return BrindleKit::StorageManager::Instance()->CoinsAmount(); }
    int Stat(GameStats i_Stat) const
    {
        const auto& stats = DataManager::Instance()->gameData.gameStats;
        const auto it = stats.find(ToString(i_Stat));
        // A missing entry gives -1, so a test expecting 0 also proves that the statistic exists.
        return it == stats.end() ? -1 : it->second;
    }
    int Quest(QuestType i_Quest) const
    {
        const auto& quests = DataManager::Instance()->gameData.questStats;
        const auto it = quests.find(ToString(i_Quest));
        // Same convention as Stat: -1 means there is no such quest entry, 0 means no progress yet.
        return it == quests.end() ? -1 : it->second;
    }

    // Active piles of that kind.
    std::vector<CashParticle*> Piles(ePoolType i_Kind) const
    {
        std::vector<CashParticle*> out;
        for (CashParticle* pile : m_Scene.FindObjectsOfType<CashParticle>())
            if (pile->ePoolType_ == i_Kind) out.push_back(pile);
        return out;
    }
    // A pile taken from the pool and activated at a point (as a seat drops it).
    CashParticle& DropPile(ePoolType i_Kind, int i_Reward, const glm::vec3& i_At)
    {
        Engine::GameObject* pile = BrindleKit::PoolManager::Instance()->DequeueObject(i_Kind);
        EXPECT_NE(pile, nullptr);
        CashParticle& cash = *pile->GetComponent<CashParticle>();
        // The reward and the position are set while the pile is still inactive, so it comes alive
        // complete and in the right place.
        cash.AddPayment(i_Reward);
        pile->GetTransform().SetPosition(i_At);
        pile->SetActive(true);
        return cash;
    }

    // Keeps only the first seat taking part: the second is switched off before the level starts.
    CustomerSystem& OnlySeat()
    {
        // Starts at 1, so the first seat stays on. Later seats are switched off and not destroyed,
        // and their entries in m_Seats stay valid.
        for (std::size_t i = 1; i < m_Seats.size(); ++i) m_Seats[i]->GetGameObject().SetActive(false);
        return *m_Seats[0];
    }

    // What the game asked of the sound and haptic services; installed before the world.
    TestDoubles::AudioRecorder m_Audio;
    TestDoubles::HapticsRecorder m_Haptics;
    // Declared after the two recorders, so it is built after them and destroyed before them.
    // Objects that make sounds or vibrations while the scene goes down still find their service.
    Engine::Scene m_Scene;
    std::string m_OldRoot;
    // This and the pointers below do not own anything. They refer to objects in m_Scene and are
    // valid only as long as those objects exist.
    UnitManager* m_Units = nullptr;
    Unit* m_Unit = nullptr;
    CustomerManager* m_Spawner = nullptr;
    Engine::GameObject* m_Table = nullptr;
    std::vector<CustomerSystem*> m_Seats;
    PopUpManager* m_PopUps = nullptr;
    PlayerReff* m_Player = nullptr;
};

} // namespace FloorTest
