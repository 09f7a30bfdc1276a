// VIP bags: each bag opened is worth 250 more until one is collected; an offer survives
// stepping off and on; a bag pays once.
#include "ScreensWorldFixture.h"

#include "game/floor/Briefcase.h"
#include "game/floor/CustomerTemplates.h"

#include "engine/ui/Text.h"

#include <algorithm>

namespace ScreensTest {
namespace {
using Restaurant::Floor::Briefcase;

// Drops VIP bags into the running game and checks what their screen offers, pays and records.
// DropBag puts a bag on the floor, the test calls its OnEnter and OnExit in place of a player, and
// after a short run the offer is read from the screen's text. Collect presses the no-thanks button
// and waits for the payout. The tests then compare coins, the saved counter and the logged events,
// with faked answers where a video is pressed.
class BagReward : public ScreensWorld {
protected:
    void SetUp() override
    {
        ScreensWorld::SetUp();
        StartScreens();
        Run(2.0f);
    }
    Briefcase& DropBag()
    {
        Engine::GameObject* bag = m_Scene->Instantiate(Restaurant::Floor::BriefcaseTemplate());
        bag->GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, 8.0f));
        m_Scene->Step(GameTest::kFrame);
        return *bag->GetComponent<Briefcase>();
    }
    // Analytics events ("Reward", i_Action, "VIP_Bag") sent so far.
    long Logged(const std::string& i_Action) const
    {
        return std::count_if(m_Analytics->Events.begin(), m_Analytics->Events.end(), [&](const auto& e) {
            return e.Category == "Reward" && e.Action == i_Action && e.Label == "VIP_Bag";
        });
    }
    std::string Offer() const { return m_Bags->txtCurrReward->GetText(); }
    bool Collect()
    {
        if (!Click(m_Bags->nothanks)) return false;
        // The comma runs two more seconds after the screen has closed, for coins still on their
        // way, and then yields true; a screen that stays open gives false.
        return RunUntil([&] { return !m_Bags->GetGameObject().ActiveSelf(); }) && (Run(2.0f), true);
    }
};

TEST_F(BagReward, FirstBagOffersTwoHundredFiftyAndCollectingResetsTheCounter)
{
    Briefcase& bag = DropBag();
    // Collecting destroys the bag, so the reference must not be used afterwards; the handle can
    // still be asked and turns false.
    const Engine::Handle<Briefcase> handle = bag.GetHandle<Briefcase>();
    bag.OnEnter();
    Run(0.1f);
    ASSERT_TRUE(m_Bags->IsShown());
    EXPECT_EQ(Offer(), "$250");
    ASSERT_TRUE(Collect());
    EXPECT_EQ(Coins(), 250);
    EXPECT_EQ(Stat("BriefcaseCounter"), 0);
    EXPECT_FALSE(handle) << "a collected bag is gone";
    EXPECT_EQ(Logged("Open"), 1);
    EXPECT_EQ(Logged("Claim"), 1);

    DropBag().OnEnter();
    Run(0.1f);
    EXPECT_EQ(Offer(), "$250") << "after a collection the next bag starts again";
}

TEST_F(BagReward, BagLeftUncollectedRaisesTheNextOne)
{
    Briefcase& first = DropBag();
    first.OnEnter();
    Run(0.1f);
    first.OnExit();
    // The first bag's minute runs out unopened.
    Run(61.0f);
    DropBag().OnEnter();
    Run(0.1f);
    // Opening the first bag took the counter from 0 to 250 and leaving it did not clear it, so the
    // second offers 250 + 250 = 500.
    EXPECT_EQ(Offer(), "$500");
    ASSERT_TRUE(Collect());
    EXPECT_EQ(Coins(), 500);
}

TEST_F(BagReward, SteppingOffAndOnKeepsTheSameOffer)
{
    Briefcase& bag = DropBag();
    bag.OnEnter();
    Run(0.1f);
    bag.OnExit();
    ASSERT_TRUE(RunUntil([&] { return !m_Bags->GetGameObject().ActiveSelf(); }));
    bag.OnEnter();
    Run(0.1f);
    EXPECT_TRUE(m_Bags->IsShown());
    EXPECT_EQ(Offer(), "$250");
    EXPECT_EQ(Stat("BriefcaseCounter"), 250) << "the same bag is not counted again";
    EXPECT_EQ(Logged("Open"), 1);
}

TEST_F(BagReward, PaysOnceWhateverIsPressedWhileTheCoinsFly)
{
    m_Videos.Loaded = true;
    // Silent leaves the video unanswered until PendingSuccess is called, so its reward arrives
    // after the other button has claimed the bag. A second payment would show as 500 coins.
    m_Videos.Next = FakeVideos::Answer::Silent;
    Briefcase& bag = DropBag();
    bag.OnEnter();
    Run(0.1f);
    ASSERT_TRUE(Click(m_Bags->btnVideo));
    ASSERT_TRUE(Click(m_Bags->nothanks));
    EXPECT_FALSE(Click(m_Bags->nothanks));
    m_Videos.PendingSuccess();
    ASSERT_TRUE(RunUntil([&] { return !m_Bags->GetGameObject().ActiveSelf(); }));
    Run(2.0f);
    EXPECT_EQ(Coins(), 250);
}

TEST_F(BagReward, BagGoneWhileItsScreenIsUpPaysNothing)
{
    Briefcase& bag = DropBag();
    const Engine::Handle<Briefcase> handle = bag.GetHandle<Briefcase>();
    bag.OnEnter();
    // Nobody steps off here; the bag runs out after its minute, and 70 seconds leave room for
    // that.
    ASSERT_TRUE(RunUntil([&] { return !handle; }, 70.0f));
    Click(m_Bags->nothanks);
    Run(1.0f);
    EXPECT_FALSE(m_Bags->GetGameObject().ActiveSelf());
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Stat("BriefcaseCounter"), 250) << "an uncollected bag still raises the next one";
}

TEST_F(BagReward, VideoWithoutRewardGivesTheVideoButtonBack)
{
    m_Videos.Loaded = true;
    m_Videos.Next = FakeVideos::Answer::NoReward;
    Briefcase& bag = DropBag();
    bag.OnEnter();
    Run(0.1f);
    ASSERT_TRUE(Click(m_Bags->btnVideo));
    // No frame has run since the click, so the fake's answer came within it and the button must be
    // usable again at once.
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(Interactable(m_Bags->btnVideo));
    m_Videos.Next = FakeVideos::Answer::Reward;
    ASSERT_TRUE(Click(m_Bags->btnVideo));
    ASSERT_TRUE(RunUntil([&] { return !m_Bags->GetGameObject().ActiveSelf(); }));
    Run(2.0f);
    EXPECT_EQ(Coins(), 250) << "the video does not change the amount";
}

} // namespace
} // namespace ScreensTest
