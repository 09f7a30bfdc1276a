// The grid finds exactly the contacts a test of every pair finds, on a seeded random
// floor of shapes crossing cell borders, for several cell sizes.
#include "PhysicsTestKit.h"

#include "engine/core/Random.h"

#include <map>
#include <vector>

using namespace Engine;
using namespace PhysicsTest;

namespace {

// Compares the contacts that the physics world reports through its grid with those found by
// testing every pair. A seeded random floor of standing shapes and movers is built once per cell
// size, then stirred and stepped 120 times. The recorders build up their sets from enter and exit
// calls alone, so a missed or extra call shows up as a difference from the brute-force result,
// which is worked out afresh after each step. A separate test changes the cell size while a
// contact is held.
struct Layout {
    std::vector<GameObject*> Standing; // no body: triggers, a few plain colliders
    std::vector<GameObject*> Movers;   // with a body: plain colliders, a few triggers
};

// Each random draw shifts all later ones, so adding or reordering draws here gives a different
// floor for the same seed. The scale is uniform, which keeps spheres round; a radius of 3 can grow
// to 6 and a box side of 5 to 10.
void AddShape(GameObject& o, RandomSource& rng, bool i_Trigger)
{
    if (rng.Value() < 0.5f) {
        o.AddComponent<SphereCollider>(rng.Range(0.2f, 3.0f)).SetIsTrigger(i_Trigger);
    } else {
        o.AddComponent<BoxCollider>(glm::vec3(rng.Range(0.3f, 5.0f), rng.Range(0.3f, 2.0f), rng.Range(0.3f, 5.0f)))
            .SetIsTrigger(i_Trigger);
        o.GetTransform().SetEulerAngles({0.0f, rng.Range(0.0f, 360.0f), 0.0f});
    }
    o.GetTransform().SetLocalScale(glm::vec3(rng.Range(0.5f, 2.0f)));
}

// Heights vary by only 1 unit either way while the floor is 60 wide, so shapes that meet on the
// plane usually overlap in height too.
glm::vec3 RandomSpot(RandomSource& rng) { return {rng.Range(-30.0f, 30.0f), rng.Range(-1.0f, 1.0f), rng.Range(-30.0f, 30.0f)}; }

Layout Build(Scene& scene, RandomSource& rng)
{
    Layout layout;
    for (int i = 0; i < 300; ++i) {
        GameObject& o = scene.CreateObject("standing");
        o.GetTransform().SetPosition(RandomSpot(rng));
        // Every tenth standing shape is a plain collider: 30 of them against 270 triggers. Among
        // the movers it is the other way round, with 5 triggers in 25.
        AddShape(o, rng, i % 10 != 0);
        o.AddComponent<TriggerRecorder>();
        layout.Standing.push_back(&o);
    }
    // One trigger far larger than any cell: it lives outside the grid cells.
    GameObject& hall = scene.CreateObject("hall");
    hall.AddComponent<BoxCollider>(glm::vec3(40.0f, 2.0f, 8.0f)).SetIsTrigger(true);
    hall.AddComponent<TriggerRecorder>();
    layout.Standing.push_back(&hall);
    for (int i = 0; i < 25; ++i) {
        GameObject& o = scene.CreateObject("mover");
        o.GetTransform().SetPosition(RandomSpot(rng));
        o.AddComponent<Rigidbody>();
        AddShape(o, rng, i % 5 == 0);
        o.AddComponent<TriggerRecorder>();
        layout.Movers.push_back(&o);
    }
    return layout;
}

// Every pair by brute force, under the rules of Collider.h (each object here holds one
// collider, and only movers have bodies).
std::map<const Collider*, std::set<const Collider*>> BruteForce(const Layout& i_Layout)
{
    struct Entry {
        const Collider* Self;
        bool Body;
        bool Trigger;
        WorldShape Shape;
    };
    std::vector<Entry> all;
    for (const auto* list : {&i_Layout.Standing, &i_Layout.Movers})
        for (GameObject* o : *list) {
            const Collider& c = *o->GetComponent<Collider>();
            all.push_back({&c, o->GetComponent<Rigidbody>() != nullptr, c.IsTrigger(), c.GetWorldShape()});
        }
    // A collider that touches nothing gets no entry, so callers must read a missing key as an
    // empty set.
    std::map<const Collider*, std::set<const Collider*>> inside;
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            const Entry& a = all[i];
            const Entry& b = all[j];
            // A pair counts only with a body on one side and a trigger on either. Two standing
            // triggers are skipped, as are a plain mover and a plain standing shape. The check
            // comes before the overlap test because there are 326 * 325 / 2 = 52975 pairs per
            // step.
            if (!(a.Body || b.Body) || !(a.Trigger || b.Trigger)) continue;
            if (!Overlap(a.Shape, b.Shape)) continue;
            // Entered both ways, as the recorders on both objects hear of the contact.
            inside[a.Self].insert(b.Self);
            inside[b.Self].insert(a.Self);
        }
    return inside;
}

class BroadPhase : public ::testing::TestWithParam<float> {};

} // namespace

TEST_P(BroadPhase, GridContactsMatchEveryPairTestedWhileShapesMove)
{
    Scene scene;
    // Set before anything is built, so the shapes are under the tested cell size from the start.
    scene.System<PhysicsWorld>().SetCellSize(GetParam());
    RandomSource rng(20240611);
    const Layout layout = Build(scene, rng);

    int contactsSeen = 0;
    for (int step = 0; step < 120; ++step) {
        for (GameObject* m : layout.Movers) {
            const glm::vec3 p = m->GetTransform().Position();
            // A shift of up to 0.8 per axis can carry a mover right across a cell of 0.5, yet
            // seldom out of one of 100.
            m->GetTransform().SetPosition(p + glm::vec3(rng.Range(-0.8f, 0.8f), 0.0f, rng.Range(-0.8f, 0.8f)));
        }
        // Now and then a standing trigger is carried elsewhere, or turned.
        GameObject& s = *layout.Standing[static_cast<std::size_t>(rng.Range(0, 300))];
        // The hall is the last of 301 entries, so even an index of 300 would be in range. Carrying
        // a shape off must end its old contacts and find new ones although it has no body; turning
        // changes only the boxes.
        if (step % 3 == 0) s.GetTransform().SetPosition(RandomSpot(rng));
        else s.GetTransform().SetEulerAngles({0.0f, rng.Range(0.0f, 360.0f), 0.0f});

        StepPhysics(scene);

        const auto expected = BruteForce(layout);
        for (GameObject* o : layout.Standing) {
            const Collider* c = o->GetComponent<Collider>();
            const auto it = expected.find(c);
            const std::set<const Collider*> want = it == expected.end() ? std::set<const Collider*>{} : it->second;
            // Fatal, because the recorders carry their sets from step to step and one difference
            // would repeat in the steps that follow.
            ASSERT_EQ(Recorder(*o).Inside, want) << "step " << step;
            // A repeated enter leaves the set unchanged, so only the fault count can reveal it.
            ASSERT_EQ(Recorder(*o).Faults, 0);
            contactsSeen += static_cast<int>(want.size());
        }
        for (GameObject* o : layout.Movers) {
            const auto it = expected.find(o->GetComponent<Collider>());
            const std::set<const Collider*> want = it == expected.end() ? std::set<const Collider*>{} : it->second;
            ASSERT_EQ(Recorder(*o).Inside, want) << "step " << step;
            ASSERT_EQ(Recorder(*o).Faults, 0);
        }
    }
    // The layout must be dense enough to mean something.
    EXPECT_GT(contactsSeen, 500);
}

// The sizes run from cells smaller than many of the shapes to cells wider than the whole 60-unit
// floor.
INSTANTIATE_TEST_SUITE_P(CellSizes, BroadPhase, ::testing::Values(0.5f, 2.0f, 4.0f, 100.0f),
                         [](const ::testing::TestParamInfo<float>& i_Info) {
                             // Test names can't contain a dot, so 0.5 becomes Cell5Tenths.
                             return "Cell" + std::to_string(static_cast<int>(i_Info.param * 10)) + "Tenths";
                         });

TEST(BroadPhase, ChangingTheCellSizeKeepsContacts)
{
    Scene scene;
    GameObject& trigger = MakeSphereTrigger(scene, {3.9f, 0.0f, 3.9f}, 1.0f);
    GameObject& mover = MakeMover(scene, {4.1f, 0.0f, 4.1f});
    StepPhysics(scene);
    ASSERT_EQ(Recorder(mover).Enters, 1);
    // Changed while the two overlap. The mover then shifts to about 0.32 from the trigger's
    // centre, well within the combined radius of 1.5, so no exit may be heard.
    scene.System<PhysicsWorld>().SetCellSize(0.25f);
    mover.GetTransform().SetPosition({4.2f, 0.0f, 4.0f});
    StepPhysics(scene);
    EXPECT_EQ(Recorder(mover).Exits, 0);
    // Now about 5.8 away, so the contact carried over from the old grid must end for both objects.
    mover.GetTransform().SetPosition({8.0f, 0.0f, 8.0f});
    StepPhysics(scene);
    EXPECT_EQ(Recorder(mover).Exits, 1);
    EXPECT_EQ(Recorder(trigger).Exits, 1);
}
