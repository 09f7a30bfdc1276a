// The scene's frame-hook lists, its index of components by type and the end-of-frame
// freeing of destroyed objects, when hooks change them in the middle of a frame.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {
// Steps a Scene by hand and compares what its actors log, what a search by type finds and how many
// components were freed with the expected result. An Actor adds its name to g_Updates and then may
// run an injected action, so a test can toggle, destroy or clear things in the middle of a pass.
// Tests that need a settled order step one frame first, then empty the log before the frame they
// check. The last two tests use their own scenes and turn to systems, which a scene makes on first
// request.
std::vector<std::string> g_Updates;
// Counts destroyed Actor components, not objects. A Special adds one as well, through the base
// destructor.
int g_Freed = 0;

// Logs its updates and runs an optional action in them.
class Actor : public Component {
public:
    explicit Actor(std::string i_Name, int i_Order = 0) : m_Name(std::move(i_Name)), m_OrderValue(i_Order) {}
    ~Actor() override { ++g_Freed; }
    int ExecutionOrder() const override { return m_OrderValue; }
    std::function<void()> OnUpdate;

protected:
    void Update() override
    {
        // Logged before the action runs, so an actor that clears the scene from its own update
        // still shows up in the log.
        g_Updates.push_back(m_Name);
        if (OnUpdate) OnUpdate();
    }

private:
    std::string m_Name;
    int m_OrderValue;
};

// Adds no behaviour. It exists so that a search for the subtype can differ from a search for
// Actor, which finds both.
class Special : public Actor {
public:
    using Actor::Actor;
};

class SceneLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The globals outlive the fixture, so each test has to start them from zero.
        g_Updates.clear();
        g_Freed = 0;
    }
    // Gives the object and its actor the same name, which lets names from a search be compared
    // with names from the update log. The scene owns both, so the reference is good only until the
    // actor is freed.
    Actor& Make(const std::string& i_Name, int i_Order = 0)
    {
        return m_Scene.CreateObject(i_Name).AddComponent<Actor>(i_Name, i_Order);
    }
    Scene m_Scene;
};
} // namespace

TEST_F(SceneLists, ChangesDuringTheUpdatePassReachOnlyComponentsStillToCome)
{
    // b runs after a and toggles the others: those after it in order feel it this
    // frame, those before it only from the next one.
    Actor& early = Make("early", -20);
    Actor& a = Make("a", -10);
    Actor& b = Make("b", 0);
    Actor& c = Make("c", 10);
    Actor& d = Make("d", 20);
    Actor& e = Make("e", 30);
    // Brings the new components into execution order, so the frame under test starts from a
    // settled list.
    m_Scene.Step(0.016f);
    d.SetEnabled(false);
    early.SetEnabled(false);
    g_Updates.clear();
    // Runs at order 0, when early (-20) and a (-10) have had their turn and c, d and e have not.
    b.OnUpdate = [&] {
        early.SetEnabled(true);
        a.SetEnabled(false);
        a.SetEnabled(true); // back before its turn would have come: it already had it
        c.SetEnabled(false);
        d.SetEnabled(true);
        e.SetEnabled(false);
        e.SetEnabled(true);
        // Makes the toggling happen once. Left in place, it would switch c off again in the last
        // frame, which expects c to run.
        b.OnUpdate = nullptr;
    };
    m_Scene.Step(0.016f);
    // early came on too late, a is not run twice, c went off before its turn, d came on in time,
    // and e went off and on yet runs once.
    EXPECT_EQ(g_Updates, (std::vector<std::string>{"a", "b", "d", "e"}));
    g_Updates.clear();
    c.SetEnabled(true);
    m_Scene.Step(0.016f);
    EXPECT_EQ(g_Updates, (std::vector<std::string>{"early", "a", "b", "c", "d", "e"}));
}

TEST_F(SceneLists, ComponentEnabledAgainKeepsItsPlaceInExecutionOrder)
{
    Actor& first = Make("first", 5);
    Make("second", 5);
    Make("early", -5);
    m_Scene.Step(0.016f);
    first.SetEnabled(false);
    // A whole frame passes without first, so it really has to come back into the list rather than
    // just stay there.
    m_Scene.Step(0.016f);
    first.GetGameObject().SetActive(false);
    // Enabled while its object is inactive, so it is the activation on the next line that brings
    // it back.
    first.SetEnabled(true);
    first.GetGameObject().SetActive(true);
    g_Updates.clear();
    m_Scene.Step(0.016f);
    // first and second share order 5, so creation order decides between them, however late first
    // returned.
    EXPECT_EQ(g_Updates, (std::vector<std::string>{"early", "first", "second"}));
}

TEST_F(SceneLists, ObjectsDestroyedAtOnceDuringAFrameAreSkippedAndFreedAtItsEnd)
{
    Actor& a = Make("a", 0);
    Actor& b = Make("b", 1);
    Make("c", 2);
    m_Scene.Step(0.016f);
    g_Updates.clear();
    // Starts at -1 so that an action that did not run cannot pass for zero freed.
    int freedDuringFrame = -1;
    a.OnUpdate = [&] {
        m_Scene.DestroyImmediate(b.GetGameObject());
        freedDuringFrame = g_Freed;
    };
    m_Scene.Step(0.016f);
    // b sat between a and c, so this shows that the pass steps over the dead entry and still
    // reaches c.
    EXPECT_EQ(g_Updates, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(freedDuringFrame, 0) << "freed while the frame could still reach it";
    EXPECT_EQ(g_Freed, 1);
    EXPECT_EQ(m_Scene.ObjectCount(), 2u);
}

TEST_F(SceneLists, ClearingTheSceneFromAnUpdateEndsThePassSafely)
{
    Actor& a = Make("a", 0);
    Make("b", 1);
    Make("c", 2);
    m_Scene.Step(0.016f);
    g_Updates.clear();
    a.OnUpdate = [&] { m_Scene.ClearNonPersistent(); };
    m_Scene.Step(0.016f);
    EXPECT_EQ(g_Updates, (std::vector<std::string>{"a"}));
    // All three are freed by the end of the step, a included, although the clear was called from
    // its own update.
    EXPECT_EQ(g_Freed, 3);
    EXPECT_EQ(m_Scene.ObjectCount(), 0u);
    m_Scene.Step(0.016f);
    // The log was not emptied after the clear, so a size of one means the extra frame updated
    // nothing.
    EXPECT_EQ(g_Updates.size(), 1u);
}

TEST_F(SceneLists, DestroyOutsideAFrameFreesAtOnce)
{
    GameObject& parent = m_Scene.CreateObject("parent");
    parent.AddComponent<Actor>("p");
    m_Scene.CreateObject("child", &parent.GetTransform()).AddComponent<Actor>("c");
    Make("other");
    // Takes the child along: p and c are freed before the call returns, with no frame stepped, and
    // only "other" is left.
    m_Scene.DestroyImmediate(parent);
    EXPECT_EQ(g_Freed, 2);
    EXPECT_EQ(m_Scene.ObjectCount(), 1u);
}

TEST_F(SceneLists, ComponentDestroyedOnItsOwnLeavesItsObjectAtTheEndOfTheFrame)
{
    GameObject& obj = m_Scene.CreateObject("obj");
    Actor& gone = obj.AddComponent<Actor>("gone");
    obj.AddComponent<Actor>("kept");
    // Called before the first frame, so gone is destroyed without a single update, while its
    // object and the other component stay.
    m_Scene.Destroy(gone);
    m_Scene.Step(0.016f);
    EXPECT_EQ(g_Updates, (std::vector<std::string>{"kept"}));
    EXPECT_EQ(g_Freed, 1);
    EXPECT_EQ(obj.Components().size(), 1u);
    EXPECT_EQ(m_Scene.FindObjectsOfType<Actor>().size(), 1u);
}

TEST_F(SceneLists, SearchByTypeFollowsExecutionOrderAndEveryChange)
{
    auto names = [&](const std::vector<Actor*>& i_Found) {
        std::vector<std::string> out;
        for (Actor* a : i_Found) out.push_back(a->GetGameObject().Name());
        return out;
    };
    Make("late", 10);
    Make("early", -10);
    EXPECT_EQ(names(m_Scene.FindObjectsOfType<Actor>()), (std::vector<std::string>{"late", "early"}))
        << "before the first frame, in creation order";
    m_Scene.Step(0.016f);
    EXPECT_EQ(names(m_Scene.FindObjectsOfType<Actor>()), (std::vector<std::string>{"early", "late"}));

    // Added after the index was built: after the merged ones until the next frame.
    Actor& special = m_Scene.CreateObject("special").AddComponent<Special>("special", -20);
    // special has the lowest order, -20, yet comes last here. The step below moves it to the
    // front.
    EXPECT_EQ(names(m_Scene.FindObjectsOfType<Actor>()), (std::vector<std::string>{"early", "late", "special"}));
    EXPECT_EQ(m_Scene.FindObjectOfType<Special>(), &special);
    m_Scene.Step(0.016f);
    EXPECT_EQ(names(m_Scene.FindObjectsOfType<Actor>()), (std::vector<std::string>{"special", "early", "late"}));
    // The single search gives the first match in execution order, so the answer changes when the
    // order does.
    EXPECT_EQ(m_Scene.FindObjectOfType<Actor>(), &special);

    m_Scene.Destroy(special);
    EXPECT_EQ(m_Scene.FindObjectOfType<Special>(), nullptr) << "queued for destruction is not found";
    m_Scene.Step(0.016f);
    EXPECT_EQ(names(m_Scene.FindObjectsOfType<Actor>()), (std::vector<std::string>{"early", "late"}));
    EXPECT_EQ(m_Scene.FindObjectsOfType<Special>(true).size(), 0u);
    // Searching for the base type gives just the two remaining actors; the objects' transforms are
    // not among the results.
    EXPECT_EQ(m_Scene.FindObjectsOfType<Component>(true).size(), 2u);
}

TEST_F(SceneLists, ManyDeathsAcrossOrdersAndTypesLeaveExactlyTheLivingEverywhere)
{
    // Objects of two types at mixed execution orders, some with children, die a few at a
    // time: whole objects, children, lone components, some from inside an update. After
    // every frame the search, the update pass and the count match a plain model.
    struct Living {
        // Identifies the entry when it is forgotten, and is cast to tell the subtype apart, so an
        // entry must leave the model before its actor is freed.
        Actor* Component;
        std::string Name;
        int Order;
        // Creation number, which decides between equal orders.
        std::uint64_t Made;
    };
    std::vector<Living> model;
    std::uint64_t made = 0;
    std::vector<GameObject*> objects;
    (void)m_Scene.FindObjectsOfType<Special>(); // an index of the subtype from the start
    for (int i = 0; i < 120; ++i) {
        const std::string name = "o" + std::to_string(i);
        // Spreads the orders over -2 to 2: i = 0, 1, 2, 3, 4 give -2, 0, 2, -1, 1.
        const int order = (i * 7) % 5 - 2;
        GameObject& object = m_Scene.CreateObject(name);
        Actor& actor = i % 3 == 0 ? object.AddComponent<Special>(name, order) : object.AddComponent<Actor>(name, order);
        model.push_back({&actor, name, order, made++});
        objects.push_back(&object);
        if (i % 4 == 0) {
            const std::string child = name + "c";
            // The child gets the opposite order, so it may run before its parent: for i = 4 the
            // parent has 1 and the child -1.
            Actor& inner = m_Scene.CreateObject(child, &object.GetTransform()).AddComponent<Actor>(child, -order);
            model.push_back({&inner, child, -order, made++});
        }
    }
    // Searches first and then steps a frame of its own. Callers must have stepped since the last
    // creation, or new actors would still sit at the end of the search instead of in order.
    auto expectMatches = [&](int i_Round) {
        std::vector<Living> sorted = model;
        std::stable_sort(sorted.begin(), sorted.end(), [](const Living& a, const Living& b) {
            return a.Order != b.Order ? a.Order < b.Order : a.Made < b.Made;
        });
        std::vector<std::string> names, specials;
        for (const Living& l : sorted) {
            names.push_back(l.Name);
            if (dynamic_cast<Special*>(l.Component)) specials.push_back(l.Name);
        }
        std::vector<std::string> found, foundSpecial;
        for (Actor* a : m_Scene.FindObjectsOfType<Actor>()) found.push_back(a->GetGameObject().Name());
        for (Special* a : m_Scene.FindObjectsOfType<Special>()) foundSpecial.push_back(a->GetGameObject().Name());
        EXPECT_EQ(found, names) << "round " << i_Round;
        EXPECT_EQ(foundSpecial, specials) << "round " << i_Round;
        g_Updates.clear();
        m_Scene.Step(0.016f);
        EXPECT_EQ(g_Updates, names) << "round " << i_Round;
    };
    m_Scene.Step(0.016f);
    expectMatches(-1);
    // Null is harmless: an object whose lone actor died earlier has none to give, and no entry in
    // the model holds null.
    auto forget = [&](Actor* i_Gone) {
        std::erase_if(model, [&](const Living& l) { return l.Component == i_Gone; });
    };
    for (int round = 0; round < 20 && !objects.empty(); ++round) {
        // Every seventh remaining object, its children with it.
        for (std::size_t i = static_cast<std::size_t>(round % 7); i < objects.size(); i += 7) {
            GameObject* o = objects[i];
            // Destroying an object takes its children too, so their actors must leave the model
            // with it.
            for (Transform* child : o->GetTransform().Children()) forget(child->GetGameObject().GetComponent<Actor>());
            forget(o->GetComponent<Actor>());
            m_Scene.Destroy(*o);
            // Blanked rather than erased, so the indexes hold while the loop strides by seven; the
            // blanks go after it.
            objects[i] = nullptr;
        }
        std::erase(objects, nullptr);
        if (!objects.empty()) {
            // A lone component, destroyed from inside another's update.
            GameObject* host = objects[static_cast<std::size_t>(round) % objects.size()];
            Actor* lone = host->GetComponent<Actor>();
            Actor* runner = objects.front()->GetComponent<Actor>();
            // Skips the step if either object has already lost its actor or if both are the same
            // one. In round 0 the host is the front object, so nothing happens.
            if (lone && runner && lone != runner) {
                // Removed from the model now, because the step below destroys the actor.
                forget(lone);
                runner->OnUpdate = [this, lone, runner] {
                    m_Scene.Destroy(*lone);
                    // One use only, and the last statement, since this assignment destroys the
                    // lambda along with its captures.
                    runner->OnUpdate = nullptr;
                };
                g_Updates.clear();
                m_Scene.Step(0.016f);
            }
        }
        // A new one now and then, so merges and deaths interleave.
        const std::string name = "n" + std::to_string(round);
        GameObject& object = m_Scene.CreateObject(name);
        Actor& actor = object.AddComponent<Special>(name, round % 3 - 1);
        model.push_back({&actor, name, round % 3 - 1, made++});
        objects.push_back(&object);
        // Frees what is queued and puts the new actor in order before the comparison.
        m_Scene.Step(0.016f);
        expectMatches(round);
    }
    // Counts objects, not actors: one that lost its lone component is still alive and still
    // counts.
    std::size_t living = objects.size();
    for (GameObject* o : objects) living += o->GetTransform().ChildCount();
    EXPECT_EQ(m_Scene.ObjectCount(), living) << "every dead object freed";
}

namespace {
// Counts its own making: a system the scene makes once and keeps.
class CountedSystem : public SceneSystem {
public:
    explicit CountedSystem(Scene&) { ++s_Made; }
    static inline int s_Made = 0;
};
} // namespace

TEST(SceneTypeLookups, EachSceneAndEachClearAnswersForItself)
{
    // The counter is static and shared by all scenes, so it is reset here.
    CountedSystem::s_Made = 0;
    Scene first;
    first.CreateObject("one").AddComponent<Actor>("one");
    CountedSystem& kept = first.System<CountedSystem>();
    EXPECT_EQ(&first.System<CountedSystem>(), &kept) << "asked again: the same system";
    EXPECT_EQ(first.FindSystem<CountedSystem>(), &kept);
    ASSERT_NE(first.FindObjectOfType<Actor>(), nullptr);
    {
        // Another scene alive at the same time: asked in turn, neither sees the other's.
        Scene second;
        // Finding does not create, so the second scene has no system until it asks for one with
        // System.
        EXPECT_EQ(second.FindSystem<CountedSystem>(), nullptr);
        EXPECT_EQ(second.FindObjectOfType<Actor>(), nullptr);
        CountedSystem& other = second.System<CountedSystem>();
        EXPECT_NE(&other, &kept);
        EXPECT_EQ(&first.System<CountedSystem>(), &kept);
        EXPECT_EQ(&second.System<CountedSystem>(), &other);
        EXPECT_EQ(first.FindObjectsOfType<Actor>().size(), 1u);
        EXPECT_EQ(second.FindObjectsOfType<Actor>().size(), 0u);
    }
    first.Clear();
    EXPECT_EQ(first.FindSystem<CountedSystem>(), nullptr) << "the clear dropped the systems";
    EXPECT_EQ(first.FindObjectOfType<Actor>(), nullptr) << "and the objects";
    first.System<CountedSystem>();
    // One for first, one for second and one for first after its clear. The repeated requests and
    // the finds made none.
    EXPECT_EQ(CountedSystem::s_Made, 3);
    first.CreateObject("two").AddComponent<Actor>("two");
    // One and not two: the lookup starts over after a clear and does not bring back the old actor.
    EXPECT_EQ(first.FindObjectsOfType<Actor>().size(), 1u);
}

namespace {
// Has two of the four phase hooks; the scene skips the others after their first call.
class TwoPhaseSystem : public SceneSystem {
public:
    explicit TwoPhaseSystem(Scene&) {}
    void Update() override { ++Updates; }
    void EndOfFrame() override { ++Ends; }
    int Updates = 0, Ends = 0;
};
// Has only the phase that TwoPhaseSystem lacks, so it shows whether that phase is still called
// once a system without it was dropped.
class LatePhaseSystem : public SceneSystem {
public:
    explicit LatePhaseSystem(Scene&) {}
    void LateUpdate() override { ++Lates; }
    int Lates = 0;
};
} // namespace

TEST(SceneSystems, EachPhaseReachesTheSystemsThatHaveItEveryFrame)
{
    Scene scene;
    TwoPhaseSystem& two = scene.System<TwoPhaseSystem>();
    scene.Run(5);
    // Made after the others stopped being called for their missing phases.
    LatePhaseSystem& late = scene.System<LatePhaseSystem>();
    scene.Run(5);
    // Five frames from each run, so adding the second system in between cost the first no calls.
    EXPECT_EQ(two.Updates, 10);
    EXPECT_EQ(two.Ends, 10);
    // Only the second run counts, as the system did not exist during the first.
    EXPECT_EQ(late.Lates, 5);
}
