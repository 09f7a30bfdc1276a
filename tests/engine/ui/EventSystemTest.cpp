// Pointer routing: hit order, blocking, clicks, drags, scroll take-over, focus.
#include "UiTestSupport.h"

#include "engine/core/Application.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <functional>
#include <vector>

using namespace Engine;
using UiTest::ButtonProbe;
using UiTest::UiScene;

// Follows presses, moves and releases from the event system to the element that should get them.
// Elements are built under Root or on canvases of their own, events go in at positions Screen
// turns into pixels, and ButtonProbe counts the downs, ups and clicks a button received. A press
// picks its target by canvas order, draw order, masks and groups; moves can turn it into a drag or
// hand it to a scroll view, and the release decides whether it was a click. ClickAt returns what
// was clicked, or null. Where a test destroys something, it steps the scene before looking again.
TEST_F(UiScene, PressGoesToTheTopmostElementInDrawOrder)
{
    Button& first = ButtonAt(Root(), "First", {0, 0});
    Button& later = ButtonAt(Root(), "Later", {50, 0});
    Button& parent = ButtonAt(Root(), "Parent", {0, 500});
    Button& child = ButtonAt(*parent.GetRectTransform(), "Child", {0, 0}, {100, 100});
    ButtonProbe firstProbe(first), laterProbe(later), parentProbe(parent), childProbe(child);

    EXPECT_EQ(m_Events->ClickAt(Screen({25, 0})), &later) << "later siblings are on top";
    EXPECT_EQ(m_Events->ClickAt(Screen({-80, 0})), &first) << "only the first one is there";
    EXPECT_EQ(m_Events->ClickAt(Screen({0, 500})), &child) << "children are over their parent";
    EXPECT_EQ(m_Events->ClickAt(Screen({80, 500})), &parent);
    EXPECT_EQ(laterProbe.Clicks, 1);
    EXPECT_EQ(firstProbe.Clicks, 1);
    EXPECT_EQ(childProbe.Clicks, 1);
    EXPECT_EQ(parentProbe.Clicks, 1);

    // Reordering siblings changes which is on top.
    first.GetTransform().SetSiblingIndex(5);
    EXPECT_EQ(m_Events->ClickAt(Screen({25, 0})), &first);
}

TEST_F(UiScene, HigherCanvasSortOrderIsHitFirstWhateverTheCreationOrder)
{
    Canvas& overlay = Canvas::Create(m_Scene, "Overlay", 5);
    // The same size in pixels as the screen of the fixture's canvas, so the three buttons lie over
    // one another at the centre.
    overlay.SetScreenSize(540, 960);
    Canvas& under = Canvas::Create(m_Scene, "Under", -5);
    under.SetScreenSize(540, 960);
    Button& overlayButton = ButtonAt(*overlay.GetRectTransform(), "OverlayButton", {0, 0});
    ButtonAt(*under.GetRectTransform(), "UnderButton", {0, 0});
    ButtonAt(Root(), "MiddleButton", {0, 0});

    EXPECT_EQ(m_Events->ClickAt(Screen({0, 0})), &overlayButton);
    // Now below Under's -5 as well, which leaves the fixture's canvas on top and Overlay first in
    // draw order.
    overlay.SetSortOrder(-10);
    const UiBehaviour* top = m_Events->ClickAt(Screen({0, 0}));
    // A null result ends the test here instead of being dereferenced on the next line.
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetGameObject().Name(), "MiddleButton");
    const std::vector<Canvas*> order = m_Events->CanvasesInDrawOrder();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order.front(), &overlay);
}

namespace {
// A canvas on a 540 x 960 screen with a button of its name over its centre.
Canvas& CanvasWithButton(Scene& i_Scene, const char* i_Name, int i_Order)
{
    Canvas& canvas = Canvas::Create(i_Scene, i_Name, i_Order);
    canvas.SetScreenSize(540, 960);
    RectTransform& rect = RectTransform::Create(*canvas.GetRectTransform(), i_Name);
    rect.Set(glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(200.0f));
    // Presses are tested against graphics, so the button needs one to be hit.
    rect.GetGameObject().AddComponent<Image>();
    rect.GetGameObject().AddComponent<Button>();
    return canvas;
}
// The middle of that screen, pixels.
constexpr glm::vec2 kCentre(270.0f, 480.0f);
} // namespace

// Each change to the canvases' draw order, followed at once by a click, reaches the click.
TEST(EventSystemDrawOrder, EachChangeOfTheCanvasesReachesTheNextClick)
{
    // Handed to the change of a case, which may destroy one of them; the pointers are not used
    // after the change has run.
    struct Canvases {
        Canvas* Base;
        Canvas* A;
        Canvas* B;
    };
    struct Case {
        const char* What;
        std::function<void(Scene&, EventSystem&, const Canvases&)> Change;
        const char* Top; // the button the click at the centre hits afterwards; null: none
    };
    // Higher sort orders are on top, and among equals the canvas that became active last. With
    // Base at 0 and A and B at 5, B is hit first; giving B order 1 leaves A on top, and giving A
    // order 6 lifts it over B. Canvas and button share a name, so Top identifies both.
    const std::vector<Case> cases = {
        {"nothing", [](Scene&, EventSystem&, const Canvases&) {}, "B"},
        {"the top canvas takes a lower order", [](Scene&, EventSystem&, const Canvases& c) { c.B->SetSortOrder(1); }, "A"},
        {"a lower canvas takes a higher order", [](Scene&, EventSystem&, const Canvases& c) { c.A->SetSortOrder(6); }, "A"},
        {"the bottom canvas goes over all", [](Scene&, EventSystem&, const Canvases& c) { c.Base->SetSortOrder(10); }, "Base"},
        {"the top canvas's object is deactivated",
         [](Scene&, EventSystem&, const Canvases& c) { c.B->GetGameObject().SetActive(false); }, "A"},
        {"the top canvas is disabled", [](Scene&, EventSystem&, const Canvases& c) { c.B->SetEnabled(false); }, "A"},
        {"the top canvas is destroyed",
         [](Scene& s, EventSystem&, const Canvases& c) { s.DestroyImmediate(c.B->GetGameObject()); }, "A"},
        {"the top canvas leaves the event system while active",
         [](Scene&, EventSystem& e, const Canvases& c) { e.Unregister(*c.B); }, "A"},
        {"a canvas of the same order comes back after a click without it: it is the latest active",
         [](Scene&, EventSystem& e, const Canvases& c) {
             c.A->GetGameObject().SetActive(false);
             // A click while A is away makes the event system use an order without it, so the
             // return has to change an order already in use.
             e.ClickAt(kCentre);
             c.A->GetGameObject().SetActive(true);
         },
         "A"},
        {"a new canvas of the bottom's order, after a click with only the bottom",
         [](Scene& s, EventSystem& e, const Canvases& c) {
             // With A and B gone the click finds Base alone. C then comes in at Base's order of 0
             // and wins as the later of the two.
             c.A->GetGameObject().SetActive(false);
             c.B->GetGameObject().SetActive(false);
             e.ClickAt(kCentre);
             CanvasWithButton(s, "C", 0);
         },
         "C"},
        {"a new canvas of a higher order",
         [](Scene& s, EventSystem&, const Canvases&) { CanvasWithButton(s, "C", 7); },
         "C"},
        {"a new canvas of the same order",
         [](Scene& s, EventSystem&, const Canvases&) { CanvasWithButton(s, "C", 5); },
         "C"},
        {"the event system is cleared", [](Scene&, EventSystem& e, const Canvases&) { e.Clear(); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // A new scene for each case, as the changes destroy, add and unregister canvases.
        Scene scene;
        // A and B share an order: B, active later, is over A.
        const Canvases canvases{&CanvasWithButton(scene, "Base", 0), &CanvasWithButton(scene, "A", 5),
                                &CanvasWithButton(scene, "B", 5)};
        EventSystem& events = scene.System<EventSystem>();
        // Confirms the starting order and makes the event system use it once, so that an order
        // kept from this click would show up as a wrong hit below.
        const UiBehaviour* before = events.ClickAt(kCentre);
        ASSERT_NE(before, nullptr);
        EXPECT_EQ(before->GetGameObject().Name(), "B");

        c.Change(scene, events, canvases);
        const UiBehaviour* hit = events.ClickAt(kCentre);
        // Handled before the name checks, because a null Top cannot be compared with a string.
        if (!c.Top) {
            EXPECT_EQ(hit, nullptr);
            continue;
        }
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->GetGameObject().Name(), c.Top);
        const std::vector<Canvas*> order = events.CanvasesInDrawOrder();
        ASSERT_FALSE(order.empty());
        EXPECT_EQ(order.back()->GetGameObject().Name(), c.Top) << "the draw order ends with the canvas hit first";
    }
}

TEST_F(UiScene, DisabledButtonSwallowsThePressWithoutActing)
{
    Button& below = ButtonAt(Root(), "Below", {0, 0});
    Button& disabled = ButtonAt(Root(), "Disabled", {0, 0});
    disabled.SetInteractable(false);
    ButtonProbe belowProbe(below), disabledProbe(disabled);

    // Null here means that nothing was clicked, not that nothing was hit: the disabled button
    // still takes the press away from the one below.
    EXPECT_EQ(m_Events->ClickAt(Screen({0, 0})), nullptr);
    EXPECT_EQ(disabledProbe.Downs + disabledProbe.Ups + disabledProbe.Clicks, 0);
    EXPECT_EQ(belowProbe.Downs + belowProbe.Clicks, 0) << "the press must not pass through";
    // Clicking a button directly obeys the same rule as a pointer and reports the refusal.
    EXPECT_FALSE(m_Events->Click(disabled));
    EXPECT_EQ(disabled.TargetGraphic()->TintColor(), disabled.Colors().Disabled);

    disabled.SetInteractable(true);
    EXPECT_TRUE(m_Events->Click(disabled));
    EXPECT_EQ(disabledProbe.Clicks, 1);
}

TEST_F(UiScene, GraphicThatIsNoRaycastTargetLetsThePressThrough)
{
    Button& button = ButtonAt(Root(), "Button", {0, 0});
    Image& decal = ImageAt(Root(), "Decal", {0, 0}, {300, 300});
    ButtonProbe probe(button);

    decal.SetRaycastTarget(false);
    EXPECT_EQ(m_Events->ClickAt(Screen({0, 0})), &button);

    // The same image as a raycast target blocks: a panel keeps presses off what is behind.
    decal.SetRaycastTarget(true);
    // PointerDown returns the object that was hit, even one with nothing to click, where ClickAt
    // would return null.
    EXPECT_EQ(m_Events->PointerDown(0, Screen({0, 0})), &decal.GetGameObject());
    // Ends the press so that pointer 0 is free for the clicks that follow.
    m_Events->PointerUp(0, Screen({0, 0}));
    EXPECT_EQ(probe.Clicks, 1);

    // Disabled graphics and inactive objects do not block either.
    decal.SetEnabled(false);
    EXPECT_EQ(m_Events->ClickAt(Screen({0, 0})), &button);
    decal.SetEnabled(true);
    decal.GetGameObject().SetActive(false);
    EXPECT_EQ(m_Events->ClickAt(Screen({0, 0})), &button);
    // One click before the decal blocked and two after it was disabled and then deactivated.
    EXPECT_EQ(probe.Clicks, 3);
}

TEST_F(UiScene, PressOnEmptyScreenFallsThroughToTheWorld)
{
    ButtonAt(Root(), "Button", {0, 0});
    // Inside the canvas, which reaches 540 by 960 units from the centre, but away from the button.
    // A null result tells the caller that the press is not the UI's.
    EXPECT_EQ(m_Events->PointerDown(3, Screen({400, 800})), nullptr);
    EXPECT_FALSE(m_Events->IsPointerOverUi(3));
    m_Events->PointerUp(3, Screen({400, 800}));
    // A different pointer number: whether a pointer is over the UI is kept for each one
    // separately.
    m_Events->PointerDown(4, Screen({0, 0}));
    EXPECT_TRUE(m_Events->IsPointerOverUi(4));
}

TEST_F(UiScene, ClickNeedsDownAndUpInsideTheSameButton)
{
    struct PathCase {
        const char* Name;
        // At least two points are needed; with exactly two there are no moves in between.
        std::vector<glm::vec2> Points; // down, moves..., up (canvas units from the centre)
        int Clicks;
        int Ups;
    };
    // The release point decides the click, not the path: going out and coming back still counts.
    // The up goes to the button that was pressed wherever the pointer is released, so a press that
    // began outside gives none.
    const PathCase cases[] = {
        {"tap", {{0, 0}, {0, 0}}, 1, 1},
        {"small slide inside", {{0, 0}, {40, 30}, {60, 40}}, 1, 1},
        {"down inside, up outside", {{0, 0}, {300, 0}}, 0, 1},
        {"out and back in", {{0, 0}, {300, 0}, {10, 0}}, 1, 1},
        {"down outside, up inside", {{400, 0}, {0, 0}}, 0, 0},
        {"down inside, up on the other button", {{0, 0}, {0, 400}}, 0, 1},
    };
    Button& button = ButtonAt(Root(), "Button", {0, 0});
    Button& other = ButtonAt(Root(), "Other", {0, 400});
    for (const PathCase& c : cases) {
        ButtonProbe probe(button), otherProbe(other);
        m_Events->PointerDown(0, Screen(c.Points.front()));
        // Visits the points between the first and the last, which are the down and the up.
        for (std::size_t i = 1; i + 1 < c.Points.size(); ++i)
            m_Events->PointerMove(0, Screen(c.Points[i]));
        m_Events->PointerUp(0, Screen(c.Points.back()));
        EXPECT_EQ(probe.Clicks, c.Clicks) << c.Name;
        EXPECT_EQ(probe.Ups, c.Ups) << c.Name;
        EXPECT_EQ(otherProbe.Clicks, 0) << c.Name;
        // The probes of this pass go out of scope here, and the next pass puts new ones on the
        // same button.
        button.OnClick.Clear();
        button.OnPointerUp.Clear();
        button.OnPointerDown.Clear();
        other.OnClick.Clear();
    }
}

TEST_F(UiScene, PressedLookFollowsThePointerInAndOut)
{
    Button& button = ButtonAt(Root(), "Button", {0, 0});
    const Graphic& image = *button.TargetGraphic();
    m_Events->PointerDown(0, Screen({0, 0}));
    EXPECT_EQ(image.TintColor(), button.Colors().Pressed);
    // Still held, but the pressed look is dropped while a release would not click.
    m_Events->PointerMove(0, Screen({300, 0}));
    EXPECT_EQ(image.TintColor(), button.Colors().Normal);
    m_Events->PointerMove(0, Screen({0, 0}));
    EXPECT_EQ(image.TintColor(), button.Colors().Pressed);
    m_Events->PointerUp(0, Screen({0, 0}));
    EXPECT_EQ(image.TintColor(), button.Colors().Normal);
}

// Watches one drag from press to release, on a pad large enough that the pointer never leaves it.
TEST_F(UiScene, DragBeginsPastTheThresholdAndCarriesDeltasInCanvasUnits)
{
    Button& button = ButtonAt(Root(), "Pad", {0, 0}, {600, 600});
    std::vector<glm::vec2> deltas;
    int begins = 0, ends = 0;
    button.OnBeginDrag.Subscribe(m_Scene.Life(), [&](const PointerEventData&) { ++begins; });
    button.OnDrag.Subscribe(m_Scene.Life(), [&](const PointerEventData& e) { deltas.push_back(e.Delta); });
    button.OnEndDrag.Subscribe(m_Scene.Life(), [&](const PointerEventData& e) {
        ++ends;
        // The drag flag is still set while the end is being reported, so a listener can tell that
        // a drag took place.
        EXPECT_TRUE(e.Dragging);
    });
    ButtonProbe probe(button);

    // The screen is at half scale: 1 pixel is 2 canvas units; the threshold is 25 units.
    const glm::vec2 start = Screen({0, 0});
    m_Events->PointerDown(0, start);
    m_Events->PointerMove(0, start + glm::vec2(5, 0));
    EXPECT_TRUE(deltas.empty()) << "10 units is below the threshold";
    // 20 pixels from the start are 40 units, past the threshold, so the drag begins with this
    // move.
    m_Events->PointerMove(0, start + glm::vec2(20, 0));
    m_Events->PointerMove(0, start + glm::vec2(20, 20));
    m_Events->PointerUp(0, start + glm::vec2(20, 20));

    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    ASSERT_EQ(deltas.size(), 2u);
    // Measured from the previous move, not from the press: 20 - 5 = 15 pixels are 30 units. The 10
    // units moved before the drag began appear in no delta.
    EXPECT_EQ(deltas[0], glm::vec2(30, 0));
    EXPECT_EQ(deltas[1], glm::vec2(0, 40));
    EXPECT_EQ(probe.Clicks, 1) << "a button that takes its own drag still clicks when released inside";
}

TEST_F(UiScene, CanvasGroupThatIsNotInteractableBlocksItsChildren)
{
    Button& behind = ButtonAt(Root(), "Behind", {0, 0});
    RectTransform& panel = Element(Root(), "Panel", {0, 0}, {800, 800});
    CanvasGroup& group = panel.GetGameObject().AddComponent<CanvasGroup>();
    Button& inside = ButtonAt(panel, "Inside", {0, 0});
    ButtonProbe behindProbe(behind), insideProbe(inside);

    group.SetInteractable(false);
    EXPECT_FALSE(inside.IsInteractable());
    // The tint changes with the group at once; no frame has been stepped.
    EXPECT_EQ(inside.TargetGraphic()->TintColor(), inside.Colors().Disabled);
    // The group's children refuse the press but still stop it, so the button behind gets nothing.
    EXPECT_EQ(m_Events->ClickAt(Screen({0, 0})), nullptr);
    EXPECT_EQ(insideProbe.Downs + insideProbe.Clicks + behindProbe.Clicks, 0);

    group.SetInteractable(true);
    EXPECT_EQ(inside.TargetGraphic()->TintColor(), inside.Colors().Normal);
    EXPECT_EQ(m_Events->ClickAt(Screen({0, 0})), &inside);

    // Not blocking raycasts makes the whole group transparent to the pointer.
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(m_Events->ClickAt(Screen({0, 0})), &behind);

    // A group below that ignores its parents is pressable again.
    CanvasGroup& own = inside.GetGameObject().AddComponent<CanvasGroup>();
    // This group sits on the button itself and cuts it off from the panel's setting, which still
    // lets presses through.
    own.SetIgnoreParentGroups(true);
    EXPECT_EQ(m_Events->ClickAt(Screen({0, 0})), &inside);
}

namespace {
// A scroll list of 10 rows of 150 units in a 900 x 600 viewport, 20 units apart.
struct ScrollList {
    ScrollView* View = nullptr;
    RectTransform* Content = nullptr;
    std::vector<Button*> Rows;
};

// Rows start every 170 units, so row i covers 170 * i to 170 * i + 150 below the content's top.
// The viewport reaches 300 units up and down from the centre, and the positions in the tests are
// worked out from these two facts.
ScrollList MakeList(RectTransform& i_Root)
{
    ScrollList list;
    RectTransform& view = RectTransform::Create(i_Root, "List");
    view.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 600});
    // Zero alpha keeps the background from being seen.
    view.GetGameObject().AddComponent<Image>().SetColor(UiColor(1, 1, 1, 0));
    view.GetGameObject().AddComponent<RectMask>();
    list.View = &view.GetGameObject().AddComponent<ScrollView>();
    RectTransform& content = RectTransform::Create(view, "Content");
    // Hung from the viewport's top edge by anchors and pivot, so scrolling towards the end raises
    // the anchored y from 0.
    content.Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    LayoutGroup& layout = content.GetGameObject().AddComponent<LayoutGroup>();
    layout.SetSpacing(20);
    layout.SetFitContent(true);
    for (int i = 0; i < 10; ++i) {
        RectTransform& row = RectTransform::Create(content, "Row" + std::to_string(i));
        row.SetSizeDelta({0, 150});
        row.GetGameObject().AddComponent<Image>();
        list.Rows.push_back(&row.GetGameObject().AddComponent<Button>());
    }
    // Done before the first press, since the rows have no places until they have been arranged,
    // and the content no height.
    layout.Arrange();
    list.View->SetContent(&content);
    list.Content = &content;
    return list;
}
} // namespace

TEST_F(UiScene, DraggingARowHandsTheDragToTheScrollViewAndCancelsTheClick)
{
    ScrollList list = MakeList(Root());
    // Row 1 is probed to see both halves of the hand-over: the press it gets and the end it is
    // told of.
    ButtonProbe probe(*list.Rows[1]);
    // Content: 10 x 150 + 9 x 20 = 1680 units, 1080 hidden below the viewport.
    EXPECT_NEAR(list.Content->Size().y, 1680.0f, 1e-3f);
    EXPECT_NEAR(list.View->VerticalNormalizedPosition(), 1.0f, 1e-5f);

    // Row 1 is at 170..320 units below the top (the viewport's top is at +300).
    const glm::vec2 row1 = Screen({0, 300 - 245});
    m_Events->PointerDown(0, row1);
    EXPECT_EQ(probe.Downs, 1);
    // 20 pixels are 40 units, over the drag threshold of 25. The row does not take drags, so the
    // scroll view above it in the hierarchy does.
    m_Events->PointerMove(0, row1 + glm::vec2(0, 20));
    EXPECT_EQ(probe.Ups, 1) << "the row's press ends when the list takes the drag";
    EXPECT_TRUE(list.View->IsDragging());
    m_Events->PointerMove(0, row1 + glm::vec2(0, 100));
    m_Events->PointerUp(0, row1 + glm::vec2(0, 100));
    EXPECT_EQ(probe.Clicks, 0);
    // The release adds no second up, as the row's press was over when the drag was handed on.
    EXPECT_EQ(probe.Ups, 1);
    // The content follows the finger from where the drag began (20 pixels in), so the
    // remaining 80 pixels move it 160 units.
    EXPECT_NEAR(list.Content->AnchoredPosition().y, 160.0f, 1e-3f);
    // Scrolling by 160 of the 1080 hidden units takes the position from 1 down to about 0.852.
    EXPECT_NEAR(list.View->VerticalNormalizedPosition(), 1.0f - 160.0f / 1080.0f, 1e-4f);

    // A tap on a row still clicks it: row 2 now spans 120 to -30 units from the centre.
    EXPECT_EQ(m_Events->ClickAt(Screen({0, 45})), list.Rows[2]);
}

TEST_F(UiScene, RowsScrolledOutOfTheViewportCannotBePressed)
{
    ScrollList list = MakeList(Root());
    // Row 8 lies 1360..1510 units below the content's top: outside the 600-unit viewport
    // until the list is scrolled to its end.
    EXPECT_FALSE(m_Events->Click(*list.Rows[8]));
    // At the end the content is 1080 units up: row 8 lies 280 to 430 below the viewport's top,
    // inside it, and row 0 is far above.
    list.View->SetVerticalNormalizedPosition(0.0f);
    EXPECT_TRUE(m_Events->Click(*list.Rows[8]));
    EXPECT_FALSE(m_Events->Click(*list.Rows[0]));
}

TEST_F(UiScene, ButtonCoveredByAPopupOrOffTheScreenCannotBeClicked)
{
    // The canvas is 1080 units wide, so its right edge is at 540 and the button's centre at 700 is
    // beyond it.
    Button& offScreen = ButtonAt(Root(), "OffScreen", {700, 0});
    EXPECT_FALSE(m_Events->Click(offScreen)) << "its centre lies beyond the right edge";
    Button& buy = ButtonAt(Root(), "Buy", {0, -600});
    // As large as the canvas and created after the button, so it covers the button wherever that
    // stands.
    Image& popup = ImageAt(Root(), "Popup", {0, 0}, {1080, 1920});
    EXPECT_FALSE(m_Events->Click(buy));
    // Hiding the popup uncovers the button without a frame in between.
    popup.GetGameObject().SetActive(false);
    EXPECT_TRUE(m_Events->Click(buy));
}

TEST_F(UiScene, CancelledPressEndsWithoutAClick)
{
    Button& button = ButtonAt(Root(), "Button", {0, 0});
    ButtonProbe probe(button);
    m_Events->PointerDown(0, Screen({0, 0}));
    // Gives the pressed button its up but no click.
    m_Events->CancelAllPointers();
    // The pointer is no longer down for the event system, so this late release must not produce a
    // second up or a click.
    m_Events->PointerUp(0, Screen({0, 0}));
    EXPECT_EQ(probe.Downs, 1);
    EXPECT_EQ(probe.Ups, 1);
    EXPECT_EQ(probe.Clicks, 0);
    EXPECT_FALSE(m_Events->IsPointerDown(0));
}

TEST_F(UiScene, TwoPointersPressTwoButtonsAtOnce)
{
    Button& left = ButtonAt(Root(), "Left", {-300, 0});
    Button& right = ButtonAt(Root(), "Right", {300, 0});
    ButtonProbe leftProbe(left), rightProbe(right);
    m_Events->PointerDown(1, Screen({-300, 0}));
    m_Events->PointerDown(2, Screen({300, 0}));
    // Both are held at the same time, each by its own pointer.
    EXPECT_TRUE(left.IsPressed() && right.IsPressed());
    // Released in the opposite order to the presses, so a release has to be matched by pointer
    // number and not by which press came last.
    m_Events->PointerUp(2, Screen({300, 0}));
    m_Events->PointerUp(1, Screen({-300, 0}));
    EXPECT_EQ(leftProbe.Clicks, 1);
    EXPECT_EQ(rightProbe.Clicks, 1);
}

TEST_F(UiScene, ButtonDestroyedWhilePressedEndsThePressSafely)
{
    Button& button = ButtonAt(Root(), "Button", {0, 0}, {600, 600});
    m_Events->PointerDown(0, Screen({0, 0}));
    // 100 units, past the drag threshold of 25, so the button is lost in the middle of a drag and
    // not just of a press.
    m_Events->PointerMove(0, Screen({100, 0}));
    m_Scene.Destroy(button.GetGameObject());
    // Destroy marks the object and the step carries it out, while pointer 0 is still down.
    m_Scene.Step(1.0f / 60.0f);
    // The pointer events that follow have to cope with a target that no longer exists.
    m_Events->PointerMove(0, Screen({200, 0}));
    m_Events->PointerUp(0, Screen({200, 0}));
    EXPECT_FALSE(m_Events->IsPointerDown(0));
    // Nothing is left to hit where the button stood.
    EXPECT_EQ(m_Events->Raycast(Screen({0, 0})), nullptr);
}

TEST_F(UiScene, TappingAnInputFieldFocusesItAndPressingElsewhereEndsEditing)
{
    RectTransform& rect = Element(Root(), "Name", {0, 0}, {800, 130});
    rect.GetGameObject().AddComponent<Image>();
    InputField& field = rect.GetGameObject().AddComponent<InputField>();
    std::vector<std::string> ended;
    field.OnEndEdit.Subscribe(m_Scene.Life(), [&](const std::string& s) { ended.push_back(s); });

    m_Events->TextInput("ignored");
    EXPECT_EQ(field.GetText(), "") << "nothing is focused yet";
    EXPECT_EQ(m_Events->ClickAt(Screen({0, 0})), &field);
    EXPECT_TRUE(field.IsFocused());
    m_Events->TextInput("Chef");
    // Takes back the f, so that the next input completes the word again: Che and f! make Chef!.
    m_Events->Backspace();
    m_Events->TextInput("f!");
    EXPECT_EQ(field.GetText(), "Chef!");

    // Nothing lies there, and a press on empty space is enough to end the editing.
    m_Events->ClickAt(Screen({0, 700}));
    EXPECT_FALSE(field.IsFocused());
    // Exactly one report, for the one time editing ended; the element is read on the next line.
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], "Chef!");
    // With the focus gone, typed text has nowhere to go and the field keeps what it had.
    m_Events->TextInput("more");
    EXPECT_EQ(field.GetText(), "Chef!");
}

TEST_F(UiScene, ComponentsAddedOrRemovedAreSeenByTheNextPress)
{
    Button& behind = ButtonAt(Root(), "Behind", {0, 0});
    RectTransform& panel = Element(Root(), "Panel", {0, 0}, {800, 800});
    Button& inside = ButtonAt(panel, "Inside", {0, 0});
    CanvasGroup& transparent = panel.GetGameObject().AddComponent<CanvasGroup>();
    // The panel has no graphic of its own, so Inside is what would block; the group lets the press
    // through it.
    transparent.SetBlocksRaycasts(false);
    EXPECT_EQ(m_Events->ClickAt(Screen({0, 0})), &behind);

    // The group goes and a disabling one comes in the same frame.
    m_Scene.Destroy(transparent);
    panel.GetGameObject().AddComponent<CanvasGroup>().SetInteractable(false);
    m_Scene.Step(1.0f / 60.0f);
    // The new group refuses the press for Inside but blocks it, so Behind is not clicked either.
    EXPECT_EQ(m_Events->ClickAt(Screen({0, 0})), nullptr);

    // Components still listed may already be on their way out, so the step below comes before the
    // check that no group counts any more.
    for (CanvasGroup* group : panel.GetGameObject().GetComponents<CanvasGroup>())
        m_Scene.Destroy(*group);
    m_Scene.Step(1.0f / 60.0f);
    EXPECT_EQ(m_Events->ClickAt(Screen({0, 0})), &inside);
}

// A canvas that follows the application's screen is laid out again in the frame after the
// screen changes size, however many frames passed with no change before (the event
// system skips the check while the size stays); one with its own screen size stays put.
TEST_F(UiScene, CanvasesFollowingTheApplicationScreenAreLaidOutTheFrameAfterItChanges)
{
    // The screen size belongs to the application, not to the scene, and would carry over into
    // other tests. The members read it on construction, before the first change, and the
    // destructor puts it back however the test ends.
    struct Restore {
        int Width = Application::ScreenWidth(), Height = Application::ScreenHeight();
        float Dpi = Application::ScreenDpi();
        ~Restore() { Application::SetScreen(Width, Height, Dpi); }
    } restore;
    Application::SetScreen(1080, 1920, restore.Dpi);
    Canvas& follower = Canvas::Create(m_Scene, "Follower");
    // The top-right corner of the screen, in pixels, once laid out.
    RectTransform& corner = RectTransform::Create(*follower.GetRectTransform(), "Corner");
    // With both anchors and the pivot at the top right, the object's position is the corner
    // itself, so in pixels it equals the width and height of the screen.
    corner.Set({1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
    Canvas& later = Canvas::Create(m_Scene, "Later");
    RectTransform& laterCorner = RectTransform::Create(*later.GetRectTransform(), "Corner");
    laterCorner.Set({1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
    // Inactive through the first three size changes, so that it has to catch up when it is shown
    // in the last case.
    later.GetGameObject().SetActive(false);
    const Transform& fixed = ButtonAt(Root(), "Fixed", {0, 0}).GetTransform();
    // This button is on the fixture's canvas, which has a screen size of its own; its position is
    // the one that must not change.
    const glm::vec3 fixedAt = fixed.Position();

    struct Case {
        const char* Name;
        glm::ivec2 Screen;
        int IdleFrames; // frames stepped at the old size first
        bool ShowLater; // the inactive canvas is shown after the change
    };
    // Each size differs from the one before, starting from 1080 by 1920, so there is a change to
    // notice in every case. The third alters the width alone, and the number of idle frames varies
    // from none to three.
    const Case cases[] = {
        {"smaller", {720, 1280}, 3, false},
        {"back to the first size", {1080, 1920}, 1, false},
        {"width only", {900, 1920}, 0, false},
        {"a canvas shown after the change", {720, 1600}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // With the size unchanged these frames give the event system reason to skip its check; the
        // change that follows must still be seen.
        for (int i = 0; i < c.IdleFrames; ++i) m_Scene.Step(1.0f / 60.0f);
        Application::SetScreen(c.Screen.x, c.Screen.y, restore.Dpi);
        // Shown after the size has changed and before the step, so the canvas was never active at
        // the moment of the change.
        if (c.ShowLater) later.GetGameObject().SetActive(true);
        // The canvas knows that it is out of date as soon as the size differs; the step does the
        // layout.
        EXPECT_TRUE(follower.NeedsLayout());
        m_Scene.Step(1.0f / 60.0f);
        EXPECT_FALSE(follower.NeedsLayout());
        const glm::vec3 expected(static_cast<float>(c.Screen.x), static_cast<float>(c.Screen.y), 0.0f);
        // Read from the Transform, which only a layout pass writes.
        const glm::vec3 at = corner.GetTransform().Position();
        EXPECT_NEAR(at.x, expected.x, 1e-2f);
        EXPECT_NEAR(at.y, expected.y, 1e-2f);
        if (c.ShowLater) {
            EXPECT_NEAR(laterCorner.GetTransform().Position().x, expected.x, 1e-2f);
            EXPECT_NEAR(laterCorner.GetTransform().Position().y, expected.y, 1e-2f);
        }
        // A canvas with its own size is not marked for layout by the application's change.
        EXPECT_FALSE(m_Canvas->NeedsLayout());
        // Compared exactly, since a position that nothing has written keeps the same bits.
        EXPECT_EQ(fixed.Position(), fixedAt);
    }
}
