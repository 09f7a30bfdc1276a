// Canvas scaling and rectangle layout: anchors, pivots, screens, outside moves.
#include "UiTestSupport.h"

#include "engine/core/Application.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

using namespace Engine;
using UiTest::UiScene;

namespace {

// Compares corner and size component by component, with a tolerance of 0.01. The EXPECT macros let
// the test go on after a mismatch, so one run reports each wrong component and the later table
// rows; i_What tells which row or step a failure belongs to.
void ExpectRect(const UiRect& i_Actual, const UiRect& i_Expected, const std::string& i_What)
{
    EXPECT_NEAR(i_Actual.Min.x, i_Expected.Min.x, 0.01f) << i_What;
    EXPECT_NEAR(i_Actual.Min.y, i_Expected.Min.y, 0.01f) << i_What;
    EXPECT_NEAR(i_Actual.Size.x, i_Expected.Size.x, 0.01f) << i_What;
    EXPECT_NEAR(i_Actual.Size.y, i_Expected.Size.y, 0.01f) << i_What;
}

struct ScaleCase {
    const char* Name;
    glm::ivec2 Screen;
    CanvasScaleMode Mode;
    float Match;
    float Scale;
    glm::vec2 CanvasSize;
};

// The scaled rows rest on a reference resolution of 1080 x 1920. Match 0 takes the width ratio, 1
// the height ratio, and 0.5 their geometric mean: the tablet has 1536 / 1080 = 1.4222 and 2048 /
// 1920 = 1.0667, and the root of their product is 1.23168, where a plain average would give
// 1.2444.
const ScaleCase k_ScaleCases[] = {
    {"reference screen", {1080, 1920}, CanvasScaleMode::ScaleWithScreenSize, 0.0f, 1.0f, {1080, 1920}},
    {"half-size phone window", {540, 960}, CanvasScaleMode::ScaleWithScreenSize, 0.0f, 0.5f, {1080, 1920}},
    {"tall phone, match width", {1080, 2400}, CanvasScaleMode::ScaleWithScreenSize, 0.0f, 1.0f, {1080, 2400}},
    {"tall phone, match height", {1080, 2400}, CanvasScaleMode::ScaleWithScreenSize, 1.0f, 1.25f, {864, 1920}},
    {"tablet, even blend", {1536, 2048}, CanvasScaleMode::ScaleWithScreenSize, 0.5f, 1.231680f, {1247.08f, 1662.77f}},
    {"constant pixel size", {1080, 1920}, CanvasScaleMode::ConstantPixelSize, 0.0f, 2.0f, {540, 960}},
};

struct AnchorCase {
    const char* Name;
    glm::vec2 AnchorMin, AnchorMax, Pivot, Position, SizeDelta;
    // Canvas units, from the canvas's bottom-left corner, on a 540x960 and a 1080x2400 screen.
    UiRect OnSmall, OnTall;
};

// A side is the anchor span times the parent's side plus SizeDelta; the pivot then sits at
// Position from the point that lies the same fraction between the anchors. For the middle-half row
// on the small screen the width is 0.5 * 1080 + 20 = 560 and the left edge 540 - 0.5 * 560 = 260;
// the pivot's y is 1920 - 10 = 1910, and the bottom edge 1910 - 300 = 1610.
const AnchorCase k_AnchorCases[] = {
    {"centred box",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {200, 100},
     {{440, 910}, {200, 100}},
     {{440, 1150}, {200, 100}}},
    {"top-right corner button",
     {1, 1},
     {1, 1},
     {1, 1},
     {-30, -30},
     {130, 130},
     {{920, 1760}, {130, 130}},
     {{920, 2240}, {130, 130}}},
    {"stretched with margins",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-40, -100},
     {{20, 50}, {1040, 1820}},
     {{20, 50}, {1040, 2300}}},
    {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 80}, {0, 160}, {{0, 80}, {1080, 160}}, {{0, 80}, {1080, 160}}},
    {"pivot at bottom-left",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {10, 20},
     {100, 100},
     {{550, 980}, {100, 100}},
     {{550, 1220}, {100, 100}}},
    {"middle half of the width, top",
     {0.25f, 1},
     {0.75f, 1},
     {0.5f, 1},
     {0, -10},
     {20, 300},
     {{260, 1610}, {560, 300}},
     {{260, 2090}, {560, 300}}},
};

} // namespace

TEST_F(UiScene, CanvasScaleAndSizeFollowScreenAndMatch)
{
    for (const ScaleCase& c : k_ScaleCases) {
        m_Canvas->SetScaleMode(c.Mode);
        m_Canvas->SetConstantScaleFactor(2.0f);
        m_Canvas->SetMatchWidthOrHeight(c.Match);
        m_Canvas->SetScreenSize(c.Screen.x, c.Screen.y);
        EXPECT_NEAR(m_Canvas->ScaleFactor(), c.Scale, 1e-4f) << c.Name;
        EXPECT_NEAR(m_Canvas->Size().x, c.CanvasSize.x, 0.05f) << c.Name;
        EXPECT_NEAR(m_Canvas->Size().y, c.CanvasSize.y, 0.05f) << c.Name;
        // The canvas rectangle covers the screen exactly, whatever the scale.
        ExpectRect(Root().ScreenRect(), UiRect{{0, 0}, glm::vec2(c.Screen)}, c.Name);
    }
}

TEST_F(UiScene, AnchorsAndPivotsPlaceElementsOnSmallAndTallScreens)
{
    for (const AnchorCase& c : k_AnchorCases) {
        RectTransform& rect = RectTransform::Create(Root(), c.Name);
        rect.Set(c.AnchorMin, c.AnchorMax, c.Pivot, c.Position, c.SizeDelta);

        // The previous row left the canvas on the tall screen, so the small one has to be set
        // again.
        m_Canvas->SetScreenSize(540, 960);
        ExpectRect(rect.CanvasRect(), c.OnSmall, std::string(c.Name) + " on 540x960");
        ExpectRect(rect.ScreenRect(), UiRect{c.OnSmall.Min * 0.5f, c.OnSmall.Size * 0.5f}, std::string(c.Name) + " px");
        EXPECT_NEAR(rect.AnchoredPosition().x, c.Position.x, 1e-3f) << c.Name;
        EXPECT_NEAR(rect.AnchoredPosition().y, c.Position.y, 1e-3f) << c.Name;

        m_Canvas->SetScreenSize(1080, 2400);
        ExpectRect(rect.CanvasRect(), c.OnTall, std::string(c.Name) + " on 1080x2400");
        ExpectRect(rect.ScreenRect(), c.OnTall, std::string(c.Name) + " px on 1080x2400");
        EXPECT_NEAR(rect.AnchoredPosition().y, c.Position.y, 1e-3f) << c.Name << ": the resize must keep the offset";
    }
}

TEST_F(UiScene, ChildStretchesWithItsParentNotWithTheCanvas)
{
    // Centred on the 1080 x 1920 canvas, the panel spans x 240 to 840 and y 760 to 1160. The bar
    // is 600 - 20 = 580 wide, starts 10 in at 250, and hangs from the top edge: 1160 - 50 = 1110.
    RectTransform& panel = Element(Root(), "Panel", {0, 0}, {600, 400});
    RectTransform& bar = RectTransform::Create(panel, "Bar");
    bar.Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-20, 50});
    ExpectRect(bar.CanvasRect(), UiRect{{250, 1110}, {580, 50}}, "bar at the panel's top");

    // No layout call follows: reading the child's rectangle must already reflect the parent's new
    // size. The panel now spans x 140 to 940, so the bar starts at 150.
    panel.SetSizeDelta({800, 400});
    ExpectRect(bar.CanvasRect(), UiRect{{150, 1110}, {780, 50}}, "bar after the panel widened");
}

TEST_F(UiScene, CanvasFollowsApplicationScreenUntilSetAndRelaysOutAtFrameEnd)
{
    Application::SetScreen(720, 1280, 320.0f);
    Canvas& canvas = Canvas::Create(m_Scene, "Follower");
    RectTransform& corner = RectTransform::Create(*canvas.GetRectTransform(), "Corner");
    // With anchor and pivot at the top-right and no offset, the Transform's position is the
    // screen's top-right corner in pixels, so it tracks the screen size directly.
    corner.Set({1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
    EXPECT_NEAR(canvas.ScaleFactor(), 720.0f / 1080.0f, 1e-5f);

    // The window resized: Transforms catch up in the frame's late update.
    Application::SetScreen(1080, 2400, 420.0f);
    m_Scene.Step(1.0f / 60.0f);
    EXPECT_NEAR(corner.GetTransform().Position().x, 1080.0f, 1e-3f);
    EXPECT_NEAR(corner.GetTransform().Position().y, 2400.0f, 1e-3f);

    canvas.SetScreenSize(540, 960);
    Application::SetScreen(100, 100, 100.0f);
    EXPECT_EQ(canvas.ScreenSize(), glm::ivec2(540, 960));
    // The application screen outlives this test's scene, so a usual size is left behind for later
    // tests.
    Application::SetScreen(1080, 1920, 420.0f);
}

TEST_F(UiScene, BadCanvasSettingsAreRefusedAndTheOldOnesKept)
{
    // One zero side is enough to refuse the whole pair, valid height included; the fixture's 540 x
    // 960 stays.
    m_Canvas->SetScreenSize(0, 960);
    m_Canvas->SetReferenceResolution({0, 1920});
    m_Canvas->SetConstantScaleFactor(-1.0f);
    EXPECT_EQ(m_Canvas->ScreenSize(), glm::ivec2(540, 960));
    EXPECT_EQ(m_Canvas->ReferenceResolution(), glm::vec2(1080, 1920));
    EXPECT_EQ(m_Canvas->ConstantScaleFactor(), 1.0f);
}

TEST_F(UiScene, TransformMovedFromOutsideIsAdoptedAsAnchoredPosition)
{
    RectTransform& coin = Element(Root(), "Coin", {0, 0}, {100, 100});
    // A world-position tween moves the Transform in screen pixels (half scale here).
    coin.GetTransform().SetPosition(glm::vec3(100.0f, 200.0f, 0.0f));
    // 100 px at half scale is 200 units from the left edge, and the anchor is at the centre, 540
    // in, which gives -340; for y, 400 - 960 = -560.
    EXPECT_NEAR(coin.AnchoredPosition().x, 200.0f - 540.0f, 1e-3f);
    EXPECT_NEAR(coin.AnchoredPosition().y, 400.0f - 960.0f, 1e-3f);

    // A later layout keeps the element where it was moved to.
    m_Canvas->Layout();
    EXPECT_NEAR(coin.GetTransform().Position().x, 100.0f, 1e-3f);
    EXPECT_NEAR(coin.GetTransform().Position().y, 200.0f, 1e-3f);
}

TEST_F(UiScene, ReparentingThatKeepsWorldPositionKeepsTheElementOnScreen)
{
    RectTransform& source = Element(Root(), "Source", {-300, 500}, {100, 100});
    RectTransform& target = Element(Root(), "Target", {300, -500}, {200, 200});
    const glm::vec3 before = source.GetTransform().Position();
    source.GetTransform().SetParent(&target.GetTransform(), true);
    m_Canvas->Layout();
    EXPECT_NEAR(source.GetTransform().Position().x, before.x, 1e-3f);
    EXPECT_NEAR(source.GetTransform().Position().y, before.y, 1e-3f);
    // Both elements are anchored at their parent's centre, so the new offset is the difference of
    // the old ones: -300 - 300 = -600 and 500 - (-500) = 1000. The target's size plays no part.
    EXPECT_NEAR(source.AnchoredPosition().x, -600.0f, 1e-3f);
    EXPECT_NEAR(source.AnchoredPosition().y, 1000.0f, 1e-3f);
}

TEST_F(UiScene, ScaleAndRotationOfElementsApplyToCornersAndHits)
{
    RectTransform& box = Element(Root(), "Box", {0, 0}, {100, 100});
    box.GetTransform().SetLocalScale(glm::vec3(2.0f, 2.0f, 1.0f));
    ExpectRect(box.CanvasRect(), UiRect{{440, 860}, {200, 200}}, "scaled about the pivot");
    // Half the scaled width is 100, so 90 is inside and 110 outside; without the scale the edge
    // would be at 50.
    EXPECT_TRUE(box.ContainsScreenPoint(Screen({90, 0})));
    EXPECT_FALSE(box.ContainsScreenPoint(Screen({110, 0})));

    box.GetTransform().SetLocalScale(glm::vec3(1.0f));
    box.GetTransform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, 45.0f));
    // Rotated 45 degrees: the corner direction now reaches further than 50 along x.
    EXPECT_TRUE(box.ContainsScreenPoint(Screen({65, 0})));
    // The corner now reaches 50 * 1.414 = 70.7 along x, but in the diagonal direction the edge is
    // 50 away, and (45, 45) lies 63.6 out. Unrotated, the two answers would be swapped.
    EXPECT_FALSE(box.ContainsScreenPoint(Screen({45, 45})));
}

TEST_F(UiScene, SetSizeKeepsTheAnchorsAndReachesTheRequestedSize)
{
    RectTransform& bar = RectTransform::Create(Root(), "Bar");
    bar.SetAnchors({0.25f, 0.5f}, {0.75f, 0.5f});
    bar.SetSize({700, 90});
    EXPECT_NEAR(bar.Size().x, 700.0f, 1e-3f);
    // The anchors span half of 1080, 540 units, and SizeDelta supplies the rest: 700 - 540 = 160.
    EXPECT_NEAR(bar.SizeDelta().x, 160.0f, 1e-3f);
    EXPECT_EQ(bar.AnchorMin(), glm::vec2(0.25f, 0.5f));
}
