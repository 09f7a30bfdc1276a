// Hook order across execution orders, activation and destruction.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Engine;

namespace {
// Logs the hooks of Probe components and compares the order in which a scene runs them. A Probe
// appends its name and the hook to g_Log, so one list shows the order between components as well
// as the order of hooks within one. The log outlives the scenes, which lets the teardown test read
// what the scene's destructor ran. Since the tests share it, it has to be cleared first: the
// fixture does so in SetUp, and the teardown test, which has no fixture, does it itself.
std::vector<std::string> g_Log;

class Probe : public Component {
public:
    explicit Probe(std::string i_Name, int i_Order = 0) : m_Name(std::move(i_Name)), m_OrderValue(i_Order) {}
    // Lower values run earlier: -300 before 0 before 100 in the first test.
    int ExecutionOrder() const override { return m_OrderValue; }

protected:
    void Awake() override { g_Log.push_back(m_Name + ".Awake"); }
    void OnEnable() override { g_Log.push_back(m_Name + ".OnEnable"); }
    void Start() override { g_Log.push_back(m_Name + ".Start"); }
    void Update() override { g_Log.push_back(m_Name + ".Update"); }
    void LateUpdate() override { g_Log.push_back(m_Name + ".LateUpdate"); }
    void OnDisable() override { g_Log.push_back(m_Name + ".OnDisable"); }
    void OnDestroy() override { g_Log.push_back(m_Name + ".OnDestroy"); }

private:
    std::string m_Name;
    int m_OrderValue;
};

class SceneHooks : public ::testing::Test {
protected:
    void SetUp() override { g_Log.clear(); }
    Scene m_Scene;
};
} // namespace

TEST_F(SceneHooks, BuildRunsAwakeAndEnableInExecutionOrderThenStartBeforeUpdate)
{
    {
        // No hook runs while the scope is open, so the components can be taken by execution order
        // instead of creation order. Without it, each AddComponent on an active object would run
        // Awake and OnEnable at once.
        Scene::BuildScope scope(m_Scene);
        m_Scene.CreateObject("game").AddComponent<Probe>("game", 0);
        m_Scene.CreateObject("camera").AddComponent<Probe>("camera", 100);
        m_Scene.CreateObject("storage").AddComponent<Probe>("storage", -300);
        EXPECT_TRUE(g_Log.empty());
    }
    m_Scene.Step(1.0f / 60);
    // Awake and OnEnable come as a pair for each component, while Start, Update and LateUpdate
    // each go through all components before the next one begins.
    const std::vector<std::string> expected{
        "storage.Awake", "storage.OnEnable", "game.Awake",   "game.OnEnable",     "camera.Awake",
        "camera.OnEnable", "storage.Start",  "game.Start",   "camera.Start",      "storage.Update",
        "game.Update",     "camera.Update",  "storage.LateUpdate", "game.LateUpdate", "camera.LateUpdate"};
    EXPECT_EQ(g_Log, expected);
}

TEST_F(SceneHooks, ActivationPropagatesToChildrenAndRunsEnableDisableHooks)
{
    GameObject& parent = m_Scene.CreateObject("parent");
    GameObject& child = m_Scene.CreateObject("child", &parent.GetTransform());
    GameObject& grandchild = m_Scene.CreateObject("grandchild", &child.GetTransform());
    parent.AddComponent<Probe>("p");
    child.AddComponent<Probe>("c");
    grandchild.AddComponent<Probe>("g");
    // Adding probes to active objects has already logged Awake and OnEnable; those entries are
    // dropped here.
    g_Log.clear();

    parent.SetActive(false);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "g.OnDisable"}));
    // The object's own flag stays set, but being active in the hierarchy needs its ancestors
    // active too.
    EXPECT_FALSE(grandchild.ActiveInHierarchy());
    EXPECT_TRUE(grandchild.ActiveSelf());

    // A child switched off while its parent is off stays off when the parent returns.
    g_Log.clear();
    // The child is already disabled through its parent, so changing its own flag runs no hook.
    child.SetActive(false);
    EXPECT_TRUE(g_Log.empty());
    parent.SetActive(true);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"p.OnEnable"}));
    EXPECT_FALSE(grandchild.ActiveInHierarchy());

    g_Log.clear();
    child.SetActive(true);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"c.OnEnable", "g.OnEnable"}));
}

TEST_F(SceneHooks, ObjectCreatedInactiveAwakesOnFirstActivationOnly)
{
    GameObject& obj = m_Scene.CreateObject("late");
    // Switched off before the component is added, so that Awake has to wait for the first
    // activation.
    obj.SetActive(false);
    obj.AddComponent<Probe>("late");
    EXPECT_TRUE(g_Log.empty());
    obj.SetActive(true);
    obj.SetActive(false);
    obj.SetActive(true);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.OnDisable", "late.OnEnable"}));
    m_Scene.Step(0.016f);
    // Entry 4 is the first after the four above: Start waits for a step, however often the object
    // was switched on before it.
    EXPECT_EQ(g_Log[4], "late.Start");
}

TEST_F(SceneHooks, DisabledComponentGetsAwakeButNoEnableStartOrUpdate)
{
    GameObject& obj = m_Scene.CreateObject("obj");
    {
        Scene::BuildScope scope(m_Scene);
        // Disabled inside the scope, before OnEnable can run. Outside it, AddComponent would
        // already have run the hook.
        obj.AddComponent<Probe>("d").SetEnabled(false);
    }
    m_Scene.Run(2);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"d.Awake"}));
    obj.GetComponent<Probe>()->SetEnabled(true);
    m_Scene.Step(0.016f);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"d.Awake", "d.OnEnable", "d.Start", "d.Update", "d.LateUpdate"}));
}

TEST_F(SceneHooks, DestroyIsDeferredToEndOfFrameAndHandlesGoEmpty)
{
    GameObject& parent = m_Scene.CreateObject("parent");
    GameObject& child = m_Scene.CreateObject("child", &parent.GetTransform());
    child.AddComponent<Probe>("c");
    Handle<GameObject> childHandle = child.GetHandle();
    // The handles are what can be tested after the destruction, since the plain references dangle
    // by then.
    Handle<Probe> probeHandle = child.GetComponent<Probe>()->GetHandle<Probe>();
    m_Scene.Step(0.016f);
    g_Log.clear();

    m_Scene.Destroy(parent);
    // Destroy runs no hook by itself. The child is still alive here and goes with its parent at
    // the end of the next step.
    EXPECT_TRUE(childHandle);
    EXPECT_TRUE(g_Log.empty());
    m_Scene.Step(0.016f);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(probeHandle);
    EXPECT_EQ(m_Scene.ObjectCount(), 0u);
    // Destroyed during the frame's end: it still had its Update that frame.
    EXPECT_EQ(g_Log, (std::vector<std::string>{"c.Update", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}));
}

TEST_F(SceneHooks, ComponentAddedDuringUpdateStartsNextFrame)
{
    class Spawner : public Component {
    protected:
        void Update() override
        {
            // Spawns once only, or each frame would add another Probe and its entries to the log.
            if (!m_Done) GetScene().CreateObject("spawned").AddComponent<Probe>("s");
            m_Done = true;
        }
        bool m_Done = false;
    };
    m_Scene.CreateObject("spawner").AddComponent<Spawner>();
    m_Scene.Step(0.016f);
    // Awake and OnEnable ran within AddComponent, in the middle of Update, but Start and the first
    // Update wait for the next frame.
    EXPECT_EQ(g_Log, (std::vector<std::string>{"s.Awake", "s.OnEnable"}));
    m_Scene.Step(0.016f);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"s.Awake", "s.OnEnable", "s.Start", "s.Update", "s.LateUpdate"}));
}

TEST_F(SceneHooks, InstantiateBuildsWholeTreeBeforeHooks)
{
    std::vector<bool> childSeenAtAwake;
    class Looker : public Component {
    public:
        explicit Looker(std::vector<bool>& o_Seen) : m_Seen(o_Seen) {}

    protected:
        void Awake() override { m_Seen.push_back(GetTransform().Find("part") != nullptr); }
        std::vector<bool>& m_Seen;
    };
    // The root gets its Looker before the child exists, so an Awake run straight away would record
    // false.
    Template t{"Table", [&](GameObject& root) {
                   root.AddComponent<Looker>(childSeenAtAwake);
                   root.GetScene().CreateObject("part", &root.GetTransform()).AddComponent<Probe>("part");
               }};
    GameObject* made = m_Scene.Instantiate(t);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "Table");
    EXPECT_EQ(childSeenAtAwake, std::vector<bool>{true});
    EXPECT_EQ(g_Log, (std::vector<std::string>{"part.Awake", "part.OnEnable"}));

    // The third field leaves the made object inactive, which holds back even Awake: the log stays
    // at two entries.
    Template inactive{"Hidden", [](GameObject& root) { root.AddComponent<Probe>("hidden"); }, false};
    GameObject* hidden = m_Scene.Instantiate(inactive);
    EXPECT_FALSE(hidden->ActiveSelf());
    EXPECT_EQ(g_Log.size(), 2u);
    EXPECT_EQ(m_Scene.Instantiate(Template{}), nullptr);
}

TEST_F(SceneHooks, FindObjectOfTypeSkipsInactiveUnlessAsked)
{
    GameObject& obj = m_Scene.CreateObject("obj");
    Probe& probe = obj.AddComponent<Probe>("x");
    obj.SetActive(false);
    EXPECT_EQ(m_Scene.FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(m_Scene.FindObjectOfType<Probe>(true), &probe);
    obj.SetActive(true);
    EXPECT_EQ(m_Scene.FindObjectOfType<Probe>(), &probe);
}

TEST_F(SceneHooks, ReparentingUnderInactiveParentDisables)
{
    GameObject& off = m_Scene.CreateObject("off");
    off.SetActive(false);
    GameObject& obj = m_Scene.CreateObject("obj");
    obj.AddComponent<Probe>("o");
    g_Log.clear();
    // The object is active by itself, but its new parent turns it off in the hierarchy, which runs
    // OnDisable just as SetActive(false) would.
    obj.GetTransform().SetParent(&off.GetTransform());
    EXPECT_FALSE(obj.ActiveInHierarchy());
    EXPECT_EQ(g_Log, (std::vector<std::string>{"o.OnDisable"}));
    EXPECT_FALSE(off.GetTransform().SetParent(&obj.GetTransform())) << "a cycle must be refused";
}

TEST_F(SceneHooks, HooklessComponentsLeaveTheFrameLoopAndHookedOnesStay)
{
    // Overrides no hook, so the scene can drop it from the frame loop. Counter sits on the same
    // object and must not be dropped with it.
    class Passive : public Component {};
    class Counter : public Component {
    public:
        int Updates = 0;

    protected:
        void Update() override { ++Updates; }
    };
    GameObject& obj = m_Scene.CreateObject("obj");
    obj.AddComponent<Passive>();
    Counter& counter = obj.AddComponent<Counter>();
    m_Scene.Run(3);
    EXPECT_EQ(counter.Updates, 3);
    obj.SetActive(false);
    obj.SetActive(true);
    m_Scene.Run(2);
    // Three frames before the switch and two after. A component lost on deactivation would stay at
    // 3, and one entered twice would reach 7.
    EXPECT_EQ(counter.Updates, 5) << "re-activation keeps the component in the loop";
}

TEST(SceneTeardown, EveryDisableHookRunsBeforeAnyDestroyHookAndBeforeAnythingIsFreed)
{
    g_Log.clear();
    {
        Scene scene;
        scene.CreateObject("a").AddComponent<Probe>("a");
        GameObject& b = scene.CreateObject("b");
        b.AddComponent<Probe>("b");
        scene.CreateObject("c", &b.GetTransform()).AddComponent<Probe>("c");
        scene.Step(0.016f);
        g_Log.clear();
    }
    // The destructor should leave six entries, disables first. Sorting each half by itself leaves
    // the order between objects open, but still fails if a destroy hook ran among the first three.
    std::vector<std::string> disables(g_Log.begin(), g_Log.begin() + 3);
    std::vector<std::string> destroys(g_Log.begin() + 3, g_Log.end());
    std::sort(disables.begin(), disables.end());
    std::sort(destroys.begin(), destroys.end());
    EXPECT_EQ(disables, (std::vector<std::string>{"a.OnDisable", "b.OnDisable", "c.OnDisable"}));
    EXPECT_EQ(destroys, (std::vector<std::string>{"a.OnDestroy", "b.OnDestroy", "c.OnDestroy"}));
}
