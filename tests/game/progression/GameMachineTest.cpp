// Game machines: the stock filling and its cap, the payouts, the restaurant's shared level
// and the upgrade pop-up; the machine table's file.
#include "game/GameWorldFixture.h"

#include "game/data/DataManager.h"
#include "game/data/GameMachineData.h"
#include "game/floor/PopUpManager.h"
#include "game/floor/Product.h"
#include "game/progression/GameMachine.h"
#include "game/progression/Screen_MachineUpgrade.h"

#include "engine/graphics/WorldLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace GameTest;

namespace {
// Restaurant with its first patch holding a free arcade (slot 0) and a free air-hockey
// table (slot 1).
RestaurantContent MachineRestaurant(const std::string& i_Label)
{
    RestaurantContent r = SmallRestaurant(i_Label, 0, 2);
    // A slot's place in this list is the index that Machine(unit, slot) takes. The price of 0 lets
    // the machines stand there from the start, with nothing to buy first.
    r.unitDetail.unitPatchDetail[0].patchUnitDetail = {PatchUnitDetail{0, UnlockType::UnlockSystem, UnlockType::Arcade},
                                                       PatchUnitDetail{0, UnlockType::UnlockSystem, UnlockType::AirHockey}};
    return r;
}

class Machines : public GameWorld {
protected:
    // The pop-up is built inside the callback handed to Start, so PopUp() can find it through
    // Current(). The short run counts towards the stock: a test that then runs 7 s is at 7.1 s,
    // clear of the edge between two coins.
    void StartMachines(std::vector<RestaurantContent> i_Restaurants)
    {
        Start(WorldContent{std::move(i_Restaurants)}, TestPools(), [this] { Screen_MachineUpgrade::Build(*m_Scene); });
        Run(0.1f);
    }
    // Looks only in the restaurant's first patch, and an index out of range throws from at(). The
    // slot is asked for its object on every call, so call this again after a restart or a
    // purchase.
    GameMachine& Machine(std::size_t i_Unit, std::size_t i_Slot)
    {
        PatchUnit* slot = UnitAt(i_Unit).unitPatch.at(0)->patchUnit.at(i_Slot);
        GameMachine* machine = slot->obj ? slot->obj->GetComponent<GameMachine>() : nullptr;
        EXPECT_NE(machine, nullptr);
        return *machine;
    }
    static std::string StockText(GameMachine& i_Machine) { return i_Machine.itemUI->detail->Text(); }
    static Screen_MachineUpgrade& PopUp()
    {
        Screen_MachineUpgrade* popUp = Screen_MachineUpgrade::Current();
        EXPECT_NE(popUp, nullptr);
        return *popUp;
    }
    // Opens the pop-up the player's way: standing at the machine for over a second.
    Screen_MachineUpgrade& OpenAt(GameMachine& i_Machine)
    {
        // Arrival pays out the stock and standing pays more during the 1.1 s, so a test that needs
        // an exact balance sets its coins after this call.
        i_Machine.OnEnter();
        Run(1.1f);
        EXPECT_TRUE(PopUp().IsShown());
        return PopUp();
    }
};
} // namespace

TEST_F(Machines, StockFillsOneCoinASecondUpToTheLimitAndArrivalPaysItAll)
{
    StartMachines({MachineRestaurant("A")});
    GameMachine& arcade = Machine(0, 0);
    EXPECT_EQ(arcade.stockLimit, 20);
    Run(7.0f);
    EXPECT_EQ(StockText(arcade), "7/20");
    // 60.1 s have passed by now, which would be 60 coins without the limit of 20.
    Run(53.0f);
    EXPECT_EQ(arcade.currStock, 20) << "a minute alone stops at the limit";
    EXPECT_EQ(StockText(arcade), "20/20");

    SetCoins(100);
    // Read just before the arrival, so the check below measures only the rise that the payout
    // causes.
    const int earned = DataManager::Instance()->gameData.gameStats.at("TotalEarnedMoney");
    arcade.OnEnter();
    EXPECT_EQ(Coins(), 120) << "the whole stock at once";
    EXPECT_EQ(DataManager::Instance()->gameData.gameStats.at("TotalEarnedMoney"), earned + 20);
    EXPECT_EQ(StockText(arcade), "0/20");
    EXPECT_FALSE(arcade.singleParticle->ActiveSelf()) << "the idle sparkle hides while the player is there";
    EXPECT_EQ(m_Haptics.Count(Engine::HapticType::MediumImpact), 1);
}

TEST_F(Machines, StandingAtAMachinePaysEachCoinAndKeepsTheStockAtZero)
{
    StartMachines({MachineRestaurant("A")});
    GameMachine& arcade = Machine(0, 0);
    // With the start this makes 0.6 s: no whole coin is in stock yet, so arrival has nothing to
    // pay, and the one-second runs below end away from a coin mark.
    Run(0.5f);
    arcade.OnEnter();
    SetCoins(0);
    const int earned = DataManager::Instance()->gameData.gameStats.at("TotalEarnedMoney");
    for (int second = 0; second < 5; ++second) {
        Run(1.0f);
        EXPECT_EQ(StockText(arcade), "0/20");
    }
    // The statistic already holds all five coins here, while the balance is compared only after
    // the later run, because coins earned by standing reach it at the end of their flight.
    EXPECT_EQ(DataManager::Instance()->gameData.gameStats.at("TotalEarnedMoney"), earned + 5);
    arcade.OnExit();
    EXPECT_TRUE(arcade.singleParticle->ActiveSelf());
    EXPECT_FALSE(PopUp().IsShown()) << "walking off hides the pop-up";
    Run(3.0f);
    EXPECT_EQ(Coins(), 5) << "the coin flights have landed";
    EXPECT_EQ(arcade.currStock, 3) << "away again, the stock grows";
}

TEST_F(Machines, PopUpOpensOnlyAfterASecondAtTheMachine)
{
    StartMachines({MachineRestaurant("A")});
    GameMachine& arcade = Machine(0, 0);
    arcade.OnEnter();
    Run(0.5f);
    arcade.OnExit();
    // 1.5 s have passed since the arrival, more than the pop-up's delay, so an opening that
    // leaving had not cancelled would show by now.
    Run(1.0f);
    EXPECT_FALSE(PopUp().IsShown()) << "the player left before the second was up";
    OpenAt(arcade);
    // The pop-up describes the level on offer, not the one in use: the machine still holds 20, and
    // 300 coins would raise it to 30.
    EXPECT_EQ(PopUp().panelUI.txtLabel->GetText(), "Stock 30");
    EXPECT_EQ(PopUp().panelUI.txtUnlock->GetText(), "300");
}

TEST_F(Machines, UpgradeRaisesTheLevelOfTheWholeRestaurant)
{
    StartMachines({MachineRestaurant("A"), MachineRestaurant("B")});
    GameMachine& arcade = Machine(0, 0);
    Screen_MachineUpgrade& popUp = OpenAt(arcade);
    SetCoins(1000); // after the coin paid while standing there
    popUp.UpgradeButton(Screen_MachineUpgrade::CoinButton);
    EXPECT_EQ(Coins(), 700);
    // The stored number is the index of the last bought table entry, so the first purchase stores
    // 0, not 1. Before any purchase the key is absent and the machine has its starting limit of
    // 20.
    EXPECT_EQ(Stat("UpgradeMachineA"), 0);
    EXPECT_EQ(arcade.stockLimit, 30) << "the opening machine's new limit applies at once";
    EXPECT_EQ(Machine(0, 1).stockLimit, 20) << "the air-hockey table reads the level at its next start";
    EXPECT_EQ(DataManager::Instance()->gameData.gameStats.at("TotalGameMachineUpgrades"), 1);
    EXPECT_EQ(popUp.panelUI.txtUnlock->GetText(), "600");
    EXPECT_EQ(m_Analytics->Events.back().Category, "GameMachine");

    Restart();
    Run(0.1f);
    // Machines are looked up afresh here, since the restart builds them again and they take their
    // limit from the stored level.
    EXPECT_EQ(Machine(0, 0).stockLimit, 30);
    EXPECT_EQ(Machine(0, 1).stockLimit, 30);
    EXPECT_EQ(Machine(1, 0).stockLimit, 20) << "another restaurant keeps its own level";
    // The storage key ends in the restaurant's label. That is what lets all machines of one
    // restaurant share a level and keeps two restaurants apart.
    EXPECT_EQ(Machine(1, 0).lable, "UpgradeMachineB");
}

TEST_F(Machines, UpgradeIsRefusedWhenCoinsAreShortOrTheVideoFails)
{
    StartMachines({MachineRestaurant("A")});
    GameMachine& arcade = Machine(0, 0);
    Screen_MachineUpgrade& popUp = OpenAt(arcade);
    // One coin below the price of 300, set after opening so that the coin paid for standing cannot
    // make up the difference.
    SetCoins(299);
    popUp.UpgradeButton(Screen_MachineUpgrade::CoinButton);
    EXPECT_EQ(Coins(), 299);
    EXPECT_EQ(Stat("UpgradeMachineA"), 0) << "nothing stored (absent reads as 0 here)";
    // The default of -1 tells an absent key from a stored 0, which would mean that the first entry
    // has been bought.
    EXPECT_EQ(Engine::Prefs::GetInt("UpgradeMachineA", -1), -1);
    EXPECT_EQ(arcade.stockLimit, 20);
    popUp.OnVideoFail();
    EXPECT_EQ(Engine::Prefs::GetInt("UpgradeMachineA", -1), -1);
}

TEST_F(Machines, FourEntriesReachTheTopAfterThreePurchases)
{
    StartMachines({MachineRestaurant("A")});
    // The table is swapped before the pop-up opens. Each entry has its own cost, limit and text,
    // so the checks below show which entry was used.
    UnitManager::Instance()->machineData.upgradeLevel = {{10, 25, "L0"}, {20, 30, "L1"}, {40, 35, "L2"}, {0, 99, "Top"}};
    GameMachine& arcade = Machine(0, 0);
    Screen_MachineUpgrade& popUp = OpenAt(arcade);
    SetCoins(1000);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(popUp.IsMax()) << i;
        // The three presses cost 10, 20 and 40, store levels 0, 1 and 2, and lead to a limit of
        // 35. The coins end at 1000 - 70 = 930.
        popUp.UpgradeButton(Screen_MachineUpgrade::CoinButton);
    }
    EXPECT_EQ(Coins(), 930) << "the costs of entries 0, 1 and 2";
    // The top is reached at the entry count less two, here 4 - 2 = 2. The last entry only supplies
    // the text shown at the top.
    EXPECT_EQ(popUp.upgradeLevel, 2);
    EXPECT_TRUE(popUp.IsMax());
    EXPECT_EQ(arcade.stockLimit, 35) << "entry 2's value; the last entry is never bought";
    EXPECT_EQ(popUp.panelUI.txtLabel->GetText(), "Top");
    EXPECT_FALSE(popUp.panelUI.btnUnlock->GetGameObject().ActiveSelf());
    EXPECT_FALSE(popUp.orObj->ActiveSelf());
    EXPECT_TRUE(popUp.maxLevel->ActiveSelf());
    // The button is hidden at the top, so the upgrade step is called directly: it must itself
    // refuse to store level 3.
    popUp.OnUpgrade();
    EXPECT_EQ(Engine::Prefs::GetInt("UpgradeMachineA", -1), 2) << "no level beyond the top";
}

TEST_F(Machines, BoughtMachineSlotPlacesTheMachineWithoutCountingATable)
{
    RestaurantContent a = SmallRestaurant("A", 0, 2);
    a.unitDetail.unitPatchDetail[0].patchUnitDetail[1] = PatchUnitDetail{50, UnlockType::UnlockSystem, UnlockType::Arcade};
    StartMachines({a});
    // The slot is held rather than its object, because buying replaces the sale spot in obj with
    // the machine. The spot must not be used after the purchase.
    PatchUnit& slot = *UnitAt(0).unitPatch.at(0)->patchUnit.at(1);
    UnlockManager* spot = slot.obj->GetComponent<UnlockManager>();
    EXPECT_EQ(spot->CostText(), "50") << "a machine slot is for sale once its template exists";
    SetCoins(100);
    ASSERT_TRUE(StandUntil(*spot, [&] { return slot.poolType == ePoolType::Arcade; }));
    Run(0.1f);
    GameMachine* machine = slot.obj->GetComponent<GameMachine>();
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->unit, &UnitAt(0));
    EXPECT_EQ(DataManager::Instance()->gameData.gameStats.at("TotalUnlockedTables"), 0);
}

namespace {
class MachineTableFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the folder's name keeps test processes running at the same time from
        // overwriting each other's table.
        m_Dir = std::filesystem::temp_directory_path() / ("machines-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_Dir / "data");
        Engine::Resources::SetRoot(m_Dir.string());
    }
    void TearDown() override
    {
        // The resource root is shared by the whole process, so it goes back to the real assets
        // before the folder it points to is deleted.
        Engine::Resources::SetRoot(RESTAURANT_ASSETS_DIR);
        std::filesystem::remove_all(m_Dir);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // reads it. Each call replaces the previous text.
    void Write(const std::string& i_Text) { std::ofstream(m_Dir / "data" / "GameMachines.json") << i_Text; }
    std::filesystem::path m_Dir;
};
} // namespace

TEST_F(MachineTableFile, MalformedFilesKeepTheBuiltInTableWithALogLine)
{
    // In turn: broken JSON, a list where an object belongs, a single level where two are needed, a
    // cost that is text, and a negative cost. One bad entry discards the whole file, even when the
    // other is good.
    for (const char* text : {"{", "[]", R"({"icon": [], "upgradeLevel": [{"cost": 5, "value": 9}]})",
                             R"({"icon": [], "upgradeLevel": [{"cost": "x", "value": 9}, {"cost": 1, "value": 2}]})",
                             R"({"icon": [], "upgradeLevel": [{"cost": -5, "value": 9}, {"cost": 1, "value": 2}]})"}) {
        Write(text);
        ::testing::internal::CaptureStderr();
        const GameMachineData data = GameMachineData::Load("data/GameMachines.json");
        const std::string log = ::testing::internal::GetCapturedStderr();
        // Six entries with a first cost of 300 identify the built-in table, as no text above holds
        // either.
        ASSERT_EQ(data.upgradeLevel.size(), 6u) << text;
        EXPECT_EQ(data.upgradeLevel[0].cost, 300) << text;
        EXPECT_NE(log.find("built-in table"), std::string::npos) << text;
    }
    // The smallest table that is accepted: two levels. A cost of 0 and a missing valueStatement
    // are both allowed.
    Write(R"({"icon": ["a", "b"], "upgradeLevel": [{"cost": 5, "value": 9}, {"cost": 0, "value": 12, "valueStatement": "Top"}]})");
    const GameMachineData data = GameMachineData::Load("data/GameMachines.json");
    ASSERT_EQ(data.upgradeLevel.size(), 2u);
    EXPECT_EQ(data.upgradeLevel[1].valueStatement, "Top");
}
