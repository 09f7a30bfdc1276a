// GetComponent: the first component in attachment order that is of the asked-for type,
// its own class or derived from it, leaving out components on their way out.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {
class Base : public Component {};
class Derived : public Base {};
class Other : public Component {};

enum class Kind { Base, Derived, Other };

Component& Attach(GameObject& i_Object, Kind i_Kind)
{
    switch (i_Kind) {
    case Kind::Base: return i_Object.AddComponent<Base>();
    case Kind::Derived: return i_Object.AddComponent<Derived>();
    case Kind::Other: break;
    }
    return i_Object.AddComponent<Other>();
}
} // namespace

TEST(ComponentLookup, FirstMatchInAttachmentOrderWhetherItsOwnClassOrDerived)
{
    struct Case {
        const char* Name;
        std::vector<Kind> Components;
        // Index of the component removed before the lookups, or -1.
        int Removed;
        // Indices of what GetComponent<Base>, <Derived> and <Other> find, -1 for none.
        int BaseFound, DerivedFound, OtherFound;
    };
    const std::vector<Case> cases = {
        {"derived before its base", {Kind::Other, Kind::Derived, Kind::Base}, -1, 1, 1, 0},
        {"base before a derived one", {Kind::Base, Kind::Derived}, -1, 0, 1, -1},
        {"only a derived one", {Kind::Derived}, -1, 0, 0, -1},
        {"own class on its way out", {Kind::Base, Kind::Derived, Kind::Other}, 0, 1, 1, 2},
        {"the only match on its way out", {Kind::Other, Kind::Derived}, 1, -1, -1, 0},
        {"nothing attached", {}, -1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Scene scene;
        GameObject& object = scene.CreateObject("Host");
        std::vector<Component*> attached;
        for (Kind kind : c.Components) attached.push_back(&Attach(object, kind));
        if (c.Removed >= 0) scene.Destroy(*attached[static_cast<std::size_t>(c.Removed)]);
        auto at = [&](int i_Index) -> Component* {
            return i_Index < 0 ? nullptr : attached[static_cast<std::size_t>(i_Index)];
        };
        EXPECT_EQ(object.GetComponent<Base>(), at(c.BaseFound));
        EXPECT_EQ(object.GetComponent<Derived>(), at(c.DerivedFound));
        EXPECT_EQ(object.GetComponent<Other>(), at(c.OtherFound));
    }
}

namespace {
// A component whose Component part does not start the object, and an interface: a lookup
// that hands back the wrong part of the object reads the wrong tag.
struct Tagged {
    virtual ~Tagged() = default;
    int Tag = 0;
};
class Mixed : public Tagged, public Component {
public:
    explicit Mixed(int i_Tag) { Tag = i_Tag; }
};
class TaggedOther : public Other, public Tagged {
public:
    explicit TaggedOther(int i_Tag) { Tag = i_Tag; }
};
} // namespace

// Every kind of lookup answers what a checked cast answers, whichever types it has met
// before: asked again for a type first seen not to match, or reached through a mixin.
TEST(ComponentLookup, LookupsAgreeWithTheCheckedCastAcrossMixinsAndInterfaces)
{
    Scene scene;
    GameObject& root = scene.CreateObject("Root");
    GameObject& child = scene.CreateObject("Child", &root.GetTransform());
    root.AddComponent<Other>();
    root.AddComponent<Mixed>(1);
    child.AddComponent<TaggedOther>(2);
    child.AddComponent<Mixed>(3);
    child.AddComponent<Derived>();
    scene.Step(1.0f / 60.0f);

    // The checked answer, component by component, in the order the lookups visit them.
    auto expected = [&]<class T>(std::vector<GameObject*> i_Objects) {
        std::vector<T*> out;
        for (GameObject* o : i_Objects)
            for (const auto& c : o->Components())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first lookups" : "asked again");
        EXPECT_EQ(root.GetComponentsInChildren<Mixed>(), expected.operator()<Mixed>({&root, &child}));
        EXPECT_EQ(root.GetComponentsInChildren<Tagged>(), expected.operator()<Tagged>({&root, &child}));
        EXPECT_EQ(child.GetComponents<Other>(), expected.operator()<Other>({&child}));
        EXPECT_EQ(child.GetComponents<Base>(), expected.operator()<Base>({&child}));
        EXPECT_EQ(scene.FindObjectsOfType<Mixed>(), expected.operator()<Mixed>({&root, &child}));
        EXPECT_EQ(scene.FindObjectsOfType<Tagged>(), expected.operator()<Tagged>({&root, &child}));
        ASSERT_NE(child.GetComponent<Mixed>(), nullptr);
        EXPECT_EQ(child.GetComponent<Mixed>()->Tag, 3);
        ASSERT_FALSE(child.GetComponents<Tagged>().empty());
        EXPECT_EQ(child.GetComponents<Tagged>().front()->Tag, 2);
        ASSERT_NE(child.GetComponent<Other>(), nullptr);
        EXPECT_EQ(dynamic_cast<Tagged*>(child.GetComponent<Other>())->Tag, 2);
        EXPECT_EQ(root.GetComponent<Base>(), nullptr);
        ASSERT_NE(scene.FindObjectOfType<Mixed>(), nullptr);
        EXPECT_EQ(scene.FindObjectOfType<Mixed>()->Tag, 1);
    }
}
