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
