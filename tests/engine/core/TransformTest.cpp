// World and local poses through a hierarchy.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <glm/gtc/epsilon.hpp>
#include <functional>
#include <gtest/gtest.h>

using namespace Engine;

namespace {
void ExpectNear(const glm::vec3& a, const glm::vec3& b)
{
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f))) << a.x << "," << a.y << "," << a.z << " vs " << b.x << ","
                                                          << b.y << "," << b.z;
}
} // namespace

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
    ExpectNear(parent.GetTransform().Forward(), {1, 0, 0});
}

TEST(Transform, ReparentKeepsWorldPoseOrLocalPoseOnRequest)
{
    Scene scene;
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b");
    a.GetTransform().SetPosition({10, 0, 0});
    b.GetTransform().SetPosition({1, 2, 3});
    b.GetTransform().SetParent(&a.GetTransform(), true);
    ExpectNear(b.GetTransform().Position(), {1, 2, 3});
    ExpectNear(b.GetTransform().LocalPosition(), {-9, 2, 3});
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
    const Case cases[] = {
        {"root moved", [&] { root.SetLocalPosition({5, 0, 0}); }, {5, 0, 1}, {0, 0, 1}, {1, 1, 1}},
        {"middle turned", [&] { middle.SetLocalEulerAngles({0, 90, 0}); }, {6, 0, 0}, {1, 0, 0}, {1, 1, 1}},
        {"root scaled", [&] { root.SetLocalScale(glm::vec3(2)); }, {7, 0, 0}, {1, 0, 0}, {2, 2, 2}},
        {"middle moved under another parent", [&] { middle.SetParent(&other, false); }, {3, 10, 0}, {1, 0, 0}, {3, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::uint32_t before = leaf.ChangeCount();
        (void)leaf.LocalToWorldMatrix();
        c.Change();
        EXPECT_EQ(leaf.ChangeCount(), before + 1);
        ExpectNear(leaf.Position(), c.Position);
        ExpectNear(leaf.Forward(), c.Forward);
        ExpectNear(leaf.LossyScale(), c.Scale);
        EXPECT_EQ(leaf.ChangeCount(), before + 1) << "reading does not count";
    }
    // Two changes with no read between count once: the copy is stale either way.
    (void)leaf.LocalToWorldMatrix();
    const std::uint32_t before = leaf.ChangeCount();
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
    const glm::quat turned = parent.LocalRotation();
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
        const glm::vec3 before = child.Position();
        const std::uint32_t parentCount = parent.ChangeCount(), childCount = child.ChangeCount();
        c.Write();
        EXPECT_EQ(parent.ChangeCount() != parentCount, c.Counts);
        EXPECT_EQ(child.ChangeCount() != childCount, c.Counts);
        if (!c.Counts) {
            EXPECT_EQ(child.Position(), before);
        }
    }
}
