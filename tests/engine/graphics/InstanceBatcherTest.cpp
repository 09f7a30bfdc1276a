// Batching of mesh renderers by (mesh, material), view culling and floor blobs.
#include "engine/graphics/InstanceBatcher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderRegistry.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

using namespace Engine;

namespace {

using KeyTuple = std::tuple<bool, bool, MeshId>; // transparent, unlit, mesh: the drawing order

// Tuples compare field by field with false below true, so opaque sorts before transparent, then
// lit before unlit, then by mesh id. The field order here is therefore the drawing order that the
// batches are checked against.
KeyTuple Tuple(const BatchKey& i_Key)
{
    return {i_Key.Transparent, i_Key.Unlit, i_Key.Mesh};
}

// One scene and one batcher per test. The batcher is a member so that a test can call Build more
// than once and see whether anything is left over from the earlier call.
class Batching : public ::testing::Test {
  protected:
    // The object is owned by m_Scene, so the returned reference is good only until that object is
    // destroyed. All objects share the name "R"; the tests tell them apart by reference, colour or
    // position.
    MeshRenderer& Add(MeshKind i_Kind, Color i_Color, glm::vec3 i_Position, bool i_Unlit = false)
    {
        GameObject& go = m_Scene.CreateObject("R");
        go.GetTransform().SetPosition(i_Position);
        MeshRenderer& r = go.AddComponent<MeshRenderer>(i_Kind, i_Color);
        r.SetUnlit(i_Unlit);
        return r;
    }
    // Asks the registry again on each call, so enabling, disabling or destroying a renderer shows
    // up in the next Build without any bookkeeping in the fixture.
    const std::vector<MeshRenderer*>& Renderers() { return RenderRegistry::Of(m_Scene).Renderers(); }

    Scene m_Scene;
    InstanceBatcher m_Batcher;
};

TEST_F(Batching, AThousandObjectsGroupIntoOneBatchPerMeshAndMaterial)
{
    const MeshKind kinds[] = {MeshKind::Box, MeshKind::Cylinder, MeshKind::Sphere, MeshKind::Cone};
    std::map<KeyTuple, std::uint32_t> expected;
    for (int i = 0; i < 1000; ++i) {
        const MeshKind kind = kinds[i % 4];
        // Dividing by 4 before the modulo gives four neighbouring objects, one of each kind, the
        // same flag: i = 4..7 are the first unlit ones. Taking the modulo of i directly would tie
        // the flag to the mesh differently.
        const bool unlit = (i / 4) % 5 == 1;
        // Runs of eight: i = 24..31 are the first transparent ones. Of these, 24..27 are also
        // unlit, since (24 / 4) % 5 is 1, so both flags occur together as well.
        const bool transparent = (i / 8) % 7 == 3;
        // Colours differ per object: colour is per instance, never a reason to split.
        const Color color{static_cast<float>(i % 7) / 7.0f, 0.5f, static_cast<float>(i % 3) / 3.0f,
                          transparent ? 0.5f : 1.0f};
        MeshRenderer& r = Add(kind, color, {static_cast<float>(i % 40), 0, static_cast<float>(i / 40)}, unlit);
        // Hidden renderers and, below, inactive objects are two separate ways to drop out of the
        // drawing. Each takes 20 of the 1000, and both skip the count, so 960 instances are
        // expected.
        if (i % 50 == 11) {
            r.SetVisible(false);
            continue;
        }
        if (i % 50 == 12) {
            r.GetGameObject().SetActive(false);
            continue;
        }
        ++expected[KeyTuple{transparent, unlit, MeshLibrary::Id(kind)}];
    }

    for (int pass = 0; pass < 2; ++pass) { // a second build must not see the first one's slots
        m_Batcher.Build(Renderers(), nullptr, {});
        const auto& batches = m_Batcher.Batches();
        ASSERT_EQ(batches.size(), expected.size()) << "pass " << pass;
        // Running end of the previous batch. Each batch has to start exactly there, and the final
        // value has to equal the instance count, so no slot is shared between batches or left
        // outside them.
        std::uint32_t next = 0;
        KeyTuple previous{false, false, 0};
        for (const InstanceBatch& b : batches) {
            EXPECT_EQ(b.First, next) << "batches are contiguous in drawing order";
            next += b.Count;
            // Indexing the map with an unknown key inserts a zero, so a batch nobody expected
            // fails this comparison, and the added entry also upsets the size checks.
            EXPECT_EQ(b.Count, expected[Tuple(b.Key)]);
            EXPECT_LE(previous, Tuple(b.Key)) << "opaque before transparent, lit before unlit";
            previous = Tuple(b.Key);
            for (std::uint32_t i = b.First; i < b.First + b.Count; ++i)
                EXPECT_EQ(m_Batcher.Instances()[i].Color.a < 1.0f, b.Key.Transparent);
        }
        EXPECT_EQ(next, m_Batcher.Instances().size());
    }
    // 4 meshes x lit or unlit x opaque or transparent = 16. This confirms that the index
    // arithmetic above really produced every combination.
    EXPECT_EQ(expected.size(), 16u);
}

TEST_F(Batching, InstancesCarryTheirOwnPlacementAndColour)
{
    MeshRenderer& a = Add(MeshKind::Box, Color::Hex(0xFF0000), {1, 2, 3});
    MeshRenderer& b = Add(MeshKind::Box, Color::Hex(0x00FF00), {-4, 0, 0});
    b.SetLocalOffset({0, 0.5f, 0});
    b.SetLocalScale({2, 1, 2});
    m_Batcher.Build(Renderers(), nullptr, {});
    ASSERT_EQ(m_Batcher.Batches().size(), 1u);
    ASSERT_EQ(m_Batcher.Instances().size(), 2u);
    // Looks instances up by colour, which is unique here, so the test does not depend on their
    // order inside the batch. ADD_FAILURE is used because the fatal ASSERT macros need a function
    // returning void; the default instance merely lets the lambda return.
    const auto find = [&](const Color& i_C) {
        for (const InstanceData& d : m_Batcher.Instances())
            if (d.Color == i_C.ToVec4()) return d;
        ADD_FAILURE() << "colour missing";
        return InstanceData{};
    };
    // glm matrices are stored by column, so Model[3] is the translation. For b the local offset
    // adds to the position: (-4, 0, 0) + (0, 0.5, 0).
    EXPECT_EQ(glm::vec3(find(a.BaseColor()).Model[3]), glm::vec3(1, 2, 3));
    const InstanceData db = find(b.BaseColor());
    EXPECT_EQ(glm::vec3(db.Model[3]), glm::vec3(-4, 0.5f, 0));
    EXPECT_FLOAT_EQ(db.Model[0][0], 2.0f);
    // Normal matrix of scale (2, 1, 2): the cofactor, (1*2, 2*2, 2*1) on its diagonal.
    EXPECT_FLOAT_EQ(db.NormalX.x, 2.0f);
    // The cofactor is the inverse transpose times the determinant: 4 x (1/2, 1, 1/2) = (2, 4, 2).
    // The direction is the same once normalised.
    EXPECT_FLOAT_EQ(db.NormalY.y, 4.0f);
}

TEST_F(Batching, DisabledAndDestroyedRenderersLeaveTheLists)
{
    MeshRenderer& a = Add(MeshKind::Box, Color::White(), {});
    MeshRenderer& b = Add(MeshKind::Sphere, Color::White(), {});
    MeshRenderer& c = Add(MeshKind::Cone, Color::White(), {});
    a.SetEnabled(false);
    // The destruction is immediate, so the list can be checked without stepping the scene. The
    // reference b dangles from here on and must not be used.
    m_Scene.DestroyImmediate(b.GetGameObject());
    ASSERT_EQ(Renderers().size(), 1u);
    EXPECT_EQ(Renderers().front(), &c);
    a.SetEnabled(true);
    m_Batcher.Build(Renderers(), nullptr, {});
    // The re-enabled box and the cone have different meshes, hence two batches; the sphere is gone
    // for good.
    EXPECT_EQ(m_Batcher.Batches().size(), 2u);
}

TEST_F(Batching, ObjectsOutsideTheViewAreCulled)
{
    GameObject& camObject = m_Scene.CreateObject("Cam");
    Camera& cam = camObject.AddComponent<Camera>();
    camObject.GetTransform().SetPosition({0, 10, -10});
    camObject.GetTransform().LookAt({0, 0, 0});
    Add(MeshKind::Box, Color::White(), {0, 0, 0});
    // The camera looks along (0, -0.71, 0.71) from (0, 10, -10). The offset to this box is (0,
    // -10, -20), whose dot product with that direction is about -7, so it lies behind.
    Add(MeshKind::Box, Color::White(), {0, 0, -30}); // behind the camera
    Add(MeshKind::Box, Color::White(), {80, 0, 0});  // far to the right
    // The argument is width over height, 540 / 960 = 0.5625. Projection stands on the left because
    // column vectors meet the view matrix first. Build takes a pointer so that the other tests can
    // pass null and cull nothing.
    const glm::mat4 viewProjection = cam.ProjectionMatrix(540.0f / 960.0f) * cam.ViewMatrix();
    m_Batcher.Build(Renderers(), &viewProjection, {});
    EXPECT_EQ(m_Batcher.Instances().size(), 1u);
    EXPECT_EQ(m_Batcher.CulledCount(), 2u);
}

TEST_F(Batching, BlobsLieOnTheFloorUnderShadowCastersAndFadeWithHeight)
{
    MeshRenderer& standing = Add(MeshKind::Cylinder, Color::White(), {2, 0.5f, 3});
    standing.SetCastShadow(true);
    MeshRenderer& lifted = Add(MeshKind::Sphere, Color::White(), {-2, 2.0f, 0});
    lifted.SetCastShadow(true);
    lifted.SetShadowRadius(0.8f);
    Add(MeshKind::Box, Color::White(), {0, 0.5f, 0}); // casts none
    // It casts a shadow but stands too high at y = 9 to get a blob, so three casters yield two
    // blobs.
    MeshRenderer& high = Add(MeshKind::Box, Color::White(), {0, 9, 0});
    high.SetCastShadow(true);

    m_Batcher.Build(Renderers(), nullptr, ShadowSettings{0.1f, 0.4f});
    const auto& blobs = m_Batcher.Shadows();
    ASSERT_EQ(blobs.size(), 2u) << "one per caster still near the floor";
    // Tells the two blobs apart by the sign of x, 2 for the standing cylinder and -2 for the
    // lifted sphere, so their order in the list does not matter.
    const ShadowInstance& s0 = blobs[0].CenterRadius.x > 0 ? blobs[0] : blobs[1];
    const ShadowInstance& s1 = blobs[0].CenterRadius.x > 0 ? blobs[1] : blobs[0];
    // The blob keeps the caster's x and z but takes its height from the settings, 0.1, instead of
    // the caster's own 0.5.
    EXPECT_EQ(glm::vec3(s0.CenterRadius), glm::vec3(2, 0.1f, 3));
    // No radius was set on this one, so it gets a default slightly wider than the cylinder's half
    // width of 0.5. The lifted sphere below keeps its explicit 0.8.
    EXPECT_NEAR(s0.CenterRadius.w, 0.55f, 1e-5f);
    EXPECT_FLOAT_EQ(s0.Params.x, 0.4f);
    EXPECT_FLOAT_EQ(s1.CenterRadius.w, 0.8f);
    EXPECT_GT(s1.Params.x, 0.0f);
    // The standing caster has the full 0.4 from the settings; the one at y = 2 must be weaker but
    // still present.
    EXPECT_LT(s1.Params.x, s0.Params.x);
}

TEST(MeshRendererSetup, UnknownMeshNameKeepsTheOldMeshAndBoundsFollowThePlacement)
{
    Scene scene;
    GameObject& go = scene.CreateObject("Counter");
    go.GetTransform().SetPosition({5, 0, 0});
    MeshRenderer& r = go.AddComponent<MeshRenderer>(MeshKind::Cylinder);
    // A refused name returns false and leaves the cylinder in place, so a bad name does not cost
    // the object its shape.
    EXPECT_FALSE(r.SetMesh("NoSuchMesh"));
    EXPECT_EQ(r.Mesh(), MeshLibrary::Id(MeshKind::Cylinder));
    r.SetLocalOffset({0, 0.5f, 0});
    r.SetLocalScale({2, 1, 2});
    // The unit cylinder spans -0.5 to 0.5. Scale 2 and position 5 give x from 4 to 6; the offset
    // 0.5 lifts y to 0..1, so the shape stands on the floor.
    const Bounds b = r.WorldBounds();
    EXPECT_NEAR(b.Min.y, 0.0f, 1e-5f);
    EXPECT_NEAR(b.Max.y, 1.0f, 1e-5f);
    EXPECT_NEAR(b.Min.x, 4.0f, 1e-5f);
    EXPECT_NEAR(b.Max.x, 6.0f, 1e-5f);
}

} // namespace
