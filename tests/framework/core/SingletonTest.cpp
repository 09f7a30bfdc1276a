// Singleton lookup and duplicate handling.
#include "FrameworkFixture.h"

#include "framework/core/Managers.h"
#include "framework/core/StorageManager.h"

using namespace BrindleKit;

namespace {
// Checks how a Singleton component is found, created on demand, forgotten after destruction and
// kept through a scene clear. Counter is a small singleton that counts its awake events, which
// lets a test tell one awakening from none or two. Each test prepares scene objects, then compares
// them with what Instance() returns. After a Destroy the tests step the scene before they look at
// the result.
class Counter : public Singleton<Counter> {
public:
    int Awakened = 0;

protected:
    void OnAwakeEvent() override { ++Awakened; }
};
} // namespace

using SingletonTest = FrameworkTest;

TEST_F(SingletonTest, InstanceMakesANamedObjectWhenNoneExists)
{
    // This check has to come first, because the Instance() call below creates the object.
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
    Managers& first = m_Scene.CreateObject("Managers").AddComponent<Managers>();
    Engine::GameObject& secondObject = m_Scene.CreateObject("Managers (2)");
    // The child shows that the duplicate's GameObject is removed with its hierarchy, not just the
    // Managers component.
    Engine::GameObject& child = m_Scene.CreateObject("child", &secondObject.GetTransform());
    Managers& second = secondObject.AddComponent<Managers>();
    EXPECT_TRUE(second.IsDestroyedDuplicate());
    EXPECT_FALSE(first.IsDestroyedDuplicate());
    // A handle is taken before the step because the reference to the child can't be used once the
    // object is gone.
    Engine::Handle<Engine::GameObject> childHandle = child.GetHandle();
    m_Scene.Step(0.016f);
    EXPECT_FALSE(childHandle) << "the duplicate's whole object goes";
    EXPECT_EQ(Managers::Instance(), &first);
}

TEST_F(SingletonTest, InstanceFindsAnActiveSceneObjectFirst)
{
    Engine::GameObject& obj = m_Scene.CreateObject("counter");
    {
        Engine::Scene::BuildScope scope(m_Scene);
        obj.AddComponent<Counter>();
    }
    Counter* found = Counter::Instance();
    EXPECT_EQ(&found->GetGameObject(), &obj);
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
        obj.AddComponent<Counter>().DontDestroyLoad = true;
    }
    EXPECT_EQ(obj.GetTransform().Parent(), nullptr);
    EXPECT_TRUE(obj.IsPersistent());
    const Engine::Handle<Engine::GameObject> parentHandle = parent.GetHandle();
    // The counter has left its parent by now, so clearing the parent doesn't take it along.
    m_Scene.ClearNonPersistent();
    EXPECT_FALSE(obj.IsDestroyed());
    EXPECT_FALSE(parentHandle);
}
