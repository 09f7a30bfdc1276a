// Enter and exit as a mover walks through trigger volumes of every shape, and the
// pairs that must never report a contact.
#include "PhysicsTestKit.h"

#include <cmath>
#include <limits>

using namespace Engine;
using namespace PhysicsTest;

namespace {

// NaN marks an absent position. It compares unequal to everything, itself included, so the test
// has to ask std::isnan and never ==.
constexpr float k_None = std::numeric_limits<float>::quiet_NaN();

// One row of the walk table. The builders are functions rather than ready objects because each run
// needs its objects made inside its own fresh Scene.
struct WalkCase {
    // Becomes part of the gtest name, so it must be unique in the table and hold letters and
    // digits without spaces.
    const char* Name;
    // Builds the standing object (with a recorder) the mover walks past.
    std::function<GameObject&(Scene&)> BuildStanding;
    // Builds the mover (with a recorder) at the start of its walk.
    std::function<GameObject&(Scene&)> BuildMover;
    // The walk runs along x at y = 0 and this z. It replaces whatever position the mover's builder
    // left.
    float PathZ;
    // Mover x where the pair starts and stops touching; k_None: they never touch.
    float EnterX;
    // Must lie inside the walked range of -4 to 4, or the exit would never be sampled.
    float ExitX;
};

// Has no Rigidbody, so a contact with it depends on the mover bringing one. With i_Trigger false
// it is a plain collider.
GameObject& SphereAt(Scene& s, float i_Radius, bool i_Trigger, const glm::vec3& i_Position = glm::vec3(0.0f))
{
    GameObject& o = s.CreateObject("standing");
    o.GetTransform().SetPosition(i_Position);
    o.AddComponent<SphereCollider>(i_Radius).SetIsTrigger(i_Trigger);
    o.AddComponent<TriggerRecorder>();
    return o;
}

// i_Size is the full edge length before scaling: size 1 with x scale 4 reaches 2 to each side.
// i_Yaw is in degrees.
GameObject& BoxAt(Scene& s, const glm::vec3& i_Size, float i_Yaw, const glm::vec3& i_Scale = glm::vec3(1.0f))
{
    GameObject& o = s.CreateObject("standing");
    o.GetTransform().SetEulerAngles({0.0f, i_Yaw, 0.0f});
    o.GetTransform().SetLocalScale(i_Scale);
    o.AddComponent<BoxCollider>(i_Size).SetIsTrigger(true);
    o.AddComponent<TriggerRecorder>();
    return o;
}

// Leaves the object at the origin, often inside the standing shape. That sends no hook because the
// walk places it at x = -4 before the first step.
GameObject& Mover(Scene& s, float i_Radius, bool i_Trigger = false, bool i_Body = true)
{
    GameObject& o = s.CreateObject("mover");
    if (i_Body) o.AddComponent<Rigidbody>();
    o.AddComponent<SphereCollider>(i_Radius).SetIsTrigger(i_Trigger);
    o.AddComponent<TriggerRecorder>();
    return o;
}

// EnterX and ExitX are worked out by hand. Two spheres of radius 1 and 0.5 meet 1.5 apart. For the
// turned box the faces follow |x| + |z| = 1.414, so at z = 1.3 a sphere of 0.2 touches at |x| =
// 0.114 + 0.2 * 1.414 = 0.397. The same box unturned ends at z = 1, which leaves 0.3 to the path,
// more than the radius.
const WalkCase k_WalkCases[] = {
    {"SphereThroughSphere", [](Scene& s) -> GameObject& { return SphereAt(s, 1.0f, true); },
     [](Scene& s) -> GameObject& { return Mover(s, 0.5f); }, 0.0f, -1.5f, 1.5f},
    // The turned square reaches 1.414 along each axis: the line z = 1.3 grazes its corner.
    {"SphereGrazesBoxTurned45", [](Scene& s) -> GameObject& { return BoxAt(s, glm::vec3(2.0f), 45.0f); },
     [](Scene& s) -> GameObject& { return Mover(s, 0.2f); }, 1.3f, -0.397f, 0.397f},
    {"SphereMissesSameBoxUnturned", [](Scene& s) -> GameObject& { return BoxAt(s, glm::vec3(2.0f), 0.0f); },
     [](Scene& s) -> GameObject& { return Mover(s, 0.2f); }, 1.3f, k_None, k_None},
    {"SphereThroughScaledSphere",
     [](Scene& s) -> GameObject& {
         GameObject& o = SphereAt(s, 0.5f, true);
         // The radius grows to 0.5 * 3 = 1.5, so the centres are 1.7 apart at contact. On the line
         // z = 1.2 that gives |x| = sqrt(1.7 * 1.7 - 1.2 * 1.2) = 1.204.
         o.GetTransform().SetLocalScale(glm::vec3(3.0f));
         return o;
     },
     [](Scene& s) -> GameObject& { return Mover(s, 0.2f); }, 1.2f, -1.204f, 1.204f},
    {"SphereThroughStretchedBox",
     [](Scene& s) -> GameObject& { return BoxAt(s, glm::vec3(1.0f), 0.0f, {4.0f, 1.0f, 1.0f}); },
     [](Scene& s) -> GameObject& { return Mover(s, 0.25f); }, 0.0f, -2.25f, 2.25f},
    // Parent at x = 1 scaled 2, child at local x = 0.5: a world sphere of radius 1 at x = 2.
    {"SphereThroughChildOfScaledParent",
     [](Scene& s) -> GameObject& {
         GameObject& parent = s.CreateObject("parent");
         parent.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
         parent.GetTransform().SetLocalScale(glm::vec3(2.0f));
         GameObject& child = s.CreateObject("standing", &parent.GetTransform());
         child.GetTransform().SetLocalPosition({0.5f, 0.0f, 0.0f});
         // The parent's scale doubles this radius as well as the local offset. With the mover's
         // 0.5 the reach is 1.5 around x = 2, hence 0.5 and 3.5.
         child.AddComponent<SphereCollider>(0.5f).SetIsTrigger(true);
         child.AddComponent<TriggerRecorder>();
         return child;
     },
     [](Scene& s) -> GameObject& { return Mover(s, 0.5f); }, 0.0f, 0.5f, 3.5f},
    {"BoxMoverThroughSphere", [](Scene& s) -> GameObject& { return SphereAt(s, 1.0f, true); },
     [](Scene& s) -> GameObject& {
         GameObject& o = s.CreateObject("mover");
         o.AddComponent<Rigidbody>();
         // Half the edge is 0.5, so on the x axis the box meets the sphere at the same 1.5 as a
         // sphere mover of radius 0.5.
         o.AddComponent<BoxCollider>(glm::vec3(1.0f));
         o.AddComponent<TriggerRecorder>();
         return o;
     },
     0.0f, -1.5f, 1.5f},
    {"TriggerMoverThroughPlainCollider", [](Scene& s) -> GameObject& { return SphereAt(s, 1.0f, false); },
     [](Scene& s) -> GameObject& { return Mover(s, 0.5f, true); }, 0.0f, -1.5f, 1.5f},
    {"PlainMoverAndPlainColliderNeverTouch", [](Scene& s) -> GameObject& { return SphereAt(s, 1.0f, false); },
     [](Scene& s) -> GameObject& { return Mover(s, 0.5f); }, 0.0f, k_None, k_None},
    {"TriggersWithoutBodyNeverTouch", [](Scene& s) -> GameObject& { return SphereAt(s, 1.0f, true); },
     [](Scene& s) -> GameObject& { return Mover(s, 0.5f, true, false); }, 0.0f, k_None, k_None},
};

class TriggerWalk : public ::testing::TestWithParam<WalkCase> {};

} // namespace

// Walks the mover through 81 positions with one physics step at each, noting where its first enter
// and first exit arrive. Hook counts are checked on both objects, positions on the mover alone.
TEST_P(TriggerWalk, MoverHearsOneEnterAndOneExitWhereTheShapesMeetAndPart)
{
    const WalkCase& c = GetParam();
    Scene scene;
    GameObject& standing = c.BuildStanding(scene);
    GameObject& mover = c.BuildMover(scene);

    float enteredAt = k_None, exitedAt = k_None;
    // From x = -4 to 4 in steps of 0.1. Both ends lie outside every shape in the table, so a
    // contact that begins also ends within the walk.
    for (int i = 0; i <= 80; ++i) {
        const float x = -4.0f + 0.1f * static_cast<float>(i);
        mover.GetTransform().SetPosition({x, 0.0f, c.PathZ});
        StepPhysics(scene);
        // The isnan test keeps the first x at which the count was above zero; later steps still
        // see that count and must not overwrite it.
        if (std::isnan(enteredAt) && Recorder(mover).Enters > 0) enteredAt = x;
        if (std::isnan(exitedAt) && Recorder(mover).Exits > 0) exitedAt = x;
    }

    // A case that never touches must leave both recorders at zero enters and zero exits.
    const int expected = std::isnan(c.EnterX) ? 0 : 1;
    for (GameObject* side : {&standing, &mover}) {
        SCOPED_TRACE(side->Name());
        EXPECT_EQ(Recorder(*side).Enters, expected);
        EXPECT_EQ(Recorder(*side).Exits, expected);
        EXPECT_EQ(Recorder(*side).Faults, 0);
    }
    // Skipped for the cases that never touch: each comparison with NaN is false, so these checks
    // would fail there.
    if (expected == 1) {
        // The first sampled point at or past the meeting point, 0.1 apart.
        EXPECT_GE(enteredAt, c.EnterX - 1e-3f);
        // For EnterX = -0.397 the samples go from -0.4 to -0.3, and -0.3 is the first one inside.
        // The extra 0.001 absorbs rounding where a sample falls right on the meeting point, as at
        // -1.5.
        EXPECT_LE(enteredAt, c.EnterX + 0.1f + 1e-3f);
        // Touching still counts as contact, so the exit is expected at the next sample past ExitX.
        // Rounding may bring it at the sample on ExitX itself, which the tolerance allows.
        EXPECT_GT(exitedAt, c.ExitX - 1e-3f);
        EXPECT_LE(exitedAt, c.ExitX + 0.1f + 1e-3f);
    }
}

// Names each test after its row, so a failure shows the shape pair instead of an index.
INSTANTIATE_TEST_SUITE_P(Shapes, TriggerWalk, ::testing::ValuesIn(k_WalkCases),
                         [](const ::testing::TestParamInfo<WalkCase>& i_Info) { return std::string(i_Info.param.Name); });

// A lasting contact is reported once, however many steps it lasts. The mover at x = 0.2 is well
// inside the trigger and nothing moves after the first step.
TEST(TriggerContact, StandingStillInsideSendsNoFurtherHooks)
{
    Scene scene;
    GameObject& trigger = MakeSphereTrigger(scene, glm::vec3(0.0f), 1.0f);
    GameObject& mover = MakeMover(scene, glm::vec3(0.2f, 0.0f, 0.0f));
    StepPhysics(scene, 50);
    EXPECT_EQ(Recorder(trigger).Enters, 1);
    EXPECT_EQ(Recorder(mover).Enters, 1);
    EXPECT_EQ(Recorder(mover).Exits, 0);
    // The stats cover the last step alone. With nothing changed the pair is not tested again, and
    // the contact must survive without that test.
    EXPECT_EQ(scene.System<PhysicsWorld>().LastStepStats().PairsTested, 0u);
}

// The side without a Rigidbody does the moving here. The first three steps let the mover come to
// rest far away, so the enter can come from nothing but the trigger's own change.
TEST(TriggerContact, TriggerMovedOntoStandingMoverIsEntered)
{
    Scene scene;
    GameObject& trigger = MakeSphereTrigger(scene, {10.0f, 0.0f, 0.0f}, 1.0f);
    GameObject& mover = MakeMover(scene, glm::vec3(0.0f));
    StepPhysics(scene, 3);
    EXPECT_EQ(Recorder(mover).Enters, 0);
    trigger.GetTransform().SetPosition({0.5f, 0.0f, 0.0f});
    StepPhysics(scene);
    EXPECT_EQ(Recorder(mover).Enters, 1);
    EXPECT_EQ(Recorder(trigger).Enters, 1);
}

// The collider sits on the child and the Rigidbody on the parent. One contact is sent to the
// collider's object and to the object that owns the body.
TEST(TriggerContact, ColliderUnderRigidbodyParentReportsToBothObjects)
{
    Scene scene;
    GameObject& trigger = MakeSphereTrigger(scene, glm::vec3(0.0f), 1.0f);
    GameObject& player = scene.CreateObject("player");
    player.AddComponent<Rigidbody>();
    // This object has no collider of its own, so whatever it hears reaches it through its body.
    player.AddComponent<TriggerRecorder>();
    GameObject& model = scene.CreateObject("model", &player.GetTransform());
    model.AddComponent<SphereCollider>(0.5f);
    model.AddComponent<TriggerRecorder>();
    // Moves the parent alone; the child's collider is carried along to x = 0.5, within the reach
    // of 1.5.
    player.GetTransform().SetPosition({0.5f, 0.0f, 0.0f});
    StepPhysics(scene);
    EXPECT_EQ(Recorder(player).Enters, 1);
    EXPECT_EQ(Recorder(model).Enters, 1);
    EXPECT_EQ(Recorder(trigger).Enters, 1);
    EXPECT_EQ(model.GetComponent<Collider>()->AttachedRigidbody(), player.GetComponent<Rigidbody>());
}

// A contact needs a trigger on one side, an enabled body and overlapping shapes. Each case takes
// away one of these without moving anything, so the setters themselves must cause the pair to be
// looked at again.
TEST(TriggerContact, ContactEndsWhenThePairStopsQualifying)
{
    struct Case {
        const char* Name;
        std::function<void(GameObject& i_Trigger, GameObject& i_Mover)> Change;
    };
    // The shrunk trigger reaches 0.1 + 0.5 = 0.6, short of the mover at distance 1. In the other
    // two cases the shapes still overlap when the contact ends.
    const Case cases[] = {
        {"trigger flag cleared", [](GameObject& t, GameObject&) { t.GetComponent<Collider>()->SetIsTrigger(false); }},
        {"body disabled", [](GameObject&, GameObject& m) { m.GetComponent<Rigidbody>()->SetEnabled(false); }},
        {"shape shrunk", [](GameObject& t, GameObject&) { t.GetComponent<SphereCollider>()->SetRadius(0.1f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Scene scene;
        GameObject& trigger = MakeSphereTrigger(scene, glm::vec3(0.0f), 1.0f);
        GameObject& mover = MakeMover(scene, {1.0f, 0.0f, 0.0f});
        StepPhysics(scene);
        // ASSERT rather than EXPECT: without a contact to begin with, the exit checks below would
        // mean nothing.
        ASSERT_EQ(Recorder(mover).Enters, 1);
        c.Change(trigger, mover);
        StepPhysics(scene);
        EXPECT_EQ(Recorder(mover).Exits, 1);
        EXPECT_EQ(Recorder(trigger).Exits, 1);
        // The world must drop the pair too, not just send the exits.
        EXPECT_EQ(scene.System<PhysicsWorld>().ContactCount(), 0u);
    }
}

TEST(TriggerContact, BadShapeValuesAreRefusedAndTheOldShapeKept)
{
    Scene scene;
    GameObject& trigger = MakeSphereTrigger(scene, glm::vec3(0.0f), 1.0f);
    // At 1.3 the mover touches only while the trigger keeps radius 1 and its old centre, since 1 +
    // 0.5 = 1.5. The last check of this test relies on that.
    GameObject& mover = MakeMover(scene, {1.3f, 0.0f, 0.0f});
    auto& sphere = *trigger.GetComponent<SphereCollider>();
    ::testing::internal::CaptureStderr();
    sphere.SetRadius(-2.0f);
    sphere.SetRadius(std::numeric_limits<float>::quiet_NaN());
    sphere.SetCenter({std::numeric_limits<float>::infinity(), 0.0f, 0.0f});
    // A plain box without a body, so it can form no contact with the trigger or the mover and does
    // not disturb the enter count.
    scene.CreateObject("box").AddComponent<BoxCollider>().SetSize({1.0f, -1.0f, 1.0f});
    // The world's setting follows the same rule as the shapes: a refused value is logged and the
    // old one stays.
    scene.System<PhysicsWorld>().SetCellSize(0.0f);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("radius -2 refused"), std::string::npos) << log;
    EXPECT_NE(log.find("size (1, -1, 1) refused"), std::string::npos) << log;
    EXPECT_NE(log.find("cell size 0 refused"), std::string::npos) << log;
    EXPECT_FLOAT_EQ(sphere.Radius(), 1.0f);
    EXPECT_EQ(sphere.Center(), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(scene.System<PhysicsWorld>().CellSize(), PhysicsWorld::DefaultCellSize);
    StepPhysics(scene);
    EXPECT_EQ(Recorder(mover).Enters, 1);
}

namespace {

// Physics reads only the transforms that report a change: every way of moving a collider,
// its own setters and any ancestor's, must reach the next step.
struct ChangeCase {
    const char* Name;
    // Where the body ends up after Move, or near enough to touch. It must be out of reach of the
    // body's start at x = 10.
    glm::vec3 TriggerAt;
    // base > rig > body (the mover, 10 units along the rig's +X); brings the body to the trigger.
    std::function<void(GameObject& i_Base, GameObject& i_Rig, GameObject& i_Body, Scene& i_Scene)> Move;
};

// Minus 90 degrees about Y takes +X to +Z, so the body at (10, 0, 0) under the rig lands on (0, 0,
// 10).
const glm::quat k_QuarterTurn = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0.0f, 1.0f, 0.0f));

// One row per setter. The rig turns all bring the body to z = 10, LookAt towards -X included.
// BodySetLocalScale leaves the body in place and grows its radius from 0.5 to 3: the trigger 3
// units away was beyond 1.5 and is now within 4. RigSetLocalScale by 0.01 pulls the body in to x =
// 0.1.
const ChangeCase k_ChangeCases[] = {
    {"BodySetPosition", glm::vec3(0.0f), [](GameObject&, GameObject&, GameObject& b, Scene&) { b.GetTransform().SetPosition(glm::vec3(0.0f)); }},
    {"BodySetLocalPosition", glm::vec3(0.0f), [](GameObject&, GameObject&, GameObject& b, Scene&) { b.GetTransform().SetLocalPosition(glm::vec3(0.0f)); }},
    {"BodySetLocalScale", glm::vec3(10.0f, 0.0f, 3.0f), [](GameObject&, GameObject&, GameObject& b, Scene&) { b.GetTransform().SetLocalScale(glm::vec3(6.0f)); }},
    {"RigSetPosition", glm::vec3(0.0f), [](GameObject&, GameObject& r, GameObject&, Scene&) { r.GetTransform().SetPosition({-10.0f, 0.0f, 0.0f}); }},
    {"RigSetRotation", {0.0f, 0.0f, 10.0f}, [](GameObject&, GameObject& r, GameObject&, Scene&) { r.GetTransform().SetRotation(k_QuarterTurn); }},
    {"RigSetLocalRotation", {0.0f, 0.0f, 10.0f}, [](GameObject&, GameObject& r, GameObject&, Scene&) { r.GetTransform().SetLocalRotation(k_QuarterTurn); }},
    {"RigSetEulerAngles", {0.0f, 0.0f, 10.0f}, [](GameObject&, GameObject& r, GameObject&, Scene&) { r.GetTransform().SetEulerAngles({0.0f, -90.0f, 0.0f}); }},
    {"RigSetLocalEulerAngles", {0.0f, 0.0f, 10.0f}, [](GameObject&, GameObject& r, GameObject&, Scene&) { r.GetTransform().SetLocalEulerAngles({0.0f, -90.0f, 0.0f}); }},
    {"RigLookAt", {0.0f, 0.0f, 10.0f}, [](GameObject&, GameObject& r, GameObject&, Scene&) { r.GetTransform().LookAt({-5.0f, 0.0f, 0.0f}); }},
    {"RigSetLocalScale", glm::vec3(0.0f), [](GameObject&, GameObject& r, GameObject&, Scene&) { r.GetTransform().SetLocalScale(glm::vec3(0.01f)); }},
    {"BaseSetPosition", glm::vec3(0.0f), [](GameObject& base, GameObject&, GameObject&, Scene&) { base.GetTransform().SetLocalPosition({-10.0f, 0.0f, 0.0f}); }},
    {"BodyReparentedKeepingItsLocalPose", glm::vec3(0.0f), [](GameObject&, GameObject&, GameObject& b, Scene& s) {
        GameObject& other = s.CreateObject("other");
        other.GetTransform().SetPosition({-10.0f, 0.0f, 0.0f});
        // Passing false keeps the local position of 10, so under a parent at -10 the body lands on
        // the origin. No position of the body is set: the new parent alone is the change.
        b.GetTransform().SetParent(&other.GetTransform(), false);
    }},
};

} // namespace

class ChangeSeen : public ::testing::TestWithParam<ChangeCase> {};

// Checks that a change made through any of the table's setters is noticed by the next step, and
// that a second change after that step is noticed as well.
TEST_P(ChangeSeen, ByTheNextStepAndAgainAfterIt)
{
    const ChangeCase& c = GetParam();
    Scene scene;
    GameObject& trigger = MakeSphereTrigger(scene, c.TriggerAt, 1.0f);
    GameObject& base = scene.CreateObject("base");
    GameObject& rig = scene.CreateObject("rig", &base.GetTransform());
    GameObject& body = MakeMover(scene, glm::vec3(0.0f));
    body.GetTransform().SetParent(&rig.GetTransform(), false);
    // MakeMover left the body at the origin, on top of many of the triggers. It must be moved out
    // here before the first step, or the enter would come too early.
    body.GetTransform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    // Uses up the changes made while building, so the enter below can come only from Move.
    StepPhysics(scene, 2);
    ASSERT_EQ(Recorder(trigger).Enters, 0);
    // Read by something else first: the change must not hide behind a clean matrix.
    (void)body.GetTransform().Position();
    c.Move(base, rig, body, scene);
    StepPhysics(scene);
    EXPECT_EQ(Recorder(trigger).Enters, 1);
    EXPECT_EQ(Recorder(body).Enters, 1);
    // Seen once is not the end of watching: the next change is seen too.
    body.GetTransform().SetPosition({50.0f, 0.0f, 50.0f});
    StepPhysics(scene);
    // The exit shows the second move was seen. At (50, 50) the body is clear of every TriggerAt in
    // the table, even with its radius grown to 3.
    EXPECT_EQ(Recorder(trigger).Exits, 1);
}

INSTANTIATE_TEST_SUITE_P(Setters, ChangeSeen, ::testing::ValuesIn(k_ChangeCases),
                         [](const ::testing::TestParamInfo<ChangeCase>& i_Info) { return std::string(i_Info.param.Name); });

// Two colliders on one transform share its change report: each hears the move, also
// after the first one leaves while a change is waiting, or a third joins.
TEST(ChangeReport, ReachesEveryColliderOnAMovedTransform)
{
    Scene scene;
    GameObject& trigger = MakeSphereTrigger(scene, glm::vec3(0.0f), 1.0f);
    GameObject& mover = MakeMover(scene, {10.0f, 0.0f, 0.0f});
    // A second collider on the same object and transform. Contacts are kept per collider, so the
    // trigger hears one enter for the sphere and one for the box.
    mover.AddComponent<BoxCollider>(glm::vec3(1.0f));
    StepPhysics(scene);
    mover.GetTransform().SetPosition(glm::vec3(0.0f));
    StepPhysics(scene);
    EXPECT_EQ(Recorder(trigger).Enters, 2);

    mover.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    mover.GetComponent<SphereCollider>()->SetEnabled(false); // the first leaves with the change waiting
    // Disabling sends the sphere's exit at once, without a step. The box still counts as inside,
    // since its move has not been processed yet.
    EXPECT_EQ(Recorder(trigger).Exits, 1);
    StepPhysics(scene);
    EXPECT_EQ(Recorder(trigger).Exits, 2) << "the box still on the transform heard the move";

    mover.GetComponent<SphereCollider>()->SetEnabled(true); // joins behind the box
    mover.GetTransform().SetPosition(glm::vec3(0.0f));
    StepPhysics(scene);
    // Both colliders enter again, adding two to the earlier two. A collider that missed the move
    // would leave the count at 3.
    EXPECT_EQ(Recorder(trigger).Enters, 4);
    // Checked on the trigger alone: its recorder sees two different colliders. The mover's would
    // see the same trigger entered twice and count that as a fault.
    EXPECT_EQ(Recorder(trigger).Faults, 0);
}
