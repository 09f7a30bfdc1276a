// Restaurants: opening, the patch line and its marker, rebuilding from the save, slots
// and what buying them counts, and the floor the navigation is built from.
#include "game/GameWorldFixture.h"

#include "game/floor/GameSounds.h"

#include "framework/core/PoolManager.h"

#include "engine/audio/Haptics.h"

#include "engine/tween/Tween.h"

#include <glm/gtc/epsilon.hpp>

using namespace GameTest;

namespace {
// Positions match when x, y and z each lie within 0.0001; float rounding of small sums such as 9 +
// 6 stays well below that.
bool Near(const glm::vec3& i_A, const glm::vec3& i_B) { return glm::all(glm::epsilonEqual(i_A, i_B, 1e-4f)); }
} // namespace

class UnitTest : public GameWorld {
protected:
    // Buys whatever patch the marker offers at the moment. After a purchase the marker offers the
    // next one, so repeated calls buy consecutive patches; the balance is set far above the prices
    // used here so that it does not limit the purchase.
    void BuyNextPatch(Unit& i_Unit)
    {
        SetCoins(100000);
        StandOn(*i_Unit.emptyPatch->unlockManager);
    }
    // Works on a slot that is still for sale: until then obj is the unlock spot, afterwards it is
    // the item that was bought. A failed ASSERT returns from this helper alone, so the calling
    // test runs on.
    void BuySlot(PatchUnit& i_Slot)
    {
        SetCoins(100000);
        ASSERT_NE(i_Slot.obj, nullptr);
        UnlockManager* spot = i_Slot.obj->GetComponent<UnlockManager>();
        ASSERT_NE(spot, nullptr) << "the slot shows no spot";
        StandOn(*spot);
    }
    PatchUnit& Slot(Unit& i_Unit, std::size_t i_Patch, std::size_t i_Slot)
    {
        return *i_Unit.unitPatch.at(i_Patch)->patchUnit.at(i_Slot);
    }
};

TEST_F(UnitTest, FreeRestaurantOpensWithItsFirstPatchAndTheMarkerOneStepBeyond)
{
    struct Case {
        int AuthoredTotalExtension;
        int FirstIndex;
    };
    // Opening adds the patch one past the authored extension: -1 gives patch 0 and 0 gives patch
    // 1. With a start at z = 9 and a step of 6, patch 0 lands at z = 3 and its marker at 9, while
    // patch 1 lands at 9 and its marker at 15.
    for (const Case c : {Case{-1, 0}, Case{0, 1}}) {
        SCOPED_TRACE(c.AuthoredTotalExtension);
        // Prefs outlive a Start, so the second case would otherwise rebuild from what the first
        // one saved.
        Engine::Prefs::DeleteAll();
        RestaurantContent a = SmallRestaurant("A", 0);
        a.unitDetail.totalExtension = c.AuthoredTotalExtension;
        a.startPos = {0, 0, 9};
        a.direction = {0, 0, 1};
        a.offset = 6;
        Start(WorldContent{{a, SmallRestaurant("B", 500)}});

        Unit& unit = UnitAt(0);
        EXPECT_TRUE(unit.IsOpen());
        EXPECT_TRUE(unit.IsBuilt());
        EXPECT_TRUE(unit.unitHolder->ActiveSelf());
        EXPECT_FALSE(unit.unitUnlockSystem->ActiveSelf());
        ASSERT_EQ(unit.unitPatch.size(), 1u);
        const UnitPatch& patch = *unit.unitPatch[0];
        EXPECT_EQ(patch.index, c.FirstIndex);
        EXPECT_EQ(unit.unitDetail.totalExtension, c.FirstIndex);
        EXPECT_TRUE(Near(patch.GetTransform().LocalPosition(), glm::vec3(0, 0, 9.0f + 6.0f * static_cast<float>(c.FirstIndex - 1))));

        const EmptyPatch& marker = *unit.emptyPatch;
        EXPECT_EQ(marker.Label, c.FirstIndex + 1);
        EXPECT_TRUE(Near(marker.GetTransform().LocalPosition(), glm::vec3(0, 0, 9.0f + 6.0f * static_cast<float>(c.FirstIndex))));
        // Label, save key and price follow the next index: behind patch 0 they are 1, APatch1 and
        // 100, behind patch 1 they are 2, APatch2 and 200.
        EXPECT_EQ(marker.unlockManager->playerPrefLabel, "APatch" + std::to_string(c.FirstIndex + 1));
        EXPECT_EQ(marker.unlockManager->CostText(), std::to_string(100 * (c.FirstIndex + 1)));
        EXPECT_FALSE(marker.wall->ActiveSelf());

        Unit& forSale = UnitAt(1);
        EXPECT_FALSE(forSale.IsBuilt());
        EXPECT_FALSE(forSale.unitHolder->ActiveSelf());
        EXPECT_TRUE(forSale.unitUnlockSystem->ActiveSelf());
        EXPECT_EQ(forSale.unlockManager->playerPrefLabel, "UnitUnlockCostB");
        EXPECT_EQ(forSale.unlockManager->CostText(), "500");
        EXPECT_TRUE(forSale.unitPatch.empty());
    }
}

TEST_F(UnitTest, BuyingTheLastPatchShowsTheWallInsteadOfAMarker)
{
    Start(WorldContent{{SmallRestaurant("A", 0, 3)}});
    Unit& unit = UnitAt(0);
    SetCoins(1000);
    // Standing just until the patch appears catches the punch while it is still running; a longer
    // stay could let the tween end before it is looked at.
    ASSERT_TRUE(StandUntil(*unit.emptyPatch->unlockManager, [&] { return unit.unitPatch.size() == 2; }));
    EXPECT_TRUE(Engine::Tween::IsTweening(unit.unitPatch[1]->GetTransform())) << "a patch bought in play is punched";
    // Ends the visit begun above. A spot ignores a new contact while the player still counts as
    // standing on it, so the next purchase needs a leave first.
    unit.emptyPatch->unlockManager->OnExit();
    EXPECT_FALSE(unit.emptyPatch->wall->ActiveSelf());

    BuyNextPatch(unit);
    ASSERT_EQ(unit.unitPatch.size(), 3u);
    EXPECT_TRUE(unit.emptyPatch->wall->ActiveSelf());
    EXPECT_FALSE(unit.emptyPatch->patch->ActiveSelf());
    // Three patches stand but two are counted, because the first came free with the restaurant. In
    // the save, 0 means paid in full, while the default of -99 would reveal a key that was never
    // written.
    EXPECT_EQ(Stat("TotalUnlockedFloors"), 2);
    EXPECT_EQ(Stat("UnlockFloor"), 2);
    EXPECT_EQ(Engine::Prefs::GetInt("APatch2", -99), 0);
}

TEST_F(UnitTest, RestartRebuildsExactlyTheBoughtPatchesWithoutPunchAndResumesTheRemainder)
{
    Start(WorldContent{{SmallRestaurant("A", 0, 6)}});
    // Patch k costs 100 * k, so this buys patches 1, 2 and 3 for 100, 200 and 300. With the free
    // patch 0 that makes four, and the marker now offers patch 4 for 400.
    for (int i = 0; i < 3; ++i) BuyNextPatch(UnitAt(0));
    ASSERT_EQ(UnitAt(0).unitPatch.size(), 4u);
    // Pay part of patch 4 (price 400).
    SetCoins(30);
    StandOn(*UnitAt(0).emptyPatch->unlockManager);
    ASSERT_EQ(Engine::Prefs::GetInt("APatch4", -99), 370);
    const int floors = Stat("TotalUnlockedFloors");

    Restart();
    Unit& unit = UnitAt(0);
    ASSERT_EQ(unit.unitPatch.size(), 4u);
    // Position in the vector and patch index must agree after a rebuild, since the tests look
    // patches up by position. A tween here would mean that restoring ran the effects of a
    // purchase.
    for (std::size_t i = 0; i < unit.unitPatch.size(); ++i) {
        EXPECT_EQ(unit.unitPatch[i]->index, static_cast<int>(i));
        EXPECT_FALSE(Engine::Tween::IsTweening(unit.unitPatch[i]->GetTransform())) << "patch " << i;
    }
    EXPECT_EQ(unit.emptyPatch->Label, 4);
    EXPECT_EQ(unit.emptyPatch->unlockManager->CostText(), "370");
    EXPECT_EQ(Stat("TotalUnlockedFloors"), floors) << "rebuilding counts nothing";
    EXPECT_EQ(Engine::Prefs::GetInt("APatch5", -99), -99) << "the patch after it is untouched";
}

TEST_F(UnitTest, FreeSlotShowsItsItemAtOnceAndNeverCountsAsAnUnlockedTable)
{
    Start(WorldContent{{SmallRestaurant("A", 0)}});
    // Slot 0 is the free one and slot 1 the one for sale, so the same patch shows both states: the
    // item itself in one, the unlock spot in the other.
    PatchUnit& free = Slot(UnitAt(0), 0, 0);
    ASSERT_NE(free.obj, nullptr);
    EXPECT_EQ(free.poolType, ePoolType::CustomerTable);
    EXPECT_EQ(free.obj->GetTransform().Parent(), &free.GetTransform());
    EXPECT_EQ(Slot(UnitAt(0), 0, 1).poolType, ePoolType::UnlockSystem);
    Restart();
    EXPECT_EQ(Slot(UnitAt(0), 0, 0).poolType, ePoolType::CustomerTable);
    EXPECT_EQ(Stat("TotalUnlockedTables"), 0);
    EXPECT_EQ(Stat("TotalTablesUnlock"), 0);
}

TEST_F(UnitTest, BuyingASlotPlacesItsItemAndCountsTablesOnly)
{
    struct Case {
        UnlockType Kind;
        ePoolType Item;
        int UnlockedTables;
    };
    // TotalTablesUnlock goes to 1 for both kinds, whereas TotalUnlockedTables and TableUnlock go
    // to 1 for the table and stay at 0 for the arcade. The similar names are separate counters and
    // must not be merged.
    for (const Case c : {Case{UnlockType::CustomerTable, ePoolType::CustomerTable, 1}, Case{UnlockType::Arcade, ePoolType::Arcade, 0}}) {
        SCOPED_TRACE(ToString(c.Kind));
        Engine::Prefs::DeleteAll();
        RestaurantContent a = SmallRestaurant("A", 0);
        a.unitDetail.unitPatchDetail[0].patchUnitDetail[1].unlockType = c.Kind;
        Start(WorldContent{{a}});
        // The item replaces the spot inside the same slot, so this reference stays good while obj
        // changes. After the restart the slot has to be fetched again.
        PatchUnit& slot = Slot(UnitAt(0), 0, 1);
        EXPECT_EQ(slot.StorageKey(), "APatch0PatchUnit1");
        BuySlot(slot);

        EXPECT_EQ(slot.poolType, c.Item);
        ASSERT_NE(slot.obj, nullptr);
        EXPECT_EQ(slot.obj->GetTransform().Parent(), &slot.GetTransform());
        EXPECT_EQ(Engine::Prefs::GetInt("APatch0PatchUnit1", -99), 0);
        EXPECT_EQ(Stat("TotalUnlockedTables"), c.UnlockedTables);
        EXPECT_EQ(Stat("TableUnlock"), c.UnlockedTables);
        EXPECT_EQ(Stat("TotalTablesUnlock"), 1);
        EXPECT_GE(m_Audio.CountPlays("ItemUnlock"), 1);

        // The spot went back to the pool; the bought slot stays bought after a restart.
        Restart();
        EXPECT_EQ(Slot(UnitAt(0), 0, 1).poolType, c.Item);
        EXPECT_EQ(Stat("TotalTablesUnlock"), 1);
    }
}

TEST_F(UnitTest, BoughtItemIsPunchedAndConfettiBurstsOverTheSlot)
{
    Start(WorldContent{{SmallRestaurant("A", 0)}});
    PatchUnit& slot = Slot(UnitAt(0), 0, 1);
    SetCoins(1000);
    ASSERT_TRUE(StandUntil(*slot.obj->GetComponent<UnlockManager>(),
                           [&] { return slot.poolType == ePoolType::CustomerTable; }));
    EXPECT_TRUE(Engine::Tween::IsTweening(slot.obj->GetTransform()));
    const auto* confetti = BrindleKit::PoolManager::Instance()->ActiveObjects.Find(ePoolType::Confetti);
    ASSERT_TRUE(confetti && confetti->List.size() == 1);
    const glm::vec3 at = confetti->List[0]->GetTransform().Position();
    const glm::vec3 slotAt = slot.GetTransform().Position();
    // The burst takes x and z from the slot but a fixed height, so the slot's own y plays no part.
    EXPECT_TRUE(Near(at, glm::vec3(slotAt.x, PatchUnit::ConfettiHeight, slotAt.z)));
    Run(2.0f);
    EXPECT_TRUE(confetti->List.empty()) << "the burst returns to its pool";
}

TEST_F(UnitTest, SlotWhoseItemNoPoolHandsOutStaysALockedSpot)
{
    RestaurantContent a = SmallRestaurant("A", 0);
    // No pool supplies this kind of item, so the spot shows a word in place of a price and takes
    // no payment. The -99 below proves that the visit wrote nothing to the save.
    a.unitDetail.unitPatchDetail[0].patchUnitDetail[1].unlockType = UnlockType::SpinWheel;
    Start(WorldContent{{a}});
    PatchUnit& slot = Slot(UnitAt(0), 0, 1);
    UnlockManager* spot = slot.obj->GetComponent<UnlockManager>();
    EXPECT_EQ(spot->CostText(), "Soon");
    SetCoins(1000);
    StandOn(*spot);
    EXPECT_EQ(Coins(), 1000);
    EXPECT_EQ(slot.poolType, ePoolType::UnlockSystem);
    EXPECT_EQ(Engine::Prefs::GetInt("APatch0PatchUnit1", -99), -99);
}

TEST_F(UnitTest, BuyingARestaurantThroughItsSpotOpensItAndCountsIt)
{
    Start(WorldContent{{SmallRestaurant("A", 0), SmallRestaurant("B", 150)}});
    Unit& b = UnitAt(1);
    SetCoins(2000);
    // Stops once the restaurant is built, in time to see its opening tween; the second that
    // follows gives the opening time to finish before the rest is checked.
    ASSERT_TRUE(StandUntil(*b.unlockManager, [&] { return b.IsBuilt(); }));
    EXPECT_TRUE(Engine::Tween::IsTweening(b.GetTransform()));
    Run(1.0f);
    EXPECT_TRUE(b.IsOpen());
    EXPECT_TRUE(b.IsBuilt());
    EXPECT_FALSE(b.unitUnlockSystem->ActiveSelf());
    ASSERT_EQ(b.unitPatch.size(), 1u);
    EXPECT_EQ(Coins(), 1850);
    EXPECT_EQ(Stat("TotalUnlockedRestaurants"), 1);
    EXPECT_EQ(Stat("TotalSpendedMoney"), 150);
    EXPECT_EQ(Stat("SpendMoney"), 150);
    ASSERT_FALSE(m_Analytics->Events.empty());
    const BrindleKit::AnalyticsEvent& event = m_Analytics->Events.back();
    EXPECT_EQ(event.Category + "/" + event.Action + "/" + event.Label, "Restaurent/Unlock/B");
    EXPECT_EQ(event.Value, 0.0) << "game events carry no value";

    Restart();
    EXPECT_TRUE(UnitAt(1).IsBuilt());
    EXPECT_EQ(Stat("TotalUnlockedRestaurants"), 1);
}

TEST_F(UnitTest, RestaurantsBecomeTopLevelAndItsObjectsFindTheirUnit)
{
    // Authored under a common parent, as a scene might group them.
    Start(WorldContent{{SmallRestaurant("A", 0)}}, TestPools(), [this] {
        Engine::GameObject& world = m_Scene->CreateObject("World");
        world.GetTransform().SetPosition({0, 0, 100});
        // Parenting with true keeps the world position, so the unit sits at local z -100 under a
        // parent at z 100. A detach that carried the local position over would leave it at -100
        // instead of 0.
        UnitAt(0).GetTransform().SetParent(&world.GetTransform(), true);
    });
    Unit& unit = UnitAt(0);
    EXPECT_EQ(unit.GetTransform().Parent(), nullptr);
    EXPECT_FLOAT_EQ(unit.GetTransform().Position().z, 0.0f) << "it stays where it was";
    EXPECT_EQ(FindUnit(*Slot(unit, 0, 0).obj), &unit);
    EXPECT_EQ(FindUnit(unit.emptyPatch->unlockManager->GetGameObject()), &unit);
}

TEST_F(UnitTest, FloorOfOpenRestaurantsGrowsWithPatchesAndTablesAndIsAnnounced)
{
    RestaurantContent a = SmallRestaurant("A", 0);
    a.position = {0, 0, 0};
    a.baseCenter = {0, 0, -5};
    a.baseSize = {16, 10};
    RestaurantContent b = SmallRestaurant("B", 500);
    b.position = {40, 0, 0};
    Start(WorldContent{{a, b}});
    int announced = 0;
    // Subscribed after Start, so anything announced by the first build is not in the count.
    UnitManager::OnLayoutChanged.Subscribe(m_Scene->Life(), [&] { ++announced; });

    std::vector<FloorRect> floors;
    std::vector<ObstacleBox> obstacles;
    UnitManager::Instance()->CollectFloor(floors, obstacles);
    ASSERT_EQ(floors.size(), 2u) << "the open restaurant's base and first patch; nothing of the one for sale";
    // The base is centred at z = -5 and measures 16 by 10, which gives x from -8 to 8 and z from
    // -10 to 0. The rectangles are flat, so their y holds the world's z. Patch 0 adds the 6 units
    // from 0 to 6.
    EXPECT_FLOAT_EQ(floors[0].Min.x, -8.0f);
    EXPECT_FLOAT_EQ(floors[0].Max.y, 0.0f);
    EXPECT_FLOAT_EQ(floors[1].Min.y, 0.0f) << "patch 0 continues the base";
    EXPECT_FLOAT_EQ(floors[1].Max.y, 6.0f);
    // The counters of the restaurant's products stand in the way too.
    const std::size_t counters = UnitAt(0).product.size();
    EXPECT_EQ(obstacles.size(), counters + 1u) << "the counters and the free table";

    BuyNextPatch(UnitAt(0));
    EXPECT_EQ(announced, 1) << "once for the frame the patch was added in";
    // Both lists are emptied so the sizes below describe the second collection alone: base plus
    // two patches make three rectangles, and the new patch brings its own free table as one more
    // obstacle.
    floors.clear();
    obstacles.clear();
    UnitManager::Instance()->CollectFloor(floors, obstacles);
    EXPECT_EQ(floors.size(), 3u);
    EXPECT_EQ(obstacles.size(), counters + 2u);
    Run(1.0f);
    EXPECT_EQ(announced, 1) << "nothing changed since";
}

TEST_F(UnitTest, PatchWithTooFewSlotEntriesLeavesTheRestEmptyWithoutFailing)
{
    RestaurantContent a = SmallRestaurant("A", 0);
    // Takes away the entry of slot 1. The slot object is still built, as the lookup below finds
    // it, but its obj stays null, so code walking the slots has to allow for that.
    a.unitDetail.unitPatchDetail[0].patchUnitDetail.pop_back();
    Start(WorldContent{{a}});
    Unit& unit = UnitAt(0);
    ASSERT_EQ(unit.unitPatch.size(), 1u);
    EXPECT_NE(Slot(unit, 0, 0).obj, nullptr);
    EXPECT_EQ(Slot(unit, 0, 1).obj, nullptr);
    BuyNextPatch(unit);
    EXPECT_EQ(unit.unitPatch.size(), 2u);
}

TEST_F(GameWorld, FloorHapticsFallBackToAPlainVibrationOnlyOnLegacyDevices)
{
    Start(WorldContent{{SmallRestaurant("A", 0)}});
    const std::size_t before = m_Haptics.Size();
    PlayGameHaptic(Engine::HapticType::MediumImpact);
    ASSERT_EQ(m_Haptics.Size(), before + 1);
    const Engine::HapticRecord& played = m_Haptics.Played().back();
    EXPECT_EQ(played.Type, Engine::HapticType::MediumImpact);
    EXPECT_FALSE(played.DefaultToRegularVibrate);
    EXPECT_TRUE(played.AllowVibrationOnLegacyDevices);
}
