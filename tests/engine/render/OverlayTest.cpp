// The 2D pass without a GPU: text measuring and layout, icons, fills, clipping.
#include "engine/render/Overlay.h"
#include "engine/render/FontCache.h"
#include "engine/render/IconSet.h"
#include "engine/render/SpriteAtlas.h"
#include "TestFonts.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Engine;

namespace {

using TestSupport::EmojiFont;
using TestSupport::TextFont;

// Checks what drawing queues, as vertices, quads and segments, instead of drawn pixels.
class OverlayPass : public ::testing::Test {
  protected:
    // The x extent of the quads queued on the screen layer since i_FirstVertex.
    std::pair<float, float> Extent(std::size_t i_FirstVertex = 0) const
    {
        const auto& v = m_Overlay.Vertices(OverlayLayer::Screen);
        // The bounds start the wrong way round, so the first vertex sets both. If nothing was
        // queued since i_FirstVertex, they come back as 1e9 and -1e9.
        float lo = 1e9f, hi = -1e9f;
        for (std::size_t i = i_FirstVertex; i < v.size(); ++i) {
            lo = std::min(lo, v[i].Position.x);
            hi = std::max(hi, v[i].Position.x);
        }
        return {lo, hi};
    }

    // The order of these members matters: the font cache and the icon set take the atlas, and the
    // overlay takes all three. C++ builds members in the order of declaration and destroys them in
    // reverse.
    SpriteAtlas m_Atlas{1024};
    FontCache m_Fonts{m_Atlas, TextFont};
    IconSet m_Icons{m_Atlas, EmojiFont};
    Overlay m_Overlay{m_Atlas, m_Fonts, m_Icons};
};

TEST_F(OverlayPass, TextGrowsWithLengthAndSizeAndWrapsWithinTheWidth)
{
    ASSERT_TRUE(m_Fonts.IsUsable()) << "DejaVu Sans Bold is a dependency of this project";
    const glm::vec2 short24 = m_Overlay.MeasureText("Coins", 24);
    const glm::vec2 long24 = m_Overlay.MeasureText("Coins and more coins", 24);
    const glm::vec2 short48 = m_Overlay.MeasureText("Coins", 48);
    EXPECT_GT(short24.x, 24.0f);
    // 20 characters against 5; asking for three times the width rather than four leaves room for
    // letters of different widths.
    EXPECT_GT(long24.x, short24.x * 3.0f);
    EXPECT_NEAR(short48.x / short24.x, 2.0f, 0.15f);
    EXPECT_NEAR(short48.y / short24.y, 2.0f, 0.15f);

    // Six tenths of the one-line width is too narrow for the whole text but enough for it in two
    // lines.
    const glm::vec2 wrapped = m_Overlay.MeasureText("Coins and more coins", 24, long24.x * 0.6f);
    EXPECT_LE(wrapped.x, long24.x * 0.6f);
    EXPECT_GT(wrapped.y, short24.y * 1.8f) << "two lines";
    EXPECT_GT(m_Overlay.MeasureText("a\nb\nc", 24).y, short24.y * 2.5f) << "newlines break lines";
}

TEST_F(OverlayPass, AlignmentPlacesTextInsideItsBox)
{
    const Rect box{100, 100, 300, 60};
    struct Case {
        TextAlign Align;
        float ExpectedLeft; // fraction of the free space left of the text
    } cases[] = {{TextAlign::Left, 0.0f}, {TextAlign::Center, 0.5f}, {TextAlign::Right, 1.0f}};
    // Measured at the size the style below uses, so box.Width - width is the free space. A text
    // 100 wide leaves 200, and centred it starts at 100 + 200 * 0.5 = 200.
    const float width = m_Overlay.MeasureText("250", 32).x;
    for (const Case& c : cases) {
        // The overlay is not cleared between cases, so the vertex count before drawing marks where
        // this case's quads begin.
        const std::size_t first = m_Overlay.Vertices(OverlayLayer::Screen).size();
        TextStyle style;
        style.Size = 32;
        style.Align = c.Align;
        m_Overlay.DrawText("250", box, style);
        const auto [lo, hi] = Extent(first);
        EXPECT_NEAR(lo, box.X + (box.Width - width) * c.ExpectedLeft, 4.0f) << static_cast<int>(c.Align);
        EXPECT_LE(hi, box.X + box.Width + 2.0f);
    }
}

TEST_F(OverlayPass, OutlineAndShadowAddCopiesUnderTheText)
{
    TextStyle plain;
    m_Overlay.DrawText("+20$", Rect{0, 0, 200, 50}, plain);
    const std::size_t base = m_Overlay.QuadCount();
    EXPECT_EQ(base, 4u) << "one quad per glyph";
    TextStyle fancy = plain;
    fancy.OutlineColor = Color::Black();
    fancy.ShadowColor = Color::Black().WithAlpha(0.5f);
    m_Overlay.DrawText("+20$", Rect{0, 0, 200, 50}, fancy);
    // The first text is still queued, hence the subtraction. Each of the ten copies has 4 quads,
    // so the fancy text adds 40.
    EXPECT_EQ(m_Overlay.QuadCount() - base, base * 10) << "shadow, eight outline copies, the text";
}

TEST_F(OverlayPass, EveryFoodAndMoneyIconRendersFromTheEmojiFont)
{
    const char* names[] = {"Burger", "Cake",  "Coffee", "Donut", "Fries", "Soop", "Sushi",  "Pizza",
                           "Juice",  "Glass", "coin",   "cash",  "gold",  "bag",  "trophy", "gift"};
    for (const char* name : names) {
        const AtlasRegion* big = m_Icons.Find(name, 200.0f);
        ASSERT_NE(big, nullptr) << name;
        EXPECT_GT(big->Width, 100) << name << " at its own size of about 136x128";
        const AtlasRegion* small = m_Icons.Find(name, 30.0f);
        ASSERT_NE(small, nullptr);
        // big is read again after the second Find, so a region's pointer has to stay valid when
        // another size is looked up.
        EXPECT_LT(small->Height, big->Height) << "a small icon samples a smaller copy";
        // The copy is at least as high as the size asked for, so drawing shrinks it and never
        // stretches it.
        EXPECT_GE(small->Height, 30);
    }
    EXPECT_TRUE(m_Overlay.HasSprite("BURGER")) << "names match without case";
}

TEST_F(OverlayPass, UnknownSpritesAndBadTextDrawPlaceholdersWithoutCrashing)
{
    EXPECT_FALSE(m_Overlay.HasSprite("NoSuchIcon"));
    m_Overlay.DrawRect(Rect{0, 0, 40, 40}, Color::White(), "NoSuchIcon");
    EXPECT_EQ(m_Overlay.QuadCount(), 1u) << "a placeholder shows where the icon should be";
    // The bytes ff and fe never occur in UTF-8, and e2 82 is a three-byte character cut short. The
    // count must still rise above the one placeholder queued before.
    m_Overlay.DrawText("\xff\xfe broken \xe2\x82", Rect{0, 0, 100, 20}, TextStyle{});
    EXPECT_GT(m_Overlay.QuadCount(), 1u);
    EXPECT_FALSE(m_Overlay.LoadSprite("Missing", "/nonexistent/picture.png"));

    // A separate atlas with its own caches, so nothing the fixture has loaded can stand in for the
    // missing fonts.
    SpriteAtlas atlas{256};
    FontCache noFont{atlas, "/nonexistent/font.ttf"};
    IconSet noIcons{atlas, "/nonexistent/emoji.ttf"};
    Overlay blind{atlas, noFont, noIcons};
    EXPECT_GT(blind.MeasureText("abc", 20).x, 0.0f) << "text keeps a size even without its font";
    EXPECT_EQ(noIcons.Find("Burger", 40), nullptr);
}

TEST_F(OverlayPass, EmptyFillsAndInvisibleColoursQueueNothing)
{
    // A fill of zero, a fully transparent colour and a box without width each leave nothing to
    // see, so none of the three may queue a quad.
    m_Overlay.DrawRect(Rect{0, 0, 10, 10}, Color::White(), {}, Fill{OverlayFill::Radial360, 0.0f, false});
    m_Overlay.DrawRect(Rect{0, 0, 10, 10}, Color::Clear());
    m_Overlay.DrawRect(Rect{0, 0, 0, 10}, Color::White());
    EXPECT_EQ(m_Overlay.QuadCount(), 0u);
    m_Overlay.DrawRect(Rect{0, 0, 10, 10}, Color::White(), {}, Fill{OverlayFill::Horizontal, 1.7f, false});
    ASSERT_EQ(m_Overlay.QuadCount(), 1u);
    EXPECT_FLOAT_EQ(m_Overlay.Vertices(OverlayLayer::Screen)[0].FillAmount, 1.0f) << "clamped to [0, 1]";
}

TEST_F(OverlayPass, NestedClipsIntersectAndSplitTheRuns)
{
    m_Overlay.DrawRect(Rect{0, 0, 10, 10}, Color::White());
    m_Overlay.PushClip(Rect{0, 0, 100, 100});
    // 0 to 100 and 50 to 150 share 50 to 100 on each axis, so the clip checked below starts at 50
    // and is 50 wide, not the 100 of the inner rectangle alone.
    m_Overlay.PushClip(Rect{50, 50, 100, 100});
    m_Overlay.DrawRect(Rect{0, 0, 10, 10}, Color::White());
    m_Overlay.PopClip();
    m_Overlay.PopClip();
    m_Overlay.PopClip(); // unmatched: logged and ignored
    m_Overlay.DrawRect(Rect{0, 0, 10, 10}, Color::White());
    std::vector<Overlay::Segment> runs;
    // Segments without quads are passed over, so the three rectangles count as three runs: before,
    // inside and after the clips.
    for (const auto& s : m_Overlay.Segments(OverlayLayer::Screen))
        if (s.QuadCount > 0) runs.push_back(s);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_FALSE(runs[0].Clipped);
    ASSERT_TRUE(runs[1].Clipped);
    EXPECT_FLOAT_EQ(runs[1].Clip.X, 50.0f);
    EXPECT_FLOAT_EQ(runs[1].Clip.Width, 50.0f);
    EXPECT_FALSE(runs[2].Clipped);
    m_Overlay.Clear();
    EXPECT_EQ(m_Overlay.QuadCount(), 0u);
}

} // namespace
