// The typed remote values over the preference store, and the readings of remote text.
#include "RemoteConfigTestSupport.h"

#include "framework/remoteconfig/FirebaseValues.h"

#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <limits>

using namespace BrindleKit;
using Engine::Prefs;
using RemoteConfigTest::RemoteConfigFixture;

namespace {
// Tests here expect an empty preference store at the start: the first one reads each default
// before it stores anything, and the SetToDefaultValue test expects its key to be absent.
class FirebaseValues : public RemoteConfigFixture {};
} // namespace

TEST_F(FirebaseValues, EachTypeReadsItsDefaultUntilAValueIsStoredUnderItsKey)
{
    FirebaseBoolValue flag{"IsAdsEnabled", true};
    FirebaseIntValue count{"MaxContinueAmount", 1};
    FirebaseFloatValue ratio{"Ratio", 0.5f};
    FirebaseStringValue version{"ConfigVersion", "0.1"};
    EXPECT_TRUE(flag.Value());
    EXPECT_EQ(count.Value(), 1);
    EXPECT_EQ(ratio.Value(), 0.5f);
    EXPECT_EQ(version.Value(), "0.1");
    // Neither construction nor the Value() read above may write the default into the store, so the
    // flag still counts as not stored.
    EXPECT_FALSE(flag.HasStoredValue());

    // Each value set here differs from its default, so a read that fell back to the default could
    // not pass. 2.25f and 0.5f are exact in binary, which lets the floats be compared with plain
    // equality.
    flag.SetValue(false);
    count.SetValue(4);
    ratio.SetValue(2.25f);
    version.SetValue("0.3");
    // Booleans are the integers 1 and 0 of the store.
    EXPECT_EQ(Prefs::GetInt("IsAdsEnabled", -1), 0);
    EXPECT_FALSE(flag.Value());
    EXPECT_EQ(Prefs::GetInt("MaxContinueAmount"), 4);
    EXPECT_EQ(Prefs::GetFloat("Ratio"), 2.25f);
    EXPECT_EQ(Prefs::GetString("ConfigVersion"), "0.3");

    // The default lives in the object and not in the store: removing the stored "0.3" makes
    // Value() return "0.1" again.
    version.DeleteStoredValue();
    EXPECT_EQ(version.Value(), "0.1");
}

TEST_F(FirebaseValues, ABoolReadsTrueOnlyForTheStoredInteger1)
{
    FirebaseBoolValue flag{"IsBannerEnabled", false};
    // The first element spells out std::pair so that the list's type can be deduced; the others
    // are then plain braces. 2 and -1 rule out a plain non-zero test, which would read both as
    // true.
    for (const auto& [stored, expected] : {std::pair{1, true}, {0, false}, {2, false}, {-1, false}}) {
        Prefs::SetInt("IsBannerEnabled", stored);
        EXPECT_EQ(flag.Value(), expected) << stored;
    }
}

TEST_F(FirebaseValues, SetToDefaultValueReplacesTheDefaultAndStoresItOnlyWhenAsked)
{
    FirebaseIntValue cooldown{"InterstitialCoolDown", 0};
    // With nothing stored under the key, the new default 30 shows through Value() at once, while
    // the store itself stays without the key.
    cooldown.SetToDefaultValue(30, false);
    EXPECT_EQ(cooldown.DefaultValue(), 30);
    EXPECT_EQ(cooldown.Value(), 30);
    EXPECT_FALSE(Prefs::HasKey("InterstitialCoolDown"));
    // 45 differs from the 30 set before, so the stored integer can only come from this call.
    cooldown.SetToDefaultValue(45, true);
    EXPECT_EQ(Prefs::GetInt("InterstitialCoolDown"), 45);
}

TEST_F(FirebaseValues, BoxedValuesPrintAsTheDiagnosticDumpShowsThem)
{
    EXPECT_EQ(ToText(FirebaseBoxedValue(true)), "True");
    EXPECT_EQ(ToText(FirebaseBoxedValue(false)), "False");
    EXPECT_EQ(ToText(FirebaseBoxedValue(-12)), "-12");
    // The text is the short form "0.1", not the digits of the nearest float widened to double,
    // which would begin 0.10000000149.
    EXPECT_EQ(ToText(FirebaseBoxedValue(0.1f)), "0.1");
    // A bare literal is a const char*, which C++ can convert to bool, so the string is built
    // explicitly.
    EXPECT_EQ(ToText(FirebaseBoxedValue(std::string("0.1"))), "0.1");
}

// An empty Parsed means the text is refused. That is distinct from a parsed zero: "0" gives an
// optional holding 0, "" gives an empty one.
struct IntCase {
    const char* Text;
    std::optional<int> Parsed;
};

class RemoteIntTexts : public ::testing::TestWithParam<IntCase> {};

TEST_P(RemoteIntTexts, ParseAsDecimal32BitIntegersOrNotAtAll)
{
    EXPECT_EQ(ParseRemoteInt(GetParam().Text), GetParam().Parsed) << GetParam().Text;
}

// Outer blanks and one leading sign are accepted, but the whole remaining text must be digits, so
// "12abc" and "1.5" give nothing instead of 12 and 1. Out-of-range numbers are refused and not
// wrapped or clamped: 2147483647 parses, 2147483648 does not. The lowest value comes from
// numeric_limits because the literal 2147483648 does not fit an int before the minus is applied.
INSTANTIATE_TEST_SUITE_P(Texts, RemoteIntTexts,
                         ::testing::Values(IntCase{"120", 120}, IntCase{"0", 0}, IntCase{"-5", -5}, IntCase{"+7", 7},
                                           IntCase{" 42 ", 42}, IntCase{"2147483647", 2147483647},
                                           IntCase{"-2147483648", std::numeric_limits<int>::min()},
                                           IntCase{"2147483648", std::nullopt}, IntCase{"99999999999", std::nullopt},
                                           IntCase{"abc", std::nullopt}, IntCase{"12abc", std::nullopt},
                                           IntCase{"1.5", std::nullopt}, IntCase{"1e3", std::nullopt},
                                           IntCase{"0x10", std::nullopt}, IntCase{"", std::nullopt},
                                           IntCase{"+-1", std::nullopt}, IntCase{"--1", std::nullopt},
                                           IntCase{"true", std::nullopt}));

struct BoolCase {
    const char* Text;
    std::optional<bool> Parsed;
};

class RemoteBoolTexts : public ::testing::TestWithParam<BoolCase> {};

TEST_P(RemoteBoolTexts, ParseAsFirebaseReadsBooleans)
{
    EXPECT_EQ(ParseRemoteBool(GetParam().Text), GetParam().Parsed) << GetParam().Text;
}

// Letter case is ignored and the whole text must match, so "TRUE" parses and "truee" does not. "2"
// gives no value at all, unlike a stored integer 2, which FirebaseBoolValue reads as false.
INSTANTIATE_TEST_SUITE_P(Texts, RemoteBoolTexts,
                         ::testing::Values(BoolCase{"true", true}, BoolCase{"TRUE", true}, BoolCase{"1", true},
                                           BoolCase{"yes", true}, BoolCase{"on", true}, BoolCase{"t", true},
                                           BoolCase{"false", false}, BoolCase{"False", false}, BoolCase{"0", false},
                                           BoolCase{"no", false}, BoolCase{"off", false}, BoolCase{"f", false},
                                           BoolCase{"abc", std::nullopt}, BoolCase{"", std::nullopt},
                                           BoolCase{"2", std::nullopt}, BoolCase{"99999999999", std::nullopt},
                                           BoolCase{"truee", std::nullopt}));
