// Primitive shapes: size, outward winding, normals; composites and the mesh table.
#include "engine/graphics/MeshData.h"
#include "engine/graphics/MeshLibrary.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <functional>

using namespace Engine;

namespace {

// Make is a function, not a finished mesh, so each shape is built inside its own test. Name
// doubles as the test's suffix and as the key that exempts the plane from the closed shape check.
struct PrimitiveCase {
    const char* Name;
    std::function<MeshData()> Make;
    glm::vec3 Min;
    glm::vec3 Max;
};

class Primitive : public ::testing::TestWithParam<PrimitiveCase> {};

// Every triangle faces the way its vertices' normals point; the renderer culls by this.
void ExpectOutwardWinding(const MeshData& i_Mesh)
{
    for (std::size_t t = 0; t < i_Mesh.TriangleCount(); ++t) {
        const MeshVertex& a = i_Mesh.Vertices[i_Mesh.Indices[3 * t]];
        const MeshVertex& b = i_Mesh.Vertices[i_Mesh.Indices[3 * t + 1]];
        const MeshVertex& c = i_Mesh.Vertices[i_Mesh.Indices[3 * t + 2]];
        // The cross product points to the side from which a, b, c run counter-clockwise. It is
        // compared with the sum of the three normals because on smooth shapes they differ from
        // corner to corner. A triangle without area gives zero and fails too.
        const glm::vec3 face = glm::cross(b.Position - a.Position, c.Position - a.Position);
        ASSERT_GT(glm::dot(face, a.Normal + b.Normal + c.Normal), 0.0f) << "triangle " << t;
    }
}

TEST_P(Primitive, FitsTheUnitBoxWindsOutwardWithUnitNormals)
{
    const MeshData mesh = GetParam().Make();
    // An empty mesh would pass the loops below without checking anything, so the test stops here.
    ASSERT_GT(mesh.TriangleCount(), 0u);
    const Bounds box = mesh.LocalBounds();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(box.Min[i], GetParam().Min[i], 1e-4f);
        EXPECT_NEAR(box.Max[i], GetParam().Max[i], 1e-4f);
    }
    for (const MeshVertex& v : mesh.Vertices)
        EXPECT_NEAR(glm::length(v.Normal), 1.0f, 1e-4f);
    // Must come before the winding checks, which use the indices to read vertices; the ASSERT ends
    // the test before an index out of range is followed.
    for (const std::uint32_t i : mesh.Indices)
        ASSERT_LT(i, mesh.Vertices.size());
    ExpectOutwardWinding(mesh);
    // Closed shapes: the face normals point away from the centre.
    if (std::string(GetParam().Name) != "Plane")
        for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
            // Independent of the stored normals, so it also catches a shape whose normals and
            // winding are both inside out. The shapes are centred on the origin, so a triangle's
            // centroid serves as its outward direction. The plane passes through the origin and
            // would give zero.
            const glm::vec3 a = mesh.Vertices[mesh.Indices[3 * t]].Position;
            const glm::vec3 b = mesh.Vertices[mesh.Indices[3 * t + 1]].Position;
            const glm::vec3 c = mesh.Vertices[mesh.Indices[3 * t + 2]].Position;
            EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f), 0.0f) << "triangle " << t;
        }
}

// The factories are wrapped in lambdas so that their default arguments apply. The last lambda
// turns each Name into the test's suffix, which googletest requires to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Primitive,
    ::testing::Values(PrimitiveCase{"Box", [] { return MeshData::Box(); }, glm::vec3(-0.5f), glm::vec3(0.5f)},
                      PrimitiveCase{"Cylinder", [] { return MeshData::Cylinder(); }, glm::vec3(-0.5f), glm::vec3(0.5f)},
                      PrimitiveCase{"Sphere", [] { return MeshData::Sphere(); }, glm::vec3(-0.5f), glm::vec3(0.5f)},
                      PrimitiveCase{"Cone", [] { return MeshData::Cone(); }, glm::vec3(-0.5f), glm::vec3(0.5f)},
                      PrimitiveCase{"Plane", [] { return MeshData::Plane(); }, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}}),
    [](const auto& i_Info) { return std::string(i_Info.param.Name); });

TEST(Composite, AppendedPartsMoveTintAndStayOutwardEvenMirrored)
{
    MeshData chair;
    // The seat: a box 0.1 thick centred at y = 0.5 spans 0.45 to 0.55, which sets the lower bound
    // checked below.
    chair.Append(MeshData::Box(), ComposeMatrix({0, 0.5f, 0}, {}, {1, 0.1f, 1}), Color::Hex(0xFF0000));
    // The back: y runs from 0.5 to 1.5 and z from 0.4 to 0.5. The scale of -1 in x reverses the
    // turning direction of every triangle, so Append has to swap it back for the winding check to
    // pass. No tint is given, so its vertices stay white.
    chair.Append(MeshData::Box(), ComposeMatrix({0, 1, 0.45f}, {0, 0, 0}, {-1, 1, 0.1f})); // mirrored back
    const Bounds b = chair.LocalBounds();
    EXPECT_NEAR(b.Min.y, 0.45f, 1e-5f);
    EXPECT_NEAR(b.Max.y, 1.5f, 1e-5f);
    EXPECT_NEAR(b.Max.z, 0.5f, 1e-5f);
    // Relies on Append adding at the end: the first vertex belongs to the red seat, the last one
    // to the white back.
    EXPECT_EQ(chair.Vertices.front().Color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(chair.Vertices.back().Color, glm::vec4(1));
    ExpectOutwardWinding(chair);
}

TEST(BoundsTransform, RotatedBoxGrowsToItsCorners)
{
    const Bounds unit{glm::vec3(-0.5f), glm::vec3(0.5f)};
    // The scaled box reaches 1 from its centre in x and z. After 45 degrees its corners lie on the
    // axes at sqrt(2), about 1.414, and the axis-aligned bounds must grow to hold them. The height
    // is untouched by a yaw.
    const Bounds turned = unit.Transformed(ComposeMatrix({10, 0, 0}, {0, 45, 0}, {2, 1, 2}));
    EXPECT_NEAR(turned.Max.x - 10.0f, std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(turned.Min.z, -std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(turned.Max.y, 0.5f, 1e-5f);
}

TEST(MeshTable, BadMeshesAreRefusedAndTheOldOneKept)
{
    MeshLibrary& lib = MeshLibrary::Shared();
    EXPECT_EQ(lib.Find("Box"), MeshLibrary::Id(MeshKind::Box));
    EXPECT_EQ(lib.Find("Cone"), MeshLibrary::Id(MeshKind::Cone));

    // The name goes into the shared table and is not removed here, so other tests using that table
    // should pick a different one.
    const auto id = lib.Register("TestPost", MeshData::Cylinder(6));
    ASSERT_TRUE(id.has_value());
    const std::uint32_t revision = lib.Revision(*id);
    const std::size_t triangles = lib.Get(*id).TriangleCount();

    MeshData broken = MeshData::Box();
    // One index past the vertices is enough to refuse the whole mesh. The next two calls cover an
    // empty mesh and an empty name.
    broken.Indices.back() = 999;
    EXPECT_FALSE(lib.Register("TestPost", broken).has_value());
    EXPECT_FALSE(lib.Register("TestPost", MeshData{}).has_value());
    EXPECT_FALSE(lib.Register("", MeshData::Box()).has_value());
    EXPECT_EQ(lib.Get(*id).TriangleCount(), triangles);
    // The revision is a sign of change for whoever holds the id, so refused calls must leave it
    // alone and a replacement raises it by one.
    EXPECT_EQ(lib.Revision(*id), revision);

    EXPECT_EQ(lib.Register("TestPost", MeshData::Box()), id) << "replacing keeps the id";
    EXPECT_EQ(lib.Revision(*id), revision + 1);
    // A box has 6 faces of 2 triangles, which shows that the same id now leads to the new mesh.
    EXPECT_EQ(lib.Get(*id).TriangleCount(), 12u);
}

} // namespace
