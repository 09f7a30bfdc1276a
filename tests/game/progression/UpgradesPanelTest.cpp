// Upgrade rows, the global upgrade screen and the upgrade desk, pressed headless through
// the event system as a finger would.
#include "game/GameWorldFixture.h"

#include "game/floor/Interaction.h"
#include "game/floor/PopUpManager.h"
#include "game/progression/GameUpgrades.h"
#include "game/progression/RowTexts.h"
#include "game/progression/Screen_GameUpgrade.h"

#include "framework/ui/PopUpAnimation.h"
#include "framework/ui/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/GameClock.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

#include "support/LogCapture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace GameTest {
namespace {

// A row of five levels of the given type: costs 100 * (k + 1) * i_CostScale, values 3, 5,
// 10, 15, 20 (so level 0 has a value that must not be read globally).
UpgradeDetail FiveLevels(UpgradesType i_Type, int i_CostScale = 1, std::string i_Statement = "Does more")
{
    UpgradeDetail detail;
    detail.icon = "star";
    detail.title = std::string(ToString(i_Type)) + " title";
    detail.txtStatement = std::move(i_Statement);
    detail.upgradeType = i_Type;
    // Level k's cost is the price of moving on to k + 1, so the top level has cost 0. With a scale
    // of 3 the costs are 300, 600, 900, 1200 and 0, while the values do not scale.
    const float values[] = {3.0f, 5.0f, 10.0f, 15.0f, 20.0f};
    for (int k = 0; k < 5; ++k)
        detail.upgradeLevel.push_back(
            UpgradeLevel{k < 4 ? 100 * (k + 1) * i_CostScale : 0, values[k], "level " + std::to_string(k)});
    return detail;
}

// The four global rows in enumerator order; row i's prices are (i + 1) times row 0's.
UpgradesData GlobalTable()
{
    UpgradesData data;
    // Relies on the first four enumerators being the global upgrades, in the order of the screen's
    // rows. The tests below count on it too: row 1 is MagnetRange, row 2 CustomerSpeed and row 3
    // FoodPickUpSpeed.
    for (int i = 0; i < 4; ++i)
        data.upgrades.upgradeDetails.push_back(FiveLevels(static_cast<UpgradesType>(i), i + 1));
    return data;
}

// A waiter table: speed 0.25 / 0.75 / 1.5, magnet off (0) then on (1).
UpgradesData WaiterTable()
{
    UpgradeDetail speed;
    speed.title = "Waiter speed";
    speed.upgradeType = UpgradesType::WaiterSpeed;
    // Each entry is cost, value, statement, with the cost paying for the next entry: 200 lifts the
    // speed from 0.25 to 0.75, and 400 from there to 1.5. The closing 0 belongs to a level with
    // nothing after it to buy.
    speed.upgradeLevel = {{200, 0.25f, "slow"}, {400, 0.75f, "quick"}, {0, 1.5f, "fast"}};
    UpgradeDetail magnet;
    magnet.title = "Cash magnet";
    magnet.upgradeType = UpgradesType::WaiterMagnet;
    magnet.upgradeLevel = {{300, 0.0f, "Off"}, {0, 1.0f, "On"}};
    UpgradesData data;
    data.upgrades.upgradeDetails = {speed, magnet};
    return data;
}

// Drives the upgrade screen mostly by presses sent through the event system and collects what
// OnUpgrade raises. SetUp builds no screen; a test calls StartScreen once its table, balance and
// stored levels are ready.
class UpgradeScreen : public GameWorld {
protected:
    void SetUp() override
    {
        GameWorld::SetUp();
        GameUpgrades::Register();
        m_Raised.clear();
        // Bound to the fixture's own token and not to the scene, so the subscription outlasts a
        // Restart or a second StartScreen within one test and ends with the fixture.
        UpgradesPanel::OnUpgrade.Subscribe(m_Listener, [this](int i_Value) { m_Raised.push_back(i_Value); });
    }

    // One open restaurant "A" (and, when asked, a second open one and one for sale), the
    // screen built from the shipped layout on a 540 x 960 phone, shown and filled.
    void StartScreen(UpgradesData i_Global, int i_Coins, bool i_ThreeRestaurants = false)
    {
        // The table has to be in the fixture before the world starts. i_Global is the function's
        // own copy, so moving from it leaves a table the caller still holds intact.
        m_GameUpgrades = std::move(i_Global);
        WorldContent world;
        world.restaurants.push_back(SmallRestaurant("A", 0, 1));
        if (i_ThreeRestaurants) {
            // B costs nothing and so opens at once, while C stays for sale at 5000. Steps of 40
            // units keep the three apart.
            world.restaurants.push_back(SmallRestaurant("B", 0, 1));
            world.restaurants.back().position = glm::vec3(40.0f, 0.0f, 0.0f);
            world.restaurants.push_back(SmallRestaurant("C", 5000, 1));
            world.restaurants.back().position = glm::vec3(80.0f, 0.0f, 0.0f);
        }
        Start(world, TestPools(), [this] { m_Screen = Screen_GameUpgrade::Build(*m_Scene); });
        ASSERT_NE(m_Screen, nullptr);
        m_Screen->GetComponent<Engine::Canvas>()->SetScreenSize(540, 960);
        SetCoins(i_Coins);
        // Opening fills the rows, and a row judges its coin button at that moment, so the balance
        // must be set first. One frame then passes before a test starts pressing.
        m_Screen->EnableUpgrades();
        m_Scene->Step(kFrame);
    }

    UpgradesPanel& Row(std::size_t i_Index) { return *m_Screen->upgradesPanel.at(i_Index); }
    Engine::EventSystem& Events() { return m_Scene->System<Engine::EventSystem>(); }
    // A finger press at the button's centre; whether its click fired.
    bool Press(Engine::Button* i_Button) { return i_Button && Events().Click(*i_Button); }
    // A key that was never written reads as level 0, the state before the first purchase.
    static int Level(const std::string& i_Key) { return Engine::Prefs::GetInt(i_Key, 0); }
    long UiClicks() const { return m_Audio.CountPlays("UIClick"); }

    // Belongs to the scene it was built in, so it must not be used after a Restart; a test that
    // needs the screen then builds a new one.
    Screen_GameUpgrade* m_Screen = nullptr;
    std::vector<int> m_Raised;
    const std::shared_ptr<Engine::LifeToken> m_Listener = std::make_shared<Engine::LifeToken>(); // the test, listening
};

TEST_F(UpgradeScreen, FiveLevelsSellFourTimesThenTheRowShowsMaxAndTheTopValueApplies)
{
    StartScreen(GlobalTable(), 100000);
    UpgradesPanel& row = Row(0);
    const PanelUI& ui = row.panelUI;
    const float values[] = {3.0f, 5.0f, 10.0f, 15.0f, 20.0f};
    EXPECT_FLOAT_EQ(UnitManager::Instance()->GetUpgradeValue(UpgradesType::ExtraMoney), 0.0f)
        << "level 0's authored value is not used globally";

    int coins = Coins();
    // The prices 100, 200, 300 and 400 add up to 1000, the total checked at the end. The level is
    // checked in the save, in the row and through the value the unit manager returns, because the
    // three have to move together.
    for (int bought = 1; bought <= 4; ++bought) {
        SCOPED_TRACE(bought);
        const int price = 100 * bought;
        ASSERT_EQ(ui.txtUnlock->GetText(), std::to_string(price));
        ASSERT_TRUE(Press(ui.btnUnlock));
        coins -= price;
        EXPECT_EQ(Coins(), coins);
        EXPECT_EQ(Level("GameUpgradesExtraMoney"), bought);
        EXPECT_EQ(row.totalUpgrades, bought);
        // The row reads "now -> next" until the top level, which says so.
        const std::string shown[] = {"", "level 1 -> level 2", "level 2 -> level 3", "level 3 -> level 4",
                                     "level 4 (top level)"};
        EXPECT_EQ(ui.txtLabel02->GetText(), shown[bought]);
        EXPECT_FLOAT_EQ(UnitManager::Instance()->GetUpgradeValue(UpgradesType::ExtraMoney), values[bought]);
        EXPECT_EQ(m_Raised.size(), static_cast<std::size_t>(bought)) << "one OnUpgrade per purchase";
    }
    EXPECT_EQ(ui.txtUnlock->GetText(), UpgradesPanel::MaxText);
    EXPECT_FALSE(ui.btnUnlock->Interactable());
    EXPECT_FALSE(ui.btnVideoUnlock->GetGameObject().ActiveSelf()) << "no video at the top level";
    EXPECT_FALSE(Press(ui.btnUnlock)) << "a MAX button takes no press";
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Level("GameUpgradesExtraMoney"), 4);
    EXPECT_FLOAT_EQ(UnitManager::Instance()->GetUpgradeValue(UpgradesType::ExtraMoney), 20.0f);

    // A global purchase raises -1, and the refused press at the top level adds nothing to the four
    // entries.
    EXPECT_EQ(m_Raised, std::vector<int>(4, -1));
    EXPECT_EQ(Stat("TotalMadeUpgrades"), 4);
    EXPECT_EQ(Stat("MakeUpgrade"), 4);
    EXPECT_EQ(Stat("TotalSpendedMoney"), 1000) << "the coins went through DeductCash";
    EXPECT_EQ(UiClicks(), 4) << "each purchase press clicks";
    const BrindleKit::SoundManager* sound = BrindleKit::SoundManager::Existing();
    ASSERT_TRUE(sound && sound->SFXUIAudioSource);
    EXPECT_TRUE(sound->SFXUIAudioSource->IsPlaying()) << "the click reached the sound manager's UI source";

    // A later start reads the stored level: the row opens at MAX.
    Restart();
    // The restart replaced the scene, so m_Screen is stale and a fresh screen is built; its rows
    // take the stored level 4 from the save.
    Screen_GameUpgrade* screen = Screen_GameUpgrade::Build(*m_Scene);
    ASSERT_NE(screen, nullptr);
    screen->Init();
    EXPECT_EQ(screen->upgradesPanel.at(0)->panelUI.txtUnlock->GetText(), UpgradesPanel::MaxText);
    EXPECT_FLOAT_EQ(UnitManager::Instance()->GetUpgradeValue(UpgradesType::ExtraMoney), 20.0f);
}

TEST_F(UpgradeScreen, RowsShowTheirUpgradeAndHideAnEmptyStatement)
{
    UpgradesData table = GlobalTable();
    table.upgrades.upgradeDetails[1].txtStatement.clear();
    table.upgrades.upgradeDetails[2].icon = "Burger";
    // Level 2 must be stored before the screen is filled. The third row has scale 3, so its price
    // at level 2 is 3 * 300 = 900.
    Engine::Prefs::SetInt("GameUpgradesCustomerSpeed", 2);
    StartScreen(table, 0);

    ASSERT_EQ(m_Screen->upgradesPanel.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const UpgradesPanel& row = Row(i);
        const UpgradeDetail& detail = table.upgrades.upgradeDetails[i];
        EXPECT_EQ(row.index, static_cast<int>(i));
        EXPECT_EQ(row.label, std::string("GameUpgrades") + ToString(detail.upgradeType));
        EXPECT_EQ(row.panelUI.imgIcon->Sprite(), detail.icon);
        EXPECT_EQ(row.panelUI.txtLabel->GetText(), detail.title);
        EXPECT_EQ(row.panelUI.txtLabel01->GetGameObject().ActiveSelf(), !detail.txtStatement.empty());
        if (!detail.txtStatement.empty()) {
            EXPECT_EQ(row.panelUI.txtLabel01->GetText(), detail.txtStatement);
        }
    }
    EXPECT_EQ(Row(2).totalUpgrades, 2);
    EXPECT_EQ(Row(2).panelUI.txtLabel02->GetText(), "level 2 -> level 3");
    EXPECT_EQ(Row(2).panelUI.txtUnlock->GetText(), "900") << "price of level 3 of the third row";
}

TEST_F(UpgradeScreen, CoinButtonIsEnabledExactlyWhenTheBalanceCoversThePrice)
{
    struct Case {
        int Coins;
        bool Enabled;
    };
    // 99 and 100 sit on the two sides of the price of 100, which shows that an exact balance is
    // enough. A press on a disabled button must leave both level and coins alone.
    for (const Case c : {Case{99, false}, Case{100, true}, Case{5000, true}}) {
        SCOPED_TRACE(c.Coins);
        Engine::Prefs::DeleteAll();
        StartScreen(GlobalTable(), c.Coins);
        Engine::Button* coin = Row(0).panelUI.btnUnlock;
        EXPECT_EQ(coin->Interactable(), c.Enabled);
        EXPECT_EQ(Press(coin), c.Enabled);
        EXPECT_EQ(Level("GameUpgradesExtraMoney"), c.Enabled ? 1 : 0);
        EXPECT_EQ(Coins(), c.Enabled ? c.Coins - 100 : c.Coins);
    }
}

TEST_F(UpgradeScreen, BuyingARowRefreshesOnlyThatRowAndAStaleButtonIsRefused)
{
    // Row 0 costs 100, row 1 costs 200: with 250 both are affordable until one is bought.
    StartScreen(GlobalTable(), 250);
    UpgradesPanel& first = Row(0);
    UpgradesPanel& second = Row(1);
    ASSERT_TRUE(second.panelUI.btnUnlock->Interactable());

    // Buying leaves 150 coins, and both rows now ask 200. The bought row sees that and goes
    // disabled; the other was last filled at 250 coins and still looks affordable, so the purchase
    // itself has to check the balance again.
    ASSERT_TRUE(Press(first.panelUI.btnUnlock));
    EXPECT_EQ(Coins(), 150);
    EXPECT_EQ(first.panelUI.txtUnlock->GetText(), "200");
    EXPECT_FALSE(first.panelUI.btnUnlock->Interactable()) << "the bought row refreshed";
    EXPECT_TRUE(second.panelUI.btnUnlock->Interactable()) << "the other row keeps its last refresh";

    const int stats = Stat("TotalMadeUpgrades");
    EXPECT_TRUE(Press(second.panelUI.btnUnlock)) << "the stale button still takes the press";
    EXPECT_EQ(Coins(), 150) << "DeductCash refused the purchase";
    EXPECT_EQ(Level("GameUpgradesMagnetRange"), 0);
    EXPECT_EQ(second.totalUpgrades, 0);
    EXPECT_EQ(Stat("TotalMadeUpgrades"), stats);
    EXPECT_EQ(m_Raised.size(), 1u) << "a refused purchase raises nothing";
}

TEST_F(UpgradeScreen, APressClicksOnceOnTheUiSource)
{
    StartScreen(GlobalTable(), 250);
    TestDoubles::AudioRecorder& audio = m_Audio;
    for (const int coins : {250, 0}) { // bought, then refused
        SCOPED_TRACE(coins);
        SetCoins(coins);
        // Init refills the row for the new balance, and the recorder is cleared after it so that
        // the press alone is counted.
        Row(1).Init();
        audio.Clear();
        // Called directly, because at 0 coins the button is disabled and a press through the event
        // system would not arrive. The first pass pays 200 of the 250 coins; the second asks 400
        // and is refused.
        Row(1).UnlockButton(UpgradesPanel::CoinButton);
        EXPECT_EQ(audio.Plays().size(), 1u);
        EXPECT_EQ(audio.CountPlays("UIClick"), 1);
        // The lock has to open after a refusal as well as after a purchase, or the row would stay
        // locked.
        EXPECT_FALSE(Row(1).IsLocked()) << "the settled press opens the row again";
    }
}

TEST_F(UpgradeScreen, VideoButtonStaysDisabledWithoutALoadedVideo)
{
    StartScreen(GlobalTable(), 0);
    UpgradesPanel& row = Row(3);
    ASSERT_TRUE(row.panelUI.btnVideoUnlock->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(row.panelUI.btnVideoUnlock->Interactable());
    // Asking for a video would overwrite the -500, so finding it unchanged proves that the press
    // asked for nothing.
    const int adTime = UnitManager::Instance()->adTimeCounter = -500;
    EXPECT_FALSE(Press(row.panelUI.btnVideoUnlock));
    EXPECT_EQ(UnitManager::Instance()->adTimeCounter, adTime) << "no video was requested";

    // A video that fails or is closed changes nothing; one watched to the end buys a level
    // without coins.
    row.UnlockButton(UpgradesPanel::VideoButton);
    EXPECT_EQ(Level("GameUpgradesFoodPickUpSpeed"), 0);
    EXPECT_TRUE(m_Raised.empty());
    row.OnVideoSuccess();
    EXPECT_EQ(Level("GameUpgradesFoodPickUpSpeed"), 1);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(m_Raised.size(), 1u);
}

TEST_F(UpgradeScreen, CloseButtonHidesTheScreenAndBringsTheEventButtonBack)
{
    std::vector<bool> eventButton;
    // Subscribed before the screen starts, because opening it already raises the first event,
    // false.
    BrindleKit::ExtentionMethods::OnEnableEventButton.Subscribe(m_Listener, [&](bool i_Shown) { eventButton.push_back(i_Shown); });
    StartScreen(GlobalTable(), 0);
    EXPECT_EQ(eventButton, std::vector<bool>{false}) << "opening hides the daily-event button";
    ASSERT_TRUE(m_Screen->IsShown());
    ASSERT_NE(m_Screen->btnClose, nullptr);
    EXPECT_TRUE(Press(m_Screen->btnClose));
    EXPECT_FALSE(m_Screen->IsShown());
    EXPECT_EQ(eventButton, (std::vector<bool>{false, true}));
    EXPECT_FALSE(Press(Row(0).panelUI.btnUnlock)) << "a hidden screen takes no presses";
}

TEST_F(UpgradeScreen, EveryPressTargetIsAtLeastAFingerWide)
{
    StartScreen(GlobalTable(), 100000);
    Run(1.0f); // the opening grows the window to its resting size
    // Passing true takes in inactive objects too, so the count does not depend on what is shown.
    // Four rows of two buttons and the close button make 9.
    std::vector<Engine::Button*> buttons = m_Screen->GetGameObject().GetComponentsInChildren<Engine::Button>(true);
    EXPECT_EQ(buttons.size(), 9u) << "a close button and two per row";
    for (const Engine::SmallTouchTarget& small :
         Engine::UiLayout::FindSmallTouchTargets(m_Screen->GetGameObject(), 120.0f))
        ADD_FAILURE() << small.Path << " is " << small.Size.x << " x " << small.Size.y;
    // The balance of 100000 keeps the coin buttons enabled so that they are covered here; the
    // video buttons are skipped, as no video is loaded.
    for (Engine::Button* button : buttons) {
        // Each control is reachable by a finger: nothing covers its centre.
        if (!button->Interactable()) continue;
        EXPECT_EQ(Events().Raycast(button->GetRectTransform()->ScreenRect().Center()), &button->GetGameObject())
            << button->GetGameObject().Name();
    }
}

TEST_F(UpgradeScreen, WaiterRowsReadLevelZeroAndTheMagnetTurnsOnAtTheFirstPurchase)
{
    StartScreen(GlobalTable(), 10000);
    Unit& unit = UnitAt(0);
    // The table is replaced in the running world, and the value is expected to follow at once.
    // Unlike a global upgrade, a waiter at level 0 already uses the first entry, so that entry
    // must hold a real value.
    unit.waiterUpgradesData = WaiterTable();
    EXPECT_FLOAT_EQ(WaiterUpgradeValue(unit, UpgradesType::WaiterSpeed), 0.25f) << "level 0 counts for waiters";
    EXPECT_FLOAT_EQ(WaiterUpgradeValue(unit, UpgradesType::WaiterMagnet), 0.0f);

    // The reception screen fills its rows the same way, with the restaurant's keys.
    const auto& waiters = unit.waiterUpgradesData.upgrades.upgradeDetails;
    UpgradesPanel& speed = Row(0);
    UpgradesPanel& magnet = Row(1);
    // Setup points an existing row at another table and key. Row 1 sold MagnetRange until now and
    // sells WaiterMagnet for restaurant A from here, so the purchase below must touch
    // WaiterMagnetA and leave the global key alone.
    speed.Setup(0, UpgradesPanel::WaiterKey(UpgradesType::WaiterSpeed, unit.label), waiters[0]);
    magnet.Setup(1, UpgradesPanel::WaiterKey(UpgradesType::WaiterMagnet, unit.label), waiters[1]);
    EXPECT_EQ(magnet.label, "WaiterMagnetA");
    EXPECT_FLOAT_EQ(speed.CurrentValue(), 0.25f);
    EXPECT_EQ(magnet.panelUI.txtLabel02->GetText(), "Off -> On");

    ASSERT_TRUE(Press(magnet.panelUI.btnUnlock));
    EXPECT_EQ(Coins(), 10000 - 300);
    EXPECT_EQ(Level("WaiterMagnetA"), 1) << "the key the restaurant's tables read";
    EXPECT_FLOAT_EQ(WaiterUpgradeValue(unit, UpgradesType::WaiterMagnet), 1.0f) << "direct payment is on";
    EXPECT_EQ(magnet.panelUI.txtLabel02->GetText(), "On (top level)");
    EXPECT_EQ(magnet.panelUI.txtUnlock->GetText(), UpgradesPanel::MaxText) << "two levels: one purchase";
    EXPECT_FLOAT_EQ(UnitManager::Instance()->GetUpgradeValue(UpgradesType::MagnetRange), 0.0f)
        << "the global magnet range is another key";
    EXPECT_EQ(m_Raised.size(), 1u);
}

TEST_F(UpgradeScreen, TheDeskOpensTheScreenWhileThePlayerStandsInItsVolume)
{
    StartScreen(GlobalTable(), 0, true);
    m_Screen->Close();

    // Every restaurant carries a desk at its upgrade-desk node; only the open ones show it.
    std::vector<GameUpgrades*> desks = m_Scene->FindObjectsOfType<GameUpgrades>(true);
    // Searching with true counts the desk of the restaurant for sale as well, giving 3; the plain
    // search finds the 2 active ones.
    ASSERT_EQ(desks.size(), 3u);
    EXPECT_EQ(m_Scene->FindObjectsOfType<GameUpgrades>().size(), 2u);
    GameUpgrades* desk = nullptr;
    for (GameUpgrades* d : desks) {
        const Engine::Transform* node = d->GetTransform().Parent();
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->GetGameObject().Name(), "UpgradeDesk");
        if (FindUnit(d->GetGameObject()) == &UnitAt(0)) desk = d;
    }
    ASSERT_NE(desk, nullptr);

    Engine::GameObject& player = m_Scene->CreateObject("Player");
    player.GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, -30.0f));
    // The rigidbody and collider let physics report the overlap with the desk's volume. The player
    // starts at z = -30, outside it.
    player.AddComponent<Engine::Rigidbody>();
    player.AddComponent<Engine::SphereCollider>(0.4f, glm::vec3(0.0f, 0.5f, 0.0f));
    player.AddComponent<vPickupItem>();
    Run(0.1f);
    ASSERT_FALSE(m_Screen->IsShown());

    // A time since start is not negative, so the check below can tell a fresh request from this
    // preset value.
    UnitManager::Instance()->adTimeCounter = -500;
    SetCoins(100000);
    ASSERT_FALSE(Row(0).panelUI.btnUnlock->Interactable()) << "refreshed when the balance was 0";
    // The desk faces into the room, so its volume sits along its own forward axis.
    const glm::vec3 zone = desk->GetTransform().TransformPoint(GameUpgrades::VolumeCenter) - glm::vec3(0.0f, 0.5f, 0.0f);
    // The collider's centre is 0.5 above the player's origin, and zone lies 0.5 below the volume's
    // centre, so the two centres meet.
    player.GetTransform().SetPosition(zone);
    Run(0.1f);
    EXPECT_TRUE(m_Screen->IsShown());
    EXPECT_TRUE(Row(0).panelUI.btnUnlock->Interactable()) << "entering refreshes the rows";
    EXPECT_EQ(UnitManager::Instance()->adTimeCounter, static_cast<int>(Engine::Time::TimeSinceStart()))
        << "the paced interstitial was asked for";

    player.GetTransform().SetPosition(zone + glm::vec3(0.0f, 0.0f, 6.0f));
    Run(0.1f);
    EXPECT_FALSE(m_Screen->IsShown());

    // Without a screen the desk says so and does nothing.
    m_Scene->Destroy(m_Screen->GetGameObject());
    // Lets the destruction take effect while the player is still outside, so the next entry is the
    // one that finds no screen.
    Run(0.1f);
    ::testing::internal::CaptureStderr();
    player.GetTransform().SetPosition(zone);
    Run(0.1f);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("no upgrade screen"), std::string::npos);
}

// Malformed tables: the screen opens empty and says why, once.
class MalformedUpgradeTable : public UpgradeScreen {
protected:
    void SetUp() override
    {
        UpgradeScreen::SetUp();
        // A folder of this test's own: CTest runs the cases side by side.
        m_Root = std::filesystem::path(RESTAURANT_BINARY_DIR) /
                 ("upgrades_panel_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted run may have left behind; remove_all accepts a folder that does
        // not exist.
        std::filesystem::remove_all(m_Root);
        std::filesystem::create_directories(m_Root / "data");
        std::filesystem::create_directories(m_Root / "ui");
        // The screen's layout is looked up under the resource root too, so it is copied before the
        // root moves; otherwise the test would meet a missing layout instead of a bad table.
        std::filesystem::copy_file(std::filesystem::path(RESTAURANT_ASSETS_DIR) / "ui" / "upgrades.json",
                                   m_Root / "ui" / "upgrades.json");
        Engine::Resources::SetRoot(m_Root.string());
    }
    void TearDown() override
    {
        UpgradeScreen::TearDown();
        std::filesystem::remove_all(m_Root);
    }
    std::filesystem::path m_Root;
};

TEST_F(MalformedUpgradeTable, GivesAnEmptyScreenWithALogLineAndNoCrash)
{
    const char* tables[] = {
        R"({"upgradeDetails": [{"title": "x", "upgradeType": "ExtraMoney", "upgradeLevel": [)", // cut short
        R"([1, 2, 3])",                                                                         // not a table
        R"({"upgradeDetails": 4})",                                                             // no rows
    };
    for (const char* text : tables) {
        SCOPED_TRACE(text);
        Engine::Prefs::DeleteAll();
        // The stream is a temporary, so it is closed and flushed at the end of this statement,
        // before Load reads the file. Opening it again for the next text replaces the old content.
        std::ofstream(m_Root / "data" / "Bad.json") << text;
        ::testing::internal::CaptureStderr();
        UpgradesData table = UpgradesData::Load("data/Bad.json");
        EXPECT_TRUE(table.upgrades.upgradeDetails.empty());
        StartScreen(table, 1000);
        // Ends a capture that spans both the load and the opening, so the file name and the row
        // count can be looked for in one text.
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("data/Bad.json"), std::string::npos) << log;
        EXPECT_NE(log.find("0 of the screen's 4 rows"), std::string::npos) << log;
        EXPECT_TRUE(m_Screen->IsShown());
        // The row objects still exist and are merely hidden, so code that walks upgradesPanel
        // meets them even without a table.
        for (UpgradesPanel* row : m_Screen->upgradesPanel)
            EXPECT_FALSE(row->GetGameObject().ActiveSelf());
        EXPECT_FLOAT_EQ(UnitManager::Instance()->GetUpgradeValue(UpgradesType::ExtraMoney), 0.0f);

        // Opening again stays quiet and still shows nothing.
        ::testing::internal::CaptureStderr();
        m_Screen->EnableUpgrades();
        EXPECT_EQ(::testing::internal::GetCapturedStderr().find("rows"), std::string::npos);
        EXPECT_EQ(Coins(), 1000);
    }
}

TEST(UpgradeValueTextTest, ReadsNowAndNextAndKeepsToTheTable)
{
    UpgradeDetail detail;
    EXPECT_EQ(UpgradeValueText(detail, 0), "") << "no levels, nothing to say";
    for (const char* statement : {"+5 $ per order", "+10 $ per order", "+20 $ per order"})
        detail.upgradeLevel.push_back(UpgradeLevel{100, 1.0f, statement});
    // Levels are held to the range 0 to 2: 7 reads as 2, which has no next statement and so gets
    // the top-level text, and -3 reads as 0.
    const std::pair<int, const char*> cases[] = {
        {0, "+5 $ per order -> +10 $ per order"},
        {1, "+10 $ per order -> +20 $ per order"},
        {2, "+20 $ per order (top level)"},
        {7, "+20 $ per order (top level)"},  // a stored level past the table reads as the top
        {-3, "+5 $ per order -> +10 $ per order"},
    };
    for (const auto& [level, text] : cases) EXPECT_EQ(UpgradeValueText(detail, level), text) << level;
}

TEST_F(MalformedUpgradeTable, BadFieldsKeepTheirDefaultsWithALineAndTheRowLoads)
{
    std::ofstream(m_Root / "data" / "Bad.json") << R"({"upgradeDetails": [
        {"title": "x", "upgradeType": "ExtraMoney", "upgradeLevel": [{"cost": "ten", "value": 2}, {"cost": 40, "value": 3}]},
        {"title": 9, "upgradeType": "MoreMoney", "upgradeLevel": [{"cost": 5}]}]})";
    TestSupport::LogCapture log;
    const UpgradesData table = UpgradesData::Load("data/Bad.json");
    ASSERT_EQ(table.upgrades.upgradeDetails.size(), 2u) << "rows are found by position: none is dropped";
    const UpgradeDetail& first = table.upgrades.upgradeDetails[0];
    ASSERT_EQ(first.upgradeLevel.size(), 2u);
    // The word in place of a number costs this field alone: cost falls back to 0 while the value 2
    // beside it is kept, and the next entry still loads.
    EXPECT_EQ(first.upgradeLevel[0].cost, 0);
    EXPECT_FLOAT_EQ(first.upgradeLevel[0].value, 2.0f);
    EXPECT_EQ(first.upgradeLevel[1].cost, 40);
    const UpgradeDetail& second = table.upgrades.upgradeDetails[1];
    EXPECT_EQ(second.title, "");
    EXPECT_EQ(second.upgradeType, UpgradesType::None);
    EXPECT_EQ(second.upgradeLevel.at(0).cost, 5);
    EXPECT_EQ(log.Count({"data/Bad.json: upgradeDetails[0].upgradeLevel[0].cost: expected an integer"}), 1u) << log.All();
    EXPECT_EQ(log.Count({"data/Bad.json: upgradeDetails[1].title: expected a string, got 9"}), 1u) << log.All();
    EXPECT_EQ(log.Count({"data/Bad.json: upgradeDetails[1].upgradeType: unknown name \"MoreMoney\"; keeping \"None\""}), 1u)
        << log.All();
    // One line for each of the three bad fields and nothing more: the level entry that leaves out
    // its value passes without a line.
    EXPECT_EQ(log.Lines().size(), 3u) << log.All();
}

} // namespace
} // namespace GameTest
