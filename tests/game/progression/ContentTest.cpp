// The authored world: the shipped restaurants, pools and upgrade tables are sound, faults
// in content are named, bad files never stop the game, and the game scene builds it all.
#include "game/GameWorldFixture.h"

#include "framework/core/PoolManager.h"

#include "engine/core/SceneManager.h"

#include "support/LogCapture.h"

#include <algorithm>
#include <set>

using namespace GameTest;

namespace {
// Matches a part of a message, so a test can name the fault without repeating the whole sentence.
bool HasFault(const std::vector<std::string>& i_Faults, const std::string& i_Part)
{
    return std::any_of(i_Faults.begin(), i_Faults.end(), [&](const std::string& f) { return f.find(i_Part) != std::string::npos; });
}

// Loads the real restaurant and pool assets before each test, so these tests judge the content
// itself and not just the code that reads it.
class ShippedContent : public GameWorld {
protected:
    void SetUp() override
    {
        GameWorld::SetUp();
        m_World = WorldContent::Load(RestaurantsResource);
        m_ShippedPools = PoolsContent::Load(PoolsResource);
        // A fatal failure in SetUp keeps the test body from running, so the tests may dereference
        // both optionals without a check.
        ASSERT_TRUE(m_World && m_ShippedPools);
    }
    std::optional<WorldContent> m_World;
    std::optional<PoolsContent> m_ShippedPools;
};
} // namespace

TEST_F(ShippedContent, RestaurantsAndPoolsHaveNoAuthoringFault)
{
    const auto faults = Validate(*m_World, &*m_ShippedPools);
    // One failure for each fault, so a single run lists everything that has to be corrected in the
    // assets.
    for (const std::string& f : faults) ADD_FAILURE() << f;
    // An empty world would have no restaurant to find fault with, so the number of restaurants is
    // checked as well.
    EXPECT_GE(m_World->restaurants.size(), 5u);
}

TEST_F(ShippedContent, FirstRestaurantServesFromTheFirstMinuteAndLaterOnesCostMore)
{
    const RestaurantContent& first = m_World->restaurants.front();
    // The first patch stands at totalExtension + 1, so an extension of 0 means entry 1 of the
    // list. The call to at() throws on a bad index, which fails the test instead of reading past
    // the end.
    const auto& firstPatch = first.unitDetail.unitPatchDetail.at(static_cast<std::size_t>(first.unitDetail.totalExtension + 1));
    const auto freeTables = std::count_if(firstPatch.patchUnitDetail.begin(), firstPatch.patchUnitDetail.end(), [](const PatchUnitDetail& s) {
        return s.cost == 0 && s.unlockType == UnlockType::CustomerTable;
    });
    EXPECT_GE(freeTables, 2);
    // The cheapest thing on sale at the start is paid by a handful of orders.
    int cheapest = std::numeric_limits<int>::max();
    // Only positive costs are on sale; free slots and negative costs would otherwise win the
    // minimum. With nothing on sale the value stays at the largest int and the check below fails.
    for (const PatchUnitDetail& s : firstPatch.patchUnitDetail)
        if (s.cost > 0) cheapest = std::min(cheapest, s.cost);
    // With an item cost of 10 the cheapest slot may cost 50 at most.
    EXPECT_LE(cheapest, 5 * first.unitDetail.itemCost);

    // Starts at 1 because each restaurant is compared with the one before it. The order of the
    // list therefore has to be the order of rising prices, and equal prices fail too.
    for (std::size_t i = 1; i < m_World->restaurants.size(); ++i) {
        const RestaurantContent& r = m_World->restaurants[i];
        const RestaurantContent& previous = m_World->restaurants[i - 1];
        SCOPED_TRACE(r.label);
        EXPECT_GT(r.unitDetail.unlockCost, previous.unitDetail.unlockCost);
        EXPECT_GT(r.unitDetail.itemCost, previous.unitDetail.itemCost);
    }
}

TEST_F(ShippedContent, RestaurantsStandSideBySideWithoutOverlapping)
{
    struct Footprint {
        float MinX, MaxX;
    };
    std::vector<Footprint> footprints;
    for (const RestaurantContent& r : m_World->restaurants) {
        // Takes the wider of the base and the patch. With widths 12 and 16 the half is 8, so a
        // restaurant at x = 20 covers 12 to 28.
        const float half = std::max(r.baseSize.x, r.patchTemplate.size.x) * 0.5f;
        footprints.push_back({r.position.x - half, r.position.x + half});
    }
    // Visits each pair once. One footprint must end before the other begins, and edges that just
    // touch count as overlapping. Depth is not compared, so the restaurants have to be spread
    // along x.
    for (std::size_t i = 0; i < footprints.size(); ++i)
        for (std::size_t j = i + 1; j < footprints.size(); ++j)
            EXPECT_TRUE(footprints[i].MaxX < footprints[j].MinX || footprints[j].MaxX < footprints[i].MinX)
                << m_World->restaurants[i].label << " and " << m_World->restaurants[j].label;
}

TEST_F(ShippedContent, UpgradeTablesListTheirRowsInReadingOrder)
{
    const UpgradesData global = UpgradesData::Load(GameUpgradesResource);
    ASSERT_EQ(global.upgrades.upgradeDetails.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        // The row index must equal the enum value, so a row that is moved in the asset fails here.
        EXPECT_EQ(static_cast<std::size_t>(global.upgrades.upgradeDetails[i].upgradeType), i);
        EXPECT_EQ(global.upgrades.upgradeDetails[i].upgradeLevel.size(), 5u);
    }
    for (const RestaurantContent& r : m_World->restaurants) {
        SCOPED_TRACE(r.label);
        // Each restaurant names its own waiter table, so all of them are loaded and checked.
        const UpgradesData waiters = UpgradesData::Load(r.waiterUpgrades);
        // Stops before the indexing below if a table does not have its two rows.
        ASSERT_EQ(waiters.upgrades.upgradeDetails.size(), 2u);
        EXPECT_EQ(waiters.upgrades.upgradeDetails[0].upgradeType, UpgradesType::WaiterSpeed);
        EXPECT_EQ(waiters.upgrades.upgradeDetails[1].upgradeType, UpgradesType::WaiterMagnet);
        // Level 0 is what a waiter has before the first purchase.
        EXPECT_EQ(waiters.upgrades.upgradeDetails[1].upgradeLevel.at(0).value, 0.0f) << "no direct pay before buying";
    }
}

TEST_F(ShippedContent, GameSceneBuildsEveryRestaurantAndPoolFromTheAssets)
{
    // A fresh scene, filled by the registered game scene from the assets and not by the fixture's
    // Start.
    m_Scene = std::make_unique<Engine::Scene>(3);
    // The scene has to be registered before it can be loaded by name.
    RegisterGameScene();
    ASSERT_TRUE(Engine::SceneManager::LoadScene(*m_Scene, GameSceneName));
    Run(0.5f);
    EXPECT_EQ(BrindleKit::GameManager::Instance()->GameState, BrindleKit::eGameState::Playing);
    UnitManager& units = *UnitManager::Instance();
    // Every restaurant gets a unit, locked or not; what differs is whether the unit is built.
    ASSERT_EQ(units.unit.size(), m_World->restaurants.size());
    // Nothing has been bought, so only the first, free restaurant stands, and with a single patch.
    EXPECT_TRUE(units.unit[0]->IsBuilt());
    EXPECT_EQ(units.unit[0]->unitPatch.size(), 1u);
    for (std::size_t i = 1; i < units.unit.size(); ++i) EXPECT_FALSE(units.unit[i]->IsBuilt()) << units.unit[i]->label;
    EXPECT_NE(units.ground, nullptr);
    EXPECT_EQ(units.gameUpgrades.upgrades.upgradeDetails.size(), 4u);

    BrindleKit::PoolManager& pool = *BrindleKit::PoolManager::Instance();
    // Goes through the whole enum, so a pool kind added without an entry in the asset fails here.
    // Enenmy is the one kind that must have no definition.
    for (int i = 0; i < BrindleKit::ePoolTypeCount; ++i) {
        const auto kind = static_cast<ePoolType>(i);
        EXPECT_EQ(pool.PoolItemsDefinition.ContainsKey(kind), kind != ePoolType::Enenmy) << BrindleKit::ToString(kind);
    }
    // The free tables came from the pool built from the list.
    EXPECT_EQ(units.unit[0]->unitPatch[0]->patchUnit[0]->poolType, ePoolType::CustomerTable);
}

TEST(ContentValidation, NamesEachAuthoringFault)
{
    // Fault is a part of the expected message, and Break does the damage to a copy of a sound
    // world.
    struct Case {
        const char* Fault;
        std::function<void(WorldContent&)> Break;
    };
    // Each case breaks one rule. The last sets totalExtension to 3, which makes entry 3 + 1 = 4
    // the first patch, beyond the end of the list.
    const Case cases[] = {
        {"used twice", [](WorldContent& w) { w.restaurants[1].label = w.restaurants[0].label; }},
        {"fewer than two products", [](WorldContent& w) { w.restaurants[1].products.pop_back(); }},
        {"not a food kind", [](WorldContent& w) { w.restaurants[0].products[1] = ePoolType::Waiter; }},
        {"is not free", [](WorldContent& w) { w.restaurants[0].unitDetail.unlockCost = 10; }},
        {"slot entries for 2 template slots", [](WorldContent& w) { w.restaurants[1].unitDetail.unitPatchDetail[2].patchUnitDetail.pop_back(); }},
        {"slot kind None", [](WorldContent& w) { w.restaurants[0].unitDetail.unitPatchDetail[1].patchUnitDetail[1].unlockType = UnlockType::None; }},
        {"'SpinWheel' is not in the pool list", [](WorldContent& w) { w.restaurants[0].unitDetail.unitPatchDetail[1].patchUnitDetail[1].unlockType = UnlockType::SpinWheel; }},
        {"'Pizza' is not in the pool list", [](WorldContent& w) { w.restaurants[0].products[0] = ePoolType::Pizza; }},
        {"first patch 4 is not in its list", [](WorldContent& w) { w.restaurants[0].unitDetail.totalExtension = 3; }},
    };
    PoolsContent pools = TestPools();
    // The small restaurants sell these two foods, so without the entries the sound world would
    // already have faults.
    for (ePoolType food : {ePoolType::Burger, ePoolType::Fries}) pools.pools.push_back(PoolEntry{food, {"x"}, 0});
    // The first restaurant costs nothing because validation demands it; one of the cases breaks
    // exactly that.
    const WorldContent sound{{SmallRestaurant("A", 0), SmallRestaurant("B", 100)}};
    // Without the complete pool list only the content's own faults count.
    auto own = [&](const WorldContent& w) {
        auto faults = Validate(w, &pools);
        // Removes the messages that begin with this text; rfind with position 0 only matches at
        // the start. The short test list lacks many kinds, and their messages would hide the
        // content's own faults.
        faults.erase(std::remove_if(faults.begin(), faults.end(),
                                    [](const std::string& f) { return f.rfind("the pool list has no entry", 0) == 0; }),
                     faults.end());
        return faults;
    };
    // Shows that the starting point has no fault, so whatever the cases report comes from their
    // own change.
    EXPECT_TRUE(own(sound).empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Fault);
        // A new copy for each case, so the damage does not add up.
        WorldContent broken = sound;
        c.Break(broken);
        // Only the named fault is looked for; a change may cause further ones.
        EXPECT_TRUE(HasFault(own(broken), c.Fault));
    }
    // Validates without the filter, to show that a kind absent from the pool list is reported.
    EXPECT_TRUE(HasFault(Validate(sound, &pools), "the pool list has no entry for 'CoinUI'"));
}

TEST(UnlockTypes, MapByNameToThePoolKindsOfTheSameName)
{
    struct Case {
        UnlockType Type;
        std::optional<ePoolType> Kind;
        int KindValue;
    };
    // The numbers pin the pool enum, so reordering it fails here. The -1 for None is never
    // compared, because None has no pool kind.
    const Case cases[] = {{UnlockType::None, std::nullopt, -1},
                          {UnlockType::CustomerTable, ePoolType::CustomerTable, 6},
                          {UnlockType::UnitPatch, ePoolType::UnitPatch, 8},
                          {UnlockType::UnlockSystem, ePoolType::UnlockSystem, 5},
                          {UnlockType::AirHockey, ePoolType::AirHockey, 20},
                          {UnlockType::Arcade, ePoolType::Arcade, 21},
                          {UnlockType::SpinWheel, ePoolType::SpinWheel, 22}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.Type));
        // Compares optionals, so for None an empty result is the right answer.
        EXPECT_EQ(PoolTypeOf(c.Type), c.Kind);
        if (c.Kind) {
            EXPECT_EQ(static_cast<int>(*c.Kind), c.KindValue);
        }
        // Name and value must survive the round trip, None included.
        EXPECT_EQ(ParseUnlockType(ToString(c.Type)), c.Type);
    }
    // An unknown name gives an empty result and is not turned into None.
    EXPECT_FALSE(ParseUnlockType("Table"));
}

TEST(ContentParsing, BadFieldsKeepTheirDefaultsAndRestaurantsWithoutIdentityAreSkipped)
{
    // Six entries: one sound, two with bad fields, and three without a usable label or product.
    // The first three load at indices 0 to 2, and the messages name the positions in this text.
    const char* json = R"({"restaurants": [
        {"label": "Good", "products": ["Burger", "Fries"], "itemCost": 10, "vipItemCost": 25, "unlockCost": 0,
         "patchTemplate": {"size": [16, 6], "slots": [[0, 0, 0]]},
         "patches": [{"patchUnlockCost": 0, "slots": [{"cost": 0}]}, {"patchUnlockCost": 90, "slots": [{"cost": -1, "unlockType": "Arcade"}]}]},
        {"label": "Typo", "products": ["Burger", "Chips"], "itemCost": 10, "vipItemCost": 25, "unlockCost": 0,
         "patchTemplate": {"slots": []}, "patches": []},
        {"label": "Mistyped", "products": ["Burger", "Fries"], "itemCost": "ten", "vipItemCost": 25, "unlockCost": 0,
         "entrance": [1, "two", 3], "patchTemplate": {"slots": [[1, 0, 0]]},
         "patches": [{"patchUnlockCost": 5, "slots": [{"cost": 3, "unlockType": 4}]}]},
        {"products": ["Burger", "Fries"], "itemCost": 10},
        {"label": 7, "products": ["Burger", "Fries"]},
        {"label": "NothingToSell", "products": ["Chips", 3]}
    ]})";
    // Must exist before Parse runs, or the messages would not be captured.
    TestSupport::LogCapture log;
    const auto world = WorldContent::Parse(json, "test.json");
    ASSERT_TRUE(world);
    ASSERT_EQ(world->restaurants.size(), 3u) << log.All();
    const RestaurantContent& good = world->restaurants[0];
    EXPECT_EQ(good.label, "Good");
    EXPECT_EQ(good.products, (std::vector<ePoolType>{ePoolType::Burger, ePoolType::Fries}));
    ASSERT_EQ(good.unitDetail.unitPatchDetail.size(), 2u);
    const PatchUnitDetail& video = good.unitDetail.unitPatchDetail[1].patchUnitDetail.at(0);
    // A negative cost is a legal value here and is kept as written.
    EXPECT_EQ(video.cost, -1);
    EXPECT_EQ(video.unlockType, UnlockType::Arcade);
    // The text does not give this field, so it holds the default.
    EXPECT_EQ(video.defaultType, UnlockType::UnlockSystem);

    const RestaurantContent& typo = world->restaurants[1];
    EXPECT_EQ(typo.label, "Typo");
    EXPECT_EQ(typo.products, (std::vector<ePoolType>{ePoolType::Burger})) << "the unknown product alone is dropped";
    EXPECT_EQ(log.Count({"test.json: restaurants[1].products[1]: unknown name \"Chips\""}), 1u) << log.All();

    const RestaurantContent& mistyped = world->restaurants[2];
    EXPECT_EQ(mistyped.label, "Mistyped");
    EXPECT_EQ(mistyped.unitDetail.itemCost, 0) << "the default";
    EXPECT_EQ(mistyped.unitDetail.vipItemCost, 25) << "the rest of the restaurant loads";
    // One bad element rejects the whole vector; the 1 and the 3 are not mixed with default parts.
    EXPECT_EQ(mistyped.entrance, glm::vec3(7.0f, 0.0f, -1.0f)) << "the default entrance";
    ASSERT_EQ(mistyped.unitDetail.unitPatchDetail.size(), 1u);
    EXPECT_EQ(mistyped.unitDetail.unitPatchDetail[0].patchUnitDetail.at(0).cost, 3);
    // A number is not taken as an enum value, so the 4 leaves the default kind in place.
    EXPECT_EQ(mistyped.unitDetail.unitPatchDetail[0].patchUnitDetail.at(0).unlockType, UnlockType::CustomerTable);
    EXPECT_EQ(log.Count({"test.json: restaurants[2].itemCost: expected an integer, got \"ten\"; keeping 0"}), 1u) << log.All();
    EXPECT_EQ(log.Count({"test.json: restaurants[2].entrance: expected an array of 3 numbers"}), 1u) << log.All();
    EXPECT_EQ(log.Count({"test.json: restaurants[2].patches[0].slots[0].unlockType: expected a string, got 4"}), 1u)
        << log.All();

    EXPECT_EQ(log.Count({"restaurants[3].label: missing; the restaurant is skipped"}), 1u) << log.All();
    EXPECT_EQ(log.Count({"restaurants[4].label: expected a string, got 7; the restaurant is skipped"}), 1u) << log.All();
    EXPECT_EQ(log.Count({"restaurants[5].products: no known product; the restaurant is skipped"}), 1u) << log.All();

    // Empty text, cut-off JSON, an array as root, and a root without a usable list. Both parsers
    // return nothing, which the caller can tell from a world that is merely empty.
    for (const char* bad : {"", "{", "[]", R"({"restaurants": 3})"}) {
        EXPECT_FALSE(WorldContent::Parse(bad, "bad")) << bad;
        EXPECT_FALSE(PoolsContent::Parse(bad, "bad")) << bad;
    }
}

TEST(ContentParsing, PoolEntriesWithBadKindsAreSkippedAndBadFieldsKeepTheirDefaults)
{
    TestSupport::LogCapture log;
    // Nine entries, of which those at 0, 4, 7 and 8 are kept and move up to 0 to 3. A kind may
    // name one template or a list of templates.
    const auto pools = PoolsContent::Parse(
        R"({"pools": [{"kind": "Burger", "template": "Burger", "initialQuantity": 3}, {"kind": "Burgr", "template": "B"},
                      {"kind": "Burger", "template": "Other"}, {"kind": "Cake"}, {"kind": "Customer_", "templates": ["M", 7, "F"]},
                      {"kind": 12, "template": "Coffee"}, {"template": "Donut"},
                      {"kind": "Pizza", "template": "Pizza", "initialQuantity": "lots"},
                      {"kind": "Sushi", "template": "Sushi", "initialQuantity": 1000000}]})",
        "pools.json");
    ASSERT_TRUE(pools);
    ASSERT_EQ(pools->pools.size(), 4u) << "unknown, repeated, template-less and nameless kinds are skipped";
    EXPECT_EQ(pools->pools[0].initialQuantity, 3);
    // Only the 7 is dropped; the two names around it keep their order.
    EXPECT_EQ(pools->pools[1].templates, (std::vector<std::string>{"M", "F"}));
    EXPECT_EQ(pools->pools[2].kind, ePoolType::Pizza);
    EXPECT_EQ(pools->pools[2].initialQuantity, 0);
    EXPECT_EQ(pools->pools[3].kind, ePoolType::Sushi);
    // A quantity over 200 falls back to the default 0 and is not cut to 200.
    EXPECT_EQ(pools->pools[3].initialQuantity, 0);
    // The indices are positions in the source text, so the message for pools[7] belongs to the
    // entry that ended up at index 2.
    for (const char* line : {"pools.json: pools[1].kind: unknown name \"Burgr\"; the entry is skipped",
                             "pools.json: pools[2].kind: 'Burger' is listed twice", "pools.json: pools[3]: kind 'Cake' names no template",
                             "pools.json: pools[4].templates[1]: expected a string, got 7",
                             "pools.json: pools[5].kind: expected a string, got 12; the entry is skipped",
                             "pools.json: pools[6].kind: missing; the entry is skipped",
                             "pools.json: pools[7].initialQuantity: expected an integer, got \"lots\"; keeping 0",
                             "pools.json: pools[8].initialQuantity: 1000000 is outside [0, 200]; keeping 0"})
        EXPECT_EQ(log.Count({line}), 1u) << line << "\n" << log.All();
    // Eight bad spots give eight lines, so nothing is reported twice and the sound entries stay
    // silent.
    EXPECT_EQ(log.Lines().size(), 8u) << log.All();
}

TEST(ContentParsing, APoolListingTwentyThousandTemplatesIsCutWithOneLine)
{
    std::string json = R"({"pools": [{"kind": "Customer_", "initialQuantity": 4, "templates": [)";
    // Puts a comma before every name but the first. The names repeat from Customer_0 to
    // Customer_3, so the length of the list is what is tested here.
    for (int i = 0; i < 20000; ++i) json += (i ? ",\"Customer_" : "\"Customer_") + std::to_string(i % 4) + "\"";
    json += "]}]}";
    TestSupport::LogCapture log;
    const auto pools = PoolsContent::Parse(json, "big.json");
    ASSERT_TRUE(pools);
    ASSERT_EQ(pools->pools.size(), 1u);
    // The list is cut to its limit of 16 and the entry stays usable.
    EXPECT_EQ(pools->pools[0].templates.size(), 16u) << "what the pool builds up front stays small";
    EXPECT_EQ(pools->pools[0].initialQuantity, 4);
    // 19984 names are dropped with one line and not one line each, so a huge file cannot flood the
    // log.
    ASSERT_EQ(log.Lines().size(), 1u) << log.All();
    EXPECT_EQ(log.Count({"big.json: pools[0].templates: 20000 elements are over the limit of 16"}), 1u) << log.All();
}

TEST_F(GameWorld, UnreadableContentStartsAnEmptyWorldAndKeepsTheSave)
{
    // Saved before the start, so that a start with an empty world has something it could wrongly
    // overwrite.
    Engine::Prefs::SetInt("CoinsAmount", 4321);
    Engine::Prefs::SetInt("UnitUnlockCostBurgerBarn", 0);
    // Both texts fail to parse, the second because its root is an array, and value_or turns each
    // failure into empty content.
    Start(WorldContent::Parse("{ not json", "broken").value_or(WorldContent{}),
          PoolsContent::Parse("[]", "broken").value_or(PoolsContent{}));
    Run(1.0f);
    // The game still reaches the playing state with no restaurant at all.
    EXPECT_EQ(BrindleKit::GameManager::Instance()->GameState, BrindleKit::eGameState::Playing);
    EXPECT_TRUE(UnitManager::Instance()->unit.empty());
    EXPECT_EQ(Coins(), 4321);
    // The fallback -1 tells a deleted key from a stored 0, which here has to survive even though
    // the world no longer holds any restaurant.
    EXPECT_EQ(Engine::Prefs::GetInt("UnitUnlockCostBurgerBarn", -1), 0);
}
