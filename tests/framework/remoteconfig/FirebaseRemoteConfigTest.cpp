// The remote config object: the defaults map, the flush marker, the fetch outcomes and
// the copy of remote values into the store, against a service double.
#include "RemoteConfigTestSupport.h"

#include "framework/remoteconfig/FirebaseRemoteConfig.h"

#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

using namespace BrindleKit;
using namespace RemoteConfigTest;
using Engine::Prefs;

namespace {

// The fifteen keys with a stored value unlike their built-in default.
const std::vector<std::pair<std::string, Engine::PrefValue>>& NonDefaultValues()
{
    // Made once on first use, so the returned reference stays valid for the rest of the run. Flags
    // are held as the numbers 0 and 1 because the store keeps them as integers; only the two text
    // keys hold strings.
    static const std::vector<std::pair<std::string, Engine::PrefValue>> values = {
        {"ConfigVersion", std::string("0.9")},
        {"MaxContinueAmount", 3},
        {"ABTestVersion", std::string("B")},
        {"IsAdsEnabled", 0},
        {"IsBannerEnabled", 0},
        {"IsInterstitialEnabled", 0},
        {"IsRewardVideosEnabled", 0},
        {"InterstitalSessionStartEnabled", 1},
        {"InterstitialLevelCompleteCounter", 2},
        {"InterstitialLevelFailedCounter", 3},
        {"InterstitialMinLevel", 4},
        {"RewardVideoCoolDown", 30},
        {"InterstitialCoolDown", 60},
        {"IsTestSuiteEnabled", 1},
        {"IsRateUsEnabled", 0},
    };
    return values;
}

// Writes each value with the setter of its own type. The else branch expects a string, and
// std::get would throw if an entry held anything else.
void StoreNonDefaultValues()
{
    for (const auto& [key, value] : NonDefaultValues()) {
        if (const int* number = std::get_if<int>(&value)) Prefs::SetInt(key, *number);
        else Prefs::SetString(key, std::get<std::string>(value));
    }
}

// Counts keys that are present, whatever their value. A value lookup could not tell an erased key
// from one stored with its default.
int StoredKeysOfTheFifteen()
{
    int stored = 0;
    for (const auto& [key, value] : NonDefaultValues()) stored += Prefs::HasKey(key) ? 1 : 0;
    return stored;
}

class RemoteConfigObject : public RemoteConfigFixture {
protected:
    // Runs the fetch on the double and drains until it answers (or i_Drains pass).
    std::optional<bool> FetchWith(FirebaseRemoteConfig& io_Config, int i_Drains = 5)
    {
        // Three outcomes are kept apart: true, false, and empty when no answer came at all.
        std::optional<bool> result;
        io_Config.Fetch([&](bool i_Result) { result = i_Result; });
        // A successful fetch needs two drains, one for the fetch and one for the activation. The
        // loop stops at the first answer, and the limit keeps a service that never answers from
        // hanging the test.
        for (int i = 0; i < i_Drains && !result; ++i) m_Queue.Drain();
        return result;
    }

    // The service doubles are built on this queue, and their answers wait until Drain is called.
    // That lets a test stop between the end of the fetch and the end of the activation.
    Engine::MainThreadQueue m_Queue;
};

} // namespace

TEST_F(RemoteConfigObject, TheDefaultsMapHoldsTheFifteenBuiltInDefaultsOnAFirstLaunch)
{
    FirebaseRemoteConfig config;
    // Awake settles the flush marker and fills the defaults map, so it comes before any look at
    // the map.
    config.Awake();
    ASSERT_EQ(config.ConfigDefaults.size(), 15u);
    EXPECT_EQ(config.ConfigDefaults.at("ConfigVersion"), FirebaseBoxedValue(std::string("0.1")));
    EXPECT_EQ(config.ConfigDefaults.at("MaxContinueAmount"), FirebaseBoxedValue(1));
    EXPECT_EQ(config.ConfigDefaults.at("ABTestVersion"), FirebaseBoxedValue(std::string()));
    // Flags are boxed as real booleans in the map, although the store keeps them as integers.
    for (const char* on : {"IsAdsEnabled", "IsBannerEnabled", "IsInterstitialEnabled", "IsRewardVideosEnabled",
                           "IsRateUsEnabled"})
        EXPECT_EQ(config.ConfigDefaults.at(on), FirebaseBoxedValue(true)) << on;
    for (const char* off : {"InterstitalSessionStartEnabled", "IsTestSuiteEnabled"})
        EXPECT_EQ(config.ConfigDefaults.at(off), FirebaseBoxedValue(false)) << off;
    for (const char* zero : {"InterstitialLevelCompleteCounter", "InterstitialLevelFailedCounter", "InterstitialMinLevel",
                             "RewardVideoCoolDown", "InterstitialCoolDown"})
        EXPECT_EQ(config.ConfigDefaults.at(zero), FirebaseBoxedValue(0)) << zero;
    EXPECT_EQ(config.FetchTimeSpanHours, 6);
    EXPECT_EQ(config.FlushDeviceConfig, "1");

    const std::string dump = config.PrintRemoteConfigValues();
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the dump begins with the heading.
    EXPECT_EQ(dump.rfind("Firebase-RemoteConfig-DefaultValues (Vars: 15):\n", 0), 0u) << dump;
    EXPECT_NE(dump.find("IsAdsEnabled = True\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("ConfigVersion = 0.1\n"), std::string::npos) << dump;
}

TEST_F(RemoteConfigObject, StoredValuesBecomeTheInAppDefaultsOnceTheFlushIsDone)
{
    // The marker equals the object's own FlushDeviceConfig, so Awake finds nothing to flush.
    // Without this line the values stored next would be erased before they could become defaults.
    Prefs::SetString(FlushDeviceConfigKey, "1");
    StoreNonDefaultValues();
    FirebaseRemoteConfig config;
    config.Awake();
    EXPECT_EQ(config.ConfigDefaults.at("IsAdsEnabled"), FirebaseBoxedValue(false));
    EXPECT_EQ(config.ConfigDefaults.at("InterstitialCoolDown"), FirebaseBoxedValue(60));
    EXPECT_EQ(config.ConfigDefaults.at("ConfigVersion"), FirebaseBoxedValue(std::string("0.9")));
    // Reading the values into the map must leave the store as it was.
    EXPECT_EQ(StoredKeysOfTheFifteen(), 15);

    FakeRemoteConfigService service(m_Queue);
    // The service is a local object, so the shared pointer gets a deleter that does nothing; the
    // usual one would try to delete an object on the stack.
    auto shared = std::shared_ptr<FakeRemoteConfigService>(&service, [](auto*) {});
    config.SetService(shared);
    config.OnFirebaseInitialized();
    // The service gets its defaults as text: a flag stored as 0 becomes "False" and the number 60
    // becomes "60".
    EXPECT_EQ(service.Defaults.at("IsAdsEnabled"), "False");
    EXPECT_EQ(service.Defaults.at("InterstitialCoolDown"), "60");
}

// Raising FlushDeviceConfig in a new build erases the fifteen stored values once, on
// that build's first launch only; other keys of the save stay.
TEST_F(RemoteConfigObject, ANewFlushMarkerErasesTheFifteenKeysOnceOnly)
{
    // One row is one start of the game: the marker built into that build, and whether this start
    // should erase the stored values.
    struct Launch {
        const char* Build;
        bool Erases;
    };
    // A key outside the fifteen, there to show that the flush is not a wipe of the whole save.
    Prefs::SetInt("CoinsAmount", 250);
    // No marker is stored at first, so the first "1" erases. The next two find their own marker
    // and keep the values. "2" erases once, its second start does not, and "3" erases again.
    for (const Launch launch : {Launch{"1", true}, Launch{"1", false}, Launch{"1", false}, Launch{"2", true},
                                Launch{"2", false}, Launch{"3", true}}) {
        // The values are written again before each start, so every row has something to lose and a
        // kept value cannot be mistaken for one left from earlier.
        StoreNonDefaultValues();
        FirebaseRemoteConfig config;
        config.FlushDeviceConfig = launch.Build;
        config.Awake();
        SCOPED_TRACE(std::string("build marker ") + launch.Build);
        EXPECT_EQ(StoredKeysOfTheFifteen(), launch.Erases ? 0 : 15);
        EXPECT_EQ(Prefs::GetString(FlushDeviceConfigKey), launch.Build);
        EXPECT_EQ(config.ConfigDefaults.size(), 15u);
        // The stored flag is 0 and the built-in default is on. After an erase the default shows
        // through as true; without one the stored value gives false, so the expected value equals
        // Erases.
        EXPECT_EQ(config.ConfigDefaults.at("IsAdsEnabled"), FirebaseBoxedValue(launch.Erases));
        EXPECT_EQ(config.IsAdsEnabled.Value(), launch.Erases);
        EXPECT_EQ(Prefs::GetInt("CoinsAmount"), 250);
    }
}

// Fault mended: the copy used to run as soon as activation was asked for, so it read
// the values active before this fetch.
TEST_F(RemoteConfigObject, RemoteValuesAreCopiedWhenTheActivationCompletes)
{
    // With the marker in place Awake stores no flag of its own accord, so a stored IsAdsEnabled
    // further down can come only from the copy.
    Prefs::SetString(FlushDeviceConfigKey, "1");
    auto service = std::make_shared<FakeRemoteConfigService>(m_Queue);
    service->Active = {{"IsAdsEnabled", "true"}};
    // What is active and what was fetched earlier both say true, and only the server says false. A
    // copy made too early would therefore be seen as true.
    service->Fetched = service->Active;
    service->Server = {{"IsAdsEnabled", "false"}, {"InterstitialCoolDown", "120"}};
    FirebaseRemoteConfig config;
    config.Awake();
    config.SetService(service);

    std::optional<bool> result;
    // Taken inside the handler, because a read after the drain could not show whether the copy
    // came before or after the answer.
    std::optional<bool> adsWhenAnswered;
    config.Fetch([&](bool i_Result) {
        result = i_Result;
        adsWhenAnswered = config.IsAdsEnabled.Value();
    });
    m_Queue.Drain(); // the fetch ends; activation is asked for
    EXPECT_FALSE(result);
    EXPECT_FALSE(Prefs::HasKey("IsAdsEnabled")) << "nothing is copied before the activation completes";
    m_Queue.Drain(); // the activation completes
    EXPECT_EQ(result, true);
    EXPECT_EQ(adsWhenAnswered, false) << "the handler runs after the copy";
    EXPECT_FALSE(config.IsAdsEnabled.Value());
    EXPECT_EQ(config.InterstitialCoolDown.Value(), 120);
}

// A fetch that fails because of throttling still activates what was fetched before and
// copies it, and reports false.
TEST_F(RemoteConfigObject, AThrottledFetchStillCopiesAndReportsFalse)
{
    auto service = std::make_shared<FakeRemoteConfigService>(m_Queue);
    service->NextFetch = FetchOutcome::Throttled;
    // Filled by hand to act as the result of an earlier fetch that was not activated yet. The
    // server part stays empty, so the values below can come only from here.
    service->Fetched = {{"IsInterstitialEnabled", "false"}, {"MaxContinueAmount", "2"}};
    FirebaseRemoteConfig config;
    config.Awake();
    config.SetService(service);
    // False tells the caller that this fetch failed, even though the store has changed.
    EXPECT_EQ(FetchWith(config), false);
    EXPECT_FALSE(config.IsInterstitialEnabled.Value());
    EXPECT_EQ(config.MaxContinueAmount.Value(), 2);
}

TEST_F(RemoteConfigObject, FetchOutcomesGiveTheirResultAndCopyOnlyWhatWasActivated)
{
    // AdsAfter tells whether a copy took place: the remote value is false and the built-in default
    // true, so true means nothing was copied. An empty Result stands for a handler that was not
    // called.
    struct Case {
        const char* Name;
        FetchOutcome Outcome;
        std::optional<bool> Result;
        bool AdsAfter;
    };
    for (const Case c : {Case{"success", FetchOutcome::Success, true, false},
                         Case{"throttled", FetchOutcome::Throttled, false, false},
                         Case{"error", FetchOutcome::Error, false, true},
                         Case{"never answers", FetchOutcome::Never, std::nullopt, true}}) {
        // The cases share one store, so a false copied by an earlier case would otherwise still be
        // there when the error case expects true.
        Prefs::DeleteAll();
        auto service = std::make_shared<FakeRemoteConfigService>(m_Queue);
        service->NextFetch = c.Outcome;
        service->Server = {{"IsAdsEnabled", "false"}};
        // A throttled fetch brings nothing new from the server, so the value has to be in place as
        // fetched before.
        if (c.Outcome == FetchOutcome::Throttled) service->Fetched = service->Server;
        FirebaseRemoteConfig config;
        config.Awake();
        config.SetService(service);
        EXPECT_EQ(FetchWith(config), c.Result) << c.Name;
        EXPECT_EQ(config.IsAdsEnabled.Value(), c.AdsAfter) << c.Name;
    }
}

// Hours are turned into seconds: 6 gives 6 * 3600 = 21600 and 1 gives 3600. Zero stays 0, and a
// negative span such as -3 is held at 0 as well.
TEST_F(RemoteConfigObject, TheFetchAsksForTheCacheExpirationOfFetchTimeSpanHours)
{
    // The first pair names its type, which lets the bare braces after it be read as pairs of the
    // same kind.
    for (const auto& [hours, seconds] : {std::pair{6, 21600}, {0, 0}, {-3, 0}, {1, 3600}}) {
        auto service = std::make_shared<FakeRemoteConfigService>(m_Queue);
        FirebaseRemoteConfig config;
        config.SetService(service);
        config.FetchTimeSpanHours = hours;
        // The handler is empty, so the fetch must also cope with having nobody to answer.
        config.Fetch({});
        EXPECT_EQ(service->LastCacheExpiration.count(), seconds) << hours;
        // Two drains bring the fetch and its activation to an end while this pass's config still
        // exists, so nothing is left on the shared queue for the next pass.
        m_Queue.Drain();
        m_Queue.Drain();
    }
}

// Fault mended: a key the service lacks used to be stored as empty text or false.
TEST_F(RemoteConfigObject, AKeyTheServiceLacksIsNotStored)
{
    Prefs::SetString(FlushDeviceConfigKey, "1");
    // Differs from the built-in default, which is on, so a missing key that was written or reset
    // would be noticed.
    Prefs::SetInt("IsBannerEnabled", 0);
    auto service = std::make_shared<FakeRemoteConfigService>(m_Queue);
    service->Server = {{"InterstitialCoolDown", "15"}};
    FirebaseRemoteConfig config;
    config.Awake();
    config.SetService(service);
    config.OnFirebaseInitialized(); // the in-app defaults do not count as remote values
    ASSERT_EQ(FetchWith(config), true);
    EXPECT_EQ(config.InterstitialCoolDown.Value(), 15);
    int stored = 0;
    for (IFirebaseValue* value : config.Values()) stored += value->HasStoredValue() ? 1 : 0;
    // The two are InterstitialCoolDown from the server and IsBannerEnabled from the line above
    // Awake. The other thirteen keep reading their defaults without being stored.
    EXPECT_EQ(stored, 2) << "only the fetched key and the one stored before";
    EXPECT_FALSE(config.IsBannerEnabled.Value()) << "a value in force is not overwritten by a missing key";
    EXPECT_TRUE(config.IsAdsEnabled.Value());
    EXPECT_EQ(config.ConfigVersion.Value(), "0.1");
}

struct RemoteTextCase {
    const char* Key;
    const char* Remote;
    // What the key reads after the copy, given that it read Before; as text.
    const char* Before;
    // Before and After are in the form ToText gives, so flags are written "True" and "False" with
    // a capital.
    const char* After;
};

// GoogleTest finds this function through the type's own namespace and uses it to print the
// parameter; without it a failed case would be shown as raw bytes.
void PrintTo(const RemoteTextCase& i_Case, std::ostream* o_Out) { *o_Out << i_Case.Key << "=\"" << i_Case.Remote << '"'; }

class RemoteTexts : public RemoteConfigObject, public ::testing::WithParamInterface<RemoteTextCase> {};

// Fault mended: a bool or integer text that does not parse used to end the whole copy (an
// exception on "abc" or "99999999999"); now that key keeps its value and the rest go on.
TEST_P(RemoteTexts, ATextThatDoesNotParseKeepsTheValueInForceAndTheRestAreCopied)
{
    const RemoteTextCase& c = GetParam();
    Prefs::SetString(FlushDeviceConfigKey, "1");
    auto service = std::make_shared<FakeRemoteConfigService>(m_Queue);
    // The tested key travels with two that are always good, so a copy cut short by a bad text
    // would show in them. A case should therefore not use either of those two keys itself.
    service->Server = {{c.Key, c.Remote}, {"ConfigVersion", "0.7"}, {"IsTestSuiteEnabled", "true"}};
    FirebaseRemoteConfig config;
    config.Awake();
    config.SetService(service);
    // The value is looked up by its key, so one test body serves numbers and flags alike; the
    // ASSERT below catches a misspelt key in a case.
    IFirebaseValue* value = nullptr;
    for (IFirebaseValue* v : config.Values())
        if (v->GetKey() == c.Key) value = v;
    ASSERT_NE(value, nullptr);
    // Only the cast that fits the value's real type succeeds, so one of these two lines puts
    // Before in force. It is done after Awake and before the fetch, so it is the value that a bad
    // text must leave alone.
    if (auto* number = dynamic_cast<FirebaseIntValue*>(value)) number->SetValue(std::stoi(c.Before));
    if (auto* flag = dynamic_cast<FirebaseBoolValue*>(value)) flag->SetValue(std::string(c.Before) == "True");

    ASSERT_EQ(FetchWith(config), true);
    EXPECT_EQ(ToText(value->Boxed()), c.After);
    // The keys after it in table order were still copied.
    EXPECT_EQ(config.ConfigVersion.Value(), "0.7");
    EXPECT_TRUE(config.IsTestSuiteEnabled.Value());
}

// The whole text has to be a number that fits an int: "1.5" and "99999999999" are refused, while
// "-3" is taken as it is. Flags accept more than true and false: "0" turns one off and "yes" turns
// one on. The Before value differs from the remote one in the accepted rows, so a copy that did
// nothing would fail.
INSTANTIATE_TEST_SUITE_P(
    Texts, RemoteTexts,
    ::testing::Values(RemoteTextCase{"MaxContinueAmount", "abc", "2", "2"},
                      RemoteTextCase{"MaxContinueAmount", "99999999999", "2", "2"},
                      RemoteTextCase{"InterstitialCoolDown", "99999999999", "45", "45"},
                      RemoteTextCase{"InterstitialCoolDown", "1.5", "45", "45"},
                      RemoteTextCase{"InterstitialCoolDown", "", "45", "45"},
                      RemoteTextCase{"InterstitialCoolDown", "120", "45", "120"},
                      RemoteTextCase{"InterstitialMinLevel", "-3", "0", "-3"},
                      RemoteTextCase{"IsAdsEnabled", "abc", "True", "True"},
                      RemoteTextCase{"IsAdsEnabled", "99999999999", "True", "True"},
                      RemoteTextCase{"IsAdsEnabled", "", "True", "True"},
                      RemoteTextCase{"IsAdsEnabled", "false", "True", "False"},
                      RemoteTextCase{"IsAdsEnabled", "0", "True", "False"},
                      RemoteTextCase{"IsBannerEnabled", "yes", "False", "True"}));

TEST_F(RemoteConfigObject, TheDerivedPacingFlagsFollowTheTwoCoolDowns)
{
    // TimeBased needs at least one cool-down above zero; Disabled is true unless both are. So 30
    // and 0 give true and true, while 30 and 60 give true and false. A cool-down of -1 counts like
    // zero.
    struct Case {
        int Reward, Interstitial;
        bool TimeBased, Disabled;
    };
    FirebaseRemoteConfig config;
    for (const Case c : {Case{0, 0, false, true}, Case{30, 0, true, true}, Case{0, 60, true, true},
                         Case{30, 60, true, false}, Case{-1, 60, true, true}}) {
        // One config serves all the rows, so both cool-downs are set each time and no row depends
        // on the one before.
        config.RewardVideoCoolDown.SetValue(c.Reward);
        config.InterstitialCoolDown.SetValue(c.Interstitial);
        EXPECT_EQ(config.IsInterstitialTimeBased(), c.TimeBased) << c.Reward << "/" << c.Interstitial;
        EXPECT_EQ(config.IsInterstitialOrRewardVideoDisabled(), c.Disabled) << c.Reward << "/" << c.Interstitial;
    }
}

TEST_F(RemoteConfigObject, GetIntSafeGivesTheDefaultForTextThatIsNotAnInteger)
{
    FirebaseRemoteConfig config;
    EXPECT_EQ(config.GetIntSafe({"17", eValueSource::RemoteValue}, 3), 17);
    EXPECT_EQ(config.GetIntSafe({"abc", eValueSource::RemoteValue}, 3), 3);
    // A number too large for an int gives the fallback of 3, not the nearest value an int can
    // hold.
    EXPECT_EQ(config.GetIntSafe({"99999999999", eValueSource::RemoteValue}, 3), 3);
}
