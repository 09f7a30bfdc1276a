// The counter, food and arrow templates: what they are made of, their registration and
// the counters a restaurant gets for its products.
#include "PlayerFloorScene.h"

#include "game/data/TemplateLibrary.h"
#include "game/progression/Floor.h"
#include "game/progression/RestaurantBuilder.h"
#include "game/progression/RestaurantContent.h"
#include "game/progression/Unit.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/WorldLabel.h"
#include "engine/physics/BoxCollider.h"

#include <set>
#include <tuple>

namespace PlayerFloor {
namespace {

// Instantiates the food and counter templates in the fixture's scene and reads the resulting
// components back, so a template is judged by the objects it makes. The first two tests look at
// single objects. The last one follows the longer path: templates are registered by name,
// RestaurantBuilder builds a restaurant from a small content record, and CreateTables then fills
// the counters. That order matters, because the names are registered before the build, and the
// show-case items are checked only after CreateTables.
class CounterTemplatesTest : public PlayerFloorTest {};

TEST_F(CounterTemplatesTest, EveryFoodKindIsADistinctItemStandingOnItsBase)
{
    // Mesh and RGB form the key. A set drops duplicates, so two kinds with the same pair make its
    // size fall below the number of food kinds. Alpha is left out.
    std::set<std::tuple<std::uint32_t, float, float, float>> looks;
    for (ePoolType kind : FoodKinds()) {
        Engine::GameObject* food = m_Scene.Instantiate(FoodItemTemplate(kind));
        ASSERT_NE(food, nullptr) << BrindleKit::ToString(kind);
        const Item* item = food->GetComponent<Item>();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->poolType, kind);
        ASSERT_NE(item->holder, nullptr);
        EXPECT_EQ(item->holder->Name(), "holder");
        ASSERT_NE(item->meshRenderer, nullptr);
        EXPECT_EQ(&item->meshRenderer->GetGameObject(), item->holder);
        // The food is instantiated with no position given, so its world bounds can be compared
        // with floor height 0 directly.
        const Engine::Bounds bounds = item->meshRenderer->WorldBounds();
        EXPECT_NEAR(bounds.Min.y, 0.0f, 1e-5f) << "pivot at the bottom";
        EXPECT_GT(bounds.Max.y, 0.05f);
        const Engine::Color c = item->meshRenderer->BaseColor();
        looks.insert({item->meshRenderer->Mesh(), c.R, c.G, c.B});
    }
    EXPECT_EQ(looks.size(), FoodKinds().size()) << "no two kinds share their main shape and colour";
    // A kind that is not food gives an empty template, which callers can detect before
    // instantiating.
    EXPECT_TRUE(FoodItemTemplate(ePoolType::Customer_).Empty());
}

TEST_F(CounterTemplatesTest, CounterHasItsHolderRelayedVolumeBubbleAndObstacle)
{
    Engine::GameObject* counter = m_Scene.Instantiate(CounterTemplate());
    const Table& table = *counter->GetComponent<Table>();
    ASSERT_NE(table.itemHolder, nullptr);
    EXPECT_GT(table.itemHolder->Position().y, 1.0f) << "on the counter top";
    ASSERT_NE(table.triggerPoint, nullptr);
    const Engine::GameObject& volume = table.triggerPoint->GetGameObject();
    EXPECT_TRUE(volume.CompareTag("Trigger"));
    // The volume sits on an object of its own, so it needs this link to pass what enters it on to
    // the counter.
    EXPECT_EQ(table.triggerPoint->receiver, counter);
    const auto* box = volume.GetComponent<Engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsTrigger());
    ASSERT_NE(table.itemUI, nullptr);
    ASSERT_NE(table.itemUI->imgItemIcon, nullptr);
    ASSERT_NE(table.itemUI->imgTimer, nullptr);
    // A ring that started filled would show a running timer on a counter where nothing has
    // happened yet.
    EXPECT_EQ(table.itemUI->imgTimer->RingFill(), 0.0f);
    EXPECT_NE(counter->GetComponent<NavObstacle>(), nullptr);
}

TEST_F(CounterTemplatesTest, RestaurantGetsACounterPerProductAndSetsThemUp)
{
    // Both registrations come before Build, and the checks below prove the names are there by
    // then.
    RegisterCounterTemplates();
    RestaurantBuilder::RegisterFloorParts();
    for (ePoolType kind : FoodKinds())
        EXPECT_TRUE(TemplateLibrary::Has(BrindleKit::ToString(kind)));
    EXPECT_TRUE(TemplateLibrary::Has("Counter"));
    EXPECT_TRUE(TemplateLibrary::Has("Arrow"));

    RestaurantContent content;
    content.label = "Test";
    content.products = {ePoolType::Pizza, ePoolType::Juice};
    // Positions pair with products by index: Pizza gets the counter at x = -2 and Juice the one at
    // x = 2.
    content.counters = {{-2.0f, 0.0f, -8.5f}, {2.0f, 0.0f, -8.5f}};
    Unit& unit = RestaurantBuilder::Build(m_Scene, content);
    for (std::size_t i = 0; i < 2; ++i) {
        Table* table = unit.product[i].table;
        ASSERT_NE(table, nullptr) << i;
        // The table sits one level below the object that carries the numbered name, hence the step
        // to the parent.
        EXPECT_EQ(table->GetTransform().Parent()->GetGameObject().Name(), "Counter" + std::to_string(i));
    }
    // Build has only linked the tables to the products. The show-case item and the table's own
    // product are checked after this call.
    unit.CreateTables();
    for (const Product& p : unit.product) {
        ASSERT_NE(p.table->showCaseItem, nullptr);
        EXPECT_EQ(p.table->showCaseItem->GetComponent<Item>()->poolType, p.poolType);
        EXPECT_EQ(p.table->product.poolType, p.poolType);
    }
}

} // namespace
} // namespace PlayerFloor
