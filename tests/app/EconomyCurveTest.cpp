// The economy's curve, as the designers read it from the autoplay's report: a quick first
// purchase, no long waits early on, income that grows with what is bought, the second
// restaurant within the first hour and waiters carrying the second hour.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/wait.h>
#include <tuple>
#include <vector>

namespace {
namespace fs = std::filesystem;

struct Minute {
    long long Earned = 0;
    int ByPlayer = 0;
    int ByWaiters = 0;
};

class EconomyCurve : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        std::random_device rd;
        m_Dir = fs::temp_directory_path() / ("restaurant-curve-" + std::to_string(rd()));
        fs::create_directories(m_Dir);
    }
    void TearDown() override { fs::remove_all(m_Dir); }

    // Two game hours of autoplay on a fresh save; false when the run failed.
    bool Play(int i_Seed)
    {
        const std::string command = std::string(RESTAURANT_BINARY_DIR) +
                                    "/restaurant --headless --autoplay --seconds 7200 --seed " + std::to_string(i_Seed) +
                                    " --report " + (m_Dir / "report").string() + " --data-dir " +
                                    (m_Dir / "save").string() + " > " + (m_Dir / "out.txt").string() + " 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // Coins of one-off rewards (quests, achievements, bags, the wheel, ...) by game minute.
    std::vector<long long> RewardsByMinute() const
    {
        std::vector<long long> coins;
        for (const auto& [time, kind, price] : Rows()) {
            if (!kind.ends_with("_reward")) continue;
            const auto minute = static_cast<std::size_t>(time / 60.0);
            if (coins.size() <= minute) coins.resize(minute + 1, 0);
            coins[minute] += price;
        }
        return coins;
    }

    // Times of the purchases: rows paid out to the player (rewards, machine payouts) are not.
    std::vector<double> PurchaseTimes() const
    {
        std::vector<double> times;
        for (const auto& [time, kind, price] : Rows()) {
            // Rewards, payouts and ads are rows of the timeline, not purchases.
            if (kind.ends_with("_reward") || kind.ends_with("_payout") || kind == "interstitial" || kind == "rewarded_video")
                continue;
            times.push_back(time);
        }
        return times;
    }

    // game_time_s, kind and price of every timeline row; "what" may be quoted with commas.
    std::vector<std::tuple<double, std::string, long long>> Rows() const
    {
        std::ifstream timeline(m_Dir / "report" / "timeline.csv");
        std::vector<std::tuple<double, std::string, long long>> rows;
        std::string line;
        std::getline(timeline, line); // header
        while (std::getline(timeline, line)) {
            std::vector<std::string> fields(1);
            bool quoted = false;
            for (const char c : line) {
                if (c == '"') quoted = !quoted;
                else if (c == ',' && !quoted) fields.emplace_back();
                else fields.back() += c;
            }
            if (fields.size() < 4) continue;
            rows.emplace_back(std::stod(fields[0]), fields[2], std::stoll(fields[3]));
        }
        return rows;
    }

    std::vector<Minute> Minutes() const
    {
        std::ifstream file(m_Dir / "report" / "minutes.csv");
        std::vector<Minute> minutes;
        std::string line;
        std::getline(file, line); // header
        while (std::getline(file, line)) {
            long long minute = 0, earned = 0, spent = 0;
            int player = 0, waiters = 0;
            if (std::sscanf(line.c_str(), "%lld,%lld,%lld,%d,%d", &minute, &earned, &spent, &player, &waiters) == 5)
                minutes.push_back({earned, player, waiters});
        }
        return minutes;
    }

    fs::path m_Dir;
};

TEST_P(EconomyCurve, GrowsAsDesignedForThisSeed)
{
    ASSERT_TRUE(Play(GetParam())) << std::ifstream(m_Dir / "out.txt").rdbuf();

    const std::vector<double> purchases = PurchaseTimes();
    ASSERT_FALSE(purchases.empty());
    EXPECT_LE(purchases.front(), 30.0) << "the first purchase within half a minute";
    double previous = 0.0;
    for (double t : purchases) {
        if (t > 30 * 60) break;
        EXPECT_LE(t - previous, 180.0) << "a wait of over three minutes before the purchase at " << t << " s";
        previous = t;
    }

    const std::vector<Minute> minutes = Minutes();
    ASSERT_GE(minutes.size(), 120u);
    // The restaurant's own income (orders, machines): what is bought must make it grow.
    // One-off rewards (a bag, a quest) are windfalls and do not tell.
    const std::vector<long long> rewards = RewardsByMinute();
    auto income = [&](int i_Minute) {
        const auto m = static_cast<std::size_t>(i_Minute);
        return minutes[m].Earned - (m < rewards.size() ? rewards[m] : 0);
    };
    long long early = 0, late = 0;
    for (int m = 0; m < 10; ++m) early += income(m);
    for (int m = 50; m < 60; ++m) late += income(m);
    EXPECT_GT(early, 0);
    EXPECT_GE(late, 3 * early) << "income of minutes 50-60 against minutes 0-10";

    int byPlayer = 0, byWaiters = 0;
    for (int m = 60; m < 120; ++m) {
        byPlayer += minutes[static_cast<std::size_t>(m)].ByPlayer;
        byWaiters += minutes[static_cast<std::size_t>(m)].ByWaiters;
    }
    EXPECT_GE(byWaiters, byPlayer) << "orders of the second hour";

    std::ifstream summaryFile(m_Dir / "report" / "summary.json");
    const auto summary = nlohmann::json::parse(summaryFile, nullptr, false);
    ASSERT_TRUE(summary.is_object());
    const auto& openings = summary["restaurant_openings_s"];
    ASSERT_TRUE(openings.is_object() && !openings.empty()) << "a second restaurant opened";
    double second = 1e9;
    for (const auto& [name, time] : openings.items()) second = std::min(second, time.get<double>());
    EXPECT_LE(second, 45.0 * 60.0) << "the second restaurant within 45 minutes";
}

INSTANTIATE_TEST_SUITE_P(Seeds, EconomyCurve, ::testing::Values(1, 2, 3),
                         [](const auto& i_Info) { return "Seed" + std::to_string(i_Info.param); });
} // namespace
