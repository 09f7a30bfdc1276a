// Runtime pictures on UI images: a run of their own in the overlay, nothing while the key
// is empty, and on a real OpenGL context the picture's pixels, uploaded again when the
// picture changes and gone once it is removed; a playing video's frames among them.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/pictures/RuntimeSprites.h"
#include "engine/render/FontCache.h"
#include "engine/render/IconSet.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/UiPainter.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"

#include "OffscreenRenderer.h"
#include "engine/video/VideoFiles.h"
#include "TestFonts.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <thread>

using namespace Engine;

namespace {
using TestSupport::EmojiFont;
using TestSupport::TextFont;

// Columns of solid colours, left to right.
std::shared_ptr<const Picture> Columns(std::initializer_list<std::array<std::uint8_t, 4>> i_Colours, int i_Height = 1)
{
    auto picture = std::make_shared<Picture>();
    picture->Width = static_cast<int>(i_Colours.size());
    picture->Height = i_Height;
    for (int y = 0; y < i_Height; ++y)
        for (const auto& colour : i_Colours)
            picture->Pixels.insert(picture->Pixels.end(), colour.begin(), colour.end());
    return picture;
}

Image& CentredImage(Scene& io_Scene, glm::ivec2 i_Screen, glm::vec2 i_Size)
{
    Canvas& canvas = Canvas::Create(io_Scene, "Canvas");
    canvas.SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    canvas.SetScreenSize(i_Screen.x, i_Screen.y);
    RectTransform& rect = RectTransform::Create(*canvas.GetRectTransform(), "Screen");
    rect.Set(glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.0f), i_Size);
    Image& image = rect.GetGameObject().AddComponent<Image>();
    image.SetColor({1, 1, 1, 1});
    return image;
}
} // namespace

TEST(RuntimePictureOverlay, APictureGetsARunOfItsOwnAndAnEmptyKeyNothing)
{
    SpriteAtlas atlas{256};
    FontCache fonts{atlas, TextFont};
    IconSet icons{atlas, EmojiFont};
    Overlay overlay{atlas, fonts, icons};
    Scene scene;
    const std::string key = RuntimeSprites::NewKey("frame");
    Image& picture = CentredImage(scene, {400, 400}, {200, 100});
    picture.SetSprite(key);
    UiPainter painter(overlay);

    painter.Paint(scene);
    EXPECT_EQ(overlay.QuadCount(), 0u) << "an empty key draws nothing";

    RuntimeSprites::Set(key, Columns({{255, 0, 0, 255}}));
    Image& after = CentredImage(scene, {400, 400}, {50, 50});
    after.SetSprite("");
    overlay.Clear();
    painter.Paint(scene);
    ASSERT_EQ(overlay.QuadCount(), 2u);
    const auto& segments = overlay.Segments(OverlayLayer::Screen);
    std::vector<std::string> textures;
    for (const Overlay::Segment& s : segments)
        if (s.QuadCount > 0) textures.push_back(s.Texture);
    EXPECT_EQ(textures, (std::vector<std::string>{key, ""})) << "the next image goes back to the atlas";
    const auto& v = overlay.Vertices(OverlayLayer::Screen);
    EXPECT_EQ(v[0].Uv, glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(v[2].Uv, glm::vec2(1.0f, 1.0f));
    RuntimeSprites::Remove(key);
}

class RuntimePictureOnScreen : public TestSupport::OffscreenRendererTest {
protected:
    // The pixel at (x, y) from the top left of the last picture.
    std::array<int, 3> Pixel(int i_X, int i_Y)
    {
        std::vector<std::uint8_t> rgba;
        glm::ivec2 size{};
        EXPECT_TRUE(m_Renderer->ReadPixels(rgba, size));
        const std::size_t i = (static_cast<std::size_t>(i_Y) * static_cast<std::size_t>(size.x) + static_cast<std::size_t>(i_X)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    void Draw(Scene& io_Scene)
    {
        UiPainter painter(m_Renderer->GetOverlay());
        m_Renderer->BeginFrame();
        m_Renderer->DrawScene(io_Scene);
        painter.Paint(io_Scene);
        m_Renderer->EndFrame();
    }
};

TEST_F(RuntimePictureOnScreen, ShowsThePictureAndFollowsItsChanges)
{
    Scene scene;
    const glm::ivec2 size = m_Renderer->FrameSize();
    Image& image = CentredImage(scene, size, {200, 100});
    const std::string key = RuntimeSprites::NewKey("frame");
    image.SetSprite(key);
    // Pixels inside the image's left and right halves, and one outside it.
    const int cx = size.x / 2, cy = size.y / 2;
    const glm::ivec2 left{cx - 50, cy}, right{cx + 50, cy}, outside{10, 10};

    Draw(scene);
    const auto background = Pixel(outside.x, outside.y);
    EXPECT_EQ(Pixel(left.x, left.y), background) << "nothing before the first picture";

    RuntimeSprites::Set(key, Columns({{255, 0, 0, 255}, {255, 0, 0, 255}, {0, 0, 255, 255}, {0, 0, 255, 255}}));
    Draw(scene);
    EXPECT_EQ(Pixel(left.x, left.y), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(Pixel(right.x, right.y), (std::array<int, 3>{0, 0, 255}));
    EXPECT_TRUE(m_Renderer->Screenshot(RESTAURANT_BINARY_DIR "/runtime-picture.png"));

    // A new picture of another size under the same key.
    RuntimeSprites::Set(key, Columns({{0, 255, 0, 255}, {0, 255, 0, 255}, {255, 255, 255, 255}}, 2));
    Draw(scene);
    EXPECT_EQ(Pixel(left.x, left.y), (std::array<int, 3>{0, 255, 0}));
    // Transparent pixels let what lies below show, as on any UI picture.
    RuntimeSprites::Set(key, Columns({{255, 255, 255, 0}, {255, 255, 255, 0}}));
    Draw(scene);
    EXPECT_EQ(Pixel(left.x, left.y), background);

    RuntimeSprites::Remove(key);
    Draw(scene);
    EXPECT_EQ(Pixel(left.x, left.y), background) << "a removed picture draws nothing";
    EXPECT_EQ(Pixel(right.x, right.y), background);
}

// The whole window path: a decoding player's frames on a UI image naming its texture key.
TEST_F(RuntimePictureOnScreen, AVideoPlaysOnAnImage)
{
    VideoPlayer::SetDecodeFrames(true);
    TestSupport::VideoFolder folder;
    Scene scene;
    const glm::ivec2 size = m_Renderer->FrameSize();
    Image& image = CentredImage(scene, size, {320, 180});
    VideoPlayer& player = image.GetGameObject().AddComponent<VideoPlayer>();
    player.url = folder.Plates("clip.mp4", 4, 30, 64, 36);
    player.skipOnDrop = false;
    player.Play();
    for (int frame = 0; frame < 4; ++frame) {
        // The clock waits for the decoder, so each frame comes in turn.
        for (int i = 0; i < 1'000'000 && player.Frame() < frame; ++i) {
            scene.Step(player.IsPrepared() ? 1.0f / 30.0f : 0.0f);
            std::this_thread::yield();
        }
        ASSERT_EQ(player.Frame(), frame);
        image.SetSprite(player.TextureKey());
        Draw(scene);
        const auto expected = TestSupport::PlateColour(frame);
        const auto shown = Pixel(size.x / 2, size.y / 2);
        for (std::size_t c = 0; c < 3; ++c)
            EXPECT_NEAR(shown[c], expected[c], 12) << "frame " << frame << ", channel " << c;
        if (frame == 1) {
            EXPECT_TRUE(m_Renderer->Screenshot(RESTAURANT_BINARY_DIR "/video-on-image.png"));
        }
    }
    VideoPlayer::SetDecodeFrames(false);
}
