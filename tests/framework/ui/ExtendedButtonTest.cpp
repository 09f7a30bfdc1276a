// Extended button pressed through the event system: its events, and the disabled tint.
#include "UiShellFixture.h"

#include "framework/ui/ExtendedButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

using namespace BrindleKit;

namespace {
// Presses, drags and disables one button on a canvas through the event system and checks what it
// reports and how its graphics are tinted. The fixture subscribes to both kinds of notification,
// the plain actions and the events that carry pointer data, and writes them into one shared log,
// so a test can check the order across the two kinds. Each test drives the pointer through the
// inherited event helper and then reads the log or the colours. The log only grows, so a test that
// presses more than once has to clear it before comparing again.
class ExtendedButtonTest : public UiShellTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, as the canvas and the scene used below come from it.
        UiShellTest::SetUp();
        Engine::Canvas& canvas = MakeCanvas();
        Engine::RectTransform& rect = Engine::RectTransform::Create(*canvas.GetRectTransform(), "Claim");
        rect.SetSizeDelta(glm::vec2(400.0f, 160.0f));
        m_Own = &rect.GetGameObject().AddComponent<Engine::Image>();
        m_Button = &rect.GetGameObject().AddComponent<ExtendedButton>();
        // Builds a handler that appends a fixed name. The pointer is captured as it is, which
        // holds because the names passed are string literals.
        auto log = [this](const char* i_Name) { return [this, i_Name] { m_Log.emplace_back(i_Name); }; };
        auto logEvent = [this](const char* i_Name) {
            return [this, i_Name](const Engine::PointerEventData&) { m_Log.emplace_back(i_Name); };
        };
        // The log tells the two kinds apart by spelling: "onDown" is the plain action, "Down" the
        // event with pointer data. The subscriptions are bound to the scene's life, so no test has
        // to remove them.
        m_Button->onDown.Subscribe(m_Scene->Life(), log("onDown"));
        m_Button->onUp.Subscribe(m_Scene->Life(), log("onUp"));
        m_Button->OnDownEvent.Subscribe(m_Scene->Life(), logEvent("Down"));
        m_Button->OnUpEvent.Subscribe(m_Scene->Life(), logEvent("Up"));
        m_Button->OnBeginDragEvent.Subscribe(m_Scene->Life(), logEvent("BeginDrag"));
        m_Button->OnDragEvent.Subscribe(m_Scene->Life(), logEvent("Drag"));
        m_Button->OnEndDragEvent.Subscribe(m_Scene->Life(), logEvent("EndDrag"));
        m_Button->OnClick.Subscribe(m_Scene->Life(), log("Click"));
    }

    std::vector<std::string> m_Log;
    Engine::Image* m_Own = nullptr;
    ExtendedButton* m_Button = nullptr;
};
} // namespace

TEST_F(ExtendedButtonTest, PressThenReleaseRaiseTheEventsThenTheActions)
{
    EXPECT_TRUE(m_Events->Click(*m_Button));
    // Within each phase the pointer event comes before the plain action, and the click comes last,
    // after the release has been reported.
    const std::vector<std::string> expected{"Down", "onDown", "Up", "onUp", "Click"};
    EXPECT_EQ(m_Log, expected);
}

TEST_F(ExtendedButtonTest, DragIsForwardedBetweenPressAndRelease)
{
    const glm::vec2 centre = Centre(*m_Button->GetRectTransform());
    m_Events->Drag(centre, centre + glm::vec2(60.0f, 0.0f), 6);
    // Stops the test here when too little was logged, so the indexed reads below stay inside the
    // vector.
    ASSERT_GE(m_Log.size(), 6u);
    EXPECT_EQ(m_Log[0], "Down");
    EXPECT_EQ(m_Log[1], "onDown");
    // Position of the first entry with this name. A name that was never logged gives the log's
    // size, not an error.
    const auto at = [this](const char* i_Name) {
        return std::find(m_Log.begin(), m_Log.end(), i_Name) - m_Log.begin();
    };
    EXPECT_LT(at("BeginDrag"), at("Drag"));
    EXPECT_LT(at("Drag"), at("EndDrag"));
    EXPECT_LT(at("Up"), at("onUp"));
    // Being below the size proves the last name of a chain was logged, and with the comparisons
    // above that every earlier one was too. The order between the release and the end of the drag
    // is left open.
    EXPECT_LT(at("onUp"), static_cast<std::ptrdiff_t>(m_Log.size()));
    EXPECT_LT(at("EndDrag"), static_cast<std::ptrdiff_t>(m_Log.size()));
}

TEST_F(ExtendedButtonTest, DisabledButtonRaisesNothing)
{
    m_Button->SetInteractable(false);
    EXPECT_FALSE(m_Events->Click(*m_Button));
    const glm::vec2 centre = Centre(*m_Button->GetRectTransform());
    m_Events->Drag(centre, centre + glm::vec2(60.0f, 0.0f));
    EXPECT_TRUE(m_Log.empty());
    // The same click works once the button is interactable again, so the silence above came from
    // the flag and not from a missed position.
    m_Button->SetInteractable(true);
    EXPECT_TRUE(m_Events->Click(*m_Button));
}

TEST_F(ExtendedButtonTest, PressDisabledMidwayStillGetsItsRelease)
{
    struct Case {
        const char* Name;
        void (*Disable)(ExtendedButton&);
    };
    const Case cases[] = {
        {"made not interactable", [](ExtendedButton& b) { b.SetInteractable(false); }},
        {"component disabled", [](ExtendedButton& b) { b.SetEnabled(false); }},
        {"object hidden", [](ExtendedButton& b) { b.GetGameObject().SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        m_Log.clear();
        const glm::vec2 centre = Centre(*m_Button->GetRectTransform());
        m_Events->PointerDown(0, centre);
        ASSERT_EQ(m_Log, (std::vector<std::string>{"Down", "onDown"}));
        // The button goes out of use while the pointer is still down. The log is compared only
        // after PointerUp, so the release may be reported at either step, but just once.
        c.Disable(*m_Button);
        m_Events->PointerUp(0, centre);
        EXPECT_EQ(m_Log, (std::vector<std::string>{"Down", "onDown", "Up", "onUp"})) << "one release, no click";
        // Undoes all three ways of disabling, whichever was used, so the next pass starts from a
        // working button.
        m_Button->GetGameObject().SetActive(true);
        m_Button->SetEnabled(true);
        m_Button->SetInteractable(true);
        m_Log.clear();
        EXPECT_TRUE(m_Events->Click(*m_Button));
        EXPECT_EQ(m_Log.size(), 5u) << "the button works again";
    }
}

TEST_F(ExtendedButtonTest, DisablingTintsEveryListedGraphicButTheButtonsOwnImage)
{
    const Engine::UiColor ownColor(0.9f, 0.8f, 0.2f, 1.0f), iconColor(0.5f, 1.0f, 1.0f, 1.0f),
        labelColor(1.0f, 1.0f, 1.0f, 1.0f), titleColor(1.0f, 0.6f, 0.0f, 1.0f), outlineColor(0.2f, 0.2f, 0.2f, 1.0f);
    m_Own->SetColor(ownColor);
    Engine::RectTransform& rect = *m_Button->GetRectTransform();
    Engine::Image& icon = Engine::RectTransform::Create(rect, "Icon").GetGameObject().AddComponent<Engine::Image>();
    icon.SetColor(iconColor);
    Engine::Text& label = Engine::RectTransform::Create(rect, "Label").GetGameObject().AddComponent<Engine::Text>();
    label.SetColor(labelColor);
    Engine::Text& title = Engine::RectTransform::Create(rect, "Title").GetGameObject().AddComponent<Engine::Text>();
    title.SetColor(titleColor);
    title.SetOutline(true, outlineColor);
    Engine::ColorBlock colors;
    colors.Disabled = Engine::UiColor(0.5f, 0.5f, 0.5f, 0.5f);
    m_Button->SetColors(colors);
    // Called after the children exist and have their colours, because the checks below expect the
    // tint to start from those authored colours.
    m_Button->SetRefs();

    m_Button->SetInteractable(false);
    EXPECT_EQ(m_Own->Color(), ownColor) << "the button's own image keeps its colour";
    EXPECT_EQ(m_Own->TintColor(), colors.Disabled) << "and gets the button's disabled tint";
    // The listed graphics have their colour itself multiplied, unlike the button's own image,
    // which keeps its colour and takes a separate tint. The icon's red goes from 0.5 to 0.25.
    EXPECT_EQ(icon.Color(), iconColor * colors.Disabled);
    EXPECT_EQ(label.Color(), labelColor * colors.Disabled);
    EXPECT_EQ(title.Color(), titleColor * colors.Disabled);
    EXPECT_EQ(title.OutlineColor(), outlineColor * colors.Disabled);
    // Disabling twice must not multiply twice: the icon's red stays 0.25 and does not drop to
    // 0.125.
    m_Button->SetInteractable(false);
    EXPECT_EQ(icon.Color(), iconColor * colors.Disabled) << "from the authored colour, not compounded";

    // The authored colours must come back exactly, which also needs them kept apart from the
    // tinted ones.
    m_Button->SetInteractable(true);
    EXPECT_EQ(icon.Color(), iconColor);
    EXPECT_EQ(label.Color(), labelColor);
    EXPECT_EQ(title.OutlineColor(), outlineColor);
    EXPECT_EQ(m_Own->TintColor(), colors.Normal);
}
