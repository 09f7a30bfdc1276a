// Layout files: building and binding by name, refusal of bad files, touch-target sizes.
#include "UiTestSupport.h"

#include "engine/core/Resources.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>

using namespace Engine;
using UiTest::UiScene;

namespace {
class UiLayoutFiles : public UiScene {
  protected:
    void SetUp() override
    {
        UiScene::SetUp();
        Resources::SetRoot(RESTAURANT_ASSETS_DIR);
    }
};

std::string RefusalOf(Transform& i_Parent, const std::string& i_Json, GameObject** o_Built)
{
    ::testing::internal::CaptureStderr();
    *o_Built = UiLayout::BuildFromText(i_Parent, i_Json, "bad.json");
    return ::testing::internal::GetCapturedStderr();
}
} // namespace

TEST_F(UiLayoutFiles, ExampleScreenBuildsAndBindsByName)
{
    GameObject* root = UiLayout::Build(m_Scene, "ui/example.json");
    ASSERT_NE(root, nullptr);
    Canvas* canvas = root->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    canvas->SetScreenSize(540, 960);
    EXPECT_EQ(canvas->SortOrder(), 10);

    Button* buy = UiLayout::FindElement<Button>(*root, "BuyButton");
    ASSERT_NE(buy, nullptr);
    const UiRect buyRect = buy->GetRectTransform()->CanvasRect();
    EXPECT_NEAR(buyRect.Min.x, 290.0f, 1e-3f);
    EXPECT_NEAR(buyRect.Min.y, 80.0f, 1e-3f);
    EXPECT_EQ(buyRect.Size, glm::vec2(500, 160));
    const Image* buyImage = UiLayout::FindElement<Image>(*root, "BuyButton");
    ASSERT_NE(buyImage, nullptr);
    EXPECT_EQ(buyImage->Sprite(), "button_round");
    EXPECT_EQ(buy->Colors().Pressed, UiColor(0.7f, 0.7f, 0.7f, 1.0f));
    int clicks = 0;
    buy->OnClick.Subscribe(m_Scene.Life(), [&] { ++clicks; });
    EXPECT_TRUE(m_Events->Click(*buy));
    EXPECT_EQ(clicks, 1) << "the example canvas sorts over the fixture's canvas";

    Toggle* music = UiLayout::FindElement<Toggle>(*root, "MusicToggle");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsOn());
    const Graphic* check = music->CheckGraphic();
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->Enabled());

    Slider* volume = UiLayout::FindElement<Slider>(*root, "Volume");
    ASSERT_NE(volume, nullptr);
    EXPECT_FLOAT_EQ(volume->Value(), 5.0f);
    const RectTransform* knob = UiLayout::FindElement<RectTransform>(*root, "Knob");
    ASSERT_NE(knob, nullptr);
    EXPECT_FLOAT_EQ(knob->AnchorMin().x, 0.5f);

    InputField* name = UiLayout::FindElement<InputField>(*root, "NameField");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->ContentType(), InputContentType::Name);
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
    const GameObject* row6 = UiLayout::FindObject(*root, "Row6");
    const Button* row1 = UiLayout::FindElement<Button>(*root, "Row1");
    ASSERT_TRUE(row6 && row1);
    EXPECT_FALSE(row6->ActiveSelf());
    EXPECT_TRUE(m_Events->Click(*row1));

    Text* title = UiLayout::FindElement<Text>(*root, "Title");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->Bold());
    EXPECT_TRUE(title->Outline());
    EXPECT_FALSE(title->RaycastTarget());

    for (const SmallTouchTarget& small : UiLayout::FindSmallTouchTargets(*root))
        ADD_FAILURE() << small.Path << " is " << small.Size.x << " x " << small.Size.y << " units";
}

TEST_F(UiLayoutFiles, PanelLayoutBuildsUnderAnExistingElement)
{
    const std::string panel = R"({
        "name": "Shop", "rect": { "anchor": "stretch", "size": [-100, -100] },
        "canvasGroup": { "alpha": 0.5 },
        "children": [ { "name": "Close", "type": "Button", "rect": { "anchor": "top-right", "size": [150, 150] } } ]
    })";
    GameObject* shop = UiLayout::BuildFromText(Root().GetTransform(), panel, "shop.json");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->GetTransform().Parent(), &Root().GetTransform());
    const UiRect rect = shop->GetComponent<RectTransform>()->CanvasRect();
    EXPECT_NEAR(rect.Min.x, 50.0f, 1e-3f);
    EXPECT_NEAR(rect.Size.y, 1820.0f, 1e-3f);
    Button* close = UiLayout::FindElement<Button>(*shop, "Close");
    ASSERT_NE(close, nullptr);
    EXPECT_FLOAT_EQ(close->TargetGraphic()->DrawColor().a, 0.5f);
    EXPECT_NEAR(close->GetRectTransform()->CanvasRect().Max().x, 1030.0f, 1e-3f);
}

TEST_F(UiLayoutFiles, BadLayoutsAreRefusedWithAClearLineAndBuildNothing)
{
    struct Case {
        const char* Name;
        const char* Json;
        const char* Says;
    };
    const Case cases[] = {
        {"malformed JSON", R"({"name": "A", "children": [)", "not valid JSON"},
        {"not an object", R"([1, 2])", "must be a JSON object"},
        {"no name", R"({"type": "Image"})", "non-empty string name"},
        {"unknown type", R"({"name": "A", "type": "Buton"})", "unknown type 'Buton'"},
        {"unknown field", R"({"name": "A", "colour": [1, 0, 0]})", "field 'colour': unknown field"},
        {"unknown block field", R"({"name": "A", "type": "Image", "image": {"sprit": "coin"}})", "field 'image.sprit'"},
        {"wrong kind of value", R"({"name": "A", "type": "Image", "rect": {"size": "big"}})",
         "field 'rect.size': expected an array of 2 numbers"},
        {"colour out of range", R"({"name": "A", "type": "Image", "image": {"color": [2, 0, 0]}})",
         "numbers in [0, 1]"},
        {"bad hex colour", R"({"name": "A", "type": "Image", "image": {"color": "#12345G"}})", "#RRGGBB"},
        {"unknown enumeration", R"({"name": "A", "type": "Image", "image": {"type": "tiled"}})",
         "expected one of: simple, sliced, filled"},
        {"block on the wrong type", R"({"name": "A", "type": "Button", "text": {"text": "x"}})",
         "field 'text': this block does not apply"},
        {"image block on a plain rect", R"({"name": "A", "children": [{"name": "B", "image": {}}]})",
         "element 'A/B', field 'image'"},
        {"missing reference", R"({"name": "A", "type": "Toggle", "toggle": {"graphic": "Missing"}})",
         "no element named 'Missing'"},
        {"reference of the wrong type",
         R"({"name": "A", "type": "InputField", "input": {"textComponent": "B"}, "children": [{"name": "B", "type": "Image"}]})",
         "'B' is not a Text"},
        {"canvas below the root", R"({"name": "A", "children": [{"name": "B", "type": "Canvas"}]})",
         "only be a layout's root"},
        {"canvas root under a parent", R"({"name": "A", "type": "Canvas"})", "built into the scene"},
        {"anchors crossed", R"({"name": "A", "rect": {"anchorMin": [0.8, 0], "anchorMax": [0.2, 1]}})",
         "0 <= min <= max <= 1"},
        {"slider range upside down", R"({"name": "A", "type": "Slider", "slider": {"min": 5, "max": 1}})",
         "min is above max"},
        {"deep error names its path",
         R"({"name": "A", "children": [{"name": "B", "children": [{"name": "C", "type": "Text", "text": {"fontSize": -3}}]}]})",
         "element 'A/B/C', field 'text.fontSize'"},
        {"children not an array", R"({"name": "A", "children": {"name": "B"}})", "expected an array of elements"},
        {"slash in a name", R"({"name": "A/B"})", "'/' is not allowed"},
    };
    for (const Case& c : cases) {
        const std::size_t before = m_Scene.ObjectCount();
        GameObject* built = nullptr;
        const std::string log = RefusalOf(Root().GetTransform(), c.Json, &built);
        EXPECT_EQ(built, nullptr) << c.Name;
        EXPECT_EQ(m_Scene.ObjectCount(), before) << c.Name << ": nothing may be built";
        EXPECT_NE(log.find("ui layout 'bad.json' refused"), std::string::npos) << c.Name << "\n" << log;
        EXPECT_NE(log.find(c.Says), std::string::npos) << c.Name << "\n" << log;
    }
}

TEST_F(UiLayoutFiles, MissingFileAndCanvasRootUnderAParentAreRefused)
{
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(UiLayout::Build(m_Scene, "ui/no_such_screen.json"), nullptr);
    EXPECT_EQ(UiLayout::Build(Root().GetTransform(), "ui/example.json"), nullptr);
    EXPECT_EQ(UiLayout::Build(m_Scene, "../outside.json"), nullptr);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("ui layout 'ui/no_such_screen.json' refused"), std::string::npos) << log;
    EXPECT_NE(log.find("ui layout 'ui/example.json' refused"), std::string::npos) << log;
}

TEST_F(UiLayoutFiles, FindingAMissingElementGivesNullAndALogLine)
{
    GameObject* root = UiLayout::BuildFromText(
        Root().GetTransform(), R"({"name": "Hud", "children": [{"name": "Coins", "type": "Text"}]})", "hud.json");
    ASSERT_NE(root, nullptr);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(UiLayout::FindElement<Button>(*root, "BuyButton"), nullptr);
    EXPECT_EQ(UiLayout::FindElement<Button>(*root, "Coins"), nullptr);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("'BuyButton' not found under 'Hud'"), std::string::npos) << log;
    EXPECT_NE(log.find("'Coins' under 'Hud' does not have"), std::string::npos) << log;
    EXPECT_NE(UiLayout::FindElement<Text>(*root, "Coins"), nullptr);
}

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
    shrunk.GetTransform().SetLocalScale(glm::vec3(0.5f, 0.5f, 1.0f));
    ButtonAt(shrunk, "Half", {0, 0}, {200, 200});

    std::vector<std::string> paths;
    for (const SmallTouchTarget& t : UiLayout::FindSmallTouchTargets(*root))
        paths.push_back(t.Path);
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"Screen/Bar", "Screen/Flat", "Screen/Panel/HiddenToggle",
                                               "Screen/Shrunk/Half", "Screen/Tiny"}));
}
