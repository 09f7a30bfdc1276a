// Two game hours of autoplay on a fresh save: it buys a character and decor through the
// shops' buttons, the report lists both, and the save keeps what was bought.
#include "GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace {
namespace fs = std::filesystem;
using GameRun::RunGame;
using GameRun::RunResult;

// Every test gets its own randomly named temp folder. The report and the save both live under it,
// so a later run can reopen the same save, and TearDown removes the lot.
class ShopRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device rd;
        m_Dir = fs::temp_directory_path() / ("restaurant-shop-run-" + std::to_string(rd()));
        fs::create_directories(m_Dir);
    }
    void TearDown() override { fs::remove_all(m_Dir); }

    // Rows of timeline.csv whose kind is i_Kind.
    std::vector<std::string> RowsOf(const std::string& i_Kind) const
    {
        // A missing report leaves the stream failed, so the loop never runs and the result is
        // empty.
        std::ifstream timeline(m_Dir / "report" / "timeline.csv");
        std::vector<std::string> rows;
        // The commas on both sides match a whole field in the middle of a row, not part of a
        // longer word.
        for (std::string line; std::getline(timeline, line);)
            if (line.find("," + i_Kind + ",") != std::string::npos) rows.push_back(line);
        return rows;
    }

    fs::path m_Dir;
};

TEST_F(ShopRun, TwoHoursOfAutoplayBuyACharacterAndDecor)
{
    const std::string save = (m_Dir / "save").string();
    const RunResult run = RunGame("--headless --autoplay --seconds 7200 --seed 1 --report " + (m_Dir / "report").string() +
                                  " --data-dir " + save);
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    const auto characters = RowsOf("character_purchase");
    const auto decor = RowsOf("decor_purchase");
    EXPECT_FALSE(characters.empty()) << "a character bought";
    EXPECT_FALSE(decor.empty()) << "a decor item bought";

    std::ifstream file(m_Dir / "report" / "summary.json");
    // With exceptions off, a missing or malformed file gives a discarded value, which the
    // is_object check catches.
    const nlohmann::json summary = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(summary.is_object());
    // The default -1 can't equal a row count, so an absent total fails too.
    EXPECT_EQ(summary.value("characters_bought", -1), static_cast<int>(characters.size()));
    EXPECT_EQ(summary.value("decor_bought", -1), static_cast<int>(decor.size()));

    // The save holds the purchases under their keys: the character bought is the one selected.
    const RunResult dump = RunGame("--dump-prefs --data-dir " + save);
    ASSERT_EQ(dump.ExitCode, 0) << dump.Output;
    // Skips any text before the JSON. With no brace, find gives npos, which substr would reject by
    // throwing; the clamp to size() yields an empty string instead, and the assertion below fails
    // with the output shown.
    const nlohmann::json prefs = nlohmann::json::parse(dump.Output.substr(std::min(dump.Output.find('{'), dump.Output.size())),
                                                       nullptr, false);
    ASSERT_TRUE(prefs.is_object()) << dump.Output;
    // The contains check must come first: operator[] on a const object needs the key to exist.
    auto value = [&](const std::string& i_Key) { return prefs.contains(i_Key) ? prefs[i_Key].value("value", -1) : -1; };
    const int selected = value("SelectedPlayer");
    EXPECT_GE(selected, 1);
    EXPECT_EQ(value("IsPlayerUnlocked" + std::to_string(selected)), 1);
    int purchased = 0, remembered = 0;
    for (const auto& [key, entry] : prefs.items()) {
        // rfind with position 0 tests for a prefix only.
        if (key.rfind("Purchased", 0) == 0 && entry.value("value", 0) == 1) ++purchased;
        if (key.rfind("SelectedIndex", 0) == 0) ++remembered;
    }
    // One flag set to 1 is expected per decor row: three rows need three flags.
    EXPECT_EQ(purchased, static_cast<int>(decor.size()));
    EXPECT_GE(remembered, 1);
}

} // namespace
