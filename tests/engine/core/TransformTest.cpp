// World and local poses through a hierarchy.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <cstring>
#include <functional>
#include <random>
#include <gtest/gtest.h>

using namespace Engine;

namespace {
// Compares component by component with a tolerance of 1e-4, so rounding in a chain of rotations
// passes and a NaN fails. The failure is reported from inside this helper, not from the caller;
// that is why the table-driven test below sets a trace with the case's name.
void ExpectNear(const glm::vec3& a, const glm::vec3& b)
{
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f))) << a.x << "," << a.y << "," << a.z << " vs " << b.x << ","
                                                          << b.y << "," << b.z;
}
} // namespace

// Scale, then rotation, then translation: the child's (0,0,1) is doubled to (0,0,2), the 90 degree
// yaw turns it to (2,0,0), and the parent's position brings it to (7,0,0). Any other order gives
// another point.
TEST(Transform, ChildFollowsParentTranslationRotationAndScale)
{
    Scene scene;
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent.GetTransform());
    child.GetTransform().SetLocalPosition({0, 0, 1});
    parent.GetTransform().SetPosition({5, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale(glm::vec3(2));
    // A positive yaw turns forward (+Z) towards right (+X).
    ExpectNear(child.GetTransform().Position(), {7, 0, 0});
    // A direction takes the rotation alone: with a scale of 2 and a position of 5 it still has
    // length one.
    ExpectNear(parent.GetTransform().Forward(), {1, 0, 0});
}

TEST(Transform, ReparentKeepsWorldPoseOrLocalPoseOnRequest)
{
    Scene scene;
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b");
    a.GetTransform().SetPosition({10, 0, 0});
    b.GetTransform().SetPosition({1, 2, 3});
    // With true the world position stays and the local one is worked out anew. The new parent has
    // neither turn nor scale, so that is a plain subtraction: 1 - 10 = -9.
    b.GetTransform().SetParent(&a.GetTransform(), true);
    ExpectNear(b.GetTransform().Position(), {1, 2, 3});
    ExpectNear(b.GetTransform().LocalPosition(), {-9, 2, 3});
    // With false the local numbers stay as they are. Without a parent they are the world position
    // too, so the object jumps from (1,2,3) to (-9,2,3).
    b.GetTransform().SetParent(nullptr, false);
    ExpectNear(b.GetTransform().Position(), {-9, 2, 3});
}

TEST(Transform, FindByPathAndDeep)
{
    Scene scene;
    GameObject& root = scene.CreateObject("root");
    GameObject& a = scene.CreateObject("a", &root.GetTransform());
    GameObject& b = scene.CreateObject("b", &a.GetTransform());
    EXPECT_EQ(root.GetTransform().Find("a/b"), &b.GetTransform());
    // Find takes its argument as a path starting at the direct children, so a grandchild's bare
    // name gives null, while FindDeep searches further down.
    EXPECT_EQ(root.GetTransform().Find("b"), nullptr);
    EXPECT_EQ(root.GetTransform().FindDeep("b"), &b.GetTransform());
    EXPECT_EQ(root.GetTransform().Find("a/x"), nullptr);
}

TEST(Transform, KeptWorldPoseFollowsEveryChangeAboveItAndCountsThem)
{
    Scene scene;
    Transform& root = scene.CreateObject("root").GetTransform();
    Transform& middle = scene.CreateObject("middle", &root).GetTransform();
    Transform& leaf = scene.CreateObject("leaf", &middle).GetTransform();
    Transform& other = scene.CreateObject("other").GetTransform();
    leaf.SetLocalPosition({0, 0, 1});
    other.SetLocalScale(glm::vec3(3));
    other.SetLocalPosition({0, 10, 0});
    struct Case {
        const char* Name;
        std::function<void()> Change;
        glm::vec3 Position, Forward, Scale;
    };
    // The cases share one scene and build on each other, so their order matters. The leaf goes
    // from (5,0,1) to (5,0,0) + (1,0,0) = (6,0,0) after the turn, then to (5,0,0) + 2 * (1,0,0) =
    // (7,0,0). Under the other parent the root's move and scale drop out: (0,10,0) + 3 * (1,0,0) =
    // (3,10,0).
    const Case cases[] = {
        {"root moved", [&] { root.SetLocalPosition({5, 0, 0}); }, {5, 0, 1}, {0, 0, 1}, {1, 1, 1}},
        {"middle turned", [&] { middle.SetLocalEulerAngles({0, 90, 0}); }, {6, 0, 0}, {1, 0, 0}, {1, 1, 1}},
        {"root scaled", [&] { root.SetLocalScale(glm::vec3(2)); }, {7, 0, 0}, {1, 0, 0}, {2, 2, 2}},
        {"middle moved under another parent", [&] { middle.SetParent(&other, false); }, {3, 10, 0}, {1, 0, 0}, {3, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The matrix read that follows brings the leaf's kept pose up to date. Without it the pose
        // could still be stale from an earlier write, and the change under test would not raise
        // the count.
        const std::uint32_t before = leaf.ChangeCount();
        (void)leaf.LocalToWorldMatrix();
        c.Change();
        // The change is made on an ancestor, yet the leaf's own count must go up, and by exactly
        // one however far above it the change was.
        EXPECT_EQ(leaf.ChangeCount(), before + 1);
        ExpectNear(leaf.Position(), c.Position);
        ExpectNear(leaf.Forward(), c.Forward);
        ExpectNear(leaf.LossyScale(), c.Scale);
        EXPECT_EQ(leaf.ChangeCount(), before + 1) << "reading does not count";
    }
    // Two changes with no read between count once: the copy is stale either way.
    (void)leaf.LocalToWorldMatrix();
    const std::uint32_t before = leaf.ChangeCount();
    // Both values differ from the 1 set at the start and from each other, so the second write is a
    // real change too; it adds nothing because the first already made the pose stale.
    leaf.SetLocalPosition({0, 0, 2});
    leaf.SetLocalPosition({0, 0, 3});
    EXPECT_EQ(leaf.ChangeCount(), before + 1);
}

TEST(Transform, WritingTheSameBitsAgainIsNoChange)
{
    Scene scene;
    Transform& parent = scene.CreateObject("parent").GetTransform();
    Transform& child = scene.CreateObject("child", &parent).GetTransform();
    parent.SetLocalPosition({1, 2, 3});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale(glm::vec3(2));
    child.SetLocalPosition({0, 0, 1});
    struct Case {
        const char* Name;
        std::function<void()> Write;
        bool Counts;
    };
    // Kept as a quaternion so that the same bits can be written back. Going through Euler angles
    // again would test the conversion as well.
    const glm::quat turned = parent.LocalRotation();
    // The last two cases depend on their order: the new position sets x to +0, and the next write
    // then differs from it in the sign bit alone.
    const Case cases[] = {
        {"same position", [&] { parent.SetLocalPosition({1, 2, 3}); }, false},
        {"same rotation", [&] { parent.SetLocalRotation(turned); }, false},
        {"same scale", [&] { parent.SetLocalScale(glm::vec3(2)); }, false},
        {"same world position", [&] { parent.SetPosition(parent.Position()); }, false},
        {"new position", [&] { parent.SetLocalPosition({0, 0, 0}); }, true},
        // Equal as numbers, other bits: a later division or angle may tell them apart.
        {"zero of the other sign", [&] { parent.SetLocalPosition({-0.0f, 0, 0}); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Reading the child first refreshes the poses before the counts are taken. After a case
        // that did change something they would otherwise still be stale, and the next write would
        // go uncounted whether it was a change or not.
        const glm::vec3 before = child.Position();
        const std::uint32_t parentCount = parent.ChangeCount(), childCount = child.ChangeCount();
        c.Write();
        // Asks whether the count moved, not by how much. The child must agree with the parent: a
        // write that changes nothing must not make the poses below it stale either.
        EXPECT_EQ(parent.ChangeCount() != parentCount, c.Counts);
        EXPECT_EQ(child.ChangeCount() != childCount, c.Counts);
        if (!c.Counts) {
            EXPECT_EQ(child.Position(), before);
        }
    }
}

namespace {
// glm's own formulas for a pose, the reference the kept world pose must match bit for bit:
// the game's replays and saves are compared byte for byte, so "close" is not enough.
glm::mat4 ReferenceLocal(const Transform& t)
{
    // The grouping matters as well as the order: this is (translation * rotation) * scale, and
    // float products grouped in another way may round to other bits.
    return glm::translate(glm::mat4(1.0f), t.LocalPosition()) * glm::toMat4(t.LocalRotation()) *
           glm::scale(glm::mat4(1.0f), t.LocalScale());
}

// Unlike ==, this tells -0 from +0 and takes a NaN as equal to the same NaN. It suits types
// without padding, such as the glm vectors, quaternions and matrices of floats compared here.
template <class T> bool SameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }
} // namespace

TEST(Transform, WorldPoseAndWorldWritesGiveGlmsBitsExactly)
{
    Scene scene;
    Transform& root = scene.CreateObject("root").GetTransform();
    Transform& middle = scene.CreateObject("middle", &root).GetTransform();
    Transform& leaf = scene.CreateObject("leaf", &middle).GetTransform();
    // A fixed seed, so a failing index meets the same poses when the test is run again.
    std::mt19937 random(7);
    // Sizes start at 0.25, so no drawn scale is zero.
    std::uniform_real_distribution<float> coordinate(-50.0f, 50.0f), angle(-180.0f, 180.0f), size(0.25f, 3.0f);
    // Random poses, then the special ones: identity parents, unit scales, zeros of both
    // signs, a yaw-only turn, a rotation that is unit only to within rounding.
    auto pose = [&](int i, Transform& t) {
        switch (i % 5) {
        case 0: t.SetLocalPosition({coordinate(random), coordinate(random), coordinate(random)});
                t.SetLocalEulerAngles({angle(random), angle(random), angle(random)});
                t.SetLocalScale({size(random), size(random), size(random)}); break;
        case 1: t.SetLocalPosition({0.0f, -0.0f, 0.0f}); t.SetLocalRotation(glm::quat(1, 0, 0, 0));
                t.SetLocalScale(glm::vec3(1.0f)); break;
        case 2: t.SetLocalPosition({coordinate(random), 0.0f, -0.0f}); t.SetLocalEulerAngles({0, angle(random), 0});
                t.SetLocalScale(glm::vec3(1.0f)); break;
        // Sets no position, so the transform keeps the one it had before this call.
        case 3: t.SetLocalRotation(glm::quat(0.5f, 0.5f, 0.5f, 0.5000001f));
                t.SetLocalScale({1.0f, size(random), 1.0f}); break;
        default: t.SetLocalPosition({-0.0f, coordinate(random), 0.0f}); t.SetLocalEulerAngles({0, 90, 0});
                 t.SetLocalScale({2.0f, 2.0f, 2.0f}); break;
        }
    };
    for (int i = 0; i < 200; ++i) {
        SCOPED_TRACE(i);
        pose(i, root);
        // The three indexes step like digits in base five: the root's case changes at each pass,
        // the middle's every 5 and the leaf's every 25. At i = 38 they are 3, 7 % 5 = 2 and 2. The
        // first 125 passes thus meet every combination of the five cases.
        pose(i / 5, middle);
        pose(i / 25 + 1, leaf);
        const glm::mat4 rootWorld = ReferenceLocal(root);
        const glm::mat4 middleWorld = rootWorld * ReferenceLocal(middle);
        EXPECT_TRUE(SameBits(root.LocalToWorldMatrix(), rootWorld));
        EXPECT_TRUE(SameBits(middle.LocalToWorldMatrix(), middleWorld));
        EXPECT_TRUE(SameBits(leaf.LocalToWorldMatrix(), middleWorld * ReferenceLocal(leaf)));

        // World writes undo the parent's pose with glm's inverse and plain divisions.
        const glm::vec3 target(coordinate(random), i % 2 ? 0.0f : coordinate(random), -0.0f);
        const glm::quat parentRotation = middle.Rotation();
        const glm::vec3 parentScale = middle.LossyScale();
        // Undoes the parent's pose in reverse: position, then rotation, then scale. For a parent
        // at (5,0,0) with a yaw of 90 and a scale of 2, the target (7,0,0) becomes (2,0,0), then
        // (0,0,2), then (0,0,1).
        const glm::vec3 local = glm::inverse(parentRotation) * (target - middle.Position());
        // An axis the parent has scaled to zero gives a local 0 instead of a division by zero.
        const glm::vec3 expected(parentScale.x != 0 ? local.x / parentScale.x : 0,
                                 parentScale.y != 0 ? local.y / parentScale.y : 0,
                                 parentScale.z != 0 ? local.z / parentScale.z : 0);
        leaf.SetPosition(target);
        EXPECT_TRUE(SameBits(leaf.LocalPosition(), expected));
        const glm::quat turn = glm::angleAxis(glm::radians(angle(random)), glm::normalize(glm::vec3(0.3f, 1.0f, -0.2f)));
        leaf.SetRotation(turn);
        // The normalize is part of the expected bits: the parent's rotation may be slightly off
        // unit length, and the product would carry that on.
        EXPECT_TRUE(SameBits(leaf.LocalRotation(), glm::normalize(glm::inverse(parentRotation) * turn)));
    }
}
