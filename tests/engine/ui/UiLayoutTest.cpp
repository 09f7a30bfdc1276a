// Layout files: building and binding by name, bad fields and bad files, touch-target sizes.
#include "UiTestSupport.h"

#include "engine/core/Resources.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiLayout.h"

#include "support/LogCapture.h"

#include <algorithm>
#include <functional>

using namespace Engine;
using UiTest::UiScene;

namespace {
// Each test gets a fresh scene, canvas and event system from UiScene, and this fixture adds the
// resource root that file-based layouts need. Tests that pass JSON text to BuildFromText do not
// read a layout file, but they share the setup.
class UiLayoutFiles : public UiScene {
  protected:
    void SetUp() override
    {
        // Overriding SetUp replaces the base version, so it has to be called here or m_Scene,
        // m_Events and Root() would not be prepared for the tests.
        UiScene::SetUp();
        // Relative paths such as "ui/example.json" are looked up under this directory, so it must
        // be set before a test calls Build.
        Resources::SetRoot(RESTAURANT_ASSETS_DIR);
    }
};

} // namespace

// Loads the real asset rather than inline JSON, so the numbers and names below must be changed
// together with ui/example.json. Pointers are checked with ASSERT before they are dereferenced,
// and since ASSERT returns from the test, the first element that is missing hides the checks after
// it.
TEST_F(UiLayoutFiles, ExampleScreenBuildsAndBindsByName)
{
    GameObject* root = UiLayout::Build(m_Scene, "ui/example.json");
    ASSERT_NE(root, nullptr);
    Canvas* canvas = root->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    // The screen size is fixed before any rectangle is read, because layout results depend on it.
    canvas->SetScreenSize(540, 960);
    EXPECT_EQ(canvas->SortOrder(), 10);

    Button* buy = UiLayout::FindElement<Button>(*root, "BuyButton");
    ASSERT_NE(buy, nullptr);
    // CanvasRect is in canvas units, not screen pixels: the button spans x from 290 to 790,
    // centred on 540, and would not fit on a screen 540 pixels wide.
    const UiRect buyRect = buy->GetRectTransform()->CanvasRect();
    EXPECT_NEAR(buyRect.Min.x, 290.0f, 1e-3f);
    EXPECT_NEAR(buyRect.Min.y, 80.0f, 1e-3f);
    EXPECT_EQ(buyRect.Size, glm::vec2(500, 160));
    const Image* buyImage = UiLayout::FindElement<Image>(*root, "BuyButton");
    ASSERT_NE(buyImage, nullptr);
    EXPECT_EQ(buyImage->Sprite(), "button_round");
    EXPECT_EQ(buy->Colors().Pressed, UiColor(0.7f, 0.7f, 0.7f, 1.0f));
    int clicks = 0;
    // The handler captures clicks by reference, so the counter has to stay in scope while the
    // button can still fire. The subscription is tied to the scene's Life().
    buy->OnClick.Subscribe(m_Scene.Life(), [&] { ++clicks; });
    EXPECT_TRUE(m_Events->Click(*buy));
    EXPECT_EQ(clicks, 1) << "the example canvas sorts over the fixture's canvas";

    Toggle* music = UiLayout::FindElement<Toggle>(*root, "MusicToggle");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsOn());
    // The toggle refers to its check mark by element name in the file. A non-null graphic shows
    // the name was resolved, and its enabled state must agree with IsOn().
    const Graphic* check = music->CheckGraphic();
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->Enabled());

    Slider* volume = UiLayout::FindElement<Slider>(*root, "Volume");
    ASSERT_NE(volume, nullptr);
    EXPECT_FLOAT_EQ(volume->Value(), 5.0f);
    // The slider moves its knob through the anchors, so an anchor x of 0.5 means that the value 5
    // lies halfway along the slider's range.
    const RectTransform* knob = UiLayout::FindElement<RectTransform>(*root, "Knob");
    ASSERT_NE(knob, nullptr);
    EXPECT_FLOAT_EQ(knob->AnchorMin().x, 0.5f);

    InputField* name = UiLayout::FindElement<InputField>(*root, "NameField");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->ContentType(), InputContentType::Name);
    // Setting the text drives both bound children: the label must show "Ann", and the placeholder
    // must be disabled because the field is no longer empty.
    name->SetText("Ann");
    // "Label" occurs several times in the file; the field's own child is the one bound.
    const Text* label = UiLayout::FindElement<Text>(name->GetGameObject(), "Label");
    const Text* placeholder = UiLayout::FindElement<Text>(*root, "Placeholder");
    ASSERT_TRUE(label && placeholder);
    EXPECT_EQ(label->GetText(), "Ann");
    EXPECT_FALSE(placeholder->Enabled());

    ScrollView* list = UiLayout::FindElement<ScrollView>(*root, "List");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->Content(), nullptr);
    // 20 padding + 5 active rows of 150 + 4 gaps of 20 + 20 padding; Row6 is inactive.
    EXPECT_NEAR(list->Content()->Size().y, 870.0f, 1e-3f);
    // An inactive object is still built and can be found by name. It only drops out of the content
    // height checked above.
    const GameObject* row6 = UiLayout::FindObject(*root, "Row6");
    const Button* row1 = UiLayout::FindElement<Button>(*root, "Row1");
    ASSERT_TRUE(row6 && row1);
    EXPECT_FALSE(row6->ActiveSelf());
    // The row sits inside the scroll view's content, so this also shows that a click gets through
    // to a button nested in a list.
    EXPECT_TRUE(m_Events->Click(*row1));

    Text* title = UiLayout::FindElement<Text>(*root, "Title");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->Bold());
    EXPECT_TRUE(title->Outline());
    EXPECT_FALSE(title->RaycastTarget());

    // Each undersized target is reported as its own failure with its path and size, so one run
    // lists them all.
    for (const SmallTouchTarget& small : UiLayout::FindSmallTouchTargets(*root))
        ADD_FAILURE() << small.Path << " is " << small.Size.x << " x " << small.Size.y << " units";
}

// Builds a panel from text under the fixture's canvas, which measures 1080 x 1920 units.
TEST_F(UiLayoutFiles, PanelLayoutBuildsUnderAnExistingElement)
{
    // With stretched anchors the size is added to the parent's: 1080 - 100 = 980 wide and 1920 -
    // 100 = 1820 high. The centred panel therefore starts at x = 50 and ends at 1030, which is
    // also where the top-right Close button must end.
    const std::string panel = R"({
        "name": "Shop", "rect": { "anchor": "stretch", "size": [-100, -100] },
        "canvasGroup": { "alpha": 0.5 },
        "children": [ { "name": "Close", "type": "Button", "rect": { "anchor": "top-right", "size": [150, 150] } } ]
    })";
    // The last argument is only a label for log messages; the content comes from the text, and no
    // shop.json is opened.
    GameObject* shop = UiLayout::BuildFromText(Root().GetTransform(), panel, "shop.json");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->GetTransform().Parent(), &Root().GetTransform());
    const UiRect rect = shop->GetComponent<RectTransform>()->CanvasRect();
    EXPECT_NEAR(rect.Min.x, 50.0f, 1e-3f);
    EXPECT_NEAR(rect.Size.y, 1820.0f, 1e-3f);
    Button* close = UiLayout::FindElement<Button>(*shop, "Close");
    ASSERT_NE(close, nullptr);
    // The group's alpha multiplies into the colour of descendants when they are drawn: the button
    // graphic's own alpha of 1 becomes 1 x 0.5 = 0.5.
    EXPECT_FLOAT_EQ(close->TargetGraphic()->DrawColor().a, 0.5f);
    EXPECT_NEAR(close->GetRectTransform()->CanvasRect().Max().x, 1030.0f, 1e-3f);
}

// These faults concern the root or the whole document, so there is nothing to fall back on. The
// result must be null, the scene unchanged and the log exactly one line long.
TEST_F(UiLayoutFiles, LayoutsWithoutAUsableRootAreRefusedWithOneLineAndBuildNothing)
{
    struct Case {
        const char* Name;
        const char* Json;
        // A fragment that the single log line must contain, not necessarily the full line.
        const char* Says;
    };
    const Case cases[] = {
        {"malformed JSON", R"({"name": "A", "children": [)", "bad.json: [json.exception.parse_error"},
        {"not an object", R"([1, 2])", "bad.json: the top level is an array, not an object"},
        {"no name", R"({"type": "Image"})", "bad.json: name: missing; the layout is refused"},
        {"unknown type", R"({"name": "A", "type": "Buton"})", "bad.json: type: unknown name \"Buton\"; the layout is refused"},
        {"canvas root under a parent", R"({"name": "A", "type": "Canvas"})", "built into the scene"},
        {"slash in a name", R"({"name": "A/B"})", "bad.json: name: '/' is not allowed in names; the layout is refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Counted anew for each case, just before the build, so that a half-built tree left in the
        // scene would show up as a difference.
        const std::size_t before = m_Scene.ObjectCount();
        // Scoped to one loop pass, so lines logged by an earlier case cannot affect the count of
        // one below.
        TestSupport::LogCapture log;
        GameObject* built = UiLayout::BuildFromText(Root().GetTransform(), c.Json, "bad.json");
        EXPECT_EQ(built, nullptr);
        EXPECT_EQ(m_Scene.ObjectCount(), before) << "nothing may be built";
        ASSERT_EQ(log.Lines().size(), 1u) << log.All();
        EXPECT_EQ(log.Count({c.Says}), 1u) << log.All();
    }
}

// Below the root, a fault costs only the field, block, reference or element it sits in. Each case
// checks that the one complaint names the exact path and that valid neighbours still take effect.
TEST_F(UiLayoutFiles, BadFieldKeepsItsDefaultWithOneLineAndTheRestBuilds)
{
    struct Case {
        const char* Name;
        const char* Json; // always holds a good Text "T" beside the fault
        // Null means that the case must log nothing at all.
        const char* Says; // the line, after "bad.json: "
        // A std::function rather than a plain function pointer, because some checks capture the
        // image helper. Null skips both the check and the search for "T".
        std::function<void(GameObject&)> Check;
    };
    // Declared before the table because the checks capture it by reference and run later, in the
    // loop.
    const auto image = [](GameObject& i_Root) { return UiLayout::FindElement<Image>(i_Root, "I"); };
    // In most rows the faulty element is "I" at children[0], with "T" after it to prove that
    // building went on. For example, anchorMin x 0.8 exceeds anchorMax x 0.2, so both are dropped
    // and the "top" preset's (0.5, 1) stays. The last row has no check: its children value is an
    // object and is ignored whole, so "T" is never built.
    const Case cases[] = {
        {"unknown block field is ignored",
         R"({"name": "A", "children": [{"name": "I", "type": "Image", "image": {"sprit": "coin", "color": "#FF0000"}}, {"name": "T", "type": "Text"}]})",
         nullptr, [&](GameObject& r) { EXPECT_EQ(image(r)->Color(), UiColor(1, 0, 0, 1)); }},
        {"wrong kind of value",
         R"({"name": "A", "children": [{"name": "I", "type": "Image", "rect": {"size": "big", "position": [5, 6]}}, {"name": "T", "type": "Text"}]})",
         "children[0].rect.size: expected an array of 2 numbers, got \"big\"; keeping [100, 100]",
         [](GameObject& r) {
             const RectTransform* rect = UiLayout::FindElement<RectTransform>(r, "I");
             // The size falls back to 100 x 100 while the position from the same rect block is
             // still applied.
             EXPECT_EQ(rect->SizeDelta(), glm::vec2(100.0f));
             EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(5.0f, 6.0f));
         }},
        {"colour out of range",
         R"({"name": "A", "children": [{"name": "I", "type": "Image", "image": {"color": [2, 0, 0], "fillAmount": 0.5}}, {"name": "T", "type": "Text"}]})",
         "children[0].image.color: element 0: 2 is outside [0, 1]",
         [&](GameObject& r) { EXPECT_EQ(image(r)->Color(), UiColor(1.0f)); EXPECT_FLOAT_EQ(image(r)->FillAmount(), 0.5f); }},
        {"bad hex colour",
         R"({"name": "A", "children": [{"name": "I", "type": "Image", "image": {"color": "#12345G"}}, {"name": "T", "type": "Text"}]})",
         "children[0].image.color: expected \"#RRGGBB\" or \"#RRGGBBAA\"; keeping the default colour",
         [&](GameObject& r) { EXPECT_EQ(image(r)->Color(), UiColor(1.0f)); }},
        {"unknown enumeration",
         R"({"name": "A", "children": [{"name": "I", "type": "Image", "image": {"type": "tiled"}}, {"name": "T", "type": "Text"}]})",
         "children[0].image.type: unknown name \"tiled\"; keeping \"simple\"",
         [&](GameObject& r) { EXPECT_EQ(image(r)->Type(), ImageType::Simple); }},
        {"block on the wrong type",
         R"({"name": "A", "children": [{"name": "I", "type": "Button", "text": {"text": "x"}}, {"name": "T", "type": "Text"}]})",
         "children[0].text: this block does not apply to this element's type; ignored",
         [](GameObject& r) { EXPECT_NE(UiLayout::FindElement<Button>(r, "I"), nullptr); }},
        {"unknown type leaves the element out",
         R"({"name": "A", "children": [{"name": "I", "type": "Buton", "children": [{"name": "J"}]}, {"name": "T", "type": "Text"}]})",
         "children[0].type: unknown name \"Buton\"; the element is left out",
         [](GameObject& r) { EXPECT_EQ(r.GetTransform().FindDeep("I"), nullptr); EXPECT_EQ(r.GetTransform().FindDeep("J"), nullptr); }},
        {"missing reference",
         R"({"name": "A", "children": [{"name": "I", "type": "Toggle", "toggle": {"graphic": "Missing", "isOn": true}}, {"name": "T", "type": "Text"}]})",
         "children[0].toggle.graphic: no element named 'Missing' in this file; left unbound",
         [](GameObject& r) {
             const Toggle* toggle = UiLayout::FindElement<Toggle>(r, "I");
             EXPECT_EQ(toggle->CheckGraphic(), nullptr);
             // The unresolved graphic does not stop isOn in the same block from being applied.
             EXPECT_TRUE(toggle->IsOn());
         }},
        {"reference of the wrong type",
         R"({"name": "A", "children": [{"name": "I", "type": "InputField", "input": {"textComponent": "P", "characterLimit": 4}},
                                       {"name": "P", "type": "Image"}, {"name": "T", "type": "Text"}]})",
         "children[0].input.textComponent: 'P' is not a Text; left unbound",
         [](GameObject& r) { EXPECT_EQ(UiLayout::FindElement<InputField>(r, "I")->CharacterLimit(), 4); }},
        {"canvas below the root",
         R"({"name": "A", "children": [{"name": "I", "type": "Canvas"}, {"name": "T", "type": "Text"}]})",
         "children[0].type: a Canvas can only be a layout's root; the element is left out",
         [](GameObject& r) { EXPECT_EQ(r.GetTransform().FindDeep("I"), nullptr); }},
        {"anchors crossed",
         R"({"name": "A", "children": [{"name": "I", "rect": {"anchor": "top", "anchorMin": [0.8, 0], "anchorMax": [0.2, 1]}}, {"name": "T", "type": "Text"}]})",
         "children[0].rect.anchorMin: anchors are fractions with 0 <= min <= max <= 1; keeping the preset's anchors",
         [](GameObject& r) { EXPECT_EQ(UiLayout::FindElement<RectTransform>(r, "I")->AnchorMin(), glm::vec2(0.5f, 1.0f)); }},
        {"slider range upside down",
         R"({"name": "A", "children": [{"name": "I", "type": "Slider", "slider": {"min": 5, "max": 1, "wholeNumbers": true}}, {"name": "T", "type": "Text"}]})",
         "children[0].slider.min: 5 is above max 1; keeping 0 and 1",
         [](GameObject& r) {
             const Slider* slider = UiLayout::FindElement<Slider>(r, "I");
             EXPECT_FLOAT_EQ(slider->MaxValue(), 1.0f);
             // The range is rejected as a pair, but wholeNumbers beside it is still read.
             EXPECT_TRUE(slider->WholeNumbers());
         }},
        {"deep error names its path",
         R"({"name": "A", "children": [{"name": "I", "children": [{"name": "C", "type": "Text", "text": {"fontSize": -3, "text": "hi"}}]}, {"name": "T", "type": "Text"}]})",
         "children[0].children[0].text.fontSize: -3 is outside [1, 1000]; keeping 40",
         [](GameObject& r) {
             const Text* text = UiLayout::FindElement<Text>(r, "C");
             // A font size of -3 is replaced by the default rather than clamped to the lower limit
             // of 1.
             EXPECT_FLOAT_EQ(text->FontSize(), 40.0f);
             EXPECT_EQ(text->GetText(), "hi");
         }},
        {"children not an array", R"({"name": "A", "children": {"name": "T", "type": "Text"}})",
         "children: expected an array, got an object; ignored", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestSupport::LogCapture log;
        GameObject* built = UiLayout::BuildFromText(Root().GetTransform(), c.Json, "bad.json");
        ASSERT_NE(built, nullptr) << log.All();
        if (c.Says) {
            ASSERT_EQ(log.Lines().size(), 1u) << log.All();
            // The std::string wrapper is needed because two const char pointers cannot be joined
            // with +.
            EXPECT_EQ(log.Count({std::string("bad.json: ") + c.Says}), 1u) << log.All();
        } else {
            EXPECT_TRUE(log.Lines().empty()) << log.All();
        }
        if (c.Check) {
            EXPECT_NE(UiLayout::FindElement<Text>(*built, "T"), nullptr) << "the rest builds";
            c.Check(*built);
        }
        // Removes this case's tree so that layouts do not pile up under the shared root.
        m_Scene.Destroy(*built);
    }
}

// Three refusals share one log capture, so each is recognised by its own wording.
TEST_F(UiLayoutFiles, MissingFileAndCanvasRootUnderAParentAreRefused)
{
    TestSupport::LogCapture log;
    EXPECT_EQ(UiLayout::Build(m_Scene, "ui/no_such_screen.json"), nullptr);
    // The same file builds in the first test; it is refused here only because its root is a Canvas
    // and a parent was given.
    EXPECT_EQ(UiLayout::Build(Root().GetTransform(), "ui/example.json"), nullptr);
    // The path climbs out of the resource root with "..", so it is refused instead of being
    // reported as unreadable.
    EXPECT_EQ(UiLayout::Build(m_Scene, "../outside.json"), nullptr);
    EXPECT_EQ(log.Count({"ui/no_such_screen.json: cannot be read", "keeping the built-in content"}), 1u) << log.All();
    EXPECT_EQ(log.Count({"ui/example.json' refused"}), 1u) << log.All();
    EXPECT_EQ(log.Count({"'../outside.json' refused"}), 1u) << log.All();
}

// Covers two different failures: a name that does not exist, and a name that exists without the
// requested component. Each has its own message.
TEST_F(UiLayoutFiles, FindingAMissingElementGivesNullAndALogLine)
{
    GameObject* root = UiLayout::BuildFromText(
        Root().GetTransform(), R"({"name": "Hud", "children": [{"name": "Coins", "type": "Text"}]})", "hud.json");
    ASSERT_NE(root, nullptr);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(UiLayout::FindElement<Button>(*root, "BuyButton"), nullptr);
    EXPECT_EQ(UiLayout::FindElement<Button>(*root, "Coins"), nullptr);
    // Ends the capture begun above. It must come before the expectations on the text, and stderr
    // is back to normal from here on.
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("'BuyButton' not found under 'Hud'"), std::string::npos) << log;
    EXPECT_NE(log.find("'Coins' under 'Hud' does not have"), std::string::npos) << log;
    // The same "Coins" is found once the right type is asked for, so the earlier null came from
    // the type, not the name.
    EXPECT_NE(UiLayout::FindElement<Text>(*root, "Coins"), nullptr);
}

// Either side being too short is enough: Flat is 500 wide but only 80 high, while JustRight passes
// at 120 x 120. HiddenToggle counts although its parent is inactive, and the tiny Label does not,
// because a Text is not a touch control.
TEST_F(UiLayoutFiles, SmallTouchTargetsAreFoundInactiveOnesIncluded)
{
    const std::string layout = R"({
        "name": "Screen", "rect": { "anchor": "stretch" },
        "children": [
            { "name": "Tiny", "type": "Button", "rect": { "size": [100, 100] } },
            { "name": "Flat", "type": "Button", "rect": { "size": [500, 80] } },
            { "name": "JustRight", "type": "Button", "rect": { "size": [120, 120] } },
            { "name": "Panel", "active": false, "children": [
                { "name": "HiddenToggle", "type": "Toggle", "rect": { "size": [90, 200] } } ] },
            { "name": "Bar", "type": "Slider", "rect": { "size": [800, 40] } },
            { "name": "Label", "type": "Text", "rect": { "size": [10, 10] } }
        ]
    })";
    GameObject* root = UiLayout::BuildFromText(Root().GetTransform(), layout, "touch.json");
    ASSERT_NE(root, nullptr);
    // A scaled-down parent shrinks what the finger sees.
    RectTransform& shrunk = Element(*root->GetComponent<RectTransform>(), "Shrunk", {0, 600}, {100, 100});
    // The scale applies to children too: Half is 200 x 200 in its own units but 200 x 0.5 = 100 on
    // the canvas, the same as Tiny, so it must be reported.
    shrunk.GetTransform().SetLocalScale(glm::vec3(0.5f, 0.5f, 1.0f));
    ButtonAt(shrunk, "Half", {0, 0}, {200, 200});

    std::vector<std::string> paths;
    for (const SmallTouchTarget& t : UiLayout::FindSmallTouchTargets(*root))
        paths.push_back(t.Path);
    // Sorted so that the comparison does not depend on the order in which the tree is walked.
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"Screen/Bar", "Screen/Flat", "Screen/Panel/HiddenToggle",
                                               "Screen/Shrunk/Half", "Screen/Tiny"}));
}
