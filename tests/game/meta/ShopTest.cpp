// The character shop in a small world: browsing, buying, selecting, and the powers the
// floor reads.
#include "game/GameWorldFixture.h"

#include "game/floor/CustomerSystem.h"
#include "game/floor/FloorHub.h"
#include "game/floor/PlayerManager.h"
#include "game/floor/PlayerTemplates.h"
#include "game/meta/Shop.h"

#include "framework/core/GameConstants.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {
using namespace GameTest;
using Restaurant::Meta::Shop;

// Three characters: the free chef, one for 100 coins with ExtraMoney 2, and a free one with
// a magnet bonus.
PlayerSelectionData TestCharacters()
{
    PlayerSelectionData data;
    // Characters are numbered by the order of these calls. The number ends the unlock key, so
    // Banker is "1" and Gardener is "2".
    auto add = [&](const char* i_Name, int i_Cost, std::vector<PlayerPower> i_Powers) {
        CharacterLook look;
        look.name = i_Name;
        PlayerSelectionDetail detail;
        detail.name = i_Name;
        // One template serves both as the walking player and as the showcase model.
        detail.realPlayer = detail.showCasePlayer = CharacterTemplate(look);
        detail.cost = i_Cost;
        detail.playerPower = std::move(i_Powers);
        data.playerSelection.details.push_back(std::move(detail));
    };
    add("Chef", 0, {});
    add("Banker", 100, {PlayerPower{"coin", UpgradesType::ExtraMoney, "+", 2.0f}});
    add("Gardener", 0, {PlayerPower{"Magnet", UpgradesType::MagnetRange, "x", 0.5f}});
    return data;
}

// Builds a one-restaurant world with the three test characters and an open shop. The helpers read
// the results where the floor sees them: the hub, the seats and the player manager.
class ShopWorld : public GameWorld {
protected:
    void StartShop()
    {
        WorldContent world;
        world.restaurants.push_back(SmallRestaurant("R0", 0));
        // The order inside the callback matters: the test characters go in first, the player is
        // then created from them, and the shop is built last on top of both.
        Start(world, TestPools(), [this] {
            PlayerManager* players = m_Scene->FindObjectOfType<PlayerManager>(true);
            ASSERT_NE(players, nullptr);
            players->playerSelectionData = TestCharacters();
            players->CreatePlayer();
            m_Shop = Shop::Build(*m_Scene);
        });
        // A failed assertion in the callback only leaves the callback, so the shop pointer is
        // checked again here before it is used.
        ASSERT_NE(m_Shop, nullptr);
        m_Shop->OpenShop();
        Run(0.1f);
    }
    // A missing button counts as not shown. Only the button's own active flag is read, not those
    // of its parents.
    static bool Shown(const Engine::Button* i_Button) { return i_Button && i_Button->GetGameObject().ActiveSelf(); }
    float Power(UpgradesType i_Type) const { return FloorHub::Of(*m_Scene).CharacterPower(i_Type); }
    std::vector<CustomerSystem*> Seats() const { return m_Scene->FindObjectsOfType<CustomerSystem>(); }
    int ShownCharacter() const { return m_Scene->FindObjectOfType<PlayerManager>(true)->currPlayerIndex; }

    Shop* m_Shop = nullptr;
};

TEST_F(ShopWorld, OpensOnTheSelectedCharacterWithItsButtons)
{
    StartShop();
    // Nothing is stored yet, so the selection falls back to character 0, the free chef.
    EXPECT_EQ(m_Shop->currentPot, 0);
    EXPECT_TRUE(Shown(m_Shop->selectedButton));
    EXPECT_FALSE(Shown(m_Shop->selectButton));
    EXPECT_FALSE(Shown(m_Shop->buyButton));
    EXPECT_FALSE(m_Shop->character_Selection_btn_Left->Interactable());
    EXPECT_TRUE(m_Shop->character_Selection_btn_Right->Interactable());
    EXPECT_NE(m_Shop->player.Get(), nullptr) << "the showcase model stands on the turntable";
}

TEST_F(ShopWorld, AFreeCharacterShowsSelectWithoutBeingBought)
{
    StartShop();
    // The argument is a step and not an index: 0 + 2 shows the gardener.
    m_Shop->ChangePot(2);
    EXPECT_TRUE(Shown(m_Shop->selectButton));
    EXPECT_FALSE(Shown(m_Shop->buyButton));
    EXPECT_FALSE(Shown(m_Shop->selectedButton));
    EXPECT_EQ(m_Shop->potCost->GetText(), "0");
    // A cost of 0 is enough to offer Select; no unlock mark is written just by looking.
    EXPECT_FALSE(Engine::Prefs::HasKey(std::string(BrindleKit::GameConstants::IsPlayerUnlocked) + "2"));
    ASSERT_TRUE(m_Shop->selectButton->Press());
    EXPECT_EQ(Shop::SelectedPlayer(), 2);
    EXPECT_EQ(ShownCharacter(), 2) << "the player walks as the selected character";
    EXPECT_FLOAT_EQ(Power(UpgradesType::MagnetRange), 0.5f);
}

TEST_F(ShopWorld, BrowsingIsClampedAtBothEnds)
{
    StartShop();
    // From 0, a step of -1 stays at 0, 10 stops at 2, 1 stays at 2, and -10 returns to 0.
    const int steps[] = {-1, 10, 1, -10};
    const int expected[] = {0, 2, 2, 0};
    for (int i = 0; i < 4; ++i) {
        m_Shop->ChangePot(steps[i]);
        EXPECT_EQ(m_Shop->currentPot, expected[i]) << "step " << steps[i];
        EXPECT_EQ(m_Shop->pot, expected[i]);
        // Each arrow is switched off at its own end, so on the middle character both would be on.
        EXPECT_EQ(m_Shop->character_Selection_btn_Left->Interactable(), expected[i] > 0);
        EXPECT_EQ(m_Shop->character_Selection_btn_Right->Interactable(), expected[i] < 2);
    }
}

TEST_F(ShopWorld, PowerCellsShowTheShownCharactersPowers)
{
    StartShop();
    m_Shop->ChangePot(1);
    // The checks below index two cells, so the test stops here if there are fewer.
    ASSERT_GE(m_Shop->itemUI.size(), 2u);
    EXPECT_TRUE(m_Shop->itemUI[0].root->ActiveSelf());
    // The cell joins the sign and the value and drops needless decimals: 2.0 shows as 2, while 0.5
    // keeps its fraction.
    EXPECT_EQ(m_Shop->itemUI[0].text->GetText(), "+ 2");
    // The banker has one power, so the second cell is hidden and shows nothing stale.
    EXPECT_FALSE(m_Shop->itemUI[1].root->ActiveSelf());
    m_Shop->ChangePot(1);
    EXPECT_EQ(m_Shop->itemUI[0].text->GetText(), "x 0.5");
    // Back from 2 to 0: the chef has no powers, so even the first cell goes.
    m_Shop->ChangePot(-2);
    EXPECT_FALSE(m_Shop->itemUI[0].root->ActiveSelf());
}

TEST_F(ShopWorld, BuyingTakesTheCoinsOnceAndSelectsTheCharacter)
{
    StartShop();
    SetCoins(150);
    m_Shop->ChangePot(1);
    EXPECT_TRUE(Shown(m_Shop->buyButton));
    ASSERT_TRUE(m_Shop->buyButton->Press());
    EXPECT_EQ(Coins(), 50);
    EXPECT_EQ(Engine::Prefs::GetInt(std::string(BrindleKit::GameConstants::IsPlayerUnlocked) + "1", 0), 1);
    // Buying also selects; no separate press on Select is needed.
    EXPECT_EQ(Shop::SelectedPlayer(), 1);
    EXPECT_EQ(ShownCharacter(), 1);
    EXPECT_TRUE(Shown(m_Shop->selectedButton));
    EXPECT_FALSE(Shown(m_Shop->buyButton));
    EXPECT_FALSE(Shown(m_Shop->selectButton));
    // Owned now: browsing away and back offers it for nothing.
    m_Shop->ChangePot(-1);
    m_Shop->ChangePot(1);
    EXPECT_TRUE(Shown(m_Shop->selectedButton));
    m_Shop->Buy();
    EXPECT_EQ(Coins(), 50) << "an owned character is not sold twice";
}

TEST_F(ShopWorld, CoinsShortBuyNothing)
{
    StartShop();
    // One coin below the price of 100, the closest balance that must be refused.
    SetCoins(99);
    m_Shop->ChangePot(1);
    // Called directly, so the refusal has to come from Buy itself and not from a button's state.
    m_Shop->Buy();
    EXPECT_EQ(Coins(), 99);
    EXPECT_FALSE(Engine::Prefs::HasKey(std::string(BrindleKit::GameConstants::IsPlayerUnlocked) + "1"));
    EXPECT_EQ(Shop::SelectedPlayer(), 0);
    EXPECT_EQ(ShownCharacter(), 0);
    // The offer stays visible although the coins do not reach.
    EXPECT_TRUE(Shown(m_Shop->buyButton));
    EXPECT_FLOAT_EQ(Power(UpgradesType::ExtraMoney), 0.0f);
    // The Select button is not offered here, so this checks that the method itself tests
    // ownership.
    m_Shop->Select();
    EXPECT_EQ(Shop::SelectedPlayer(), 0) << "a character not owned cannot be selected";
}

TEST_F(ShopWorld, ExtraMoneyTwoRaisesEveryPaymentByTwoAfterTheUpgradeEvent)
{
    StartShop();
    // The same seat pointers are read before and after the purchase, so the bonus must reach seats
    // that already exist.
    const auto seats = Seats();
    // Without this, the loops over the seats would pass with nothing checked.
    ASSERT_FALSE(seats.empty());
    for (const CustomerSystem* seat : seats) EXPECT_FLOAT_EQ(seat->upgradedItemCost, 0.0f);
    // Exactly the price, which is enough to buy.
    SetCoins(100);
    m_Shop->ChangePot(1);
    m_Shop->Buy();
    for (const CustomerSystem* seat : seats) EXPECT_FLOAT_EQ(seat->upgradedItemCost, 2.0f);
}

TEST_F(ShopWorld, BrowsingAndClosingWithoutSelectingLeavesThePowersAlone)
{
    StartShop();
    SetCoins(100);
    m_Shop->ChangePot(1);
    m_Shop->Buy();
    m_Shop->ChangePot(1);
    // The shop now shows the chef after passing the gardener, while the banker is still the
    // selected one.
    m_Shop->ChangePot(-2);
    m_Shop->CloseShop();
    Run(1.0f);
    EXPECT_FALSE(m_Shop->IsShown());
    EXPECT_EQ(Shop::SelectedPlayer(), 1);
    EXPECT_FLOAT_EQ(Power(UpgradesType::ExtraMoney), 2.0f);
    // The gardener's 0.5 was only looked at, so it must not have reached the hub.
    EXPECT_FLOAT_EQ(Power(UpgradesType::MagnetRange), 0.0f);
    for (const CustomerSystem* seat : Seats()) EXPECT_FLOAT_EQ(seat->upgradedItemCost, 2.0f);
}

TEST_F(ShopWorld, TheTurntableShowsOnlyWithTheShop)
{
    StartShop();
    ASSERT_NE(m_Shop->playerHolder, nullptr);
    // The state is read through the parents, since the holder may be switched off by one of them.
    EXPECT_TRUE(m_Shop->playerHolder->GetGameObject().ActiveInHierarchy());
    const float before = m_Shop->playerHolder->EulerAngles().y;
    Run(0.5f);
    // Only a change is checked, so the test does not depend on the turning speed or direction.
    EXPECT_NE(m_Shop->playerHolder->EulerAngles().y, before) << "the model turns";
    m_Shop->CloseShop();
    Run(1.0f);
    EXPECT_FALSE(m_Shop->playerHolder->GetGameObject().ActiveInHierarchy());
}

TEST_F(ShopWorld, OwnershipAndSelectionSurviveARestart)
{
    StartShop();
    SetCoins(100);
    m_Shop->ChangePot(1);
    m_Shop->Buy();
    // Builds the world and the shop a second time over the same preferences, which stands for a
    // restart.
    StartShop();
    EXPECT_EQ(m_Shop->currentPot, 1) << "the shop opens on the selected character";
    EXPECT_TRUE(Shown(m_Shop->selectedButton));
    EXPECT_EQ(ShownCharacter(), 1);
    // These seats are new and saw no purchase, so their bonus has to come from the stored
    // selection.
    for (const CustomerSystem* seat : Seats()) EXPECT_FLOAT_EQ(seat->upgradedItemCost, 2.0f);
}

} // namespace
