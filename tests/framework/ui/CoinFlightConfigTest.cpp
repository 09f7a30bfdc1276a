// The HUD block of the game configuration: authored values read, bad ones refused field by field.
#include "framework/core/GameConfig.h"

#include "engine/core/Resources.h"

#include <gtest/gtest.h>

using namespace BrindleKit;

// Loads the game configuration from the shipped assets and from inline JSON, then checks the coin
// animation block under HUD. The first test ties the shipped values to the code, so changing those
// values in the assets means changing it too. The second shows that a bad field doesn't stop its
// neighbours from being read.
TEST(CoinFlightConfig, ShippedValuesAreRead)
{
    Engine::Resources::SetRoot(RESTAURANT_ASSETS_DIR);
    const auto config = GameConfig::Load();
    const CoinUIAnimData& data = config->HUD.CoinUIAnimData;
    EXPECT_EQ(data.AmountCoins, 10);
    EXPECT_FLOAT_EQ(data.DelayBetweenCoins, 0.05f);
    EXPECT_EQ(data.AnimData.InitialSizeDeltaEase, Engine::Ease::OutBack);
    EXPECT_EQ(data.AnimData.MoveOffset, glm::vec3(0, 140, 0));
    EXPECT_FLOAT_EQ(data.AnimData.FinalAnimData.Duration, 0.55f);
    EXPECT_EQ(data.AnimData.FinalAnimData.Ease, Engine::Ease::InCubic);
    EXPECT_FALSE(config->Debug.GameLoopButtonsTemplate.Empty()) << "the debug buttons have their template";
}

TEST(CoinFlightConfig, BadFieldsKeepTheirDefaultsAndTheRestIsRead)
{
    // Bad and good fields are mixed at each level: wrong types, negative times and an unknown ease
    // name sit beside valid values.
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
    // One bad element rejects the whole vector, so the valid leading 1 isn't kept either.
    EXPECT_EQ(data.AnimData.MoveOffset, glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(data.AnimData.MoveDuration, 0.3f);
    EXPECT_EQ(data.AnimData.MoveEase, Engine::Ease::InOutSine);
    EXPECT_EQ(data.AnimData.FinalSizeDeltaDuration, 0.0f);
    EXPECT_FLOAT_EQ(data.AnimData.FinalAnimData.Duration, 0.4f);
    // An ease is accepted by name; the number 7 leaves it Linear.
    EXPECT_EQ(data.AnimData.FinalAnimData.Ease, Engine::Ease::Linear);

    // An array in place of the HUD object leaves the block at its defaults.
    const auto notAnObject = GameConfig::FromJson(R"({"HUD": [1, 2]})");
    EXPECT_EQ(notAnObject->HUD.CoinUIAnimData.AmountCoins, 0);
}
