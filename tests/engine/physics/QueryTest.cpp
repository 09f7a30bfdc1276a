// Overlap-sphere and ray queries: filters, freshness between steps, refused input.
#include "PhysicsTestKit.h"

#include <algorithm>
#include <limits>

using namespace Engine;
using namespace PhysicsTest;

namespace {

// Puts four small spheres in a scene and checks which of them the world's sphere and ray queries
// report. The fixture builds them afresh for each test: three lie near the origin and one far out
// on the x axis, and the wall alone is no trigger. No test steps the physics, so each query has to
// work from the objects' current positions and flags. Results come back through m_Found or a
// RaycastHit and are compared by object name.
class Queries : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Counter = &Make("counter", {2.0f, 0.0f, 0.0f}, "Trigger", true);
        m_Seat = &Make("seat", {-2.0f, 0.0f, 1.0f}, "Trigger", true);
        m_Wall = &Make("wall", {0.0f, 0.0f, 2.5f}, "Untagged", false);
        m_Far = &Make("far", {30.0f, 0.0f, 0.0f}, "Trigger", true);
    }

    GameObject& Make(const char* i_Name, const glm::vec3& i_Position, const char* i_Tag, bool i_Trigger)
    {
        GameObject& o = m_Scene.CreateObject(i_Name);
        o.SetTag(i_Tag);
        o.GetTransform().SetPosition(i_Position);
        o.AddComponent<SphereCollider>(0.5f).SetIsTrigger(i_Trigger);
        return o;
    }

    std::vector<std::string> Names(const std::vector<Collider*>& i_Found) const
    {
        std::vector<std::string> names;
        for (Collider* c : i_Found) names.push_back(c->GetGameObject().Name());
        // Sorting makes the check independent of the order in which colliders are found; one
        // reported twice would still show as a repeated name.
        std::sort(names.begin(), names.end());
        return names;
    }

    Scene m_Scene;
    // Bound from m_Scene, so it has to be declared after it: members are initialised in
    // declaration order.
    PhysicsWorld& m_World = m_Scene.System<PhysicsWorld>();
    GameObject* m_Counter = nullptr;
    GameObject* m_Seat = nullptr;
    GameObject* m_Wall = nullptr;
    GameObject* m_Far = nullptr;
    std::vector<Collider*> m_Found;
};

} // namespace

TEST_F(Queries, OverlapSphereHonoursTagAndTriggerFilters)
{
    struct Case {
        const char* Name;
        QueryFilter Filter;
        std::vector<std::string> Expected;
    };
    const Case cases[] = {
        {"any", {}, {"counter", "seat", "wall"}},
        {"tagged Trigger", {"Trigger", true}, {"counter", "seat"}},
        {"plain colliders only", {"", false}, {"wall"}},
        {"tagged and plain", {"Trigger", false}, {}},
        {"unknown tag", {"Player", true}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // With 2.2 plus the spheres' 0.5, centres up to 2.7 away are found: counter at 2, seat at
        // 2.24 and wall at 2.5. m_Found is reused, so names left from the case before would fail
        // the comparison.
        m_World.OverlapSphere(glm::vec3(0.0f), 2.2f, m_Found, c.Filter);
        EXPECT_EQ(Names(m_Found), c.Expected);
    }
}

TEST_F(Queries, OverlapSphereSeesObjectsMovedSinceTheLastStepAndNotDisabledOnes)
{
    m_Far->GetTransform().SetPosition({0.0f, 0.0f, -1.0f});
    // The seat is still within reach by position, so only its inactive state can keep it out.
    m_Seat->SetActive(false);
    m_World.OverlapSphere(glm::vec3(0.0f), 2.2f, m_Found, {"Trigger", true});
    EXPECT_EQ(Names(m_Found), (std::vector<std::string>{"counter", "far"}));
}

TEST_F(Queries, RaycastReturnsTheNearestHitWithItsNormal)
{
    RaycastHit hit;
    // The counter's near side is at x = 1.5, 11.5 from the start; far lies on the same line behind
    // it, and the seat is 1 off the line.
    ASSERT_TRUE(m_World.Raycast({-10.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 100.0f, hit));
    EXPECT_EQ(hit.HitCollider->GetGameObject().Name(), "counter");
    EXPECT_NEAR(hit.Distance, 11.5f, 1e-4f);
    EXPECT_NEAR(hit.Normal.x, -1.0f, 1e-4f);

    // The direction has length 2, yet the distance is in world units: from -10 to -2.5 is 7.5, not
    // 3.75 direction lengths.
    ASSERT_TRUE(m_World.Raycast({-10.0f, 0.0f, 1.0f}, {2.0f, 0.0f, 0.0f}, 100.0f, hit));
    EXPECT_EQ(hit.HitCollider->GetGameObject().Name(), "seat");
    EXPECT_NEAR(hit.Distance, 7.5f, 1e-4f);

    EXPECT_FALSE(m_World.Raycast({-10.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 5.0f, hit));
    EXPECT_FALSE(m_World.Raycast({-10.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 100.0f, hit, {"", false}));
    // A ray from inside a shape does not hit that shape.
    ASSERT_TRUE(m_World.Raycast({2.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 100.0f, hit));
    EXPECT_EQ(hit.HitCollider->GetGameObject().Name(), "far");
}

TEST_F(Queries, RaycastMeetsTurnedBoxAtItsCorner)
{
    GameObject& box = m_Scene.CreateObject("box");
    box.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    box.GetTransform().SetEulerAngles({0.0f, 45.0f, 0.0f});
    box.AddComponent<BoxCollider>(glm::vec3(2.0f));
    RaycastHit hit;
    // The wall is on this line too, 22 from the start, so the box must win as the nearer hit.
    ASSERT_TRUE(m_World.Raycast({0.0f, 0.0f, -20.0f}, {0.0f, 0.0f, 1.0f}, 100.0f, hit));
    EXPECT_EQ(hit.HitCollider->GetGameObject().Name(), "box");
    // The turned square meets the ray with its corner, 1.414 from its centre.
    EXPECT_NEAR(hit.Distance, 10.0f - 1.41421f, 1e-3f);
}

TEST_F(Queries, BadQueriesAreRefusedWithAWarning)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    RaycastHit hit;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(m_World.OverlapSphere(glm::vec3(0.0f), -1.0f, m_Found), 0u);
    EXPECT_EQ(m_World.OverlapSphere({nan, 0.0f, 0.0f}, 1.0f, m_Found), 0u);
    // A zero vector gives no direction to follow, so this must fail rather than report a hit.
    EXPECT_FALSE(m_World.Raycast(glm::vec3(0.0f), glm::vec3(0.0f), 10.0f, hit));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("overlap query refused"), std::string::npos) << log;
    EXPECT_NE(log.find("raycast refused"), std::string::npos) << log;
}
