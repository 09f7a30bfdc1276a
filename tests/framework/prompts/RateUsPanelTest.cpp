// The star panel: stars light up to the one pressed, Later, No and Yes are reported and
// remembered, and only a five-star Yes opens the store page, through the checked opener.
#include "RateUsFixture.h"

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

using BrindleKit::ePopupMode;

namespace {

// Starts each test with the panel already shown and with a listener that collects the answers, so
// a test can press buttons at once.
class RateUsPanel : public RateUsTest {
protected:
    void SetUp() override
    {
        RateUsTest::SetUp();
        // The tests index these lists up to 4 without a check. A failed ASSERT in SetUp keeps the
        // test body from running, so a wrong layout ends here and not in a bad access.
        ASSERT_EQ(m_Popup->StarsButtons.size(), 5u);
        ASSERT_EQ(m_Popup->Stars.size(), 5u);
        ASSERT_NE(m_Popup->ButtonYes, nullptr);
        // The listener holds its own copy of this shared pointer, so the list lives as long as
        // either the fixture or the subscription does.
        m_Answers = std::make_shared<std::vector<std::pair<std::string, int>>>();
        m_Popup->OnAnswered.Subscribe(m_Scene->Life(), [answers = m_Answers](const std::string& i_Answer, int i_Stars) {
            answers->emplace_back(i_Answer, i_Stars);
        });
        m_Popup->ShowPanel();
        ASSERT_TRUE(m_Popup->IsPanelShown());
    }
    // The index counts from zero, so index 3 gives four stars. The result is that of the button
    // press itself.
    bool PressStar(std::size_t i_Index) { return m_Popup->StarsButtons[i_Index]->Press(); }

    std::shared_ptr<std::vector<std::pair<std::string, int>>> m_Answers;
};

TEST_F(RateUsPanel, YesWaitsForAStarAndStarsLightUpToThePressedOne)
{
    EXPECT_FALSE(m_Popup->ButtonYes->Press()) << "no stars given yet";
    EXPECT_EQ(m_Popup->NumberOfStars(), 0);
    EXPECT_FALSE(m_Popup->IsFiveStars());
    // The order gives 3, 1, 5 and then 4 stars, going down as well as up, so each press has to set
    // the number anew and switch off the stars above it.
    for (std::size_t star : {2u, 0u, 4u, 3u}) {
        ASSERT_TRUE(PressStar(star));
        EXPECT_EQ(m_Popup->NumberOfStars(), static_cast<int>(star) + 1);
        EXPECT_EQ(m_Popup->IsFiveStars(), star == 4);
    }
    EXPECT_TRUE(m_Popup->ButtonYes->Interactable());
}

TEST_F(RateUsPanel, StarMapsByItsButtonNotItsPlaceAmongSiblings)
{
    // The layout's row reordered: the fifth star's button first, the second one last.
    m_Popup->StarsButtons[4]->GetTransform().SetSiblingIndex(0);
    // This button now sits last in the row, so counting by place would give five stars where two
    // are expected.
    m_Popup->StarsButtons[1]->GetTransform().SetSiblingIndex(4);
    ASSERT_TRUE(PressStar(1));
    EXPECT_EQ(m_Popup->NumberOfStars(), 2) << "the second star lights two, wherever it sits";
    // Besides the count, the second star's own image must carry the lit sprite of the current
    // look.
    EXPECT_TRUE(m_Popup->Stars[1]->Sprite() == m_Popup->Schema()->StarOn.Sprite);
    ASSERT_TRUE(PressStar(4));
    EXPECT_EQ(m_Popup->NumberOfStars(), 5);
    EXPECT_TRUE(m_Popup->IsFiveStars());
    ASSERT_TRUE(PressStar(0));
    EXPECT_EQ(m_Popup->NumberOfStars(), 1);
}

// Four stars is the highest rating that must not open the store. The answer is still reported and
// remembered, and the panel still closes.
TEST_F(RateUsPanel, YesWithFourStarsReportsFourAndOpensNothing)
{
    ASSERT_TRUE(PressStar(3));
    ASSERT_TRUE(m_Popup->ButtonYes->Press());
    EXPECT_EQ(Events("RateUs"), (std::vector<std::string>{"Yes:None"}));
    ASSERT_EQ(m_Answers->size(), 1u);
    EXPECT_EQ(m_Answers->front(), std::make_pair(std::string("Yes"), 4));
    EXPECT_TRUE(Engine::Application::OpenedUrls().empty());
    EXPECT_TRUE(Events("OpenStoreURL").empty());
    EXPECT_EQ(AllowedToShow(), 0);
    EXPECT_FALSE(m_Popup->IsPanelShown());
}

TEST_F(RateUsPanel, YesWithFiveStarsOpensTheStorePageOfTheGame)
{
    ASSERT_TRUE(PressStar(4));
    ASSERT_TRUE(m_Popup->ButtonYes->Press());
    EXPECT_EQ(Engine::Application::OpenedUrls(),
              (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.example.bistrorush"}));
    // For this event the action is the store id itself, and "None" stands where a label would be.
    EXPECT_EQ(Events("OpenStoreURL"), (std::vector<std::string>{"com.example.bistrorush:None"}));
    EXPECT_EQ(m_Answers->front(), std::make_pair(std::string("Yes"), 5));
}

struct StoreIdCase {
    const char* Name;
    const char* Id;
    bool Opens;
};

// Builds on the panel fixture, so the panel is already open when the test changes the id.
class RateUsStoreIds : public RateUsPanel, public ::testing::WithParamInterface<StoreIdCase> {};

TEST_P(RateUsStoreIds, OnlyAPlainStoreIdOpensAPage)
{
    // Changed after the panel was shown, so the id has to be read when Yes is pressed.
    BrindleKit::GameSettings::Instance()->General.GooglePlayId = GetParam().Id;
    ASSERT_TRUE(PressStar(4));
    ASSERT_TRUE(m_Popup->ButtonYes->Press());
    // The store event must go together with the opened page: both happen for a plain id, and
    // neither for a refused one.
    EXPECT_EQ(Engine::Application::OpenedUrls().size(), GetParam().Opens ? 1u : 0u);
    EXPECT_EQ(Events("OpenStoreURL").size(), GetParam().Opens ? 1u : 0u);
    EXPECT_EQ(Events("RateUs"), (std::vector<std::string>{"Yes:None"})) << "the answer is reported either way";
    EXPECT_FALSE(m_Popup->IsPanelShown());
}

// The accepted id is made of letters, dots, an underscore and a digit. The refused ones are empty
// or hold a character such as an ampersand, a colon, a slash or a line break, the last of which
// would not show up in a log.
INSTANTIATE_TEST_SUITE_P(, RateUsStoreIds,
                         ::testing::Values(StoreIdCase{"Package", "com.studio.game_2", true}, StoreIdCase{"Empty", "", false},
                                           StoreIdCase{"QueryInjected", "com.x&referrer=evil", false},
                                           StoreIdCase{"WholeAddress", "javascript:alert(1)", false},
                                           StoreIdCase{"PathInjected", "../../evil", false},
                                           StoreIdCase{"ControlCharacter", "com.x\n", false}),
                         [](const auto& i_Info) { return std::string(i_Info.param.Name); });

// AllowedAfter is the stored flag after the answer: 1 keeps the level prompt alive, 0 ends it.
struct AnswerCase {
    const char* Name;
    const char* Button; // "Later", "No", "Yes"
    int AllowedAfter;
};

class RateUsAnswers : public RateUsPanel, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(RateUsAnswers, AnswerIsReportedAndNoOrYesStopTheLevelPrompt)
{
    const AnswerCase& c = GetParam();
    const std::string which = c.Button;
    // A star is needed only for Yes, which cannot be pressed without one; pressing it in each case
    // keeps the three runs alike.
    ASSERT_TRUE(PressStar(1));
    Engine::Button* button = which == "Later" ? m_Popup->ButtonLater : which == "No" ? m_Popup->ButtonNo : m_Popup->ButtonYes;
    ASSERT_TRUE(button->Press());
    EXPECT_EQ(Events("RateUs"), (std::vector<std::string>{which + ":None"}));
    EXPECT_EQ(AllowedToShow(), c.AllowedAfter);
    EXPECT_FALSE(m_Popup->IsPanelShown());
    EXPECT_FALSE(button->Press()) << "a closed panel answers nothing";
    // Still one event, so the second press on the closed panel was not reported either.
    EXPECT_EQ(Events("RateUs").size(), 1u);
    // The stored flag is checked by its effect too: after Later the completed level 6 asks and
    // makes one request, after No or Yes it does not.
    EXPECT_EQ(m_Popup->TryShowRateUsOnSpecificLevel(6, ePopupMode::LevelComplete), c.AllowedAfter == 1);
    EXPECT_EQ(m_Review.Requests(), c.AllowedAfter == 1 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(, RateUsAnswers,
                         ::testing::Values(AnswerCase{"Later", "Later", 1}, AnswerCase{"No", "No", 0}, AnswerCase{"Yes", "Yes", 0}),
                         [](const auto& i_Info) { return std::string(i_Info.param.Name); });

TEST_F(RateUsPanel, ShownAgainListensOnceAndStarsOnByDefaultAllowYesAtOnce)
{
    // SetUp has already shown the panel, so it is closed first; the changed star default then
    // takes effect with the next show.
    m_Popup->CloseRateUs();
    m_Popup->StarsOnByDefault = true;
    m_Popup->ShowPanel();
    // Shown twice with no close between, which would double the report below if each show added
    // another listener.
    m_Popup->ShowPanel();
    EXPECT_TRUE(m_Popup->IsFiveStars());
    ASSERT_TRUE(m_Popup->ButtonLater->Press());
    EXPECT_EQ(Events("RateUs").size(), 1u) << "one listener per button however often it is shown";
    m_Popup->ShowPanel();
    // No star was pressed since the panel was shown again, so Yes can work only because the show
    // itself lit all five.
    EXPECT_TRUE(m_Popup->ButtonYes->Press());
    EXPECT_EQ(m_Answers->back(), std::make_pair(std::string("Yes"), 5));
}

// The manager has two ways to show something: ShowRateUsPanel brings up the star panel, while
// ShowRateUsPopup goes to the review service and adds a request.
TEST_F(RateUsPanel, InteractionManagerForwardsToThePrompt)
{
    auto* interaction = BrindleKit::InteractionManager::Find();
    ASSERT_NE(interaction, nullptr);
    interaction->CloseRateUsPopup();
    EXPECT_FALSE(m_Popup->IsPanelShown());
    interaction->ShowRateUsPanel();
    EXPECT_TRUE(m_Popup->IsPanelShown());
    interaction->ShowRateUsPopup();
    EXPECT_EQ(m_Review.Requests(), 1) << "showing the prompt starts the review flow";
}

TEST_F(RateUsPanel, LooksPaintThePanel)
{
    // The look is chosen while the panel is still up, then the panel is closed and shown so that
    // it is painted with it.
    m_Popup->SelectedSchema = 1;
    m_Popup->CloseRateUs();
    m_Popup->ShowPanel();
    const BrindleKit::RateUsPopupSchema& look = m_Popup->Schemas[1];
    EXPECT_EQ(m_Popup->PanelBg->Color(), look.PanelBg.Color);
    EXPECT_EQ(m_Popup->YesButtonBg->Color(), look.YesButtonBg.Color);
    // No star has been pressed since the panel was shown, so the first one must have the unlit
    // colour.
    EXPECT_EQ(m_Popup->Stars[0]->Color(), look.StarOff.Color);
    // A look out of range paints nothing and counts no star.
    m_Popup->SelectedSchema = 9;
    EXPECT_EQ(m_Popup->NumberOfStars(), 0);
    EXPECT_FALSE(m_Popup->IsFiveStars());
}

} // namespace
