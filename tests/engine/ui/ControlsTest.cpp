// Controls: toggles and groups, sliders, scroll clamping, input filtering, fill, text fit, draw list.
#include "UiTestSupport.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace Engine;
using UiTest::UiScene;

namespace {
// Drives UI controls through pointer events or direct calls, then reads back their values,
// notifications, anchors and draw items. Tests on UiScene build elements under Root and send
// events to m_Events at canvas positions, measured from the centre, that Screen turns into pixels;
// tests of a component by itself make a bare Scene. Listeners write into local counters and
// vectors, so the number and order of reports can be compared as well as the final state. Local
// builders supply the toggles and the scrolling list.
Toggle& ToggleAt(RectTransform& i_Parent, const std::string& i_Name, glm::vec2 i_Position)
{
    RectTransform& rect = RectTransform::Create(i_Parent, i_Name);
    rect.Set(glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), i_Position, {200, 200});
    rect.GetGameObject().AddComponent<Image>();
    return rect.GetGameObject().AddComponent<Toggle>();
}
} // namespace

TEST_F(UiScene, ToggleGroupKeepsOneOnAndReportsEveryChange)
{
    RectTransform& holder = RectTransform::Create(Root(), "Modes");
    ToggleGroup& group = holder.GetGameObject().AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i) {
        // The toggles are 200 units wide and 300 apart, so they do not overlap, and i = 1 lands at
        // x = 0, where the clicks below go.
        Toggle& t = ToggleAt(holder, "Mode" + std::to_string(i), {-300.0f + 300.0f * static_cast<float>(i), 0});
        Image& check = RectTransform::Create(*t.GetRectTransform(), "Check").GetGameObject().AddComponent<Image>();
        // A child is hit before its parent, so the check is taken out of raycasts and the press is
        // left to the toggle's own image.
        check.SetRaycastTarget(false);
        t.SetCheckGraphic(&check);
        t.SetGroup(&group);
        // i is captured by value because the loop goes on changing it; the log is shared by the
        // three listeners.
        t.OnValueChanged.Subscribe(m_Scene.Life(), [&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(&t);
    }
    toggles[0]->SetIsOn(true);
    EXPECT_EQ(m_Events->ClickAt(Screen({0, 0})), toggles[1]);
    // Switching on the second toggle makes the group switch off the first, and the off report
    // comes before the on report.
    EXPECT_EQ(log, (std::vector<std::string>{"0+", "0-", "1+"}));
    EXPECT_EQ(group.ActiveToggles(), std::vector<Toggle*>{toggles[1]});
    const Graphic* check0 = toggles[0]->CheckGraphic();
    const Graphic* check1 = toggles[1]->CheckGraphic();
    // The test ends here if either is null, as both are dereferenced next.
    ASSERT_TRUE(check0 && check1);
    // The check mark is shown and hidden through the graphic's enabled state; its object stays as
    // it is.
    EXPECT_FALSE(check0->Enabled());
    EXPECT_TRUE(check1->Enabled());

    // The one that is on stays on unless the group allows switching off.
    m_Events->ClickAt(Screen({0, 0}));
    EXPECT_TRUE(toggles[1]->IsOn());
    group.SetAllowSwitchOff(true);
    m_Events->ClickAt(Screen({0, 0}));
    EXPECT_FALSE(group.AnyTogglesOn());

    // A toggle on its own flips on every click.
    Toggle& lone = ToggleAt(Root(), "Lone", {0, 600});
    m_Events->ClickAt(Screen({0, 600}));
    m_Events->ClickAt(Screen({0, 600}));
    m_Events->ClickAt(Screen({0, 600}));
    // Three flips from off end at on; an even number could not be told from clicks that do
    // nothing.
    EXPECT_TRUE(lone.IsOn());
}

TEST(SliderValues, ClampRoundAndReportOnlyChanges)
{
    struct Case {
        const char* Name;
        float Min, Max;
        bool Whole;
        float Set;
        float Expected;
    };
    // The range is applied after rounding as well as before it matters: 9.4 rounds to 9, which
    // lies within 0.5 to 9.5. Not a number compares false with both ends of a range, so a plain
    // clamp cannot be relied on to catch it; the slider must keep its 2 and report nothing.
    const Case cases[] = {
        {"inside the range", 0, 10, false, 3.25f, 3.25f},
        {"below the minimum", 0, 10, false, -5, 0},
        {"above the maximum", 0, 10, false, 15, 10},
        {"rounded down", 0, 10, true, 3.4f, 3},
        {"rounded up", 0, 10, true, 3.6f, 4},
        {"rounded, then kept in range", 0.5f, 9.5f, true, 9.4f, 9},
        {"not a number keeps the old value", 0, 10, false, std::numeric_limits<float>::quiet_NaN(), 2},
        {"negative range", -100, -50, false, 0, -50},
    };
    Scene scene;
    for (const Case& c : cases) {
        Slider& slider = scene.CreateObject(c.Name).AddComponent<Slider>();
        slider.SetRange(c.Min, c.Max);
        slider.SetWholeNumbers(c.Whole);
        slider.SetValueWithoutNotify(2);
        // Read back instead of taken to be 2, since 2 lies above the range -100 to -50 and may
        // have been moved into it.
        const float before = slider.Value();
        int changes = 0;
        // Subscribed after the starting value is in place, so the count covers the SetValue calls
        // alone.
        slider.OnValueChanged.Subscribe(scene.Life(), [&](float) { ++changes; });
        slider.SetValue(c.Set);
        EXPECT_FLOAT_EQ(slider.Value(), c.Expected) << c.Name;
        EXPECT_EQ(changes, slider.Value() != before ? 1 : 0) << c.Name;
        // The input is repeated, not the stored value: setting 15 again is clamped to 10 again and
        // must not count as a change.
        slider.SetValue(c.Set);
        EXPECT_LE(changes, 1) << c.Name << ": setting the same value again reports nothing";
    }
}

TEST_F(UiScene, SliderFollowsPressAndDragAndMovesItsFillAndHandle)
{
    RectTransform& track = Element(Root(), "Volume", {0, 0}, {800, 120});
    track.GetGameObject().AddComponent<Image>();
    Slider& slider = track.GetGameObject().AddComponent<Slider>();
    RectTransform& fill = RectTransform::Create(track, "Fill");
    // Anchors stretched over the track with no extra size make the fill's edges follow its
    // anchors, which is what the slider moves.
    fill.Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform& knob = RectTransform::Create(track, "Knob");
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&knob);
    slider.SetRange(0, 100);
    std::vector<float> reported;
    slider.OnValueChanged.Subscribe(m_Scene.Life(), [&](float v) { reported.push_back(v); });

    // The track spans -400..400 units: a press at -200 is a quarter of the way.
    m_Events->PointerDown(0, Screen({-200, 0}));
    EXPECT_FLOAT_EQ(slider.Value(), 25);
    // Sliders follow the finger at once, with no drag threshold, and clamp at the ends.
    m_Events->PointerMove(0, Screen({-190, 0}));
    // 210 of the track's 800 units lie to the left of -190, which is 26.25 of 100.
    EXPECT_NEAR(slider.Value(), 26.25f, 1e-3f);
    m_Events->PointerMove(0, Screen({900, 0}));
    m_Events->PointerUp(0, Screen({900, 0}));
    EXPECT_FLOAT_EQ(slider.Value(), 100);
    // One report for the press and one for each move; the release at the same place adds none.
    EXPECT_EQ(reported.size(), 3u);
    EXPECT_FLOAT_EQ(fill.AnchorMax().x, 1.0f);
    EXPECT_FLOAT_EQ(knob.AnchorMin().x, 1.0f);

    slider.SetDirection(SliderDirection::RightToLeft);
    slider.SetValue(25);
    // From right to left the filled part starts at 1 - 0.25 = 0.75 and runs to the right edge.
    EXPECT_FLOAT_EQ(fill.AnchorMin().x, 0.75f);
    EXPECT_FLOAT_EQ(knob.AnchorMax().x, 0.75f);

    slider.SetInteractable(false);
    // With the direction reversed, a press at 300 would give 100 / 800 of the range, 12.5, so an
    // unchanged 25 shows that it was ignored.
    m_Events->PointerDown(0, Screen({300, 0}));
    m_Events->PointerUp(0, Screen({300, 0}));
    EXPECT_FLOAT_EQ(slider.Value(), 25) << "a disabled slider ignores the pointer";
}

namespace {
// Borrowed pointers into the scene's objects; they hold as long as the scene keeps the view and
// its content.
struct ScrollSetup {
    ScrollView* View;
    RectTransform* Content;
};

// A 600-unit-high viewport over content of i_Rows rows of 100 units.
ScrollSetup MakeScroll(RectTransform& i_Root, int i_Rows)
{
    RectTransform& view = RectTransform::Create(i_Root, "View");
    view.Set(glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), {0, 0}, {600, 600});
    view.GetGameObject().AddComponent<Image>();
    view.GetGameObject().AddComponent<RectMask>();
    ScrollView& scroll = view.GetGameObject().AddComponent<ScrollView>();
    RectTransform& content = RectTransform::Create(view, "Content");
    // Stretched across the top edge with the pivot there too, so an anchored y of 0 is the top of
    // the list and a larger y has moved the content up.
    content.Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    LayoutGroup& layout = content.GetGameObject().AddComponent<LayoutGroup>();
    // The content takes its height from its rows, 15 rows giving 1500 units; the scroll range
    // depends on it.
    layout.SetFitContent(true);
    for (int i = 0; i < i_Rows; ++i)
        RectTransform::Create(content, "Row").SetSizeDelta({0, 100});
    // Arranged by hand because the tests drag and read positions without stepping a frame first.
    layout.Arrange();
    scroll.SetContent(&content);
    return {&scroll, &content};
}
} // namespace

TEST_F(UiScene, ScrollDragIsClampedToTheContentEnds)
{
    const ScrollSetup s = MakeScroll(Root(), 15); // 1500 units, 900 hidden
    std::vector<glm::vec2> reported;
    s.View->OnValueChanged.Subscribe(m_Scene.Life(), [&](glm::vec2 n) { reported.push_back(n); });

    // Dragging down at the top would open a gap: nothing moves.
    m_Events->Drag(Screen({0, 0}), Screen({0, -200}));
    EXPECT_NEAR(s.Content->AnchoredPosition().y, 0.0f, 1e-3f);
    EXPECT_TRUE(reported.empty());

    // Dragging up by far more than the content stops at its end.
    m_Events->Drag(Screen({0, -250}), Screen({0, 2000}), 20);
    EXPECT_NEAR(s.Content->AnchoredPosition().y, 900.0f, 1e-3f);
    // The normalized position runs from 1 at the top to 0 at the end, against the direction of the
    // anchored y.
    EXPECT_NEAR(s.View->VerticalNormalizedPosition(), 0.0f, 1e-5f);
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back().y, 0.0f, 1e-5f);

    // Half of the 900 hidden units is 450; the 7 below is clamped to 1, the top.
    s.View->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(s.Content->AnchoredPosition().y, 450.0f, 1e-3f);
    s.View->SetVerticalNormalizedPosition(7.0f);
    EXPECT_NEAR(s.Content->AnchoredPosition().y, 0.0f, 1e-3f);

    // Horizontal drags do nothing to a vertical list.
    m_Events->Drag(Screen({0, 0}), Screen({250, 0}));
    EXPECT_NEAR(s.Content->AnchoredPosition().x, 0.0f, 1e-3f);
}

TEST_F(UiScene, ShortContentRestsAtTheTopAndRowsRemovedAreClampedNextFrame)
{
    const ScrollSetup s = MakeScroll(Root(), 3);
    m_Events->Drag(Screen({0, 0}), Screen({0, 200}));
    EXPECT_NEAR(s.Content->AnchoredPosition().y, 0.0f, 1e-3f);
    // 300 units of content in a 600-unit viewport leave nothing to scroll, and the position is
    // then reported as the top.
    EXPECT_NEAR(s.View->VerticalNormalizedPosition(), 1.0f, 1e-5f);

    const ScrollSetup tall = MakeScroll(Root(), 12);
    tall.View->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(tall.Content->AnchoredPosition().y, 600.0f, 1e-3f);
    const std::vector<Transform*> rows = tall.Content->GetTransform().Children();
    // Four of twelve rows remain, 400 units, so the offset of 600 that was the end of the list is
    // now out of range.
    for (int i = 0; i < 8; ++i)
        rows[static_cast<std::size_t>(i)]->GetGameObject().SetActive(false);
    // Brings the content's height up to date first; the scroll view corrects its offset in the
    // frame stepped next.
    tall.Content->ForceLayout();
    m_Scene.Step(1.0f / 60.0f);
    EXPECT_NEAR(tall.Content->AnchoredPosition().y, 0.0f, 1e-3f);
}

TEST(InputFieldFilter, KeepsWhatTheContentTypeAllows)
{
    struct Case {
        const char* Name;
        InputContentType Type;
        // Counted in characters, not bytes; 0 sets no limit.
        int Limit;
        const char* Typed;
        const char* Expected;
    };
    // Some literals are split in two because a hex escape takes in as many hex digits as follow: a
    // b straight after \x85 would become part of it. In the malformed case \xc3 announces a second
    // byte that the bracket is not, and \xff never occurs in UTF-8, so those two bytes go and the
    // text around them stays. With a limit of 3, the three Japanese characters kept take up nine
    // bytes.
    const Case cases[] = {
        {"control characters dropped", InputContentType::Standard, 0, "Hello\n\tWorld\x7f\r!", "HelloWorld!"},
        {"C1 control dropped", InputContentType::Standard, 0,
         "a\xc2\x85"
         "b",
         "ab"},
        {"malformed UTF-8 dropped", InputContentType::Standard, 0, "\xc3(ok\xff", "(ok"},
        {"emoji kept", InputContentType::Standard, 0, "I \xf0\x9f\x8d\x94 food", "I \xf0\x9f\x8d\x94 food"},
        {"limit counts characters", InputContentType::Standard, 3,
         "Zo\xc3\xab"
         "e",
         "Zo\xc3\xab"},
        {"limit with wide characters", InputContentType::Standard, 3,
         "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x83\x86", "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e"},
        {"integer keeps digits", InputContentType::IntegerNumber, 0, "12a3.4", "1234"},
        {"integer minus only first", InputContentType::IntegerNumber, 0, "-12-3", "-123"},
        {"name keeps letters, apostrophes, hyphens", InputContentType::Name, 0, "O'Brien-Lee", "O'Brien-Lee"},
        {"name drops symbols", InputContentType::Name, 0, "Chef_42!", "Chef42"},
        {"name keeps single inner spaces", InputContentType::Name, 0, "  Anna   Maria", "Anna Maria"},
        {"name keeps other scripts", InputContentType::Name, 0, "Jos\xc3\xa9", "Jos\xc3\xa9"},
    };
    Scene scene;
    for (const Case& c : cases) {
        InputField& field = scene.CreateObject(c.Name).AddComponent<InputField>();
        field.SetContentType(c.Type);
        field.SetCharacterLimit(c.Limit);
        // AppendText takes nothing while the field has no focus.
        field.HandleFocus();
        ::testing::internal::CaptureStderr();
        field.AppendText(c.Typed);
        // Ends the capture begun in this pass; googletest allows one stderr capture at a time, so
        // the next pass could not start its own.
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(field.GetText(), c.Expected) << c.Name;
        // Typed text and set text pass the same filter.
        InputField& other = scene.CreateObject(c.Name).AddComponent<InputField>();
        // This field is never focused: setting text from code does not need it. Type and limit
        // come first so that they apply to the text.
        other.SetContentType(c.Type);
        other.SetCharacterLimit(c.Limit);
        other.SetText(c.Typed);
        EXPECT_EQ(other.GetText(), c.Expected) << c.Name;
        if (std::string(c.Name) == "malformed UTF-8 dropped") {
            EXPECT_NE(log.find("malformed UTF-8"), std::string::npos) << log;
        }
    }
}

TEST(InputFieldFilter, EditingOnlyWhileFocusedAndBackspaceRemovesWholeCharacters)
{
    Scene scene;
    InputField& field = scene.CreateObject("Field").AddComponent<InputField>();
    std::vector<std::string> changes, ends;
    field.OnValueChanged.Subscribe(scene.Life(), [&](const std::string& s) { changes.push_back(s); });
    field.OnEndEdit.Subscribe(scene.Life(), [&](const std::string& s) { ends.push_back(s); });
    // The return value is the number of characters taken, 0 without focus and 3 for the four bytes
    // below.
    EXPECT_EQ(field.AppendText("x"), 0);
    field.HandleFocus();
    EXPECT_EQ(field.AppendText("Zo\xc3\xab"), 3);
    // The last character is two bytes long, and both must go, or half a character would be left
    // behind.
    field.Backspace();
    EXPECT_EQ(field.GetText(), "Zo");
    field.Submit();
    EXPECT_FALSE(field.IsFocused());
    // The refused x is not in the list, and submitting reports an end of editing but no change.
    EXPECT_EQ(changes, (std::vector<std::string>{"Zo\xc3\xab", "Zo"}));
    EXPECT_EQ(ends, std::vector<std::string>{"Zo"});

    // Lowering the limit shortens what is there.
    field.SetCharacterLimit(1);
    EXPECT_EQ(field.GetText(), "Z");
}

TEST(ImageFill, CoversThePartTheFillMethodDescribes)
{
    struct Case {
        const char* Name;
        FillMethod Method;
        FillOrigin Origin;
        bool Clockwise;
        float Amount;
        // Runs from 0 to 1 over the rectangle, with y upwards, so 0.9 is near the top.
        glm::vec2 Uv;
        bool Covered;
    };
    // A linear fill from the right with amount 0.3 covers x from 0.7 on, so 0.8 is in and 0.6 is
    // out. A radial fill sweeps an angle about the centre from its origin: clockwise from the top,
    // {0.7, 0.7} is at 45 degrees, {0.7, 0.3} at 135 and {0.3, 0.7} at 315, and a quarter covers
    // up to 90. Clockwise from the right the sweep goes down first, which puts {0.7, 0.7} at 315
    // degrees, beyond three quarters (270).
    const Case cases[] = {
        {"horizontal from left, inside", FillMethod::Horizontal, FillOrigin::Left, true, 0.3f, {0.2f, 0.5f}, true},
        {"horizontal from left, outside", FillMethod::Horizontal, FillOrigin::Left, true, 0.3f, {0.4f, 0.5f}, false},
        {"horizontal from right", FillMethod::Horizontal, FillOrigin::Right, true, 0.3f, {0.8f, 0.5f}, true},
        {"horizontal from right, outside", FillMethod::Horizontal, FillOrigin::Right, true, 0.3f, {0.6f, 0.5f}, false},
        {"vertical from top", FillMethod::Vertical, FillOrigin::Top, true, 0.5f, {0.5f, 0.9f}, true},
        {"vertical from bottom, outside", FillMethod::Vertical, FillOrigin::Bottom, true, 0.5f, {0.5f, 0.9f}, false},
        {"radial quarter from top, clockwise: top right",
         FillMethod::Radial360,
         FillOrigin::Top,
         true,
         0.25f,
         {0.7f, 0.7f},
         true},
        {"radial quarter from top, clockwise: top left",
         FillMethod::Radial360,
         FillOrigin::Top,
         true,
         0.25f,
         {0.3f, 0.7f},
         false},
        {"radial quarter from top, clockwise: bottom right",
         FillMethod::Radial360,
         FillOrigin::Top,
         true,
         0.25f,
         {0.7f, 0.3f},
         false},
        {"radial quarter from top, anticlockwise",
         FillMethod::Radial360,
         FillOrigin::Top,
         false,
         0.25f,
         {0.3f, 0.7f},
         true},
        {"radial quarter from bottom, clockwise",
         FillMethod::Radial360,
         FillOrigin::Bottom,
         true,
         0.25f,
         {0.3f, 0.3f},
         true},
        {"radial three quarters from right",
         FillMethod::Radial360,
         FillOrigin::Right,
         true,
         0.75f,
         {0.7f, 0.7f},
         false},
        {"radial empty", FillMethod::Radial360, FillOrigin::Top, true, 0.0f, {0.7f, 0.7f}, false},
        {"radial full", FillMethod::Radial360, FillOrigin::Top, true, 1.0f, {0.7f, 0.7f}, true},
    };
    Scene scene;
    Image& image = scene.CreateObject("Timer").AddComponent<Image>();
    EXPECT_TRUE(image.FillCovers({0.9f, 0.9f})) << "simple images are always whole";
    // The fill settings count for this type only; before it, the image covers every point asked
    // about.
    image.SetType(ImageType::Filled);
    // One image serves all the cases, so each sets the four fill properties and inherits nothing
    // from the one before.
    for (const Case& c : cases) {
        image.SetFillMethod(c.Method);
        image.SetFillOrigin(c.Origin);
        image.SetFillClockwise(c.Clockwise);
        image.SetFillAmount(c.Amount);
        EXPECT_EQ(image.FillCovers(c.Uv), c.Covered) << c.Name;
    }
    // Tweens drive the fill through the engine's fill interface, clamped.
    IFillTarget& target = image;
    // Going through the interface must reach the same clamped amount; not a number becomes 0, an
    // empty fill.
    target.SetFillAmount(1.7f);
    EXPECT_EQ(image.FillAmount(), 1.0f);
    target.SetFillAmount(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(image.FillAmount(), 0.0f);
}

TEST_F(UiScene, BestFitPicksTheLargestSizeThatFitsTheRectangle)
{
    RectTransform& rect = Element(Root(), "Label", {0, 0}, {300, 100});
    Text& text = rect.GetGameObject().AddComponent<Text>();
    text.SetText("Hello World");
    text.SetBestFit(true, 10, 80);
    // 11 glyphs 0.55 of the size wide fit 300 units up to size 49; two wrapped lines
    // would need size 41 or less to fit 100 units of height.
    EXPECT_FLOAT_EQ(text.ResolvedFontSize(), 49.0f);
    text.SetText("A much longer sentence that no size in range can fit on one line of this box");
    text.SetWrap(false);
    // 76 characters at the estimate of 0.55 need 418 units even at size 10, so nothing fits and
    // the result stops at the minimum.
    EXPECT_FLOAT_EQ(text.ResolvedFontSize(), 10.0f);
    text.SetBestFit(false, 10, 80);
    EXPECT_FLOAT_EQ(text.ResolvedFontSize(), text.FontSize());

    // The renderer may install the real measure: glyphs a whole font size wide here,
    // where the estimate would allow size 80.
    Text::SetMeasure([](std::string_view line, float size, bool) {
        return glm::vec2(static_cast<float>(line.size()) * size, size);
    });
    text.SetText("abcdef");
    text.SetBestFit(true, 10, 80);
    // Six glyphs of 50 units fill the 300 exactly, and an exact fit counts as fitting.
    EXPECT_FLOAT_EQ(text.ResolvedFontSize(), 50.0f);
    // The measure is shared by all texts, so it is removed before other tests run. The size has to
    // follow at once, though nothing on the text itself has changed.
    Text::SetMeasure({});
    EXPECT_FLOAT_EQ(text.ResolvedFontSize(), 80.0f);
}

TEST_F(UiScene, DrawListIsInDrawOrderWithGroupAlphaAndMaskClips)
{
    RectTransform& panel = Element(Root(), "Panel", {0, 0}, {600, 600});
    Image& back = panel.GetGameObject().AddComponent<Image>();
    CanvasGroup& group = panel.GetGameObject().AddComponent<CanvasGroup>();
    group.SetAlpha(0.5f);
    panel.GetGameObject().AddComponent<RectMask>();
    Image& first = ImageAt(panel, "First", {0, 0}, {100, 100});
    first.SetColor(UiColor(1, 0, 0, 0.8f));
    Image& outside = ImageAt(panel, "Outside", {0, 900}, {100, 100});
    Image& hidden = ImageAt(panel, "Hidden", {0, 0}, {100, 100});
    hidden.GetGameObject().SetActive(false);
    Image& later = ImageAt(Root(), "Later", {0, 0}, {50, 50});
    Canvas& nested = Canvas::Create(m_Scene, "Nested");
    // Parented under the panel, the nested canvas would show up in the list if the outer one
    // walked into it.
    nested.GetTransform().SetParent(&panel.GetTransform(), false);
    ImageAt(*nested.GetRectTransform(), "InNested", {0, 0}, {10, 10});

    std::vector<UiDrawItem> items;
    m_Canvas->CollectDrawItems(items);
    // Sized beforehand, since the transform writes over existing elements and does not add any.
    std::vector<const Graphic*> order(items.size());
    std::transform(items.begin(), items.end(), order.begin(), [](const UiDrawItem& i) { return i.Source; });
    // "Outside" lies wholly outside the panel's mask, "Hidden" is inactive, the nested
    // canvas draws in its own turn.
    EXPECT_EQ(order, (std::vector<const Graphic*>{&back, &first, &later}));
    // Being clipped away leaves the image itself enabled.
    EXPECT_TRUE(outside.Enabled());
    // Stops the test before the items are indexed.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_FLOAT_EQ(items[0].Color.a, 0.5f);
    // The colour's own alpha of 0.8 times the group's 0.5.
    EXPECT_FLOAT_EQ(items[1].Color.a, 0.4f);
    // A mask clips what is below it, not the graphic on its own object.
    EXPECT_FALSE(items[0].Clipped);
    EXPECT_TRUE(items[1].Clipped);
    EXPECT_EQ(items[1].Clip.Size, glm::vec2(300, 300)) << "the panel's rectangle in pixels";
    EXPECT_FLOAT_EQ(items[2].Color.a, 1.0f);
    // A canvas unit is half a pixel here, so 50 units are 25 pixels around the centre at 270, 480:
    // the left edge is at 270 - 12.5 and the top edge at 480 + 12.5.
    EXPECT_NEAR(items[2].Corners[0].x, 257.5f, 1e-3f);
    EXPECT_NEAR(items[2].Corners[2].y, 492.5f, 1e-3f);
}
