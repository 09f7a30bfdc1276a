// Fences around the open floor, the path to the next lot, and what the spots show, over
// the planner's own cases and the shipped world.
#include "game/GameScene.h"
#include "game/progression/Confetti.h"
#include "game/progression/FloorFence.h"
#include "game/progression/RestaurantContent.h"
#include "game/progression/SpotLook.h"
#include "game/progression/Unit.h"
#include "game/progression/UnitManager.h"
#include "game/progression/UnlockManager.h"

#include "framework/core/StorageManager.h"

#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/graphics/WorldLabel.h"
#include "engine/prefs/PreferenceStore.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace Restaurant;
using namespace Restaurant::Data;
using namespace Restaurant::Floor;
using namespace Restaurant::Progression;

namespace {

// Floors are given flat, as x and z. The z of the world is the y of the vectors, so a point {0,
// -6} in these tests lies at x 0 and z -6.
FloorRect Rect(float i_MinX, float i_MinZ, float i_MaxX, float i_MaxZ) { return FloorRect{{i_MinX, i_MinZ}, {i_MaxX, i_MaxZ}, 0.0f}; }

// The sum does not depend on how an edge is cut into segments, so the tests can compare outlines
// without fixing the number of pieces.
float Total(const std::vector<FenceSegment>& i_Segments)
{
    float sum = 0.0f;
    for (const FenceSegment& s : i_Segments) sum += s.Length();
    return sum;
}

// Whether some fence runs over the point (within a hair).
bool Fenced(const std::vector<FenceSegment>& i_Segments, const glm::vec2& i_Point)
{
    // Tests the point against the segment's bounding box, widened by 0.01. That equals lying on
    // the fence only for segments along x or z; a slanted one would cover its whole box.
    return std::any_of(i_Segments.begin(), i_Segments.end(), [&](const FenceSegment& s) {
        const glm::vec2 lo = glm::min(s.From, s.To) - 0.01f, hi = glm::max(s.From, s.To) + 0.01f;
        return i_Point.x >= lo.x && i_Point.x <= hi.x && i_Point.y >= lo.y && i_Point.y <= hi.y;
    });
}

TEST(FencePlan, OnlyTheOuterEdgesOfTouchingFloorsAreFenced)
{
    // A 16 x 10 base with a 16 x 6 patch in front: one 16 x 16 outline.
    const std::vector<FenceSegment> two = OuterEdges({Rect(-8, 0, 8, 10), Rect(-8, -6, 8, 0)});
    // The outline is 4 x 16 = 64. Had the shared edge at z 0 been kept for both floors, it would
    // have added 2 x 16.
    EXPECT_FLOAT_EQ(Total(two), 64.0f);
    EXPECT_FALSE(Fenced(two, {0.0f, 0.0f})) << "no fence where the patch meets the base";
    EXPECT_TRUE(Fenced(two, {0.0f, -6.0f}));
    EXPECT_TRUE(Fenced(two, {8.0f, 5.0f}));
    // A narrower piece against a wider one leaves the wider one's shoulders fenced.
    const std::vector<FenceSegment> shoulders = OuterEdges({Rect(-8, 0, 8, 10), Rect(-4, -6, 4, 0)});
    // The base's back and sides, its two shoulders, the patch's front and sides.
    EXPECT_FLOAT_EQ(Total(shoulders), 16 + 2 * 10 + 2 * 4 + 8 + 2 * 6);
    EXPECT_TRUE(Fenced(shoulders, {-6.0f, 0.0f}));
    EXPECT_FALSE(Fenced(shoulders, {0.0f, 0.0f}));
    EXPECT_TRUE(OuterEdges({}).empty());
}

TEST(FencePlan, BuyingAPatchMovesTheFenceOutAndTheOldEndGoesInside)
{
    // An open lot with its floors, its entrance and no spot to lead to. It is planned alone, so
    // its neighbours play no part in the result.
    FenceInput before{true, {Rect(-8, 0, 8, 10), Rect(-8, -6, 8, 0)}, glm::vec2(7.0f, 1.5f), {}};
    FenceInput after = before;
    after.Floor.push_back(Rect(-8, -12, 8, -6));
    const FencePlan one = PlanFences({before})[0];
    const FencePlan two = PlanFences({after})[0];
    EXPECT_TRUE(Fenced(one.Segments, {0.0f, -6.0f}));
    EXPECT_FALSE(Fenced(two.Segments, {0.0f, -6.0f})) << "the old end is inside now";
    EXPECT_TRUE(Fenced(two.Segments, {0.0f, -12.0f}));
    EXPECT_TRUE(Fenced(two.Segments, {-8.0f, -9.0f}));
    // The outline grows from 16 x 16 to 16 x 22, that is from 64 to 76. The entrance opening
    // shortens both alike and drops out of the difference.
    EXPECT_NEAR(Total(two.Segments) - Total(one.Segments), 12.0f, 1e-3f) << "two sides of 6 more";
}

TEST(FencePlan, OpeningsAtTheEntranceAndTowardsTheNextLotWithAPathToIt)
{
    // The entrance lies at x 7, one unit inside the edge at x 8, and the gap is cut into that edge
    // at the same z. The last value is the lot's own spot, which the lot before it would lead to.
    const FenceInput open{true, {Rect(-8, -6, 8, 10)}, glm::vec2(7.0f, -4.0f), glm::vec2(0.0f, 3.0f)};
    const FenceInput forSale{false, {}, std::nullopt, glm::vec2(40.0f, 3.0f)};
    // The order of the list matters: a plan looks to the lot after it for its path and second
    // opening, and the last lot has none to look to.
    const std::vector<FencePlan> plans = PlanFences({open, forSale});
    ASSERT_EQ(plans.size(), 2u);
    const FencePlan& a = plans[0];
    EXPECT_FALSE(Fenced(a.Segments, {8.0f, -4.0f})) << "customers come in at the entrance";
    EXPECT_FALSE(Fenced(a.Segments, {8.0f, 3.0f})) << "the way to the lot for sale";
    EXPECT_TRUE(Fenced(a.Segments, {8.0f, 8.0f}));
    // The two gaps, around z -4 and z 3 on the same side, lie far enough apart to count in full,
    // so exactly two openings are missing from the outline of 64.
    EXPECT_FLOAT_EQ(Total(a.Segments), 64.0f - 2 * FenceOpening);
    ASSERT_EQ(a.Paths.size(), 1u) << "straight across to the spot";
    EXPECT_FLOAT_EQ(a.Paths[0].Min.x, 8.0f);
    // The lot for sale has no fence to stop at, so the path runs on to the x of its spot.
    EXPECT_FLOAT_EQ(a.Paths[0].Max.x, 40.0f);
    EXPECT_FLOAT_EQ(a.Paths[0].Max.y - a.Paths[0].Min.y, FenceOpening);
    EXPECT_TRUE(plans[1].Segments.empty() && plans[1].Paths.empty()) << "a lot for sale has no fence";

    // Once the next one is open the path runs to an opening in its fence, and a spot off
    // the line gives an L of two strips.
    const FenceInput next{true, {Rect(32, -2, 48, 10)}, std::nullopt, glm::vec2(40.0f, 3.0f)};
    const std::vector<FencePlan> both = PlanFences({open, next});
    // The gap in the second fence is at the edge facing the first lot, x 32, on the z of the spot,
    // so the path meets it in a straight line.
    EXPECT_FALSE(Fenced(both[1].Segments, {32.0f, 3.0f}));
    EXPECT_EQ(both[1].Paths.size(), 0u) << "nothing after the last restaurant";
    // The spot is at z -20 while the first lot's floor ends at z -6, so no straight strip along x
    // can reach it.
    const FenceInput offLine{false, {}, std::nullopt, glm::vec2(30.0f, -20.0f)};
    const FencePlan bent = PlanFences({open, offLine})[0];
    EXPECT_EQ(bent.Paths.size(), 2u);
}

// The shipped world, fresh or with stored purchases, loaded as the game does.
class ShippedWorld : public testing::Test {
protected:
    void SetUp() override
    {
        // Stored purchases outlive a scene, so they are cleared before and after each test.
        // Loading is left to the test, which can store purchases of its own in between.
        Engine::Prefs::DeleteAll();
        Engine::Resources::SetRoot(RESTAURANT_ASSETS_DIR);
    }
    void TearDown() override { Engine::Prefs::DeleteAll(); }
    // Has to come after the test's own SetInt calls, as the world takes its purchases from the
    // store while it loads. The three frames let the scene settle before it is looked at.
    void Load()
    {
        RegisterGameScene();
        ASSERT_TRUE(Engine::SceneManager::LoadScene(m_Scene, GameSceneName));
        m_Scene.Run(3);
    }
    Unit& UnitNamed(const std::string& i_Label)
    {
        for (Unit* u : UnitManager::Instance()->unit)
            if (u->label == i_Label) return *u;
        ADD_FAILURE() << i_Label;
        // A wrong label is reported as a failure, and the first unit is handed back only so that
        // the reference is valid. The list must not be empty.
        return *UnitManager::Instance()->unit.front();
    }
    // Looks at direct children only and gives null for a unit without a fence, which is what a lot
    // for sale is recognised by.
    const FloorFence* FenceOf(const Unit& i_Unit)
    {
        for (const Engine::Transform* c : i_Unit.GetTransform().Children())
            if (const auto* f = c->GetGameObject().GetComponent<FloorFence>()) return f;
        return nullptr;
    }
    // The floor grows towards negative z, so the smallest z of the fence is its far end. The unit
    // must have a fence, since the result of FenceOf is used unchecked.
    float FarEnd(const Unit& i_Unit)
    {
        float z = 1e9f;
        for (const FenceSegment& s : FenceOf(i_Unit)->Plan().Segments) z = std::min({z, s.From.y, s.To.y});
        return z;
    }
    // The spot whose label names what it sells, or null.
    UnlockManager* SpotSelling(const std::string& i_Goods)
    {
        // When several spots sell the same goods, the last one found is returned.
        UnlockManager* found = nullptr;
        for (UnlockManager* s : m_Scene.FindObjectsOfType<UnlockManager>())
            if (const SpotLook* look = s->GetGameObject().GetComponent<SpotLook>(); look && look->goods && look->goods->Text() == i_Goods)
                found = s;
        return found;
    }
    Engine::Scene m_Scene;
};

TEST_F(ShippedWorld, TheFenceRingsTheOpenFloorWithAPathToTheNextLot)
{
    Load();
    const Unit& first = UnitNamed("BurgerBarn");
    ASSERT_NE(FenceOf(first), nullptr);
    EXPECT_FLOAT_EQ(FarEnd(first), -12.0f) << "round the first patch and the floor piece on sale beyond it";
    EXPECT_EQ(FenceOf(UnitNamed("CoffeeCorner")), nullptr) << "for sale: no fence";
    EXPECT_FALSE(FenceOf(first)->Plan().Paths.empty()) << "a path to the next lot";

    // The fence stands just outside the floor's edge.
    for (const FenceSegment& s : FenceOf(first)->Plan().Segments) {
        const ObstacleBox box = FloorFence::PieceBox(s);
        const glm::vec2 mid = (s.From + s.To) * 0.5f;
        // The middle of the box lies half a thickness outside the floor's edge, so the inner face
        // of the fence runs along the edge and takes nothing from the floor.
        EXPECT_NEAR(glm::dot(glm::vec2(box.Center.x, box.Center.z) - mid, s.Outward), FloorFence::Thickness * 0.5f, 1e-4f);
    }
}

TEST_F(ShippedWorld, ABoughtPatchCarriesTheFenceOnByOnePatch)
{
    // A stored remainder of 0 means bought. The fence then goes round the next piece on sale as
    // well, from -12 to -18.
    Engine::Prefs::SetInt("BurgerBarnPatch1", 0);
    Load();
    EXPECT_FLOAT_EQ(FarEnd(UnitNamed("BurgerBarn")), -18.0f);
}

TEST_F(ShippedWorld, SpotsNameWhatTheySellAndFillTheirRingAsTheyArePaid)
{
    // Three quarters of the second restaurant's authored price paid in.
    const std::optional<WorldContent> world = WorldContent::Load("data/Restaurants.json");
    // Guards the index and the label used below, so a reordered world file fails here and not in a
    // puzzling ring value.
    ASSERT_TRUE(world && world->restaurants.size() > 1 && world->restaurants[1].label == "CoffeeCorner");
    // The store holds what is still to be paid, not what was paid: a quarter left makes a ring of
    // 1 - 0.25 = 0.75. The division drops the remainder, hence the tolerance of 0.01 below.
    Engine::Prefs::SetInt("UnitUnlockCostCoffeeCorner", world->restaurants[1].unitDetail.unlockCost / 4);
    Load();
    std::map<std::string, const UnlockManager*> byName;
    for (const UnlockManager* spot : m_Scene.FindObjectsOfType<UnlockManager>()) {
        const SpotLook* look = spot->GetGameObject().GetComponent<SpotLook>();
        ASSERT_NE(look, nullptr);
        ASSERT_NE(look->goods, nullptr);
        // Spots with the same goods overwrite each other, so the map shows which goods are on sale
        // and not how many spots sell them.
        byName[look->goods->Text()] = spot;
    }
    for (const char* name : {"Table", "Floor", "Reception", "CoffeeCorner", "PizzaPlaza"})
        EXPECT_TRUE(byName.count(name)) << name;
    // The checks above do not end the test, so at is used here: a name that is not there throws
    // instead of adding a null spot to the map.
    const auto ring = [&](const char* i_Name) { return byName.at(i_Name)->GetGameObject().GetComponent<SpotLook>()->cost->RingFill(); };
    EXPECT_NEAR(ring("CoffeeCorner"), 0.75f, 0.01f);
    EXPECT_FLOAT_EQ(ring("PizzaPlaza"), 0.0f) << "nothing paid yet";
    EXPECT_EQ(byName.at("Reception")->GetGameObject().GetComponent<SpotLook>()->goods->Icon(), "bell");
}

// A spot left waiting a long while still answers as soon as a payment starts, and its
// coins land after the player stepped off.
TEST_F(ShippedWorld, AnIdleSpotLaunchesItsCoinAsAPaymentStartsAndLandsIt)
{
    // Online, so no connection notice stops the clock.
    const Engine::NetworkReachability reachability = Engine::Application::InternetReachability();
    // The setting belongs to the whole process, so the old value is kept and put back at the end.
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Load();
    UnlockManager* spot = SpotSelling("CoffeeCorner");
    ASSERT_NE(spot, nullptr);
    const SpotLook* look = spot->GetGameObject().GetComponent<SpotLook>();
    m_Scene.Run(60 * 60);
    EXPECT_TRUE(look->IsAsleep()) << "a minute with nothing to show";
    ASSERT_EQ(look->FlyingCount(), 0u);

    // Far more than needed, so an empty purse cannot hold the payment back.
    BrindleKit::StorageManager::Instance()->SetCoinsAmount(1000000);
    const int before = spot->remainingCost;
    spot->OnEnter();
    // Both stay -1 until first seen, and the loop ends with the first coin in the air. The payment
    // is looked at before the coin, so both can be noted in the same frame.
    int paidAt = -1, flyingAt = -1;
    for (int frame = 0; frame < 120 && flyingAt < 0; ++frame) {
        m_Scene.Run(1);
        if (paidAt < 0 && spot->remainingCost < before) paidAt = frame;
        if (look->FlyingCount() > 0) flyingAt = frame;
    }
    ASSERT_GE(paidAt, 0) << "the player paid in";
    EXPECT_GE(flyingAt, paidAt);
    // One frame of delay is allowed, because the spot's look may be updated before the payment of
    // that frame and see it only in the next.
    EXPECT_LE(flyingAt, paidAt + 1) << "the coin leaves the player at once";

    spot->OnExit();
    // Nothing is paid during these 40 frames, so coins have to finish their flight without a new
    // payment keeping the look awake.
    m_Scene.Run(40);
    EXPECT_EQ(look->FlyingCount(), 0u) << "landed, though nothing is paid any more";
    for (const Engine::Transform* coin : look->coins)
        EXPECT_TRUE(!coin || !coin->GetGameObject().ActiveSelf()) << "hidden once landed";
    Engine::Application::SetInternetReachability(reachability);
}

// A waiting spot hidden and shown again reads its spot anew, like one that never waited.
TEST_F(ShippedWorld, AWaitingSpotHiddenAndShownAgainReadsItsSpotAnew)
{
    // Only 1 is left to pay, so the ring starts almost full. That makes the change to no ring at
    // the end come from the new reading and not from an empty ring.
    Engine::Prefs::SetInt("UnitUnlockCostCoffeeCorner", 1);
    Load();
    UnlockManager* spot = SpotSelling("CoffeeCorner");
    ASSERT_NE(spot, nullptr);
    const SpotLook* look = spot->GetGameObject().GetComponent<SpotLook>();
    m_Scene.Run(10);
    ASSERT_TRUE(look->IsAsleep());
    ASSERT_GT(look->cost->RingFill(), 0.9f);

    spot->GetGameObject().SetActive(false);
    // Changed while the spot is hidden and without telling its look, so only being shown again can
    // make it notice.
    spot->isForSale = false;
    spot->GetGameObject().SetActive(true);
    m_Scene.Run(1);
    EXPECT_FLOAT_EQ(look->cost->RingFill(), -1.0f) << "no ring on a spot no longer for sale";
}

// The floor spot moves on to the next patch when bought; its burst still goes up where the
// player bought it, also after the spot waited.
TEST_F(ShippedWorld, AWaitingSpotBurstsWhereItWasBoughtThoughItMovedOn)
{
    Load();
    UnlockManager* spot = SpotSelling("Floor");
    ASSERT_NE(spot, nullptr);
    m_Scene.Run(10);
    ASSERT_TRUE(spot->GetGameObject().GetComponent<SpotLook>()->IsAsleep());
    // A copy taken before the purchase, because Unlock moves the spot to the next patch at once.
    const glm::vec3 paidAt = spot->GetTransform().Position();

    spot->Unlock();
    ASSERT_GT(glm::distance(spot->GetTransform().Position(), paidAt), 1.0f) << "the spot moved on";
    bool burst = false;
    // Other confetti may exist in the scene, so it is enough that one stands 1.5 above the old
    // place. A burst at the spot's new place would not match.
    for (const Confetti* confetti : m_Scene.FindObjectsOfType<Confetti>())
        burst = burst || glm::distance(confetti->GetTransform().Position(), paidAt + glm::vec3(0.0f, 1.5f, 0.0f)) < 1e-4f;
    EXPECT_TRUE(burst) << "confetti over where it was bought";
}

TEST(SpotRing, FollowsTheRemainderAndShowsNothingForVideoOrUnsoldSpots)
{
    // The fill is the share already paid, so 150 of 300 gives 0.5. It is held between 0 and 1: a
    // remainder of -4 counts as paid up, and 400 of 300 as nothing paid. The value -1 means no
    // ring, for a full price of 0, which could not be divided by, and for a spot not for sale,
    // whatever its remainder.
    const struct {
        int Remaining, Full;
        bool ForSale;
        float Fill;
    } cases[] = {{300, 300, true, 0.0f}, {150, 300, true, 0.5f}, {0, 300, true, 1.0f}, {-4, 300, true, 1.0f},
                 {-1, 300, false, -1.0f}, {100, 0, true, -1.0f}, {100, 300, false, -1.0f}, {400, 300, true, 0.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(SpotRingFill(c.Remaining, c.Full, c.ForSale), c.Fill) << c.Remaining << " of " << c.Full;
}

} // namespace
