// The HUD block of the game configuration: authored values read, bad ones refused field by field.
#include "framework/core/GameConfig.h"

#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace BrindleKit;

// A resource folder of the test's own holding one game configuration file.
class CoinFlightConfigFile : public ::testing::Test {
protected:
    // Points the resource root at a folder named after the process id and the running test, so
    // neither two tests nor two processes running at once share a configuration file. The previous
    // root is saved before SetRoot replaces it, because TearDown has to put it back for whatever
    // runs next.
    void SetUp() override
    {
        m_OldRoot = Engine::Resources::Root();
        m_Root = std::filesystem::temp_directory_path() /
                 ("coin_flight_config_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_Root / "config");
        Engine::Resources::SetRoot(m_Root.string());
    }
    void TearDown() override
    {
        // The root goes back before the folder is deleted, so it never names a folder that is
        // gone.
        Engine::Resources::SetRoot(m_OldRoot);
        std::filesystem::remove_all(m_Root);
    }
    // Replaces the file's whole text. The stream is a temporary, so it is flushed and closed when
    // the statement ends, and a GameConfig::Load right after reads the complete text.
    void Write(const std::string& i_Text)
    {
        std::ofstream(m_Root / "config" / "GameConfig.json") << i_Text;
    }

    std::filesystem::path m_Root;
    std::string m_OldRoot;
};

TEST_F(CoinFlightConfigFile, AuthoredFlightIsReadFromTheConfigurationFile)
{
    Write(R"({"HUD": {"CoinUIAnimData": {"AmountCoins": 7, "DelayBetweenCoins": 0.125,
        "AnimData": {"InitialSizeDeltaEase": "OutBack", "MoveOffset": [0, 90, 0],
                     "FinalAnimData": {"Duration": 0.75, "Ease": "InCubic"}}}}})");
    const auto config = GameConfig::Load();
    const CoinUIAnimData& data = config->HUD.CoinUIAnimData;
    EXPECT_EQ(data.AmountCoins, 7);
    EXPECT_FLOAT_EQ(data.DelayBetweenCoins, 0.125f);
    EXPECT_EQ(data.AnimData.InitialSizeDeltaEase, Engine::Ease::OutBack);
    EXPECT_EQ(data.AnimData.MoveOffset, glm::vec3(0, 90, 0));
    EXPECT_FLOAT_EQ(data.AnimData.FinalAnimData.Duration, 0.75f);
    EXPECT_EQ(data.AnimData.FinalAnimData.Ease, Engine::Ease::InCubic);
    // The text written above has no Debug block, so a filled template shows that leaving a block
    // out does not blank it.
    EXPECT_FALSE(config->Debug.GameLoopButtonsTemplate.Empty()) << "the debug buttons have their template";
}

TEST_F(CoinFlightConfigFile, MissingOrUnreadableFileGivesTheBuiltInDefaults)
{
    const CoinUIAnimData defaults;
    for (const char* text : {"", "not json", "[1, 2]"}) {
        SCOPED_TRACE(text);
        // A pass with no text writes nothing and so covers the missing file. It has to come before
        // the others, since a file once written stays until TearDown. The text "[1, 2]" is valid
        // JSON but not an object.
        if (*text) Write(text);
        const auto config = GameConfig::Load();
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->HUD.CoinUIAnimData.AmountCoins, defaults.AmountCoins);
        EXPECT_EQ(config->HUD.CoinUIAnimData.DelayBetweenCoins, defaults.DelayBetweenCoins);
    }
}

TEST(CoinFlightConfig, BadFieldsKeepTheirDefaultsAndTheRestIsRead)
{
    const auto config = GameConfig::FromJson(R"({"HUD": {"CoinUIAnimData": {
        "AmountCoins": "many", "DelayBetweenCoins": -1,
        "AnimData": {"InitialSizeDeltaAmount": 120, "InitialSizeDeltaEase": "Wobbly", "MoveOffset": [1, "x"],
                     "MoveDuration": 0.3, "MoveEase": "InOutSine", "FinalSizeDeltaDuration": -0.5,
                     "FinalAnimData": {"Duration": 0.4, "Ease": 7}}}}})");
    const CoinUIAnimData& data = config->HUD.CoinUIAnimData;
    EXPECT_EQ(data.AmountCoins, 0);
    EXPECT_EQ(data.DelayBetweenCoins, 0.0f) << "negative seconds are taken as 0";
    EXPECT_EQ(data.AnimData.InitialSizeDeltaAmount, 120.0f);
    EXPECT_EQ(data.AnimData.InitialSizeDeltaEase, Engine::Ease::Linear);
    // One bad element refuses the whole vector: [1, "x"] gives (0, 0, 0), not (1, 0, 0).
    EXPECT_EQ(data.AnimData.MoveOffset, glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(data.AnimData.MoveDuration, 0.3f);
    EXPECT_EQ(data.AnimData.MoveEase, Engine::Ease::InOutSine);
    EXPECT_EQ(data.AnimData.FinalSizeDeltaDuration, 0.0f);
    EXPECT_FLOAT_EQ(data.AnimData.FinalAnimData.Duration, 0.4f);
    // Both kinds of bad ease end as Linear: the unknown name "Wobbly" above and the number 7 here,
    // while the Duration beside it is still read.
    EXPECT_EQ(data.AnimData.FinalAnimData.Ease, Engine::Ease::Linear);

    const auto notAnObject = GameConfig::FromJson(R"({"HUD": [1, 2]})");
    EXPECT_EQ(notAnObject->HUD.CoinUIAnimData.AmountCoins, 0);
}
