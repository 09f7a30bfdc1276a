// Pools: building, handing out, taking back and the naming rules.
#include "FrameworkFixture.h"

#include "framework/core/PoolManager.h"

#include <set>

using namespace BrindleKit;

namespace {
// Checks a pool that makes objects per kind from templates, hands them out and takes them back.
// Build places the definitions inside one build scope, so the pool is filled when that scope
// closes and a test receives it ready for use. From then on Dequeue moves an object into the
// kind's active list and Queue puts it back among the available ones, while OnCoreLoop_Reset
// returns everything at once. Marker carries a number from the template into the made object, so
// that variants can be told apart.
class Marker : public Engine::Component {
public:
    int Variant = 0;
};

Engine::Template MakeTemplate(const char* i_Name, int i_Variant = 0)
{
    // The variant is captured by value because the template runs this function later, long after
    // the parameter is gone.
    return Engine::Template{i_Name, [i_Variant](Engine::GameObject& root) { root.AddComponent<Marker>().Variant = i_Variant; }};
}

class PoolTest : public FrameworkTest {
protected:
    // Builds the pool with the given definitions inside one build, as the scene does.
    PoolManager& Build(std::vector<std::pair<ePoolType, PoolConfig>> i_Definitions)
    {
        // The scope holds back the component's creation hook until Build returns. Without it the
        // hook would run inside AddComponent, before any definition had been set.
        Engine::Scene::BuildScope scope(m_Scene);
        PoolManager& pool = m_Scene.CreateObject("PoolManager").AddComponent<PoolManager>();
        for (auto& [kind, config] : i_Definitions) pool.PoolItemsDefinition.Set(kind, config);
        return pool;
    }
};
} // namespace

TEST_F(PoolTest, PrebakeMakesInitialQuantityPerTemplateWithNumberedNames)
{
    PoolConfig burgers;
    burgers.Template = MakeTemplate("Burger");
    burgers.InitialQuantity = 4;
    PoolConfig customers;
    customers.UseList = true;
    // The empty template at the end is skipped, so two passes over two usable templates make 4
    // objects, not 6.
    customers.TemplateList = {MakeTemplate("A", 1), MakeTemplate("B", 2), Engine::Template{}};
    customers.InitialQuantity = 2;
    PoolManager& pool = Build({{ePoolType::Burger, burgers}, {ePoolType::Customer_, customers}});

    ASSERT_NE(pool.PoolHolder, nullptr);
    EXPECT_EQ(pool.PoolHolder->GetGameObject().Name(), "Pool Holder");
    EXPECT_EQ(pool.PoolHolder->ChildCount(), 2u);
    const auto& available = pool.AvailableObjects.Find(ePoolType::Burger)->List;
    ASSERT_EQ(available.size(), 4u);
    EXPECT_EQ(available[3]->Name(), "Burger Pool 3");
    EXPECT_FALSE(available[3]->ActiveSelf());
    EXPECT_EQ(available[3]->GetTransform().Parent()->GetGameObject().Name(), "Burger");
    const auto& variants = pool.AvailableObjects.Find(ePoolType::Customer_)->List;
    ASSERT_EQ(variants.size(), 4u) << "two passes of two non-empty templates";
    // The number in the name is the pass and not a running index, so A and B share 0 in the first
    // pass and 1 in the second.
    EXPECT_EQ(variants[0]->Name(), "Customer_ Pool 0");
    EXPECT_EQ(variants[1]->Name(), "Customer_ Pool 0");
    EXPECT_EQ(variants[2]->Name(), "Customer_ Pool 1");
}

TEST_F(PoolTest, EmptyKindMakesAnUnnumberedObjectOnFirstDequeue)
{
    PoolConfig fries;
    fries.Template = MakeTemplate("Fries");
    PoolManager& pool = Build({{ePoolType::Fries, fries}});
    // No initial quantity is set, so the object has to be made on demand. DequeueObject hands it
    // out inactive, whereas Dequeue below also activates it.
    Engine::GameObject* made = pool.DequeueObject(ePoolType::Fries);
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->ActiveSelf()) << "made when the kind ran dry, handed out inactive like a pooled one";
    pool.Queue(ePoolType::Fries, made);
    Engine::GameObject* obj = pool.Dequeue(ePoolType::Fries);
    ASSERT_NE(obj, nullptr);
    // The name ends in a space because an object made on demand gets no number after the prefix.
    EXPECT_EQ(obj->Name(), "Fries Pool ");
    EXPECT_TRUE(obj->ActiveInHierarchy());
    EXPECT_EQ(pool.ActiveObjects.Find(ePoolType::Fries)->List.size(), 1u);
    EXPECT_EQ(pool.DummyObject(), obj);
}

TEST_F(PoolTest, LastReturnedIsNextHandedOutAndQueueTwiceKeepsOneCopy)
{
    PoolConfig cakes;
    cakes.Template = MakeTemplate("Cake");
    cakes.InitialQuantity = 3;
    PoolManager& pool = Build({{ePoolType::Cake, cakes}});
    Engine::GameObject* a = pool.Dequeue(ePoolType::Cake);
    Engine::GameObject* b = pool.Dequeue(ePoolType::Cake);
    ASSERT_NE(a, b);
    pool.Queue(ePoolType::Cake, a);
    // The second return must change nothing. Two entries for one object would let the pool hand it
    // to two users at the same time.
    pool.Queue(ePoolType::Cake, a);
    const auto& available = pool.AvailableObjects.Find(ePoolType::Cake)->List;
    EXPECT_EQ(std::count(available.begin(), available.end(), a), 1);
    // Both a and the never used third object are available here, and the one returned last is
    // chosen.
    EXPECT_EQ(pool.Dequeue(ePoolType::Cake), a);
}

TEST_F(PoolTest, DequeueAtPositionPlacesBeforeActivation)
{
    class PositionAtEnable : public Engine::Component {
    public:
        // The start value differs from both the origin and the requested position, so a hook that
        // never ran would also fail the check.
        glm::vec3 Seen{-1.0f};

    protected:
        void OnEnable() override { Seen = GetTransform().Position(); }
    };
    PoolConfig cash;
    cash.Template = Engine::Template{"Cash", [](Engine::GameObject& root) { root.AddComponent<PositionAtEnable>(); }};
    cash.InitialQuantity = 1;
    PoolManager& pool = Build({{ePoolType::CashParticle, cash}});
    Engine::GameObject* obj = pool.Dequeue(ePoolType::CashParticle, {3, 0, 4});
    ASSERT_NE(obj, nullptr);
    // Seen was written during activation, so it equals (3, 0, 4) only if the pool placed the
    // object before switching it on.
    EXPECT_EQ(obj->GetComponent<PositionAtEnable>()->Seen, glm::vec3(3, 0, 4));
}

TEST_F(PoolTest, QueueOfAnObjectNeverHandedOutAddsAndReparentsIt)
{
    PoolConfig donuts;
    donuts.Template = MakeTemplate("Donut");
    PoolManager& pool = Build({{ePoolType::Donut, donuts}});
    Engine::GameObject& stray = m_Scene.CreateObject("stray");
    stray.GetTransform().SetPosition({5, 5, 5});
    // The pool did not make this object, yet it adopts it because Donut has a definition. The
    // object is moved under the kind's holder, put at the origin, renamed and deactivated like one
    // of the pool's own.
    pool.Queue(ePoolType::Donut, &stray);
    EXPECT_EQ(pool.AvailableObjects.Find(ePoolType::Donut)->List.size(), 1u);
    EXPECT_EQ(stray.GetTransform().Parent(), *pool.PoolHolderType.Find(ePoolType::Donut));
    EXPECT_EQ(stray.GetTransform().Position(), glm::vec3(0));
    EXPECT_EQ(stray.Name(), "Donut Pool ");
    EXPECT_FALSE(stray.ActiveSelf());
}

TEST_F(PoolTest, CoreLoopResetTakesEverythingBackInactiveAtTheOrigin)
{
    PoolConfig sushi;
    sushi.Template = MakeTemplate("Sushi");
    sushi.InitialQuantity = 2;
    PoolConfig pizza;
    pizza.Template = MakeTemplate("Pizza");
    PoolManager& pool = Build({{ePoolType::Sushi, sushi}, {ePoolType::Pizza, pizza}});
    Engine::Transform& table = m_Scene.CreateObject("table").GetTransform();
    // Two Sushi objects are prebaked, so the third is made on demand, as is the single Pizza. The
    // reset has to collect those as well, which is why 3 Sushi are expected afterwards.
    for (ePoolType kind : {ePoolType::Sushi, ePoolType::Sushi, ePoolType::Sushi, ePoolType::Pizza}) {
        Engine::GameObject* obj = pool.Dequeue(kind, {1, 2, 3});
        // Moving the objects under another parent shows that the reset also brings them back to
        // the pool's holders, leaving the table without children.
        obj->GetTransform().SetParent(&table);
    }
    pool.OnCoreLoop_Reset();
    for (auto& [kind, list] : pool.ActiveObjects) EXPECT_TRUE(list.List.empty()) << ToString(kind);
    for (auto& [kind, list] : pool.AvailableObjects)
        for (Engine::GameObject* obj : list.List) {
            EXPECT_FALSE(obj->ActiveSelf());
            EXPECT_EQ(obj->GetTransform().Position(), glm::vec3(0));
        }
    EXPECT_EQ(pool.AvailableObjects.Find(ePoolType::Sushi)->List.size(), 3u);
    EXPECT_EQ(table.ChildCount(), 0u);
}

TEST_F(PoolTest, VariantKindsHandOutEveryVariantOverTime)
{
    PoolConfig customers;
    customers.UseList = true;
    customers.TemplateList = {MakeTemplate("A", 1), MakeTemplate("B", 2), MakeTemplate("C", 3)};
    customers.InitialQuantity = 1;
    PoolManager& pool = Build({{ePoolType::Customer_, customers}});
    std::set<int> seen;
    // Each object goes back before the next draw. Handing out the last returned one, as a kind
    // with a single template does, would repeat one variant 60 times, so kinds with a list must
    // choose differently.
    for (int i = 0; i < 60; ++i) {
        Engine::GameObject* obj = pool.Dequeue(ePoolType::Customer_);
        seen.insert(obj->GetComponent<Marker>()->Variant);
        pool.Queue(ePoolType::Customer_, obj);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST_F(PoolTest, SavedHoldersAreReusedInsteadOfRebuilt)
{
    PoolConfig glass;
    glass.Template = MakeTemplate("Glass");
    glass.InitialQuantity = 5;
    PoolManager* pool = nullptr;
    Engine::GameObject* saved0 = nullptr;
    {
        // Holders saved with the scene: "Pool Holder" with one kind node holding two objects.
        Engine::Scene::BuildScope scope(m_Scene);
        Engine::GameObject& managerObject = m_Scene.CreateObject("PoolManager");
        Engine::GameObject& holder = m_Scene.CreateObject("Pool Holder", &managerObject.GetTransform());
        Engine::GameObject& kind = m_Scene.CreateObject("Glass", &holder.GetTransform());
        saved0 = &m_Scene.CreateObject("Glass Pool 0", &kind.GetTransform());
        m_Scene.CreateObject("Glass Pool 1", &kind.GetTransform());
        // The component joins while the scope is open, so its definition and holder are both set
        // before the creation hook looks at them.
        pool = &managerObject.AddComponent<PoolManager>();
        pool->PoolItemsDefinition.Set(ePoolType::Glass, glass);
        pool->PoolHolder = &holder.GetTransform();
    }
    const auto& available = pool->AvailableObjects.Find(ePoolType::Glass)->List;
    // The initial quantity is 5 but two objects were saved, so a size of 2 proves that the saved
    // ones were taken over.
    ASSERT_EQ(available.size(), 2u) << "the saved objects, not five new ones";
    EXPECT_EQ(available[0], saved0);
    // The rebuild below destroys this object, and a handle can still be tested after that while
    // the raw pointer could not.
    const Engine::Handle<Engine::GameObject> savedHandle = saved0->GetHandle();

    // A definition count that differs from the saved holders rebuilds from scratch.
    PoolConfig juice;
    juice.Template = MakeTemplate("Juice");
    juice.InitialQuantity = 1;
    // Two definitions now face one saved kind node. The mismatch makes Prebake discard the old
    // holders and make all 5 Glass objects anew.
    pool->PoolItemsDefinition.Set(ePoolType::Juice, juice);
    pool->Prebake();
    EXPECT_EQ(pool->AvailableObjects.Find(ePoolType::Glass)->List.size(), 5u);
    EXPECT_FALSE(savedHandle);
}

TEST_F(PoolTest, UnknownKindAndDryKindWithoutTemplateGiveNothing)
{
    PoolConfig empty;
    PoolManager& pool = Build({{ePoolType::Juice, empty}});
    EXPECT_EQ(pool.Dequeue(ePoolType::Juice), nullptr);
    // A failed hand-out must not leave a null entry in the active list.
    EXPECT_TRUE(pool.ActiveObjects.Find(ePoolType::Juice)->List.empty());
    EXPECT_EQ(pool.Dequeue(ePoolType::Arcade), nullptr);
    pool.Queue(ePoolType::Juice, nullptr);
}

TEST_F(PoolTest, ObjectHandedBackUnderAKindWithoutDefinitionIsRefusedWithALogLine)
{
    PoolConfig burgers;
    burgers.Template = MakeTemplate("Burger");
    burgers.InitialQuantity = 1;
    PoolManager& pool = Build({{ePoolType::Burger, burgers}});
    Engine::GameObject* burger = pool.Dequeue(ePoolType::Burger);
    ASSERT_NE(burger, nullptr);
    Engine::GameObject& stranger = m_Scene.CreateObject("Stranger");

    // Both an object that is out under another kind and one the pool has never seen must be
    // refused in the same way.
    for (Engine::GameObject* object : {burger, &stranger}) {
        SCOPED_TRACE(object->Name());
        testing::internal::CaptureStderr();
        pool.Queue(ePoolType::Pizza, object);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("Pizza"), std::string::npos) << log;
        EXPECT_TRUE(object->ActiveSelf()) << "left as it was";
        // A null result shows that the refusal did not create a list for the undefined kind.
        EXPECT_EQ(pool.AvailableObjects.Find(ePoolType::Pizza), nullptr);
    }
    EXPECT_EQ(pool.ActiveObjects.Find(ePoolType::Burger)->List.size(), 1u) << "still out under its own kind";
    // The refused call left the burger in its own active list, so returning it under the right
    // kind still works.
    pool.Queue(ePoolType::Burger, burger);
    EXPECT_FALSE(burger->ActiveSelf());
}

TEST(PoolType, NamesRoundTrip)
{
    // The loop relies on the kinds having consecutive values from 0 up to ePoolTypeCount - 1.
    for (int i = 0; i < ePoolTypeCount; ++i) {
        const auto kind = static_cast<ePoolType>(i);
        EXPECT_EQ(ParsePoolType(ToString(kind)), kind);
    }
    // Names are matched exactly as spelled here, and a near miss such as "Soup" parses to nothing
    // instead of the closest kind.
    EXPECT_STREQ(ToString(ePoolType::Soop), "Soop");
    EXPECT_STREQ(ToString(ePoolType::Enenmy), "Enenmy");
    EXPECT_FALSE(ParsePoolType("Soup").has_value());
}
