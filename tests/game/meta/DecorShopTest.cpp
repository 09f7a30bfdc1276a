// The decor shop in a small world with the simulated ad service: the spot, the tabs, the
// rows bought with coins or a video, and the look the restaurant wears.
#include "game/GameWorldFixture.h"

#include "game/meta/DecorManager.h"
#include "game/meta/GameDecor.h"
#include "game/meta/TradePanel.h"

#include "services/ads/SimulatedAdService.h"

#include "framework/ads/AdService.h"
#include "framework/ads/AdsManager.h"
#include "framework/ads/MainThreadDispatcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include "support/LogCapture.h"

namespace {
using namespace GameTest;
using namespace Restaurant::Meta;

// Each row has a colour of its own, so the colour on a floor or table tells which row is being
// worn.
constexpr Engine::Color kOak = Engine::Color::Hex(0x8B5A2B);
constexpr Engine::Color kMarble = Engine::Color::Hex(0xEEEEEE);
constexpr Engine::Color kRed = Engine::Color::Hex(0xC62828);
constexpr Engine::Color kFern = Engine::Color::Hex(0x2E7D32);

// Three tabs: two floors, one table look, one plant look.
DecorData TestDecor()
{
    DecorData data;
    // A row is its label, its look, its price and its colours. Its place in the list matters:
    // Marble is row 1 of Floor, and that index is part of the key its purchase is stored under.
    data.decor = {{DecorType::Floor, {{"Oak", "floor", 100, {kOak}}, {"Marble", "floor", 300, {kMarble}}}},
                  {DecorType::Table, {{"Cherry", "table", 200, {kRed}}}},
                  {DecorType::Pops, {{"Ferns", "plant", 150, {kFern}}}}};
    return data;
}

bool SameColor(const Engine::Color& a, const Engine::Color& b)
{
    // Compares with a small tolerance instead of for equality, and leaves alpha out.
    return std::abs(a.R - b.R) < 1e-4f && std::abs(a.G - b.G) < 1e-4f && std::abs(a.B - b.B) < 1e-4f;
}

// Runs the shop with simulated ads whose replies come through m_Queue. Dispatcher, service and
// scene all work with that queue, so the fixture owns it and takes the others down first.
class DecorWorld : public GameWorld {
protected:
    void SetUp() override
    {
        GameWorld::SetUp();
        BrindleKit::MainThreadDispatcher::UseQueue(&m_Queue);
    }
    void TearDown() override
    {
        // The scene goes first because its objects may still use the ad service. Then the service
        // is released, and the dispatcher lets go of the queue last.
        m_Scene.reset();
        BrindleKit::IAdService::Use(nullptr);
        m_Service.reset();
        BrindleKit::MainThreadDispatcher::UseQueue(nullptr);
        GameWorld::TearDown();
    }

    // Also a restart: the world goes and comes back from the same save.
    void StartDecor(Services::SimulatedAdConfig i_Ads = {})
    {
        // On a restart the old world has to be gone before its ad service is replaced.
        m_Scene.reset();
        m_Service = std::make_shared<Services::SimulatedAdService>(i_Ads, 7, m_Queue);
        BrindleKit::IAdService::Use(m_Service);
        WorldContent world;
        world.restaurants.push_back(SmallRestaurant("R0", 0));
        Start(world, TestPools(), [this] {
            // The test list goes in before the panel is built, so the tabs and rows are made from
            // it.
            DecorManager::Instance()->decorData = TestDecor();
            m_Panel = TradePanel::Build(*m_Scene);
        });
        ASSERT_NE(m_Panel, nullptr);
        m_Spot = m_Scene->FindObjectOfType<GameDecor>();
        ASSERT_NE(m_Spot, nullptr);
        Step();
    }
    // One headless frame: outside work first, then its replies, then the step.
    void Step()
    {
        // Waiting for outstanding work and then draining its replies brings an ad's answer in at a
        // fixed frame, whatever the speed of the machine.
        m_Queue.WaitForOutstanding();
        m_Queue.Drain();
        m_Scene->Step(kFrame);
    }
    bool RunUntil(const std::function<bool()>& i_Done, float i_Cap = 60.0f)
    {
        // Counts simulated time, not real time. The condition is tested before each step, so one
        // that already holds costs no frame, and once more after the last step.
        for (float t = 0; t < i_Cap; t += kFrame) {
            if (i_Done()) return true;
            Step();
        }
        return i_Done();
    }
    void Wait(float i_Seconds)
    {
        for (float t = 0; t < i_Seconds; t += kFrame) Step();
    }

    ItemButton& Row(std::size_t i_Index) { return *m_Panel->itemButton.at(i_Index); }
    static bool Shown(const Engine::GameObject* i_Object) { return i_Object && i_Object->ActiveSelf(); }
    std::vector<Restaurant::Progression::Floor*> Floors() const
    {
        return UnitManager::Instance()->unit.at(0)->GetGameObject().GetComponentsInChildren<Restaurant::Progression::Floor>(true);
    }
    bool FloorsAre(const Engine::Color& i_Color) const
    {
        const auto floors = Floors();
        // all_of is true for an empty list, so a restaurant without floors has to be ruled out
        // first.
        return !floors.empty() && std::all_of(floors.begin(), floors.end(), [&](const auto* f) {
                   return SameColor(f->meshRenderer->BaseColor(), i_Color);
               });
    }
    bool FloorsAreTheirOwn() const
    {
        const auto floors = Floors();
        // Each floor is compared with its own defaultMat, since floors need not share one colour.
        return std::all_of(floors.begin(), floors.end(),
                           [](const auto* f) { return SameColor(f->meshRenderer->BaseColor(), f->defaultMat); });
    }
    std::vector<Engine::MeshRenderer*> TableTops() const
    {
        std::vector<Engine::MeshRenderer*> tops;
        for (Engine::MeshRenderer* m :
             UnitManager::Instance()->unit.at(0)->GetGameObject().GetComponentsInChildren<Engine::MeshRenderer>(true))
            if (m->GetGameObject().Name() == "Top" || m->GetGameObject().Name() == "TableTop") tops.push_back(m);
        return tops;
    }
    UnitDecor& Decor() const { return *UnitManager::Instance()->unit.at(0)->GetGameObject().GetComponent<UnitDecor>(); }
    // A key that was never written reads as 0, the same as not purchased or not selected.
    static int Key(const std::string& i_Key) { return Engine::Prefs::GetInt(i_Key, 0); }

    Engine::MainThreadQueue m_Queue;
    std::shared_ptr<Services::SimulatedAdService> m_Service;
    TradePanel* m_Panel = nullptr;
    GameDecor* m_Spot = nullptr;
};

TEST_F(DecorWorld, TheSpotShowsTheShopForItsRestaurantOnItsFirstTab)
{
    StartDecor();
    // Calls the trigger directly in place of walking the player onto the spot.
    m_Spot->OnEnter();
    Step();
    ASSERT_TRUE(m_Panel->IsShown());
    EXPECT_EQ(m_Panel->unitLable, "R0");
    EXPECT_EQ(m_Panel->currentPanel, 0);
    EXPECT_TRUE(Shown(&Row(0).GetGameObject()));
    EXPECT_TRUE(Shown(&Row(1).GetGameObject()));
    // The row object exists because rows are reused from tab to tab; Floor lists two looks, so the
    // third row is switched off.
    EXPECT_FALSE(Shown(&Row(2).GetGameObject())) << "rows beyond the tab's list are hidden";
    EXPECT_EQ(Row(1).itemData.lable, "Marble");
    // One tab per listed kind.
    EXPECT_TRUE(Shown(&m_Panel->iconBg[2]->GetGameObject()));
    EXPECT_FALSE(Shown(&m_Panel->iconBg[3]->GetGameObject()));
    m_Spot->OnExit();
    // The panel closes over some time, so its state is read after a second instead of right away.
    Wait(1.0f);
    EXPECT_FALSE(m_Panel->IsShown());
}

TEST_F(DecorWorld, TabsTakeTheirColoursAndTheirRows)
{
    StartDecor();
    m_Spot->OnEnter();
    Step();
    auto color = [this](std::size_t i_Tab) {
        // UI elements have a colour type of their own, so it is copied into Engine::Color for
        // SameColor.
        const Engine::UiColor c = m_Panel->iconBg[i_Tab]->Color();
        return Engine::Color{c.r, c.g, c.b, c.a};
    };
    EXPECT_TRUE(SameColor(color(0), TradePanel::SelectedTabColor));
    m_Panel->SelectPanel(2);
    EXPECT_TRUE(SameColor(color(0), TradePanel::TabColor));
    EXPECT_TRUE(SameColor(color(2), TradePanel::SelectedTabColor));
    EXPECT_EQ(Row(0).decorType, DecorType::Pops);
    EXPECT_FALSE(Shown(&Row(1).GetGameObject()));
    // Index 9 lies past the three tabs and is brought back to the last one, 2.
    m_Panel->SelectPanel(9);
    EXPECT_EQ(m_Panel->currentPanel, 2) << "clamped to the tabs";
}

TEST_F(DecorWorld, BuyingOneRowMarksEveryRowOfTheKindSelectedAndDressesTheFloor)
{
    StartDecor();
    SetCoins(1000);
    m_Spot->OnEnter();
    Step();
    ASSERT_TRUE(Row(0).btnCurrency->Press());
    // 1000 less Oak's price of 100.
    EXPECT_EQ(Coins(), 900);
    // The purchase key is made of restaurant, kind and row, so each row is bought on its own. The
    // selection key stops at the kind, and the selected row's index is stored separately.
    EXPECT_EQ(Key("PurchasedR0Floor0"), 1);
    EXPECT_EQ(Key("SelectedR0Floor"), 1);
    EXPECT_EQ(Key("PurchasedR0Floor1"), 0);
    EXPECT_EQ(DecorManager::SelectedIndex("R0", DecorType::Floor), 0);
    EXPECT_FALSE(Shown(Row(0).currencyBase));
    EXPECT_FALSE(Shown(&Row(0).btnVideo->GetGameObject()));
    // The selection key has no row: the other floor shows selected too, yet is still for sale.
    m_Panel->SelectPanel(0);
    EXPECT_TRUE(Shown(Row(0).selectBase));
    EXPECT_TRUE(Shown(Row(1).selectBase));
    EXPECT_TRUE(Shown(Row(1).currencyBase));
    EXPECT_TRUE(FloorsAre(kOak));
    // Another kind of the same restaurant is not marked.
    m_Panel->SelectPanel(1);
    EXPECT_FALSE(Shown(Row(0).selectBase));
    // A second purchase of the same row takes nothing.
    m_Panel->SelectPanel(0);
    // Calls Buy directly, since a bought row no longer shows its button. The balance staying at
    // 900 shows that Buy itself refuses a second payment.
    Row(0).Buy("Currency");
    EXPECT_EQ(Coins(), 900);
}

TEST_F(DecorWorld, CoinsShortOrAnUnknownPaymentBuyNothing)
{
    StartDecor();
    m_Spot->OnEnter();
    Step();
    // 99 is one coin short of Oak's 100. With 1000 coins the price is covered, so there only the
    // unknown or empty payment name can stop the purchase.
    for (const auto& [coins, how] : std::vector<std::pair<int, std::string>>{{99, "Currency"}, {1000, "Gems"}, {1000, ""}}) {
        SCOPED_TRACE(how);
        SetCoins(coins);
        Row(0).Buy(how);
        EXPECT_EQ(Coins(), coins);
        EXPECT_EQ(Key("PurchasedR0Floor0"), 0);
        EXPECT_EQ(Key("SelectedR0Floor"), 0);
        EXPECT_TRUE(Shown(Row(0).currencyBase));
        EXPECT_TRUE(FloorsAreTheirOwn());
    }
}

TEST_F(DecorWorld, AVideoClosedWithoutRewardBuysNothingAndTheButtonComesBack)
{
    Services::SimulatedAdConfig ads;
    // At a rate of 0 no video ends with a reward, so the outcome does not depend on chance.
    ads.rewardRate = 0.0f;
    ads.rewardedSeconds = 2.0f;
    StartDecor(ads);
    // The simulated service needs time to load a video, and the button cannot be pressed before
    // that.
    ASSERT_TRUE(RunUntil([] { return BrindleKit::AdsManager::Existing()->IsRewardVideoLoaded(); }));
    m_Spot->OnEnter();
    Step();
    ASSERT_TRUE(Row(0).btnVideo->Interactable()) << "a loaded video can be pressed";
    ASSERT_TRUE(Row(0).btnVideo->Press());
    EXPECT_FALSE(Row(0).btnVideo->Interactable()) << "no second press while the video runs";
    // Waits for the video to end and for the button to return, so the checks below see the state
    // after the result has been handled.
    ASSERT_TRUE(RunUntil([&] { return !m_Service->IsShowing() && Row(0).btnVideo->Interactable(); }));
    EXPECT_EQ(Key("PurchasedR0Floor0"), 0);
    EXPECT_TRUE(Shown(&Row(0).btnVideo->GetGameObject()));
    EXPECT_TRUE(FloorsAreTheirOwn());
}

TEST_F(DecorWorld, AWatchedVideoBuysTheRowForNoCoins)
{
    Services::SimulatedAdConfig ads;
    ads.rewardedSeconds = 2.0f;
    StartDecor(ads);
    // 50 coins are fewer than Cherry's price of 200, so the row can only have been bought with the
    // video.
    SetCoins(50);
    ASSERT_TRUE(RunUntil([] { return BrindleKit::AdsManager::Existing()->IsRewardVideoLoaded(); }));
    m_Spot->OnEnter();
    Step();
    m_Panel->SelectPanel(1);
    Row(0).Buy("WatchVideo");
    ASSERT_TRUE(RunUntil([&] { return Key("PurchasedR0Table0") == 1; }));
    EXPECT_EQ(Coins(), 50);
    const auto tops = TableTops();
    // Without this the loop below would pass with no tables at all.
    ASSERT_FALSE(tops.empty());
    for (const Engine::MeshRenderer* top : tops) EXPECT_TRUE(SameColor(top->BaseColor(), kRed));
}

TEST_F(DecorWorld, TheStoredLookIsWornAtStartAndSurvivesARestart)
{
    StartDecor();
    SetCoins(1000);
    m_Spot->OnEnter();
    Step();
    // Buys Marble for 300 and Ferns for 150, both covered by the 1000 coins. Marble is row 1, so a
    // start that always put on row 0 would show Oak and fail.
    Row(1).btnCurrency->Press();
    m_Panel->SelectPanel(2);
    Row(0).btnCurrency->Press();
    EXPECT_TRUE(FloorsAre(kMarble));
    StartDecor();
    EXPECT_TRUE(FloorsAre(kMarble)) << "the row bought, not the first of the kind";
    ASSERT_FALSE(Decor().props.empty());
    for (const Engine::GameObject* plant : Decor().props) EXPECT_TRUE(plant->ActiveSelf());
    // No table look was bought, and the kind stays without a value instead of falling back to its
    // first row.
    EXPECT_FALSE(Decor().Look(DecorType::Table).has_value());
}

TEST_F(DecorWorld, AStoredRowTheDecorNoLongerListsKeepsTheRestaurantsOwnLook)
{
    // Stored before the world starts, because the look is read at that time. The list has floor
    // rows 0 and 1, so 5 stands for a row that has since been taken out.
    Engine::Prefs::SetInt(DecorManager::SelectedIndexKey("R0", DecorType::Floor), 5);
    TestSupport::LogCapture log;
    StartDecor();
    EXPECT_TRUE(FloorsAreTheirOwn());
    // Counts exactly one line: the problem is reported, but not once per floor.
    EXPECT_EQ(log.Count({"R0: stored Floor decor row 5 is not listed"}), 1u) << log.All();
}

TEST_F(DecorWorld, AResetGivesBackTheRestaurantsOwnLook)
{
    StartDecor();
    DecorManager& decor = *DecorManager::Instance();
    const auto tops = TableTops();
    ASSERT_FALSE(tops.empty());
    // The restaurant's own colours are recorded before any change, and the floors one by one, so
    // the reset is compared with what was really there.
    const Engine::Color ownTop = tops.front()->BaseColor();
    std::vector<Engine::Color> ownFloors;
    for (const auto* f : Floors()) ownFloors.push_back(f->meshRenderer->BaseColor());
    decor.ChangeDecor("R0", DecorType::Floor, {kOak});
    decor.ChangeDecor("R0", DecorType::Table, {kRed});
    decor.ChangeDecor("R0", DecorType::Pops, {kFern});
    decor.ChangeDecor("Elsewhere", DecorType::Floor, {kMarble});
    EXPECT_TRUE(FloorsAre(kOak)) << "another restaurant's decor is not worn here";
    // The reset takes an empty colour list, so the original look has to come from what the
    // restaurant itself remembers.
    for (DecorType type : {DecorType::Floor, DecorType::Table, DecorType::Pops}) decor.ResetDecor("R0", type, {});
    const auto floors = Floors();
    ASSERT_EQ(floors.size(), ownFloors.size());
    for (std::size_t i = 0; i < floors.size(); ++i) EXPECT_TRUE(SameColor(floors[i]->meshRenderer->BaseColor(), ownFloors[i]));
    EXPECT_TRUE(SameColor(tops.front()->BaseColor(), ownTop));
    // Plants have no look of their own to go back to; without a plant decor they are hidden.
    for (const Engine::GameObject* plant : Decor().props) EXPECT_FALSE(plant->ActiveSelf());
}

} // namespace
