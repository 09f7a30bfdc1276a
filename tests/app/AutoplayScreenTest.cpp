// The autoplay's screen keeps what it gathered between two gatherings: a gathering after
// objects came, went or changed must see exactly what a gathering from scratch sees, and
// a look into a used observation what a look into a fresh one sees.
#include "game/GameWorldFixture.h"

#include "app/autoplay/Autoplay.h"

#include "game/progression/ProgressionTemplates.h"

#include <algorithm>
#include <functional>
#include <string>

using namespace GameTest;

namespace {
class AutoplayScreen : public GameWorld {
protected:
    void SetUp() override
    {
        GameWorld::SetUp();
        Start(WorldContent{{SmallRestaurant("R0", 0, 4)}});
        SetCoins(40);
        Run(1.0f);
    }

    // The first spot offered for coins, as a look reads i
    UnlockManager* SpotForSale()
    {
        for (UnlockManager* spot : m_Scene->FindObjectsOfType<UnlockManager>())
            if (spot->rewardType == UnlockManager::RewardType::Cash && !spot->CostText().empty() &&
                std::all_of(spot->CostText().begin(), spot->CostText().end(), [](char c) { return c >= '0' && c <= '9'; }))
                return spot;
        return nullptr;
    }

    // A new spot of its own, for sale at i_Price, standing at i_A
    UnlockManager& NewSpot(int i_Price, const glm::vec3& i_At)
    {
        Engine::GameObject& object = m_Scene->CreateObject("ExtraSpot");
        ProgressionTemplates::BuildUnlockSpot(object);
        object.GetTransform().SetPosition(i_At);
        auto& spot = *object.GetComponent<UnlockManager>();
        spot.receiver = &object;
        spot.unlockCost = i_Price;
        spot.playerPrefLabel = "ExtraSpot" + std::to_string(++m_Extra);
        spot.Init();
        return spot;
    }

    int m_Extra = 0;
};
} // namespace

TEST_F(AutoplayScreen, AGatheringAfterAChangeSeesWhatAFreshGatheringSees)
{
    struct Case {
        const char* name;
        std::function<void()> change;
        int spotsAdded; // spots for sale the change adds (negative: takes away)
    };
    const Case cases[] = {
        {"a spot hidden", [this] { SpotForSale()->GetGameObject().SetActive(false); }, -1},
        {"a spot built", [this] { NewSpot(70, {3, 0, 3}); }, 1},
        {"a hidden spot shown again",
         [this] {
             UnlockManager& spot = NewSpot(80, {5, 0, 3});
             spot.GetGameObject().SetActive(false);
             Run(1.0f / 60.0f);
             spot.GetGameObject().SetActive(true);
         },
         1},
        {"a spot destroyed and another built after it",
         [this] {
             UnlockManager* old = SpotForSale();
             const glm::vec3 at = old->GetTransform().Position();
             m_Scene->Destroy(old->GetGameObject());
             Run(1.0f / 60.0f);
             NewSpot(90, at + glm::vec3(1, 0, 0));
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restaurant::App::Screen screen;
        screen.Refresh(*m_Scene, true);
        Restaurant::App::Observation seen;
        screen.Look(seen);
        ASSERT_TRUE(seen.HasPlayer);
        ASSERT_FALSE(seen.Spots.empty());
        const Restaurant::App::Observation before = seen;

        c.change();
        Run(1.0f / 60.0f);
        screen.Refresh(*m_Scene, true);
        screen.Look(seen);
        const Restaurant::App::Observation fresh = Restaurant::App::Look(*m_Scene);
        EXPECT_EQ(seen, fresh);
        EXPECT_EQ(static_cast<int>(seen.Spots.size()), static_cast<int>(before.Spots.size()) + c.spotsAdded);
        EXPECT_NE(seen, before) << "the change shows";
    }
}

TEST_F(AutoplayScreen, BetweenGatheringsALookReadsTheGatheredObjectsAsTheyAreNow)
{
    Restaurant::App::Screen screen;
    screen.Refresh(*m_Scene, true);
    Restaurant::App::Observation seen;
    screen.Look(seen);
    const std::size_t spots = seen.Spots.size();
    ASSERT_GT(spots, 0u);

    // Hidden: gone from the next look at once, without a gathering.
    UnlockManager* spot = SpotForSale();
    spot->GetGameObject().SetActive(false);
    screen.Refresh(*m_Scene);
    screen.Look(seen);
    EXPECT_EQ(seen.Spots.size(), spots - 1);
    // Shown again: back once a gathering is due.
    spot->GetGameObject().SetActive(true);
    Run(1.1f);
    screen.Refresh(*m_Scene);
    screen.Look(seen);
    EXPECT_EQ(seen.Spots.size(), spots);
    EXPECT_EQ(seen, Restaurant::App::Look(*m_Scene));
}
