// Bad reward content or a broken screen layout: a clear log line, the built-in values
// kept, and the game plays on without the screen.
#include "ScreensWorldFixture.h"

#include "support/LogCapture.h"

namespace ScreensTest {
namespace {

// Feeds RewardsContent good and bad JSON and checks which values are taken, which stay at their
// defaults and whether a log line appears. Parse takes the text directly, while Load reads the
// file under the resource root. The last test builds screens from unusable layouts beside a
// working set, expecting null and a log line, with the game still running.
TEST(RewardsContentFile, BadFieldsKeepTheirDefaultsWithALogLine)
{
    struct Case {
        const char* Json;
        int Total;
        int X;
        std::vector<int> Cells;
        bool Logged;
    };
    const RewardsContent defaults;
    // Only the first case is wholly valid and must log nothing. The others have a negative total
    // and a word for a number, two cells where six belong, a zero among six cells, and cut-off
    // JSON. One bad cell rejects the whole list: [2, 3, 4, 5, 0, 3] gives the default cells, not
    // five good ones.
    for (const Case& c : {Case{R"({"WelcomeBack": {"totalRaward": 600, "_XValue": 2}, "RewardMultiplier": [1,2,3,4,5,6]})", 600, 2, {1, 2, 3, 4, 5, 6}, false},
                          Case{R"({"WelcomeBack": {"totalRaward": -5, "_XValue": "three"}})", defaults.totalRaward, defaults.xValue, defaults.rewardMultiplier, true},
                          Case{R"({"RewardMultiplier": [2, 3]})", defaults.totalRaward, defaults.xValue, defaults.rewardMultiplier, true},
                          Case{R"({"RewardMultiplier": [2, 3, 4, 5, 0, 3]})", defaults.totalRaward, defaults.xValue, defaults.rewardMultiplier, true},
                          Case{R"({"WelcomeBack": )", defaults.totalRaward, defaults.xValue, defaults.rewardMultiplier, true}}) {
        // Local to the pass, so lines logged for one text do not count for the next.
        TestSupport::LogCapture log;
        const RewardsContent content = RewardsContent::Parse(c.Json, "Rewards.json");
        EXPECT_EQ(content.totalRaward, c.Total) << c.Json;
        EXPECT_EQ(content.xValue, c.X) << c.Json;
        EXPECT_EQ(content.rewardMultiplier, c.Cells) << c.Json;
        EXPECT_EQ(!log.Lines().empty(), c.Logged) << c.Json << "\n" << log.All();
    }
}

TEST(RewardsContentFile, ShippedFileReadsCleanWithACellForEverySliderValue)
{
    // The root is set first, because Load looks for its file there.
    Engine::Resources::SetRoot(RESTAURANT_ASSETS_DIR);
    TestSupport::LogCapture log;
    const RewardsContent content = RewardsContent::Load();
    EXPECT_TRUE(log.Lines().empty()) << log.All();
    EXPECT_EQ(content.rewardMultiplier.size(), 6u);
}

class BrokenLayouts : public ScreensWorld {};

TEST_F(BrokenLayouts, ScreensThatCannotBeBuiltAreLeftOutAndTheGamePlaysOn)
{
    // The regular screens are built before capture starts, so the counted lines come from the
    // three failed builds.
    StartScreens();
    TestSupport::LogCapture log;
    EXPECT_EQ(Screen_WelcomeBack::Build(*m_Scene, m_Rewards, "ui/no-such-layout.json"), nullptr);
    // A file that exists but holds reward values instead of a layout must fail just like a missing
    // one.
    EXPECT_EQ(Screen_Brieface::Build(*m_Scene, "data/Rewards.json"), nullptr);
    EXPECT_EQ(MenuScreens::Build(*m_Scene, m_Rewards, "ui/no-such-layout.json"), nullptr);
    EXPECT_GE(log.Count({"could not be built"}), 3u) << log.All();
    SetCoins(100);
    // Two seconds of frames after the failures show that nothing left half-built breaks the run or
    // changes the 100 coins.
    Run(2.0f);
    EXPECT_EQ(Coins(), 100);
}

} // namespace
} // namespace ScreensTest
