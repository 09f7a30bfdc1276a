// World-to-screen projection of the follow camera and the way back to the floor.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderView.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Screen is width and height in pixels; Tracked is a world position.
struct FollowCase {
    const char* Name;
    glm::vec3 Tracked;
    glm::vec2 Screen;
};

// The scene owns the camera, and m_Camera only points into it.
class FollowCameraProjection : public ::testing::TestWithParam<FollowCase> {
  protected:
    // The gameplay rig: the camera sits (0, 10, -10) from the tracked point, looking at it.
    void SetUp() override
    {
        GameObject& go = m_Scene.CreateObject("Camera");
        m_Camera = &go.AddComponent<Camera>();
        // The position is set before LookAt, because the direction to the target depends on where
        // the camera stands.
        go.GetTransform().SetPosition(GetParam().Tracked + glm::vec3(0, 10, -10));
        go.GetTransform().LookAt(GetParam().Tracked);
    }
    Scene m_Scene;
    Camera* m_Camera = nullptr;
};

TEST_P(FollowCameraProjection, TrackedPointAtCentrePlusXOnTheRightFartherIsHigher)
{
    const FollowCase& c = GetParam();
    // The view is given the scene, not a camera, and works with the scene's main one; here that is
    // the only camera.
    CameraView view(m_Scene, c.Screen);
    const glm::vec2 centre = c.Screen * 0.5f;

    const ScreenPoint tracked = view.WorldToScreen(c.Tracked);
    ASSERT_TRUE(tracked.InFront);
    EXPECT_NEAR(tracked.Position.x, centre.x, 0.5f);
    EXPECT_NEAR(tracked.Position.y, centre.y, 0.5f);
    // The offset (0, 10, 10) has length sqrt(200), about 14.14. The point lies on the viewing
    // axis, so distance and depth agree.
    EXPECT_NEAR(tracked.Depth, std::sqrt(200.0f), 1e-3f);

    const ScreenPoint right = view.WorldToScreen(c.Tracked + glm::vec3(1, 0, 0));
    // At 60 degrees and 960 pixels of height, one unit at this depth covers about 480 / tan(30) /
    // 14.14 = 59 pixels, and about 44 at a height of 720, so the margin of 10 holds for each rig.
    EXPECT_GT(right.Position.x, centre.x + 10.0f) << "+X must show on the right, not mirrored";
    EXPECT_NEAR(right.Position.y, centre.y, 0.5f);

    const ScreenPoint farther = view.WorldToScreen(c.Tracked + glm::vec3(0, 0, 2));
    // Screen y grows downwards, so higher up means a smaller value.
    EXPECT_LT(farther.Position.y, centre.y - 10.0f) << "+Z (away from the camera) shows higher up";
    EXPECT_NEAR(farther.Position.x, centre.x, 0.5f);

    const ScreenPoint above = view.WorldToScreen(c.Tracked + glm::vec3(0, 2, 0));
    EXPECT_LT(above.Position.y, centre.y - 10.0f);

    // The point lies (0, 10, -10) beyond the camera, exactly opposite to its viewing direction.
    EXPECT_FALSE(view.WorldToScreen(c.Tracked + glm::vec3(0, 20, -20)).InFront) << "behind the camera";
    EXPECT_TRUE(view.IsOnScreen(c.Tracked));
    EXPECT_FALSE(view.IsOnScreen(c.Tracked + glm::vec3(100, 0, 0)));

    // The pixel of a floor point leads back to that point.
    const glm::vec3 floorPoint = c.Tracked + glm::vec3(1.5f, 0, -2.0f);
    // A pixel alone fixes only a ray; the plane's height picks the point on it. It must be the
    // height of floorPoint, which shares its y with the tracked point. The result is optional, so
    // it is checked before use.
    const auto back = view.ScreenToPlane(view.WorldToScreen(floorPoint).Position, c.Tracked.y);
    ASSERT_TRUE(back.has_value());
    EXPECT_NEAR(back->x, floorPoint.x, 1e-3f);
    EXPECT_NEAR(back->z, floorPoint.z, 1e-3f);

    // The rig looks down at 45 degrees.
    EXPECT_NEAR(m_Camera->GetTransform().Forward().y, -std::sqrt(0.5f), 1e-5f);
}

// Portrait and landscape sizes combined with tracked points away from the origin, so a mixed up
// aspect ratio or a missing camera translation would show.
INSTANTIATE_TEST_SUITE_P(Rigs, FollowCameraProjection,
                         ::testing::Values(FollowCase{"OriginWindow", {0, 1, 0}, {540, 960}},
                                           FollowCase{"FarCornerPhone", {12, 1, -7}, {1080, 1920}},
                                           FollowCase{"Landscape", {-3, 0, 25}, {1280, 720}}),
                         [](const auto& i_Info) { return std::string(i_Info.param.Name); });

TEST(CameraSelection, FlaggedMainWinsElseFirstEnabled)
{
    Scene scene;
    Camera& a = scene.CreateObject("A").AddComponent<Camera>();
    Camera& b = scene.CreateObject("B").AddComponent<Camera>();
    // Neither camera is flagged yet, so the one created first is chosen.
    EXPECT_EQ(Camera::Main(scene), &a);
    b.SetMain(true);
    EXPECT_EQ(Camera::Main(scene), &b);
    // An inactive object takes its camera out of the choice even though the main flag is still
    // set, and the selection falls back to a.
    b.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(scene), &a);
    a.SetEnabled(false);
    EXPECT_EQ(Camera::Main(scene), nullptr);
    CameraView view(scene, {540, 960});
    EXPECT_FALSE(view.WorldToScreen({0, 0, 0}).InFront) << "no camera, nothing is in view";
}

TEST(CameraSettings, BadValuesAreRefusedAndTheOldOnesKept)
{
    Scene scene;
    Camera& cam = scene.CreateObject("Cam").AddComponent<Camera>();
    cam.SetFieldOfView(0.0f);
    cam.SetFieldOfView(200.0f);
    EXPECT_FLOAT_EQ(cam.FieldOfView(), 60.0f);
    cam.SetClipPlanes(5.0f, 1.0f);
    // The far value of 10 would be fine by itself, but the pair is refused as a whole: the far
    // plane below still reads 200. A near plane at zero would make the perspective depth mapping
    // degenerate.
    cam.SetClipPlanes(0.0f, 10.0f);
    EXPECT_FLOAT_EQ(cam.NearClip(), 0.3f);
    EXPECT_FLOAT_EQ(cam.FarClip(), 200.0f);
}

TEST(OrthographicCamera, KeepsSizeWhateverTheDistance)
{
    Scene scene;
    GameObject& go = scene.CreateObject("Cam");
    Camera& cam = go.AddComponent<Camera>();
    cam.SetOrthographic(true);
    cam.SetOrthographicSize(4.0f);
    // The rotation is left alone, so the camera looks along +Z and the points at z = 0 and z = 50
    // lie 10 and 60 units away.
    go.GetTransform().SetPosition({0, 0, -10});
    CameraView view(scene, {400, 800});
    // Half height 4 units over 400 pixels: 1 unit = 100 pixels at any depth.
    EXPECT_NEAR(view.WorldToScreen({1, 0, 0}).Position.x, 300.0f, 0.01f);
    EXPECT_NEAR(view.WorldToScreen({1, 0, 50}).Position.x, 300.0f, 0.01f);
    // One unit up is 100 pixels above the centre at 400, and y counts downwards, hence 300.
    EXPECT_NEAR(view.WorldToScreen({0, 1, 50}).Position.y, 300.0f, 0.01f);
}

} // namespace
