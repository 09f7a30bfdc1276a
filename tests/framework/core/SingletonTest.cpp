// Singleton lookup and duplicate handling.
#include "FrameworkFixture.h"

#include "framework/core/Managers.h"
#include "framework/core/StorageManager.h"

using namespace BrindleKit;

namespace {
// Checks how a singleton is found, created, registered and forgotten. Counter and CountingManagers
// count their awake events, which shows whether the creation hook ran to its end and how often.
// Outside a build scope that hook runs inside AddComponent, while within one it waits for the
// scope to close, and several tests use this to choose what is already set when it runs.
// Destruction takes effect at the next scene step.
class Counter : public Singleton<Counter> {
public:
    int Awakened = 0;

protected:
    void OnAwakeEvent() override { ++Awakened; }
};

// A registry that counts its creation events.
class CountingManagers : public Managers {
public:
    int Awakened = 0;

protected:
    void OnAwakeEvent() override
    {
        Managers::OnAwakeEvent();
        ++Awakened;
    }
};
} // namespace

using SingletonTest = FrameworkTest;

TEST_F(SingletonTest, InstanceMakesANamedObjectWhenNoneExists)
{
    // Asking whether an instance exists must not create one, so this has to come before the first
    // Instance() call.
    EXPECT_TRUE(Counter::IsInstanceNull());
    Counter* c = Counter::Instance();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetGameObject().Name(), "[Singleton] " + FullTypeName(typeid(Counter)));
    EXPECT_EQ(c->Awakened, 1);
    EXPECT_EQ(Counter::Instance(), c);
    EXPECT_FALSE(Counter::IsInstanceNull());
    EXPECT_NE(FullTypeName(typeid(StorageManager)).find("BrindleKit.StorageManager"), std::string::npos);
}

TEST_F(SingletonTest, SecondRegistryIsDestroyedBeforeItsAwakeEvent)
{
    CountingManagers& first = m_Scene.CreateObject("Managers").AddComponent<CountingManagers>();
    Engine::GameObject& secondObject = m_Scene.CreateObject("Managers (2)");
    Engine::GameObject& child = m_Scene.CreateObject("child", &secondObject.GetTransform());
    CountingManagers& second = secondObject.AddComponent<CountingManagers>();
    // The duplicate is only marked at this point. Its members have to be read before the Step
    // below, which removes the object and would leave this reference dangling.
    EXPECT_TRUE(second.IsDestroyedDuplicate());
    EXPECT_FALSE(first.IsDestroyedDuplicate());
    EXPECT_EQ(first.Awakened, 1);
    EXPECT_EQ(second.Awakened, 0) << "the duplicate's creation event never runs";
    Engine::Handle<Engine::GameObject> childHandle = child.GetHandle();
    m_Scene.Step(0.016f);
    EXPECT_FALSE(childHandle) << "the duplicate's whole object goes";
    EXPECT_EQ(Managers::Instance(), &first);
}

TEST_F(SingletonTest, InstanceFindsAnActiveSceneObjectFirst)
{
    Engine::GameObject& obj = m_Scene.CreateObject("counter");
    {
        // While the scene is being built the creation hook waits, so nothing is
        // registered yet and the look-up has to search the scene.
        Engine::Scene::BuildScope scope(m_Scene);
        Counter& placed = obj.AddComponent<Counter>();
        ASSERT_TRUE(Counter::IsInstanceNull());
        EXPECT_EQ(Counter::Instance(), &placed);
        EXPECT_EQ(m_Scene.FindObjectsOfType<Counter>(true).size(), 1u) << "no new object was made";
    }
    Counter* found = Counter::Instance();
    EXPECT_EQ(&found->GetGameObject(), &obj);
    EXPECT_FALSE(found->IsDestroyedDuplicate()) << "its own creation hook finds itself registered";
    EXPECT_EQ(found->Awakened, 1);
}

TEST_F(SingletonTest, DestroyedInstanceIsForgotten)
{
    Counter* c = Counter::Instance();
    m_Scene.Destroy(c->GetGameObject());
    m_Scene.Step(0.016f);
    EXPECT_TRUE(Counter::IsInstanceNull());
}

TEST_F(SingletonTest, DontDestroyLoadMovesToRootAndPersists)
{
    Engine::GameObject& parent = m_Scene.CreateObject("parent");
    Engine::GameObject& obj = m_Scene.CreateObject("counter", &parent.GetTransform());
    {
        Engine::Scene::BuildScope scope(m_Scene);
        // The flag must be set before the creation hook reads it, and the open scope provides that
        // gap.
        obj.AddComponent<Counter>().DontDestroyLoad = true;
    }
    EXPECT_EQ(obj.GetTransform().Parent(), nullptr);
    EXPECT_TRUE(obj.IsPersistent());
    const Engine::Handle<Engine::GameObject> parentHandle = parent.GetHandle();
    // The parent is removed here, and the counter survives because it was moved to the root and is
    // no longer a child of it.
    m_Scene.ClearNonPersistent();
    EXPECT_FALSE(obj.IsDestroyed());
    EXPECT_FALSE(parentHandle);
}
