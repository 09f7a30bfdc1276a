// The UI painter: canvases to overlay quads headless (placement, fills, alpha, order,
// text scale, sprites, clipping), and filled images on a real OpenGL context.
#include "engine/render/UiPainter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/FontCache.h"
#include "engine/render/IconSet.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "OffscreenRenderer.h"
#include "TestFonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace Engine;

namespace {

using TestSupport::EmojiFont;
using TestSupport::TextFont;

// A 540 x 960 screen: the 1080 x 1920 canvas at half scale.
class UiPainting : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The default scale mode is kept, so canvas units reach the screen halved here; every
        // pixel value expected in the tests below is half of the canvas value that was passed in,
        // unless a test sets another screen size.
        m_Canvas = &Canvas::Create(m_Scene, "Canvas");
        m_Canvas->SetScreenSize(540, 960);
    }

    // An element pinned to the canvas's top-left corner, canvas units from it (y down).
    static RectTransform& TopLeft(RectTransform& i_Parent, glm::vec2 i_Offset, glm::vec2 i_Size)
    {
        RectTransform& rect = RectTransform::Create(i_Parent, "Element");
        // Anchors and pivot all sit at (0, 1), the top-left in the toolkit's y-up space, so the y
        // offset is negated to let callers count downwards: {40, 60} becomes the position (40,
        // -60).
        rect.Set(glm::vec2(0, 1), glm::vec2(0, 1), glm::vec2(0, 1), glm::vec2(i_Offset.x, -i_Offset.y), i_Size);
        return rect;
    }
    Image& ImageAt(glm::vec2 i_Offset, glm::vec2 i_Size, Canvas* i_Canvas = nullptr)
    {
        // A null canvas stands for the fixture's own. The image is handed back so that a test can
        // go on to colour, fill, disable or destroy it.
        Canvas& canvas = i_Canvas ? *i_Canvas : *m_Canvas;
        return TopLeft(*canvas.GetRectTransform(), i_Offset, i_Size).GetGameObject().AddComponent<Image>();
    }
    // Four vertices make one quad, so quad n starts at index 4n. Vertex 0 is the top-left corner
    // and vertex 2 the opposite one, which is why the tests read just these two for a rectangle.
    const std::vector<Overlay::Vertex>& Quads() const { return m_Overlay.Vertices(OverlayLayer::Screen); }

    // The order of these members matters: the fonts and icons are built on the atlas, and the
    // overlay on all three. C++ constructs them in the order of declaration and destroys them in
    // reverse.
    SpriteAtlas m_Atlas{1024};
    FontCache m_Fonts{m_Atlas, TextFont};
    IconSet m_Icons{m_Atlas, EmojiFont};
    Overlay m_Overlay{m_Atlas, m_Fonts, m_Icons};
    Scene m_Scene;
    Canvas* m_Canvas = nullptr;
};

TEST_F(UiPainting, ImagesLandOnTheirRectanglesInTopLeftPixels)
{
    ImageAt({40, 60}, {200, 100});
    UiPainter painter(m_Overlay);
    painter.Paint(m_Scene);
    ASSERT_EQ(Quads().size(), 4u);
    // At half scale the left edge is 40 / 2 = 20 and the top 60 / 2 = 30; the far corner is (40 +
    // 200) / 2 = 120 and (60 + 100) / 2 = 80.
    EXPECT_FLOAT_EQ(Quads()[0].Position.x, 20.0f);
    EXPECT_FLOAT_EQ(Quads()[0].Position.y, 30.0f);
    EXPECT_FLOAT_EQ(Quads()[2].Position.x, 120.0f);
    EXPECT_FLOAT_EQ(Quads()[2].Position.y, 80.0f);
    EXPECT_EQ(painter.ItemsPainted(), 1u);
}

TEST_F(UiPainting, FillsKeepTheirMethodOriginAndDirection)
{
    struct Case {
        const char* Name;
        ImageType Type;
        FillMethod Method;
        FillOrigin Origin;
        bool Clockwise;
        // Worked through: horizontal from the right is 1 + 4 = 5, radial from the right 3 + 8 =
        // 11, radial from the bottom anticlockwise 3 + 4 + 16 = 23. Linear fills are reversed by
        // their origin, radial ones by their direction.
        int Code; // the overlay's fill code: method, +4 reversed, +8 per quarter turn
    } cases[] = {
        {"simple ignores the amount", ImageType::Simple, FillMethod::Horizontal, FillOrigin::Left, true, 0},
        {"horizontal from the left", ImageType::Filled, FillMethod::Horizontal, FillOrigin::Left, true, 1},
        {"horizontal from the right", ImageType::Filled, FillMethod::Horizontal, FillOrigin::Right, true, 5},
        {"vertical from the bottom", ImageType::Filled, FillMethod::Vertical, FillOrigin::Bottom, true, 2},
        {"vertical from the top", ImageType::Filled, FillMethod::Vertical, FillOrigin::Top, true, 6},
        {"radial from the top", ImageType::Filled, FillMethod::Radial360, FillOrigin::Top, true, 3},
        {"radial from the right", ImageType::Filled, FillMethod::Radial360, FillOrigin::Right, true, 11},
        {"radial from the bottom, anticlockwise", ImageType::Filled, FillMethod::Radial360, FillOrigin::Bottom, false,
         23},
        {"radial from the left", ImageType::Filled, FillMethod::Radial360, FillOrigin::Left, true, 27},
    };
    for (const Case& c : cases) {
        Image& image = ImageAt({0, 0}, {100, 100});
        image.SetType(c.Type);
        image.SetFillMethod(c.Method);
        image.SetFillOrigin(c.Origin);
        image.SetFillClockwise(c.Clockwise);
        image.SetFillAmount(0.3f);
        // Clearing drops the quads of the case before, and the image is destroyed at the end of
        // each pass, so the four vertices counted below belong to this case alone.
        m_Overlay.Clear();
        UiPainter(m_Overlay).Paint(m_Scene);
        ASSERT_EQ(Quads().size(), 4u) << c.Name;
        // The code travels as a float in the vertex, so half is added to round to the nearest
        // whole number; a plain cast would turn 4.9999 into 4.
        EXPECT_EQ(static_cast<int>(Quads()[0].FillMode + 0.5f), c.Code) << c.Name;
        // For a simple image only the code 0 is checked; the 0.3 set above has no meaning there.
        if (c.Type == ImageType::Filled) {
            EXPECT_FLOAT_EQ(Quads()[0].FillAmount, 0.3f) << c.Name;
        }
        m_Scene.DestroyImmediate(image.GetGameObject());
    }
}

TEST_F(UiPainting, CanvasesDrawInSortOrderWithGroupAlpha)
{
    // The higher canvas exists first; it must still be drawn last.
    Canvas& top = Canvas::Create(m_Scene, "Top", 5);
    top.SetScreenSize(540, 960);
    ImageAt({0, 0}, {100, 100}, &top).SetColor({1, 0, 0, 1});
    Canvas& low = Canvas::Create(m_Scene, "Low", -1);
    low.SetScreenSize(540, 960);
    ImageAt({0, 0}, {100, 100}, &low).SetColor({0, 0, 1, 1});
    // The three canvases are created in the order fixture, Top, Low but sort as -1, 1, 5, so
    // neither creation order nor its reverse gives the expected result. Each has a pure colour of
    // its own, which lets one tint channel identify it.
    m_Canvas->SetSortOrder(1);
    Image& faded = ImageAt({0, 0}, {100, 100});
    faded.SetColor({0, 1, 0, 0.8f});
    m_Canvas->GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);

    UiPainter(m_Overlay).Paint(m_Scene);
    ASSERT_EQ(Quads().size(), 12u);
    EXPECT_EQ(Quads()[0].Tint.B, 1.0f) << "sort order -1 first";
    EXPECT_EQ(Quads()[4].Tint.G, 1.0f) << "sort order 1 next";
    // 0.8 from the image times 0.5 from the group on its canvas gives 0.4.
    EXPECT_FLOAT_EQ(Quads()[4].Tint.A, 0.4f) << "the graphic's alpha times the group's";
    EXPECT_EQ(Quads()[8].Tint.R, 1.0f) << "sort order 5 over everything";
}

TEST_F(UiPainting, HiddenAndDisabledGraphicsDrawNothing)
{
    // Three separate ways to vanish: an inactive object, a disabled component and a colour with
    // zero alpha. Even the last must add no quad at all, not a transparent one.
    ImageAt({0, 0}, {100, 100}).GetGameObject().SetActive(false);
    ImageAt({0, 0}, {100, 100}).SetEnabled(false);
    ImageAt({0, 0}, {100, 100}).SetColor({1, 1, 1, 0});
    UiPainter(m_Overlay).Paint(m_Scene);
    EXPECT_TRUE(Quads().empty());
}

TEST_F(UiPainting, TextSizeFollowsTheCanvasScaleAndTheElementScale)
{
    RectTransform& rect = TopLeft(*m_Canvas->GetRectTransform(), {0, 0}, {600, 200});
    Text& text = rect.GetGameObject().AddComponent<Text>();
    text.SetText("I");
    text.SetFontSize(80);
    // The height of the one glyph's quad at the current screen.
    const auto glyphHeight = [&] {
        m_Overlay.Clear();
        UiPainter(m_Overlay).Paint(m_Scene);
        EXPECT_EQ(Quads().size(), 4u);
        // EXPECT is used above because a fatal ASSERT cannot return from a lambda that yields a
        // value. The zero keeps a missing glyph from reading past the vertices, and the check on
        // the half-scale height then fails as well.
        return Quads().size() >= 4 ? Quads()[2].Position.y - Quads()[0].Position.y : 0.0f;
    };
    const float half = glyphHeight();
    m_Canvas->SetScreenSize(1080, 1920);
    const float full = glyphHeight();
    EXPECT_GT(half, 20.0f);
    EXPECT_NEAR(full / half, 2.0f, 0.15f);
    // The screen stays at 1080 x 1920, so dividing by the full height leaves only the element's
    // own scale in the ratio.
    rect.GetTransform().SetLocalScale(glm::vec3(1.5f));
    EXPECT_NEAR(glyphHeight() / full, 1.5f, 0.12f) << "a popping label grows with its element";
}

TEST_F(UiPainting, TheToolkitMeasuresWithTheRealFontWhileAPainterLives)
{
    // The comparison needs real glyph widths, so the test stops here if the font file did not
    // load.
    ASSERT_TRUE(m_Fonts.IsUsable());
    const glm::vec2 estimate = Text::MeasureLine("WWWW", 40.0f, true);
    {
        // The block limits the painter's life. Constructing it is enough to switch the toolkit's
        // measuring to the overlay's font, without any Paint, and its destruction switches back.
        UiPainter painter(m_Overlay);
        const glm::vec2 measured = Text::MeasureLine("WWWW", 40.0f, true);
        EXPECT_FLOAT_EQ(measured.x, m_Overlay.MeasureText("WWWW", 40.0f).x);
        EXPECT_NE(measured.x, estimate.x);
    }
    EXPECT_FLOAT_EQ(Text::MeasureLine("WWWW", 40.0f, true).x, estimate.x) << "the estimate is back";
}

TEST_F(UiPainting, SpritesResolveToPicturesShapesOrPlainRectangles)
{
    struct Case {
        const char* Sprite;
        bool Picture;
        bool Rounded;
    } cases[] = {
        {"coin", true, false},   {"icon_Burger", true, false}, {"button_round", false, true},
        {"circle", false, true}, {"panel_bg", false, true},    {"no-such-picture", false, false},
    };
    const AtlasRegion white = m_Atlas.White();
    for (const Case& c : cases) {
        Image& image = ImageAt({0, 0}, {200, 200});
        image.SetSprite(c.Sprite);
        m_Overlay.Clear();
        UiPainter(m_Overlay).Paint(m_Scene);
        ASSERT_EQ(Quads().size(), 4u) << c.Sprite;
        // Shapes and plain rectangles both sample the atlas's white region, while a picture has a
        // region of its own. The corner radius then tells a rounded shape from the plain rectangle
        // an unknown name falls back to.
        const bool sampledWhite = Quads()[0].Uv == white.Uv0 && Quads()[2].Uv == white.Uv1;
        EXPECT_EQ(!sampledWhite, c.Picture) << c.Sprite;
        EXPECT_EQ(Quads()[0].CornerRadius > 0.0f, c.Rounded) << c.Sprite;
        m_Scene.DestroyImmediate(image.GetGameObject());
    }
}

TEST_F(UiPainting, MaskedChildrenAreClippedToTheMaskInTopLeftPixels)
{
    RectTransform& viewport = TopLeft(*m_Canvas->GetRectTransform(), {100, 200}, {400, 300});
    viewport.GetGameObject().AddComponent<RectMask>();
    // The row spans 250 to 450 in a viewport 300 high, so its lower 150 units stick out and there
    // is something to clip.
    RectTransform& row = TopLeft(viewport, {0, 250}, {400, 200});
    row.GetGameObject().AddComponent<Image>();
    ImageAt({0, 0}, {50, 50}); // after the mask: not clipped

    UiPainter(m_Overlay).Paint(m_Scene);
    const auto& segments = m_Overlay.Segments(OverlayLayer::Screen);
    const auto clipped = std::find_if(segments.begin(), segments.end(), [](const auto& s) { return s.Clipped; });
    ASSERT_NE(clipped, segments.end());
    // The viewport has a mask but no graphic, so the only quad in the clipped segment is the
    // row's.
    EXPECT_EQ(clipped->QuadCount, 1u);
    // The mask's rectangle at half scale: offset (100, 200) gives (50, 100), size 400 x 300 gives
    // 200 x 150.
    EXPECT_FLOAT_EQ(clipped->Clip.X, 50.0f);
    EXPECT_FLOAT_EQ(clipped->Clip.Y, 100.0f);
    EXPECT_FLOAT_EQ(clipped->Clip.Width, 200.0f);
    EXPECT_FLOAT_EQ(clipped->Clip.Height, 150.0f);
    EXPECT_FALSE(segments.back().Clipped) << "the image after the mask is drawn unclipped";
}

// --- on a real OpenGL context ---------------------------------------------------------
class UiPaintingOnScreen : public TestSupport::OffscreenRendererTest {};

// The shader's fill and the toolkit's FillCovers (which hit testing and the autoplay
// read) must agree on every pixel, whatever the origin and direction.
TEST_F(UiPaintingOnScreen, FilledImagesShowExactlyWhatTheToolkitSaysTheyCover)
{
    struct Case {
        FillMethod Method;
        FillOrigin Origin;
        bool Clockwise;
        float Amount;
    } cases[] = {
        {FillMethod::Radial360, FillOrigin::Top, true, 0.3f},
        {FillMethod::Radial360, FillOrigin::Right, false, 0.6f},
        {FillMethod::Radial360, FillOrigin::Bottom, true, 0.8f},
        {FillMethod::Radial360, FillOrigin::Left, false, 0.2f},
        {FillMethod::Horizontal, FillOrigin::Right, true, 0.4f},
        {FillMethod::Vertical, FillOrigin::Top, true, 0.7f},
    };
    const glm::ivec2 size = m_Renderer->FrameSize();
    for (const Case& c : cases) {
        // A fresh scene for each case keeps earlier dials out of the frame.
        Scene scene;
        Canvas& canvas = Canvas::Create(scene, "Canvas");
        // One canvas unit is one pixel in this mode, so the dial is 200 pixels square in the
        // middle of the frame.
        canvas.SetScaleMode(CanvasScaleMode::ConstantPixelSize);
        canvas.SetScreenSize(size.x, size.y);
        RectTransform& rect = RectTransform::Create(*canvas.GetRectTransform(), "Dial");
        rect.Set(glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(200.0f));
        Image& image = rect.GetGameObject().AddComponent<Image>();
        image.SetColor({1, 1, 1, 1});
        image.SetType(ImageType::Filled);
        image.SetFillMethod(c.Method);
        image.SetFillOrigin(c.Origin);
        image.SetFillClockwise(c.Clockwise);
        image.SetFillAmount(c.Amount);

        UiPainter painter(m_Renderer->GetOverlay());
        m_Renderer->BeginFrame();
        painter.Paint(scene);
        m_Renderer->EndFrame();
        std::vector<std::uint8_t> rgba;
        glm::ivec2 read{};
        ASSERT_TRUE(m_Renderer->ReadPixels(rgba, read));

        const UiRect box = rect.ScreenRect();
        int mismatches = 0, samples = 0;
        // Steps 1 to 19 of 20 give 361 samples, 10 pixels apart, and leave out the dial's outer
        // edges.
        for (int iy = 1; iy < 20; ++iy)
            for (int ix = 1; ix < 20; ++ix) {
                const glm::vec2 screen = box.Min + glm::vec2(ix, iy) / 20.0f * box.Size; // bottom-left origin
                const int px = static_cast<int>(screen.x), row = static_cast<int>(screen.y);
                // The toolkit counts rows from the bottom, the pixels read back from the top: in a
                // frame 960 high, row 0 is py 959.
                const int py = read.y - 1 - row;
                // Judged at the pixel's centre, where the shader decides.
                const glm::vec2 uv =
                    (glm::vec2(static_cast<float>(px), static_cast<float>(row)) + 0.5f - box.Min) / box.Size;
                const std::size_t i =
                    (static_cast<std::size_t>(py) * static_cast<std::size_t>(read.x) + static_cast<std::size_t>(px)) *
                    4;
                // The dial is white, so a pixel counts as filled when all three channels are
                // bright; this relies on a darker background.
                const bool lit = rgba[i] > 200 && rgba[i + 1] > 200 && rgba[i + 2] > 200;
                ++samples;
                if (lit != image.FillCovers(uv)) ++mismatches;
            }
        EXPECT_EQ(mismatches, 0) << "of " << samples << " samples, method " << static_cast<int>(c.Method) << " origin "
                                 << static_cast<int>(c.Origin) << (c.Clockwise ? " clockwise" : " anticlockwise");
    }
}

} // namespace
