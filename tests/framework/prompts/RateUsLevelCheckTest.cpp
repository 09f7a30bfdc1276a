// The level check of the rate-us prompt: which level moments ask for a review, the
// blacklist that keeps it to once per level, the remote switch and the player's answer.
#include "RateUsFixture.h"

#include "engine/core/JsonReader.h"

using BrindleKit::ePopupMode;

namespace {

// Fires decides all four expectations of the test: the return value, the shown state, the number
// of requests and the blacklist text.
struct LevelCase {
    const char* Name;
    int Level;
    ePopupMode Mode;
    bool Fires;
};

class RateUsLevels : public RateUsTest, public ::testing::WithParamInterface<LevelCase> {};

// A check that fires leaves exactly one request and one entry, so level 15 gives "_15_". A check
// that does not fire must leave the blacklist empty, or the level would be used up without a
// question.
TEST_P(RateUsLevels, DefaultSettingsAskOnlyWhenLevelsSixFifteenAndTwentyFiveComplete)
{
    const LevelCase& c = GetParam();
    EXPECT_EQ(m_Popup->TryShowRateUsOnSpecificLevel(c.Level, c.Mode), c.Fires);
    EXPECT_EQ(m_Popup->IsShownRateUs(), c.Fires);
    EXPECT_EQ(m_Review.Requests(), c.Fires ? 1 : 0);
    EXPECT_EQ(BlackList(), c.Fires ? "_" + std::to_string(c.Level) + "_" : "");
}

// Levels 5 and 16 sit right beside levels that ask, and -6 has the digit of one. The load rows
// repeat the three asking levels at the other moment. The lambda turns Name into the test's name,
// so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, RateUsLevels,
                         ::testing::Values(LevelCase{"Complete6", 6, ePopupMode::LevelComplete, true},
                                           LevelCase{"Complete15", 15, ePopupMode::LevelComplete, true},
                                           LevelCase{"Complete25", 25, ePopupMode::LevelComplete, true},
                                           LevelCase{"Complete5", 5, ePopupMode::LevelComplete, false},
                                           LevelCase{"Complete16", 16, ePopupMode::LevelComplete, false},
                                           LevelCase{"Complete0", 0, ePopupMode::LevelComplete, false},
                                           LevelCase{"CompleteMinus6", -6, ePopupMode::LevelComplete, false},
                                           LevelCase{"Load6", 6, ePopupMode::LevelLoad, false},
                                           LevelCase{"Load15", 15, ePopupMode::LevelLoad, false},
                                           LevelCase{"Load25", 25, ePopupMode::LevelLoad, false}),
                         [](const auto& i_Info) { return std::string(i_Info.param.Name); });

TEST_F(RateUsTest, CompletingSixTwiceAsksOnceAndBlacklistsIt)
{
    EXPECT_TRUE(m_Popup->TryShowRateUsOnSpecificLevel(6, ePopupMode::LevelComplete));
    // The first answer settles the request and launches the flow, the second ends it. Without
    // both, the next check could be refused because a flow is still running, and the blacklist
    // would not be what is tested.
    m_Review.AnswerAll();
    m_Review.AnswerAll();
    EXPECT_FALSE(m_Popup->TryShowRateUsOnSpecificLevel(6, ePopupMode::LevelComplete));
    EXPECT_FALSE(m_Popup->IsShownRateUs()) << "the last check did not fire";
    EXPECT_EQ(m_Review.Requests(), 1);
    EXPECT_EQ(BlackList(), "_6_");
    // A relaunch reads the same save: still once.
    StartWorld();
    // The new popup has no memory of its own, so only the stored "_6_" can hold this check back.
    EXPECT_FALSE(m_Popup->TryShowRateUsOnSpecificLevel(6, ePopupMode::LevelComplete));
    EXPECT_TRUE(m_Popup->TryShowRateUsOnSpecificLevel(15, ePopupMode::LevelComplete));
    // Entries are put one after the other with both underscores kept: "_6_" followed by "_15_"
    // gives the double underscore in the middle.
    EXPECT_EQ(BlackList(), "_6__15_");
}

// Stored is the blacklist text before the check, and Level is the level then completed.
struct BlackListCase {
    const char* Name;
    const char* Stored;
    int Level;
    bool Fires;
};

class RateUsBlackList : public RateUsTest, public ::testing::WithParamInterface<BlackListCase> {};

TEST_P(RateUsBlackList, UnderscoresDelimitEachEntry)
{
    const BlackListCase& c = GetParam();
    // Written after the popup was built, so the check has to read the stored text when it is
    // called, not once at start.
    Engine::Prefs::SetString(BrindleKit::StorageKeys::RateUsLevelsBlackList, c.Stored);
    EXPECT_EQ(m_Popup->TryShowRateUsOnSpecificLevel(c.Level, ePopupMode::LevelComplete), c.Fires);
    // A new entry goes at the end and the old text stays as it was: "_16_" with level 6 becomes
    // "_16__6_". A refused check must not touch the text.
    EXPECT_EQ(BlackList(), c.Fires ? std::string(c.Stored) + "_" + std::to_string(c.Level) + "_" : std::string(c.Stored));
}

// Level 6 is looked for as "_6_", which "_16_" and "_26_" do not contain, while "_15__6__25_"
// does. Level 15 as "_15_" is not found in "_1__5_", nor is 25 as "_25_" in "_250_". A plain
// search for the digits would wrongly block four of these six rows or more.
INSTANTIATE_TEST_SUITE_P(, RateUsBlackList,
                         ::testing::Values(BlackListCase{"SixteenDoesNotBlockSix", "_16_", 6, true},
                                           BlackListCase{"TwentySixDoesNotBlockSix", "_26_", 6, true},
                                           BlackListCase{"SixBlocksSix", "_6_", 6, false},
                                           BlackListCase{"SixAmongOthersBlocksSix", "_15__6__25_", 6, false},
                                           BlackListCase{"OneFiveDoesNotBlockFifteen", "_1__5_", 15, true},
                                           BlackListCase{"TwoHundredFiftyDoesNotBlockTwentyFive", "_250_", 25, true}),
                         [](const auto& i_Info) { return std::string(i_Info.param.Name); });

TEST_F(RateUsTest, RemoteSwitchOffAsksNothingAtAnyLevel)
{
    Engine::Prefs::SetInt("IsRateUsEnabled", 0);
    for (int level : {6, 15, 25})
        for (ePopupMode mode : {ePopupMode::LevelLoad, ePopupMode::LevelComplete})
            EXPECT_FALSE(m_Popup->TryShowRateUsOnSpecificLevel(level, mode)) << level;
    // The switch also holds for the direct ways into the prompt, not just for the level check.
    EXPECT_FALSE(m_Popup->RequestReview());
    m_Popup->ShowRateUs();
    EXPECT_EQ(m_Review.Requests(), 0);
    EXPECT_EQ(BlackList(), "");
    // Switched on again remotely: the levels were not used up while it was off.
    Engine::Prefs::SetInt("IsRateUsEnabled", 1);
    // Level 6 was tried twice in the loop above, so this fires only if the refused checks wrote no
    // blacklist entry.
    EXPECT_TRUE(m_Popup->TryShowRateUsOnSpecificLevel(6, ePopupMode::LevelComplete));
}

TEST_F(RateUsTest, SwitchPropertyWritesTheRemoteDefaultAndStoresIt)
{
    Settings().SetIsRateUsEnabled(false);
    // The fallback of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(Engine::Prefs::GetInt("IsRateUsEnabled", -1), 0);
    EXPECT_FALSE(Settings().IsRateUsEnabled());
    EXPECT_FALSE(m_Popup->TryShowRateUsOnSpecificLevel(6, ePopupMode::LevelComplete));
    // Level 6 is used on both sides of this line, so the second check passes only if the refused
    // one left the level free.
    Settings().SetIsRateUsEnabled(true);
    EXPECT_TRUE(m_Popup->TryShowRateUsOnSpecificLevel(6, ePopupMode::LevelComplete));
}

TEST_F(RateUsTest, AnAnsweredPlayerIsNeverAskedAgain)
{
    // Zero is the value that the No and Yes buttons leave behind; here it is written directly, so
    // the panel plays no part.
    Engine::Prefs::SetInt(BrindleKit::StorageKeys::IsAllowedToShow, 0);
    EXPECT_FALSE(m_Popup->TryShowRateUsOnSpecificLevel(6, ePopupMode::LevelComplete));
    EXPECT_EQ(m_Review.Requests(), 0);
}

TEST_F(RateUsTest, LevelLoadModeAsksOnLoadOnly)
{
    // The setting is changed on the live settings object after the popup was built, and the next
    // check must already follow it.
    Settings().RateUsPopupMode = ePopupMode::LevelLoad;
    EXPECT_FALSE(m_Popup->TryShowRateUsOnSpecificLevel(6, ePopupMode::LevelComplete));
    // The refused check on the line before used the same level, so it must not have blacklisted
    // it.
    EXPECT_TRUE(m_Popup->TryShowRateUsOnSpecificLevel(6, ePopupMode::LevelLoad));
}

// The ticket exists only between the answer to the request and the end of the launched flow. The
// running state spans both waits, which is why a second request is refused until the second
// answer.
TEST_F(RateUsTest, ReviewFlowLaunchesWithItsTicketThenDropsIt)
{
    ASSERT_TRUE(m_Popup->RequestReview());
    EXPECT_FALSE(m_Popup->RequestReview()) << "one flow at a time";
    EXPECT_TRUE(m_Popup->Review().IsRunning());
    m_Review.AnswerAll(); // the request: the flow is launched with the ticket
    EXPECT_EQ(m_Review.Launches(), 1);
    EXPECT_TRUE(m_Popup->Review().Ticket().has_value());
    m_Review.AnswerAll(); // the launched flow ends
    EXPECT_FALSE(m_Popup->Review().Ticket().has_value());
    EXPECT_FALSE(m_Popup->Review().IsRunning());
    // With the ticket dropped and the flow ended, the guard against a second flow must be open
    // again.
    EXPECT_TRUE(m_Popup->RequestReview());
}

TEST_F(RateUsTest, ReviewRequestErrorEndsQuietly)
{
    // The error is set before the request is answered, so the flow ends at its first step and no
    // launch follows.
    m_Review.Error = BrindleKit::eReviewErrorCode::NetworkError;
    ASSERT_TRUE(m_Popup->TryShowRateUsOnSpecificLevel(6, ePopupMode::LevelComplete));
    m_Review.AnswerAll();
    EXPECT_EQ(m_Review.Launches(), 0);
    EXPECT_FALSE(m_Popup->Review().IsRunning());
    EXPECT_EQ(m_Popup->Review().LastError(), BrindleKit::eReviewErrorCode::NetworkError);
    EXPECT_FALSE(m_Popup->IsPanelShown());
    EXPECT_EQ(BlackList(), "_6_") << "the level was asked at; the store's no is not retried";
}

TEST_F(RateUsTest, AnswerAfterThePromptIsGoneDoesNothing)
{
    ASSERT_TRUE(m_Popup->RequestReview());
    // The request is still waiting for its answer here. The popup dies with the scene, so m_Popup
    // must not be touched from now on; the recorder belongs to the fixture and can still answer.
    m_Scene.reset();
    m_Review.AnswerAll();
    EXPECT_EQ(m_Review.Launches(), 0);
}

// The level check is reached through the game's own events here, not by calling the popup, so the
// step from stored level to reported level is part of the test.
TEST_F(RateUsTest, AnalyticsManagerChecksAtLevelLoadAndAfterLevelCompleted)
{
    // Stored levels are zero-based: stored 5 is reported as level 6.
    BrindleKit::StorageManager::Instance()->SetCurrentLevel(5);
    Frame();
    auto* game = BrindleKit::GameManager::Instance();
    game->LevelLoaded();
    EXPECT_EQ(m_Review.Requests(), 0) << "the load of level 6 does not match the default moment";
    game->LevelCompleted();
    EXPECT_EQ(m_Review.Requests(), 1);
    EXPECT_EQ(BlackList(), "_6_");
    // Events joins action and label with a colon, and the level number is padded to two digits, so
    // level 6 shows as "06".
    EXPECT_EQ(Events("LevelCompleted"), (std::vector<std::string>{"LevelId:06"})) << "the level events go out first";
}

TEST_F(RateUsTest, SettingsBlockIsReadAndBadFieldsKeepDefaults)
{
    Engine::JsonDocument good = Engine::JsonDocument::Parse(R"({"RateUsLevels": [3, 9], "RateUsPopupMode": "LevelLoad"})", "test");
    BrindleKit::RateUsEditor read;
    read.Read(good.Root());
    // The list read replaces the built-in 6, 15 and 25; it is not added to them.
    EXPECT_EQ(read.RateUsLevels, (std::vector<int>{3, 9}));
    EXPECT_EQ(read.RateUsPopupMode, ePopupMode::LevelLoad);

    Engine::JsonDocument bad = Engine::JsonDocument::Parse(R"({"RateUsLevels": "6", "RateUsPopupMode": "Sometimes"})", "test");
    // Each field falls back by itself: a text where a list is wanted and an unknown mode name both
    // leave the default in place.
    BrindleKit::RateUsEditor kept;
    kept.Read(bad.Root());
    EXPECT_EQ(kept.RateUsLevels, (std::vector<int>{6, 15, 25}));
    EXPECT_EQ(kept.RateUsPopupMode, ePopupMode::LevelComplete);

    // Here the field is a list, so it is judged entry by entry: -1 and "x" go, while 6 and 25 stay
    // in their order.
    Engine::JsonDocument mixed = Engine::JsonDocument::Parse(R"({"RateUsLevels": [6, -1, "x", 25]})", "test");
    BrindleKit::RateUsEditor filtered;
    filtered.Read(mixed.Root());
    EXPECT_EQ(filtered.RateUsLevels, (std::vector<int>{6, 25})) << "bad entries are dropped, good ones kept";
}

} // namespace
