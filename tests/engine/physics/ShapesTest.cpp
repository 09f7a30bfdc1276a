// Narrow-phase cases a bounding-box test gets wrong: corners and crossed edges.
#include "engine/physics/Shapes.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

using namespace Engine;

namespace {

WorldShape TurnedBox(const glm::vec3& i_Centre, const glm::vec3& i_Axis, float i_Degrees)
{
    const glm::mat4 m = glm::rotate(glm::translate(glm::mat4(1.0f), i_Centre), glm::radians(i_Degrees), i_Axis);
    return WorldShape::FromBox(m, glm::vec3(0.0f), glm::vec3(2.0f));
}

struct OverlapCase {
    const char* Name;
    WorldShape A, B;
    bool Expected;
};

} // namespace

TEST(Shapes, OverlapSeparatesOnFacesCornersAndCrossedEdges)
{
    const WorldShape unit = WorldShape::Box(glm::vec3(0.0f), glm::vec3(1.0f));
    const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    const OverlapCase cases[] = {
        {"spheres touching", WorldShape::Sphere(glm::vec3(0.0f), 1.0f), WorldShape::Sphere({2.0f, 0, 0}, 1.0f), true},
        {"spheres apart", WorldShape::Sphere(glm::vec3(0.0f), 1.0f), WorldShape::Sphere({2.01f, 0, 0}, 1.0f), false},
        // Inside the box's bounds diagonal, but 0.707 from its corner.
        {"sphere off a corner", unit, WorldShape::Sphere({1.5f, 1.5f, 0.0f}, 0.6f), false},
        {"sphere on a corner", unit, WorldShape::Sphere({1.5f, 1.5f, 0.0f}, 0.75f), true},
        {"turned box corner in", unit, TurnedBox({2.3f, 0, 0}, y, 45.0f), true},
        {"turned box corner out", unit, TurnedBox({2.5f, 0, 0}, y, 45.0f), false},
        // Edge along z on top of A, edge along x under B: they cross with a 0.05 gap,
        // which only the edge-cross-edge axis reveals.
        {"crossed edges apart", TurnedBox(glm::vec3(0.0f), z, 45.0f), TurnedBox({0, 2.878f, 0}, x, 45.0f), false},
        {"crossed edges touching", TurnedBox(glm::vec3(0.0f), z, 45.0f), TurnedBox({0, 2.78f, 0}, x, 45.0f), true},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Overlap(c.A, c.B), c.Expected);
        EXPECT_EQ(Overlap(c.B, c.A), c.Expected);
    }
}

TEST(Shapes, ScaledShapeGrowsAboutItsCentre)
{
    const WorldShape box = WorldShape::FromBox(glm::scale(glm::mat4(1.0f), {2.0f, 1.0f, 1.0f}), {1.0f, 0, 0}, glm::vec3(1.0f));
    EXPECT_TRUE(box.Contains({2.9f, 0.0f, 0.0f}));
    EXPECT_FALSE(box.Contains({3.1f, 0.0f, 0.0f}));
    EXPECT_TRUE(box.Scaled(2.0f).Contains({3.9f, 0.0f, 0.0f}));
    EXPECT_FALSE(box.Scaled(2.0f).Contains({4.1f, 0.0f, 0.0f}));
}
