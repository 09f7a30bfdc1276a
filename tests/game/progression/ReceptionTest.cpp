// Reception desk and screen: the desk bought through its spot, hiring in order for coins
// pressed through the event system, refusals when short, and the hires kept over a restart.
#include "../floor/WaiterFloorScene.h"

#include "game/progression/RestaurantContent.h"
#include "game/progression/ScreenWaiterUnlock.h"
#include "game/progression/UnlockManager.h"
#include "game/progression/WaiterUnlockSystem.h"

#include "framework/ui/SoundManager.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "support/LogCapture.h"

using namespace FloorTest;

namespace {

// FirstHire and SecondHire repeat the prices written in the JSON of Waiters(), so change them
// together. DeskPrice is passed in there directly.
constexpr int DeskPrice = 300;
constexpr int FirstHire = 200;
constexpr int SecondHire = 500;

class ReceptionTest : public WaiterFloorTest {
protected:
    void SetUp() override
    {
        // The size is set before the canvas is built, because the button presses depend on where
        // the layout puts the rows.
        Engine::Application::SetScreen(1080, 1920, 420.0f);
        WaiterFloorTest::SetUp();
        Engine::Scene::BuildScope scope(m_Scene);
        m_Screen = Screen_WaiterUnlock::Build(m_Scene);
        ASSERT_NE(m_Screen, nullptr);
        Engine::GameObject& desk = m_Scene.CreateObject("Desk", &m_Unit->GetTransform());
        desk.GetTransform().SetPosition(glm::vec3(-6.0f, 0.0f, -6.0f));
        // The desk is built but not initialised. Each test first stores what it needs, such as a
        // bought desk or earlier hires, and then calls Init, which reads it.
        m_Desk = &BuildReceptionDesk(*m_Unit, desk.GetTransform(), Waiters());
    }

    // The third waiter's price of 0 means that no coins can buy him, only a video. The text "test"
    // names the source in log lines.
    static WaiterUpgrades Waiters()
    {
        return WaiterUpgrades::Parse(R"({"waiters": [{"label": "Alex", "unlockCost": 200},
                                                    {"label": "Maya", "unlockCost": 500},
                                                    {"label": "Theo", "unlockCost": 0}]})",
                                     "test", DeskPrice);
    }

    void SetCoins(int i_Coins) { BrindleKit::StorageManager::Instance()->SetCoinsAmount(i_Coins); }
    // Reads the stored count, which changes at the press. The roster's Hired() list is the live
    // side, and the tests check it once the row has shrunk.
    int Hires() const { return Engine::Prefs::GetInt(std::string("WaiterTotalUnlock") + m_Unit->label, 0); }
    // Stores a remaining price of 0 without spending coins or counting a statistic. It must come
    // before Init, which decides from this value whether the desk is for sale.
    void BuyDesk() { Engine::Prefs::SetInt(m_Unit->label + "WaiterUnlockCost", 0); }
    Engine::EventSystem& Events() { return m_Scene.System<Engine::EventSystem>(); }
    // Presses a button as a finger would. The event system lays canvases out when it hit
    // tests, but Click takes the button's centre before that: a hit test first brings the
    // rows (just shown, hidden or refreshed) to where they are drawn.
    bool Press(const Engine::Button& i_Button)
    {
        // The point itself does not matter and the result is dropped. The call is made for the
        // layout it brings about.
        Events().Raycast(glm::vec2(0.0f));
        // False means that the press did not reach the button, for example because its row is
        // locked.
        return Events().Click(i_Button);
    }

    // Opens the screen as stepping onto the bought desk does, and lays it out.
    void Open()
    {
        m_Desk->OnEnter();
        Step();
    }

    Screen_WaiterUnlock* m_Screen = nullptr;
    WaiterUnlockSystem* m_Desk = nullptr;
};

TEST_F(ReceptionTest, DeskIsSoldThroughItsSpotThenOpensTheScreen)
{
    Hire(0);
    m_Desk->Init();
    ASSERT_FALSE(m_Desk->IsBought());
    UnlockManager& spot = *m_Desk->unlockManager;
    EXPECT_EQ(spot.playerPrefLabel, m_Unit->label + "WaiterUnlockCost");
    EXPECT_EQ(spot.remainingCost, DeskPrice);
    // While the desk is for sale its own trigger is off, so standing there can only pay the spot
    // and not open the screen.
    EXPECT_FALSE(m_Desk->trigger->GetGameObject().ActiveSelf());
    ASSERT_NE(m_Desk->sign, nullptr);
    EXPECT_FALSE(m_Desk->sign->ActiveSelf()) << "the spot for sale names the desk: one name, not two";

    // The extra 50 coins show that the spot takes the price and not the whole balance.
    SetCoins(DeskPrice + 50);
    spot.OnEnter();
    // The spot takes its price in steps over time, so the test runs until the desk is bought, for
    // 20 s at most.
    ASSERT_TRUE(RunUntil([&] { return m_Desk->IsBought(); }, 20.0f));
    EXPECT_NEAR(Coins(), 50, 5) << "the spot's last step may go a few coins over";
    EXPECT_EQ(Stat(GameStats::TotalUnlockedReceptions), 1);
    EXPECT_TRUE(m_Screen->IsOpen()) << "the screen opens right after buying";
    // The trigger reports to the desk's object, which is how stepping on and off reaches OnEnter
    // and OnExit from now on.
    EXPECT_EQ(m_Desk->trigger->receiver, &m_Desk->GetGameObject());
    EXPECT_TRUE(m_Desk->trigger->GetGameObject().ActiveSelf());
    EXPECT_FALSE(spot.GetGameObject().ActiveSelf());
    EXPECT_TRUE(m_Desk->sign->ActiveSelf()) << "the bought desk carries its name";
}

TEST_F(ReceptionTest, StoredDeskRemainderOfZeroOrBelowCountsAsBought)
{
    // Bought means a remainder of zero or less, so a payment that overshoots the price to -1
    // counts as well as an exact one.
    for (const int stored : {0, -1}) {
        SCOPED_TRACE(stored);
        Engine::Prefs::SetInt(m_Unit->label + "WaiterUnlockCost", stored);
        m_Desk->Init();
        EXPECT_TRUE(m_Desk->IsBought());
        EXPECT_EQ(m_Desk->trigger->receiver, &m_Desk->GetGameObject());
    }
}

TEST_F(ReceptionTest, WaitersAreHiredInOrderThroughTheCoinButton)
{
    BuyDesk();
    Hire(0);
    m_Desk->Init();
    // 700 coins cover both hires exactly: 700 - 200 leaves 500 and the second hire leaves 0.
    SetCoins(FirstHire + SecondHire);
    Open();
    ASSERT_EQ(m_Screen->waiterPanel.size(), 3u);
    Waiter_Panel& first = *m_Screen->waiterPanel[0];
    Waiter_Panel& second = *m_Screen->waiterPanel[1];
    EXPECT_EQ(first.panelUI.txtUnlock->GetText(), "200");
    EXPECT_TRUE(first.panelUI.btnUnlock->GetGameObject().ActiveSelf());
    EXPECT_FALSE(second.panelUI.btnUnlock->GetGameObject().ActiveSelf()) << "only the next waiter can be hired";

    int events = 0;
    // The event is static and outlives the test, so the subscription is tied to this local token.
    // It is declared after the counter and so is destroyed before it, while the handler still has
    // a valid counter to refer to.
    auto owner = std::make_shared<Engine::LifeToken>();
    Screen_WaiterUnlock::OnWaiterUnlock.Subscribe(owner, [&](Engine::GameObject* i_Unit) {
        // The event is shared by all restaurants and carries the one that hired, so others are
        // filtered out.
        if (i_Unit == &m_Unit->GetGameObject()) ++events;
    });
    ASSERT_TRUE(Press(*first.panelUI.btnUnlock));
    // Count, coins, statistic and quest all change within the press itself. Only the event waits
    // for the row's animation.
    EXPECT_EQ(Hires(), 1);
    EXPECT_EQ(Coins(), SecondHire);
    EXPECT_EQ(Stat(GameStats::TotalHiredWaiters), 1);
    EXPECT_EQ(Quest(QuestType::HireWaiter), 1);
    EXPECT_EQ(events, 0) << "raised when the row has shrunk";
    // The shrink takes 0.5 s, and the extra 0.05 s makes sure that its last frame has passed.
    Advance(0.5f + 0.05f);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(m_Roster->Hired().size(), 1u);
    EXPECT_FALSE(first.GetGameObject().ActiveSelf());
    EXPECT_TRUE(second.panelUI.btnUnlock->GetGameObject().ActiveSelf()) << "the next row became hireable";

    ASSERT_TRUE(Press(*second.panelUI.btnUnlock));
    Advance(0.5f + 0.05f);
    EXPECT_EQ(Hires(), 2);
    EXPECT_EQ(events, 2);
    EXPECT_EQ(Coins(), 0);
    // The last one is video only: no coin button.
    EXPECT_FALSE(m_Screen->waiterPanel[2]->panelUI.btnUnlock->GetGameObject().ActiveSelf());
    EXPECT_TRUE(m_Screen->waiterPanel[2]->panelUI.btnVideoUnlock->GetGameObject().ActiveSelf());
}

TEST_F(ReceptionTest, SecondTapDuringTheShrinkHiresNothing)
{
    BuyDesk();
    Hire(0);
    m_Desk->Init();
    // One hire leaves 201 coins, still enough to pay 200 again. A second hire is therefore stopped
    // by the row's lock and not by a lack of coins, and it would show as a balance of 1.
    SetCoins(401);
    Open();
    Waiter_Panel& first = *m_Screen->waiterPanel[0];
    ASSERT_TRUE(Press(*first.panelUI.btnUnlock));
    Advance(0.1f);
    EXPECT_FALSE(Press(*first.panelUI.btnUnlock)) << "the row's buttons are locked at the press";
    // Calling the row directly passes by the event system and the button's state, so the row's own
    // lock has to refuse both ways of hiring.
    first.UnlockButton("Coin"); // a press already on its way
    first.UnlockButton("Video");
    // 0.6 s after the press the shrink is over, so anything the extra presses had started would
    // have taken effect.
    Advance(0.5f);
    EXPECT_EQ(Hires(), 1);
    EXPECT_EQ(Coins(), 201);
    EXPECT_EQ(m_Roster->Hired().size(), 1u);
    Waiter_Panel& second = *m_Screen->waiterPanel[1];
    // The lock belongs to the pressed row and does not carry over to the next one. That row's
    // button is off only because 201 coins are below its price.
    EXPECT_FALSE(second.IsLocked());
    EXPECT_FALSE(second.panelUI.btnUnlock->IsInteractable()) << "200 short of the 500 waiter";
}

TEST_F(ReceptionTest, HireRowsPlayTheUiClickOnce)
{
    BuyDesk();
    Hire(0);
    m_Desk->Init();
    SetCoins(100);
    Open();
    TestDoubles::AudioRecorder& audio = m_Audio;
    // Drops the sounds made by opening the screen, so the counts below belong to the press alone.
    audio.Clear();
    m_Screen->waiterPanel[0]->UnlockButton("Coin"); // refused: too few coins
    // The total is checked beside the click's own count: together they rule out a second click and
    // any other sound.
    EXPECT_EQ(audio.Plays().size(), 1u);
    EXPECT_EQ(audio.CountPlays("UIClick"), 1);
    audio.Clear();
    // Upgrade rows are a type of their own, so the single click has to be checked for them
    // separately.
    m_Screen->upgradesPanel[0]->UnlockButton("Coin");
    EXPECT_EQ(audio.Plays().size(), 1u);
    EXPECT_EQ(audio.CountPlays("UIClick"), 1);
}

TEST_F(ReceptionTest, HireIsRefusedWhenTheBalanceFellShortAfterTheRefresh)
{
    BuyDesk();
    Hire(0);
    m_Desk->Init();
    SetCoins(FirstHire);
    Open();
    Waiter_Panel& first = *m_Screen->waiterPanel[0];
    ASSERT_TRUE(first.panelUI.btnUnlock->IsInteractable());
    // The button's state is worked out at a refresh and does not follow the balance, so
    // UnlockButton must compare the coins again when it is pressed.
    SetCoins(FirstHire - 1); // spent elsewhere; the button keeps its last state
    first.UnlockButton("Coin");
    // Waits out the shrink, because a hire wrongly begun would reach the roster only after it.
    Advance(0.5f + 0.05f);
    EXPECT_EQ(Hires(), 0);
    EXPECT_EQ(Coins(), FirstHire - 1);
    EXPECT_TRUE(m_Roster->Hired().empty());
    first.Init();
    EXPECT_FALSE(first.panelUI.btnUnlock->IsInteractable()) << "refreshed: too few coins";
}

TEST_F(ReceptionTest, ScreenShowsOnlyTheWaitersStillToHire)
{
    BuyDesk();
    Hire(2);
    m_Desk->Init();
    Open();
    // Hired waiters keep their rows, which are merely hidden, so a row's index stays the waiter's
    // place in the list.
    ASSERT_EQ(m_Screen->waiterPanel.size(), 3u);
    EXPECT_FALSE(m_Screen->waiterPanel[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(m_Screen->waiterPanel[1]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(m_Screen->waiterPanel[2]->GetGameObject().ActiveSelf());
    ASSERT_EQ(m_Screen->upgradesPanel.size(), 2u);
    // An upgrade row's label is also the key its level is stored under. It ends in the
    // restaurant's label, so each restaurant keeps its own levels.
    EXPECT_EQ(m_Screen->upgradesPanel[0]->label, "WaiterSpeed" + m_Unit->label);
    EXPECT_EQ(m_Screen->upgradesPanel[1]->label, "WaiterMagnet" + m_Unit->label);
}

TEST_F(ReceptionTest, WaiterSpeedRowBuysALevelAndTheWaitersSpeedUp)
{
    BuyDesk();
    Hire(1);
    m_Desk->Init();
    Waiter& waiter = OnlyWaiter();
    // The waiter has to be active for a step before its agent carries the starting speed that the
    // next line checks.
    waiter.GetGameObject().SetActive(true);
    Step();
    ASSERT_FLOAT_EQ(waiter.aiSystem->agent->Speed(), WaiterBaseSpeed + SpeedLevel0);
    // Exactly the price of the first level, so the purchase leaves a balance of 0.
    SetCoins(10);
    Open();
    WaiterUpgradeRow& speed = *m_Screen->upgradesPanel[0];
    ASSERT_TRUE(Press(*speed.panelUI.btnUnlock));
    EXPECT_EQ(Engine::Prefs::GetInt("WaiterSpeed" + m_Unit->label, 0), 1);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Stat(GameStats::TotalMadeUpgrades), 1);
    // The speed is the base plus the level's bonus. It is read with no step after the press, so
    // the purchase itself must pass the new level to waiters already at work.
    EXPECT_FLOAT_EQ(waiter.aiSystem->agent->Speed(), WaiterBaseSpeed + SpeedLevel1);
}

TEST_F(ReceptionTest, CloseButtonHidesTheScreenAndLeavingTheDeskDoesToo)
{
    BuyDesk();
    Hire(0);
    m_Desk->Init();
    Open();
    ASSERT_TRUE(m_Screen->IsOpen());
    ASSERT_TRUE(Press(*m_Screen->closeButton));
    EXPECT_FALSE(m_Screen->IsOpen());
    // Closing by the button does not need the player to leave: another OnEnter without an OnExit
    // opens the screen again.
    Open();
    m_Desk->OnExit();
    EXPECT_FALSE(m_Screen->IsOpen());
}

TEST_F(ReceptionTest, RestartKeepsTheHires)
{
    BuyDesk();
    Hire(0);
    m_Desk->Init();
    SetCoins(FirstHire);
    Open();
    ASSERT_TRUE(Press(*m_Screen->waiterPanel[0]->panelUI.btnUnlock));
    Advance(0.5f + 0.05f);
    ASSERT_EQ(m_Roster->Hired().size(), 1u);
    // A new start: a fresh roster reads the stored count.
    WaiterManager& roster = m_Unit->GetGameObject().AddComponent<WaiterManager>();
    roster.Init(*m_Unit);
    // The new roster took no part in the hire, so its one waiter can only come from the stored
    // count.
    EXPECT_EQ(roster.Hired().size(), 1u);
}

TEST_F(ReceptionTest, EveryShownRowSaysWhyItOffersNothingToPress)
{
    struct Case {
        int Hired;
        int Coins;
        // Line2 of rows 0, 1 and 2 ("" for a hidden row or one that can simply be pressed).
        const char* Reasons[3];
    };
    // The hiring order outranks the price: with 0 coins only the next waiter's row asks for coins,
    // and the later ones name whoever comes before them. With 150 coins the first row lacks 200 -
    // 150 = 50. In the last case 100000 coins do not help, as that waiter has no coin price.
    const Case cases[] = {
        {0, FirstHire, {"", "Hire Alex first", "Hire Maya first"}},
        {0, FirstHire - 50, {"Need 50 more coins", "Hire Alex first", "Hire Maya first"}},
        {0, 0, {"Need 200 more coins", "Hire Alex first", "Hire Maya first"}},
        {1, SecondHire, {"", "", "Hire Maya first"}},
        {2, 100000, {"", "", "Video only: none ready yet"}},
    };
    BuyDesk();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hired " << c.Hired << ", coins " << c.Coins);
        Hire(c.Hired);
        m_Desk->Init();
        // The coins are set before the screen opens, since opening refreshes the rows and their
        // reasons from the balance.
        SetCoins(c.Coins);
        Open();
        ASSERT_EQ(m_Screen->waiterPanel.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            const Waiter_Panel& row = *m_Screen->waiterPanel[i];
            EXPECT_EQ(row.GetGameObject().ActiveSelf(), static_cast<int>(i) >= c.Hired) << "row " << i;
            // A hidden row's text is not compared, so its "" in the table only fills the place.
            if (!row.GetGameObject().ActiveSelf()) continue;
            EXPECT_EQ(row.panelUI.txtLabel02->GetText(), c.Reasons[i]) << "row " << i;
            EXPECT_EQ(row.panelUI.imgIcon->Sprite(), "waiter") << "a portrait, not an empty square";
        }
        // Leaving closes the screen, so the next case opens it anew with its own hires and coins.
        m_Desk->OnExit();
    }
    // Neighbouring waiters sit on discs of different colours.
    EXPECT_NE(m_Screen->waiterPanel[0]->panelUI.imgPortrait->Color(), m_Screen->waiterPanel[1]->panelUI.imgPortrait->Color());
}

TEST_F(ReceptionTest, UpgradeRowsShowTheirIconAndWhatTheNextLevelGives)
{
    BuyDesk();
    Hire(0);
    m_Desk->Init();
    Open();
    ASSERT_EQ(m_Screen->upgradesPanel.size(), 2u);
    const WaiterUpgradeRow& speed = *m_Screen->upgradesPanel[0];
    EXPECT_EQ(speed.panelUI.imgIcon->Sprite(), speed.upgradeDetail.icon);
    const auto& levels = speed.upgradeDetail.upgradeLevel;
    // Stops the test here if there are fewer than two levels, because the text below joins entries
    // 0 and 1: the present level and the next.
    ASSERT_GE(levels.size(), 2u);
    EXPECT_EQ(speed.panelUI.txtLabel02->GetText(), levels[0].valueStatement + " -> " + levels[1].valueStatement);
}

// Rows and the screen's head laid out at phone sizes: no element of a row covers another,
// and every text fits its rectangle at the size it is drawn.
TEST_F(ReceptionTest, NothingOverlapsAtPhoneSizes)
{
    BuyDesk();
    Hire(0);
    m_Desk->Init();
    // With no coins and no hires all three hire rows carry a reason in Line2, so that line takes
    // part in the checks of fit and overlap.
    SetCoins(0);
    for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1080, 1920)}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        Engine::Application::SetScreen(size.x, size.y, 420.0f);
        Open();
        // Brings the layout up to the new screen size before any rectangle is read.
        Events().Raycast(glm::vec2(0.0f));
        const auto overlap = [](const Engine::UiRect& a, const Engine::UiRect& b) {
            // The comparisons are strict, so elements that merely touch do not overlap: spans 0 to
            // 10 and 10 to 20 pass.
            return a.Min.x < b.Max().x && b.Min.x < a.Max().x && a.Min.y < b.Max().y && b.Min.y < a.Max().y;
        };
        // The shown children of one parent must not cover each other.
        const auto checkSiblings = [&](const Engine::GameObject& i_Parent, const std::vector<std::string>& i_Names) {
            std::vector<std::pair<std::string, Engine::UiRect>> shown;
            for (const Engine::Transform* child : i_Parent.GetTransform().Children()) {
                const Engine::GameObject& object = child->GetGameObject();
                const auto* rect = object.GetComponent<Engine::RectTransform>();
                if (!rect || !object.ActiveInHierarchy()) continue;
                // Only the named children are compared. Any other child may lie over or under them
                // without failing the test.
                if (std::find(i_Names.begin(), i_Names.end(), object.Name()) == i_Names.end()) continue;
                shown.emplace_back(object.Name(), rect->ScreenRect());
            }
            // With fewer than two elements there would be no pair to compare and the check would
            // pass emptily, for instance after a child was renamed.
            EXPECT_GE(shown.size(), 2u) << i_Parent.Name();
            // Starting b after a takes each pair once and never compares an element with itself.
            for (std::size_t a = 0; a < shown.size(); ++a)
                for (std::size_t b = a + 1; b < shown.size(); ++b)
                    EXPECT_FALSE(overlap(shown[a].second, shown[b].second))
                        << i_Parent.Name() << ": " << shown[a].first << " and " << shown[b].first;
        };
        const std::vector<std::string> rowParts{"Portrait", "Title", "Line1", "Line2", "CoinButton", "VideoButton"};
        std::size_t rows = 0;
        for (Engine::Transform* child : m_Screen->holder->Children()) {
            Engine::GameObject& row = child->GetGameObject();
            if (!row.ActiveInHierarchy()) continue;
            ++rows;
            checkSiblings(row, rowParts);
            for (const Engine::Text* text : row.GetComponentsInChildren<Engine::Text>()) {
                const Engine::UiRect box = text->GetGameObject().GetComponent<Engine::RectTransform>()->LocalRect();
                const float font = text->ResolvedFontSize();
                // The text is broken into lines at its resolved size, and that same size is used
                // for both the height and the width below. Half a unit is allowed for rounding.
                const auto lines = text->Lines(font);
                EXPECT_LE(static_cast<float>(lines.size()) * font * Engine::Text::LineSpacing, box.Height() + 0.5f)
                    << row.Name() << "/" << text->GetGameObject().Name() << ": '" << text->GetText() << "'";
                // The height alone is not enough: a line can stick out at the side even when the
                // number of lines fits.
                for (const std::string& line : lines)
                    EXPECT_LE(Engine::Text::MeasureLine(line, font, text->Bold()).x, box.Width() + 0.5f)
                        << row.Name() << "/" << text->GetGameObject().Name() << ": '" << line << "'";
            }
        }
        // Guards the loop above, which would pass without checking anything if no row were shown.
        EXPECT_EQ(rows, 5u) << "three hire rows and two upgrade rows";
        checkSiblings(*m_Screen->panel, {"Title", "CloseButton", "List"});
        m_Desk->OnExit();
    }
}

TEST(WaiterListTest, EntriesWithoutALabelAreSkippedBadCostsKeepZeroAndMalformedFilesGiveNoWaiters)
{
    TestSupport::LogCapture log;
    // Five entries give three waiters: the second has no label and the fifth is not an object, so
    // both are dropped. A bad or missing price does not drop a waiter.
    const WaiterUpgrades mixed = WaiterUpgrades::Parse(
        R"({"waiters": [{"label": "A", "unlockCost": 5}, {"unlockCost": 3}, {"label": "B", "unlockCost": "x"}, {"label": "C"}, 4]})",
        "waiters.json", 7);
    ASSERT_EQ(mixed.waiterUpgradeDetail.size(), 3u);
    EXPECT_EQ(mixed.waiterUpgradeDetail[0].label, "A");
    EXPECT_EQ(mixed.waiterUpgradeDetail[0].unlockCost, 5);
    EXPECT_EQ(mixed.waiterUpgradeDetail[1].label, "B");
    EXPECT_EQ(mixed.waiterUpgradeDetail[1].unlockCost, 0) << "a bad price keeps the default: video only";
    EXPECT_EQ(mixed.waiterUpgradeDetail[2].label, "C");
    EXPECT_EQ(mixed.waiterUpgradeDetail[2].unlockCost, 0) << "no price: video only";
    EXPECT_EQ(mixed.unlockCost, 7);
    EXPECT_EQ(log.Count({"waiters.json: waiters[1].label: missing; the waiter is skipped"}), 1u) << log.All();
    // The index in a log line is the place in the file, not in the result: B is waiters[2] here
    // but entry 1 of the parsed list.
    EXPECT_EQ(log.Count({"waiters.json: waiters[2].unlockCost: expected an integer, got \"x\"; keeping 0"}), 1u) << log.All();
    EXPECT_EQ(log.Count({"waiters.json: waiters[4]: expected an object"}), 1u) << log.All();
    // Exactly three lines, so C's missing price is accepted without a message.
    EXPECT_EQ(log.Lines().size(), 3u) << log.All();
    // Broken JSON, a list at the top and a "waiters" value that is no list each give an empty
    // result rather than an exception.
    for (const char* bad : {"not json", "[1, 2]", R"({"waiters": 3})"})
        EXPECT_TRUE(WaiterUpgrades::Parse(bad, "bad", 1).waiterUpgradeDetail.empty()) << bad;
}

TEST(WaiterListTest, ShippedRestaurantsOfferWaitersWithRisingPrices)
{
    // This test has no fixture to set the resource root, so it sets the real assets folder itself
    // before loading.
    Engine::Resources::SetRoot(RESTAURANT_ASSETS_DIR);
    const std::optional<WorldContent> world = WorldContent::Load("data/Restaurants.json");
    ASSERT_TRUE(world);
    for (const RestaurantContent& r : world->restaurants) {
        SCOPED_TRACE(r.label);
        const WaiterUpgrades waiters = WaiterUpgrades::Load(r.waiterUpgrades, r.receptionCost);
        ASSERT_GE(waiters.waiterUpgradeDetail.size(), 2u);
        // The last waiter is left out of the comparison, since a price of 0 for video only would
        // break the rise. With three waiters only the second is compared with the first.
        for (std::size_t i = 1; i + 1 < waiters.waiterUpgradeDetail.size(); ++i)
            EXPECT_GT(waiters.waiterUpgradeDetail[i].unlockCost, waiters.waiterUpgradeDetail[i - 1].unlockCost);
    }
}

} // namespace
