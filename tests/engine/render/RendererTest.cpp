// The renderer on a real OpenGL context (Xvfb or SDL's offscreen driver): what must be on
// a screenshot of a known scene. Skipped where no OpenGL 3.3 context can be made.
#include "engine/render/Renderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/WorldLabel.h"
#include "engine/render/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

using namespace Engine;

namespace {

const Color FloorColor = Color::Hex(0x40A060);
const Color RightBoxColor = Color::Hex(0xE02020);
const Color NearBoxColor = Color::Hex(0x2040E0);
const Color HudColor = Color::Hex(0xFFD000);

struct Pixel {
    int R, G, B;
};

class RendererOnScreen : public ::testing::Test {
  protected:
    void SetUp() override
    {
        WindowOptions options;
        options.Offscreen = true;
        options.VSync = false;
        std::string why;
        m_Window = Window::Create(options, &why);
        if (!m_Window) GTEST_SKIP() << "no OpenGL 3.3 context here (" << why << "); run under xvfb-run to draw";
        RendererOptions renderOptions;
        renderOptions.MsaaSamples = 0; // exact colours at the probed pixels
        m_Renderer = std::make_unique<Renderer>(*m_Window, renderOptions);
        ASSERT_TRUE(m_Renderer->IsReady());
    }

    // Unlit meshes keep their exact colour, so a pixel tells which object it shows.
    MeshRenderer& Add(MeshKind i_Kind, const Color& i_Color, glm::vec3 i_Position, glm::vec3 i_Scale)
    {
        GameObject& go = m_Scene.CreateObject("Object");
        go.GetTransform().SetPosition(i_Position);
        MeshRenderer& r = go.AddComponent<MeshRenderer>(i_Kind, i_Color);
        r.SetLocalScale(i_Scale);
        r.SetUnlit(true);
        return r;
    }

    void FollowCamera(glm::vec3 i_Tracked)
    {
        GameObject& go = m_Scene.CreateObject("Main Camera");
        go.AddComponent<Camera>();
        go.GetTransform().SetPosition(i_Tracked + glm::vec3(0, 10, -10));
        go.GetTransform().LookAt(i_Tracked);
    }

    Pixel At(glm::vec2 i_P) const
    {
        const int x = static_cast<int>(i_P.x), y = static_cast<int>(i_P.y);
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_Size.x) + static_cast<std::size_t>(x)) * 4;
        return {m_Pixels[i], m_Pixels[i + 1], m_Pixels[i + 2]};
    }

    static bool Near(Pixel i_P, const Color& i_C, int i_Tolerance = 6)
    {
        return std::abs(i_P.R - static_cast<int>(i_C.R * 255.0f + 0.5f)) <= i_Tolerance &&
               std::abs(i_P.G - static_cast<int>(i_C.G * 255.0f + 0.5f)) <= i_Tolerance &&
               std::abs(i_P.B - static_cast<int>(i_C.B * 255.0f + 0.5f)) <= i_Tolerance;
    }

    void DrawFrame()
    {
        m_Scene.Step(1.0f / 60.0f);
        m_Renderer->BeginFrame();
        m_Renderer->DrawScene(m_Scene);
        m_Renderer->GetOverlay().DrawRect(Rect{10, 10, 30, 20}, HudColor);
        m_Renderer->EndFrame();
        m_Renderer->Present();
    }

    Scene m_Scene;
    std::unique_ptr<Window> m_Window;
    std::unique_ptr<Renderer> m_Renderer;
    std::vector<std::uint8_t> m_Pixels;
    glm::ivec2 m_Size{0};
};

TEST_F(RendererOnScreen, ScreenshotShowsFloorObjectsWhereTheyProjectAndTheLabel)
{
    const glm::vec3 tracked(0, 0, 0);
    FollowCamera(tracked);
    Add(MeshKind::Plane, FloorColor, {0, 0, 5}, {60, 1, 60});
    // To the right and farther (up on screen), and to the left and nearer (down).
    Add(MeshKind::Box, RightBoxColor, {2.5f, 0.5f, 3.0f}, glm::vec3(1.0f));
    Add(MeshKind::Box, NearBoxColor, {-2.0f, 0.5f, -3.0f}, glm::vec3(1.0f));
    // A lit box: its top faces the light, its front (towards the camera) less so.
    Add(MeshKind::Box, Color::White(), {0.0f, 0.5f, 2.0f}, glm::vec3(1.0f)).SetUnlit(false);
    GameObject& labelObject = m_Scene.CreateObject("Label");
    labelObject.GetTransform().SetPosition({0, 0, 6});
    WorldLabel& label = labelObject.AddComponent<WorldLabel>();
    label.SetText("250");
    label.SetIcon("coin");
    label.SetSize(0.8f);
    label.SetBackgroundColor(Color::Hex(0x202020));

    DrawFrame();
    ASSERT_TRUE(m_Renderer->ReadPixels(m_Pixels, m_Size));
    ASSERT_EQ(m_Size, glm::ivec2(540, 960));
    const RenderView& view = m_Renderer->View();
    EXPECT_EQ(view.ScreenSize(), glm::vec2(540, 960));

    // The floor fills the middle of the picture.
    int floorPixels = 0, probes = 0;
    for (int y = 380; y <= 580; y += 20)
        for (int x = 170; x <= 370; x += 20, ++probes)
            floorPixels += Near(At({x, y}), FloorColor) ? 1 : 0;
    EXPECT_GT(floorPixels, probes * 3 / 4) << "floor colour dominates the centre";

    const ScreenPoint right = view.WorldToScreen({2.5f, 1.0f, 3.0f}); // top face centre
    const ScreenPoint near = view.WorldToScreen({-2.0f, 1.0f, -3.0f});
    ASSERT_TRUE(right.InFront && near.InFront);
    EXPECT_GT(right.Position.x, 300.0f);
    EXPECT_LT(right.Position.y, 480.0f);
    EXPECT_LT(near.Position.x, 240.0f);
    EXPECT_GT(near.Position.y, 480.0f);
    EXPECT_TRUE(Near(At(right.Position), RightBoxColor))
        << "red box on the right and up: not mirrored, rows not flipped";
    EXPECT_TRUE(Near(At(near.Position), NearBoxColor)) << "blue box on the left and down";

    // Outward faces drawn, inward culled: the lit top is brighter than the front.
    const Pixel top = At(view.WorldToScreen({0.0f, 1.0f, 2.0f}).Position);
    const Pixel front = At(view.WorldToScreen({0.0f, 0.5f, 1.5f}).Position);
    EXPECT_GT(top.G, 200);
    EXPECT_GT(top.G, front.G + 20) << "top " << top.G << " front " << front.G;
    EXPECT_GT(front.G, 120) << "the front gets some light too";

    // The label's bubble covers its projected anchor with something other than floor.
    const glm::vec2 anchor = view.WorldToScreen(label.Anchor()).Position;
    int labelPixels = 0;
    for (int dx = -30; dx <= 30; dx += 6)
        labelPixels += Near(At(anchor + glm::vec2(dx, 0)), FloorColor, 20) ? 0 : 1;
    EXPECT_GE(labelPixels, 9) << "label region is not floor";

    // The 2D pass: pixels from the top-left, drawn over the scene.
    EXPECT_TRUE(Near(At({25, 20}), HudColor));
    EXPECT_FALSE(Near(At({25, 40}), HudColor));
    EXPECT_LE(m_Renderer->DrawCalls(), 6);

    // The PNG holds the same picture, top row first.
    const std::string path = std::string(RESTAURANT_BINARY_DIR) + "/renderer_test_shot.png";
    ASSERT_TRUE(m_Renderer->Screenshot(path));
    int w = 0, h = 0, n = 0;
    stbi_uc* png = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    const auto index = [&](glm::vec2 i_P) {
        return (static_cast<std::size_t>(i_P.y) * 540u + static_cast<std::size_t>(i_P.x)) * 4;
    };
    EXPECT_EQ(png[index(right.Position)], m_Pixels[index(right.Position)]);
    EXPECT_EQ(png[index({25, 20}) + 2], m_Pixels[index({25, 20}) + 2]);
    stbi_image_free(png);
}

TEST_F(RendererOnScreen, AThousandObjectsTakeOneDrawCallPerMeshAndMaterial)
{
    FollowCamera({0, 0, 5});
    Add(MeshKind::Plane, FloorColor, {0, 0, 5}, {60, 1, 60});
    const MeshKind kinds[] = {MeshKind::Box, MeshKind::Cylinder, MeshKind::Sphere, MeshKind::Cone};
    for (int i = 0; i < 1000; ++i) {
        MeshRenderer& r =
            Add(kinds[i % 4], Color::Hex(0x303030u + static_cast<std::uint32_t>(i) * 97u),
                {static_cast<float>(i % 25) * 0.4f - 5.0f, 0.2f, static_cast<float>(i / 25) * 0.4f}, glm::vec3(0.3f));
        r.SetUnlit(i % 2 == 0);
        r.SetCastShadow(i % 3 == 0);
    }
    DrawFrame();
    // Floor; four meshes lit and unlit; one for every blob; the overlay.
    EXPECT_LE(m_Renderer->DrawCalls(), 11);
    EXPECT_GE(m_Renderer->InstancesDrawn(), 500u) << "most of the crowd is in view";
}

TEST(WindowCreation, AVideoDriverWithoutOpenGLGivesNoWindowAndAReason)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string why;
    WindowOptions options;
    options.Offscreen = true;
    const std::unique_ptr<Window> window = Window::Create(options, &why);
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(window, nullptr);
    EXPECT_FALSE(why.empty());
}

} // namespace

TEST_F(RendererOnScreen, LabelsKeepOutOfTheHudAreasAndInsideThePicture)
{
    FollowCamera({0, 0, 0});
    Add(MeshKind::Plane, FloorColor, {0, 0, 5}, {80, 1, 80});
    auto addLabel = [&](glm::vec3 i_At) -> WorldLabel& {
        GameObject& go = m_Scene.CreateObject("Label");
        go.GetTransform().SetPosition(i_At);
        WorldLabel& label = go.AddComponent<WorldLabel>();
        label.SetText("8000");
        label.SetSize(0.8f);
        label.SetBackgroundColor(Color::Hex(0x202020));
        return label;
    };
    WorldLabel& covered = addLabel({0, 0, 6});
    WorldLabel& edge = addLabel({0, 0, 0});
    WorldLabel& offPicture = addLabel({40, 0, 0});
    DrawFrame(); // the camera's projections
    const RenderView& view = m_Renderer->View();
    // The second label's point 2 px from the left edge: half of its bubble would be cut.
    float x = 0.0f;
    while (x > -30.0f && view.WorldToScreen({x, 0, 0}).Position.x > 2.0f) x -= 0.01f;
    edge.GetGameObject().GetTransform().SetPosition({x, 0, 0});
    const glm::vec2 coveredAt = view.WorldToScreen(covered.Anchor()).Position;
    const glm::vec2 edgeAt = view.WorldToScreen(edge.Anchor()).Position;
    const glm::vec2 offAt = view.WorldToScreen(offPicture.Anchor()).Position;
    ASSERT_LT(edgeAt.x, 3.0f);
    ASSERT_GT(offAt.x, 560.0f);

    // A HUD band 80 px tall over the first label.
    const Rect band{0, coveredAt.y - 40, 540, 80};
    m_Renderer->SetLabelKeepOut({band});
    DrawFrame();
    ASSERT_TRUE(m_Renderer->ReadPixels(m_Pixels, m_Size));
    const auto notFloor = [this](glm::vec2 i_From, int i_Length) {
        int count = 0;
        for (int dx = 0; dx < i_Length; dx += 4) count += Near(At(i_From + glm::vec2(dx, 0)), FloorColor, 20) ? 0 : 1;
        return count;
    };
    EXPECT_EQ(notFloor({coveredAt.x - 30, coveredAt.y}, 60), 0) << "nothing of the label inside the band";
    EXPECT_GT(notFloor({coveredAt.x - 30, band.Y + band.Height + 15}, 60), 5) << "the label sits below the band";
    // Centred on its point the bubble (about 80 px wide) would end near x 42.
    EXPECT_GT(notFloor({50, edgeAt.y}, 24), 3) << "a label at the left edge is drawn whole, inside the picture";
    const float offRow = std::clamp(offAt.y, 20.0f, 940.0f);
    EXPECT_EQ(notFloor({440, offRow}, 96), 0) << "a label of a point off the picture is not pulled in";
}
