// A block of game settings overwritten from JSON text field by field.
#include "framework/remoteconfig/GameDataRemoteSettingsBase.h"

#include "engine/core/JsonReader.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

// Smallest useful settings block: the base class calls the three overrides, and Init runs
// LoadFromGameConfiguration before ReadFields, so remote text lands on top of the authored values.
// Loads counts the loads for the tests.
class PacingSettings final : public BrindleKit::GameDataRemoteSettingsBase {
public:
    int FirstInterstitialLevel = 0;
    float Multiplier = 0.0f;
    std::string Label;
    int Loads = 0;

    // The loaded values differ from the member initialisers, so a test can tell a loaded field
    // from an untouched one.
    void LoadFromGameConfiguration() override
    {
        ++Loads;
        FirstInterstitialLevel = 3;
        Multiplier = 1.5f;
        Label = "authored";
    }

protected:
    // Each Read is handed the field itself, and a key that is absent or holds the wrong type must
    // leave it as it was. That is what keeps the loaded values under partial or bad text.
    void ReadFields(const Engine::JsonValue& i_Root) override
    {
        i_Root.Read("FirstInterstitialLevel", FirstInterstitialLevel, {0, 1000});
        i_Root.Read("Multiplier", Multiplier);
        i_Root.Read("Label", Label);
    }
    // The keys must match those in ReadFields, or text written by one form could not be read back
    // by the other.
    void WriteFields(nlohmann::json& o_Json) const override
    {
        o_Json["FirstInterstitialLevel"] = FirstInterstitialLevel;
        o_Json["Multiplier"] = Multiplier;
        o_Json["Label"] = Label;
    }
};

} // namespace

TEST(GameDataRemoteSettings, InitLoadsTheConfigurationThenOverwritesTheNamedFields)
{
    PacingSettings settings;
    int changes = 0;
    // Only one known key is present: level 3 becomes 5, "Unknown" is ignored, and the other two
    // fields keep 1.5 and "authored".
    settings.Init(R"({"FirstInterstitialLevel": 5, "Unknown": 1})", [&] { ++changes; });
    EXPECT_EQ(settings.Loads, 1);
    EXPECT_EQ(settings.FirstInterstitialLevel, 5);
    EXPECT_EQ(settings.Multiplier, 1.5f);
    EXPECT_EQ(settings.Label, "authored");
    EXPECT_EQ(changes, 1);
}

TEST(GameDataRemoteSettings, AnEmptyTextOnlyLoadsTheConfiguration)
{
    PacingSettings settings;
    int changes = 0;
    // Empty text means there is nothing to apply, so the change callback must not run even though
    // the configuration was loaded.
    settings.Init("", [&] { ++changes; });
    EXPECT_EQ(settings.FirstInterstitialLevel, 3);
    EXPECT_EQ(changes, 0);
}

TEST(GameDataRemoteSettings, BadTextOrBadFieldsChangeNothingAndNeverThrow)
{
    PacingSettings settings;
    settings.Init("", {});
    // The texts fail at different stages: one does not parse, one parses but is not an object, and
    // three hold a value that does not fit its field. All go to the same object, so damage done by
    // one would also show in the next.
    for (const char* text : {"not json", "[1, 2]", R"({"FirstInterstitialLevel": "many"})",
                             R"({"FirstInterstitialLevel": 99999999999})", R"({"Multiplier": null})"}) {
        EXPECT_NO_THROW(settings.SetJson(text)) << text;
        EXPECT_EQ(settings.FirstInterstitialLevel, 3) << text;
        EXPECT_EQ(settings.Multiplier, 1.5f) << text;
    }
}

TEST(GameDataRemoteSettings, TheJsonFormsRoundTripAndWritingThePrettyFormSetsTheFields)
{
    PacingSettings settings;
    settings.Init("", {});
    const std::string pretty = settings.SettingsJsonParsedPretty();
    EXPECT_NE(pretty.find("\n    \"FirstInterstitialLevel\": 3"), std::string::npos) << pretty;
    // nlohmann::json sorts object keys by default, so Label comes before Multiplier whatever the
    // order in WriteFields.
    EXPECT_EQ(settings.SettingsJsonParsedNonPretty(), R"({"FirstInterstitialLevel":3,"Label":"authored","Multiplier":1.5})");
    settings.SetSettingsJsonParsedPretty(R"({"Label": "remote", "Multiplier": 2.0})");
    EXPECT_EQ(settings.Label, "remote");
    EXPECT_EQ(settings.Multiplier, 2.0f);
}
