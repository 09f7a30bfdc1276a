// What reaches each analytics service, read back from the stand-ins' files: the launch,
// the level events, every ad outcome, the routing by service flags and the names made
// valid for the service.
#include "AnalyticsFixture.h"

#include "support/LogCapture.h"

#include "framework/analytics/AnalyticsEditor.h"
#include "framework/remoteconfig/RemoteConfigEvents.h"

#include "engine/core/JsonReader.h"

#include <map>

using namespace BrindleKit;

namespace {
using Json = nlohmann::ordered_json;

// The design event ids GameAnalytics kept, in order.
std::vector<std::string> DesignIds(const std::vector<Json>& i_Lines)
{
    std::vector<std::string> ids;
    // Each line must carry a "kind" key: operator[] on a const json object does not add a missing
    // key, so reading an absent one is undefined rather than null.
    for (const Json& line : i_Lines)
        if (line["kind"] == "design") ids.push_back(line["event"]);
    return ids;
}

// Same filter for progression lines, where "event" holds the step and the level text joined by a
// colon, such as "Start:05". The order in the file is kept, so callers can compare whole lists.
std::vector<std::string> ProgressionEvents(const std::vector<Json>& i_Lines)
{
    std::vector<std::string> events;
    for (const Json& line : i_Lines)
        if (line["kind"] == "progression") events.push_back(line["event"]);
    return events;
}

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class AnalyticsEvents : public AnalyticsFixture {};

// --- launch ----------------------------------------------------------------------------

struct LaunchCase {
    const char* Name;
    eAnalyticsServices Services;
    // Kept apart from Services because the AppsFlyer launch event is switched by its own field on
    // the manager, not by a service flag.
    bool AppsFlyer;
    bool ToFirebase;
    bool ToGameAnalytics;
};

// Each case builds a new world, then brackets the delay from both sides: nothing may be out
// shortly before two seconds, and the event must be out shortly after.
TEST_F(AnalyticsEvents, LaunchEventGoesOutTwoSecondsAfterItsTriggerToTheSelectedServices)
{
    const LaunchCase cases[] = {
        {"all", eAnalyticsServices::ALL, false, true, true},
        {"firebase only, with AppsFlyer", eAnalyticsServices::Firebase, true, true, false},
        {"gameanalytics only", eAnalyticsServices::GameAnalytics, false, false, true},
    };
    for (const LaunchCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The counters are set again for each case because Start builds a new world but does not
        // clear the preferences. Without this, the launch count raised by one world would be the
        // starting point of the next.
        Engine::Prefs::SetInt("GameLaunchCount", 2); // the storage manager makes it 3
        Engine::Prefs::SetInt("HighScoreLevel", 4);
        Engine::Prefs::SetInt("TotalAttempts", 6);
        Engine::Prefs::SetInt("TotalVideosWatched", 8);
        // The fields are set in the callback rather than on the returned manager, since the
        // creation hook has to see them already in place.
        AnalyticsManager& analytics = Start([&](AnalyticsManager& a) {
            a.AnalyticsServices = c.Services;
            a.SendGameLaunchEventAppsFlyer = c.AppsFlyer;
        });
        // Waiting for the initialised event makes sense only where Firebase is selected; otherwise
        // a single frame is run before the time is measured.
        if (c.ToFirebase) {
            ASSERT_TRUE(WaitForFirebase(analytics));
        } else {
            Frame();
        }
        const double trigger = m_Scene->Clock().Time();
        // At 60 frames a second this is 114 frames, and the 0.2 s below adds 12, so the event has
        // to fall between 1.9 s and 2.1 s after the trigger.
        Seconds(1.9);
        EXPECT_TRUE(Lines("firebase", "LogAppLaunchEvent").empty()) << "not before 2 s";
        EXPECT_TRUE(DesignIds(Lines("gameanalytics")).empty());
        Seconds(0.2);

        const std::vector<Json> firebase = Lines("firebase", "LogAppLaunchEvent");
        if (c.ToFirebase) {
            // Stops the test here when the line is missing, because the checks below index the
            // first element.
            ASSERT_EQ(firebase.size(), 1u);
            // GameLaunchCount is 3 although 2 was stored, while the other counters arrive as
            // stored. Firebase receives them as numbers. Both sides are ordered json, so the order
            // of the keys counts too.
            EXPECT_EQ(firebase[0]["params"], Json::parse(R"({"GameLaunchCount":3,"HighScoreLevel":4,"TotalAttempts":6,
                                                        "TotalVideosWatched":8,"FacebookAppIds":""})"));
            // The tolerance of 0.05 s is three frames, which leaves room for the event going out
            // on a frame boundary.
            EXPECT_NEAR(firebase[0]["time"].get<double>() - trigger, 2.0, 0.05);
            // Both identifiers come from the device identifier the fixture sets before any world
            // is built.
            EXPECT_EQ(m_StandIns->Firebase().UserProperties().at("UDID"), "device-1");
            EXPECT_EQ(m_StandIns->Firebase().CrashlyticsUserId(), "device-1");
        } else {
            // Stronger than finding no lines: the file itself must not have been created, even
            // though Lines has just flushed the services.
            EXPECT_FALSE(std::filesystem::exists(File("firebase")));
        }
        const std::vector<Json> ga = Lines("gameanalytics");
        if (c.ToGameAnalytics) {
            // GameAnalytics gets one counter inside the id instead of a parameter map. Comparing
            // the whole list also shows that no other design event was sent in the 2.1 seconds.
            ASSERT_EQ(DesignIds(ga), std::vector<std::string>{"LogAppLaunchEvent:GameLaunchCount:3"});
            EXPECT_EQ(ga[0]["params"]["value"], 6.0) << "the value is the total attempts";
        } else {
            EXPECT_TRUE(ga.empty());
        }
        const std::vector<Json> appsFlyer = Lines("appsflyer");
        if (c.AppsFlyer) {
            ASSERT_EQ(appsFlyer.size(), 1u);
            EXPECT_EQ(appsFlyer[0]["event"], "app_launch");
            // AppsFlyer takes its values as text, so the same count that Firebase gets as 3 is "3"
            // here.
            EXPECT_EQ(appsFlyer[0]["params"], Json::parse(R"({"GameLaunchCount":"3"})"));
        } else {
            EXPECT_TRUE(appsFlyer.empty());
        }
    }
}

TEST_F(AnalyticsEvents, WithoutFirebaseDependenciesNothingReachesFirebaseAndNoLaunchEventIsSent)
{
    m_FirebaseAvailable = false;
    AnalyticsManager& analytics = Start();
    int raised = 0;
    // Subscribed before the first frame is stepped, so an initialisation during the frames below
    // would be counted.
    AnalyticsManagerBase::OnFirebaseInitializedEvent.Subscribe(m_Scene->Life(), [&raised] { ++raised; });
    // Five seconds are 300 frames, well past the two-second launch delay, so a launch event that
    // was merely late would still show up.
    Seconds(5.0);
    analytics.LogEvent("GameQuest", "Claim", "EarnMoney", 0);
    analytics.SetProperty("ConfigVersion", "0.2");

    EXPECT_FALSE(analytics.IsFirebaseInitialized());
    EXPECT_FALSE(analytics.isInitalized);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(Lines("firebase").empty());
    EXPECT_TRUE(m_StandIns->Firebase().UserProperties().empty());
    EXPECT_FALSE(m_StandIns->Firebase().IsCollecting());
    // The exact list does two jobs: the game event must be there, and any launch event beside it
    // would make the comparison fail.
    EXPECT_EQ(DesignIds(Lines("gameanalytics")), std::vector<std::string>{"GameQuest:Claim:EarnMoney"})
        << "GameAnalytics is not held up by Firebase, and no launch event comes";
}

// --- level events ----------------------------------------------------------------------

struct LevelCase {
    // Used three ways: as the trace label, as the Firebase event name and as the first part of the
    // GameAnalytics design id.
    const char* Hook;
    // A pointer to a member of the base class, which can be called on the derived manager, so one
    // loop drives every hook.
    void (AnalyticsManagerBase::*Call)();
    // When true, the stored level numbers count from 0 and are sent one higher; when false they
    // are sent as stored.
    bool ZeroBased;
    const char* Label;
    const char* FirebaseParams;
    const char* Progression; // empty: none
};

// The stored level is 4 and the high score level 6. With zero-based levels they are sent as 5 and
// 7 and the label is "05"; with one-based levels they stay 4 and 6 and the label is "04".
TEST_F(AnalyticsEvents, LevelEventsCarryTheirCountersInOrder)
{
    const LevelCase cases[] = {
        {"LevelStarted", &AnalyticsManagerBase::LevelStarted, true, "05",
         R"({"CurrentScore":30,"HighScore":70,"CurrentLevel":5,"HighScoreLevel":7,"CurrentLevelAttempts":2})", "Start:05"},
        {"LevelCompleted", &AnalyticsManagerBase::LevelCompleted, true, "05",
         R"({"CurrentScore":30,"HighScore":70,"CurrentLevel":5,"HighScoreLevel":7,"CurrentLevelAttempts":2})", "Complete:05"},
        {"LevelFailed", &AnalyticsManagerBase::LevelFailed, true, "05",
         R"({"CurrentScore":30,"HighScore":70,"CurrentLevel":5,"HighScoreLevel":7,"GameOverSessionAttempts":1,
             "TotalAttempts":9,"CurrentLevelAttempts":2})",
         "Fail:05"},
        {"LevelContinued", &AnalyticsManagerBase::LevelContinued, true, "05",
         R"({"CurrentScore":30,"HighScore":70,"CurrentLevel":5,"HighScoreLevel":7,"MaxContinueAmount":3,"CurrContinueAmount":1})",
         ""},
        {"LevelStarted", &AnalyticsManagerBase::LevelStarted, false, "04",
         R"({"CurrentScore":30,"HighScore":70,"CurrentLevel":4,"HighScoreLevel":6,"CurrentLevelAttempts":2})", "Start:04"},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(std::string(c.Hook) + (c.ZeroBased ? " zero-based" : " one-based"));
        AnalyticsManager& analytics = Start([&](AnalyticsManager& a) { a.IsCurrentLevelZeroBased = c.ZeroBased; });
        ASSERT_TRUE(WaitForFirebase(analytics));
        StorageManager& storage = Storage();
        // Set only after Start, because the storage and game managers belong to the new world.
        // Within each expected event the values all differ, so two counters swapped by mistake
        // cannot go unnoticed.
        storage.SetCurrentLevel(4);
        storage.SetGameOverSessionAttempts(1);
        storage.SetHighScore(70);
        storage.SetHighScoreLevel(6);
        storage.SetCurrentLevelAttempts(2);
        storage.SetTotalAttempts(9);
        storage.SetCurrentScore(30);
        GameManager::Existing()->SetMaxContinueAmount(3);
        GameManager::Existing()->CurrContinueAmount = 1;
        // Lines already sent while the world was starting are counted here and cut off below, so
        // the comparison sees only what the hook itself sent.
        const std::size_t gaBefore = Lines("gameanalytics").size();

        (analytics.*c.Call)();

        const std::vector<Json> firebase = Lines("firebase", c.Hook);
        ASSERT_EQ(firebase.size(), 1u);
        // The key order is part of this check: ordered json objects are equal only when their keys
        // stand in the same sequence.
        EXPECT_EQ(firebase[0]["params"], Json::parse(c.FirebaseParams));
        std::vector<Json> ga = Lines("gameanalytics");
        ga.erase(ga.begin(), ga.begin() + static_cast<std::ptrdiff_t>(gaBefore));
        EXPECT_EQ(DesignIds(ga), std::vector<std::string>{std::string(c.Hook) + ":LevelId:" + c.Label});
        const std::vector<std::string> progression = ProgressionEvents(ga);
        // Tests the first character for the terminator, so an empty string means that no
        // progression line may be sent, as for LevelContinued.
        if (*c.Progression) {
            EXPECT_EQ(progression, std::vector<std::string>{c.Progression});
        } else {
            EXPECT_TRUE(progression.empty());
        }
    }
}

// Goes through the game manager instead of calling the hooks directly, which checks that the two
// are connected. GameOver(true) is the call that must come out as LevelFailed.
TEST_F(AnalyticsEvents, TheGameManagersLevelFlowReachesTheLevelEvents)
{
    AnalyticsManager& analytics = Start();
    ASSERT_TRUE(WaitForFirebase(analytics));
    GameManager& game = *GameManager::Existing();
    game.StartGame();
    game.GameOver(true);
    game.LevelContinue();
    game.LevelCompleted();
    // Only names that begin with "Level" are kept: rfind with position 0 can match nowhere but at
    // the start. Other events sent along the way do not disturb the expected order.
    std::vector<std::string> levelEvents;
    for (const std::string& name : Events("firebase"))
        if (name.rfind("Level", 0) == 0) levelEvents.push_back(name);
    EXPECT_EQ(levelEvents, (std::vector<std::string>{"LevelStarted", "LevelFailed", "LevelContinued", "LevelCompleted"}))
        << "the level load at the first frame sends nothing";
}

// A plain test without the fixture, since LevelText is static and needs no world. Shorter numbers
// are padded with zeros, longer ones are not cut: 9 gives "09" and 123 stays "123".
TEST(AnalyticsLevelText, AtLeastTwoDigits)
{
    const std::pair<int, const char*> cases[] = {{1, "01"}, {9, "09"}, {12, "12"}, {123, "123"}, {0, "00"}};
    for (const auto& [level, text] : cases) EXPECT_EQ(AnalyticsManagerBase::LevelText(level), text) << level;
}

// --- ad outcomes -----------------------------------------------------------------------

// An ad network's error record as the ads code hands it over.
struct NetworkError {
    // The failure calls accept this type although it is declared only here, so they depend on
    // nothing but the two getters and not on a particular network's class.
    int code;
    std::string description;
    int getCode() const { return code; }
    std::string getDescription() const { return description; }
};

struct AdCase {
    const char* Name;
    // A callable instead of a member pointer, because the outcomes take different arguments: a
    // placement, an error record, or a code and a text.
    std::function<void(AnalyticsManager&)> Log;
    const char* FirebaseParams;
    std::vector<std::string> DesignIds;
    // AppsFlyer events in order, each with its map.
    std::vector<std::pair<std::string, const char*>> AppsFlyer;
};

// The same outcome takes a different shape per service. A failed banner with code 3 sends the
// number 3 to Firebase, the text "3" to AppsFlyer and only "ad_show:banner:false" to
// GameAnalytics. A failed interstitial gives its error to AppsFlyer but not to Firebase.
TEST_F(AnalyticsEvents, EveryAdOutcomeReachesEachServiceInItsForm)
{
    const std::vector<AdCase> cases = {
        {"banner shown", [](AnalyticsManager& a) { a.LogBannerShownSuccess("Home"); },
         R"({"Type":"banner","Placement":"Home","Success":"true"})", {"ad_show:banner:true"},
         {{"ad_banner", R"({"Network":"ironSource","Placement":"Home"})"},
          {"ad_show", R"({"Network":"ironSource","Type":"banner","Placement":"Home","Success":"true"})"}}},
        {"banner failed", [](AnalyticsManager& a) { a.LogBannerShownFailed("Home", NetworkError{3, "no fill"}); },
         R"({"Type":"banner","Placement":"Home","Success":"false","ErrCode":3,"ErrDesc":"no fill"})", {"ad_show:banner:false"},
         {{"ad_show", R"({"Network":"ironSource","Type":"banner","Placement":"Home","Success":"false","ErrCode":"3",
                         "ErrDesc":"no fill"})"}}},
        {"interstitial shown", [](AnalyticsManager& a) { a.LogInterstitialShownSuccess("LevelEnd"); },
         R"({"Type":"interstitial","Placement":"LevelEnd","Success":"true"})",
         {"ad_show:interstitial:true", "ad_show:interstitial:LevelEnd"},
         {{"ad_intersititial", R"({"Network":"ironSource","Placement":"LevelEnd"})"},
          {"ad_show", R"({"Network":"ironSource","Placement":"LevelEnd","Success":"true"})"}}},
        {"interstitial failed", [](AnalyticsManager& a) { a.LogInterstitialShownFailed("None", NetworkError{7, "timeout"}); },
         R"({"Type":"interstitial","Placement":"None","Success":"false"})", {"ad_show:interstitial:false"},
         {{"ad_show", R"({"Network":"ironSource","Placement":"None","Success":"false","ErrCode":"7","ErrDesc":"timeout"})"}}},
        {"rewarded video succeeded", [](AnalyticsManager& a) { a.LogRewardVideoShownSuccess("Upgrade"); },
         R"({"Type":"reward","Placement":"Upgrade","Success":"True"})",
         {"ad_show:rewardVideo:True", "ad_show:rewardVideo:Upgrade"},
         {{"ad_reward", R"({"Network":"ironSource","Placement":"Upgrade"})"},
          {"ad_show", R"({"Network":"ironSource","Type":"reward","Placement":"Upgrade","Success":"true"})"}}},
        {"rewarded video failed", [](AnalyticsManager& a) { a.LogRewardVideoShownFailed("Upgrade", 2, "not ready"); },
         R"({"Type":"reward","Placement":"Upgrade","Success":"False","ErrCode":2,"ErrDesc":"not ready"})",
         {"ad_show:rewardVideo:False"},
         {{"ad_show", R"({"Network":"ironSource","Type":"reward","Placement":"Upgrade","Success":"false","ErrCode":"2",
                         "ErrDesc":"not ready"})"}}},
    };
    // Every outcome runs with the AppsFlyer switch on and off. The Firebase and GameAnalytics
    // expectations are the same in both rounds, so the switch may silence AppsFlyer alone.
    for (const bool toAppsFlyer : {true, false}) {
        for (const AdCase& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (toAppsFlyer ? " with AppsFlyer" : " without AppsFlyer"));
            // A new world for each case lets the lists be compared exactly: no earlier case has
            // left lines, and the launch event is still waiting out its two seconds.
            AnalyticsManager& analytics = Start([&](AnalyticsManager& a) { a.SendAdsEventsAppsFlyer = toAppsFlyer; });
            ASSERT_TRUE(WaitForFirebase(analytics));
            c.Log(analytics);

            const std::vector<Json> firebase = Lines("firebase", "ad_show");
            ASSERT_EQ(firebase.size(), 1u);
            EXPECT_EQ(firebase[0]["params"], Json::parse(c.FirebaseParams));
            EXPECT_EQ(DesignIds(Lines("gameanalytics")), c.DesignIds);
            // The parameters are parsed again into the plain json type, which sorts its keys. For
            // AppsFlyer the order of the events therefore matters, but not the order of the keys
            // within one.
            std::vector<std::pair<std::string, nlohmann::json>> appsFlyer;
            for (const Json& line : Lines("appsflyer"))
                appsFlyer.emplace_back(line["event"], nlohmann::json::parse(line["params"].dump()));
            std::vector<std::pair<std::string, nlohmann::json>> expected;
            // With the switch off the expected list stays empty, so any AppsFlyer line at all
            // fails the case.
            if (toAppsFlyer)
                for (const auto& [event, params] : c.AppsFlyer) expected.emplace_back(event, nlohmann::json::parse(params));
            EXPECT_EQ(appsFlyer, expected);
        }
    }
}

// --- routing -----------------------------------------------------------------------------

struct RoutingCase {
    const char* Name;
    eAnalyticsServices Services;
    bool ToFirebase;
    bool ToGameAnalytics;
};

// Services are flags that can be combined. GoogleAnalytics and Facebook are accepted values, but
// selecting them sends nothing to either of the services checked here.
TEST_F(AnalyticsEvents, ServiceFlagsChooseWhereAGameEventGoes)
{
    const RoutingCase cases[] = {
        {"all", eAnalyticsServices::ALL, true, true},
        {"firebase", eAnalyticsServices::Firebase, true, false},
        {"gameanalytics", eAnalyticsServices::GameAnalytics, false, true},
        {"google analytics and facebook select nothing", eAnalyticsServices::GoogleAnalytics | eAnalyticsServices::Facebook,
         false, false},
        {"none", eAnalyticsServices::None, false, false},
    };
    for (const RoutingCase& c : cases) {
        SCOPED_TRACE(c.Name);
        AnalyticsManager& analytics = Start([&](AnalyticsManager& a) { a.AnalyticsServices = c.Services; });
        if (c.ToFirebase) {
            ASSERT_TRUE(WaitForFirebase(analytics));
        }
        Frame();
        // A static call: it takes no manager and has to find the one of the current world by
        // itself, as game code would use it.
        AnalyticsManager::LogGameEvent("GameQuest", "Claim", "EarnMoney");

        const std::vector<Json> firebase = Lines("firebase", "GameQuest");
        if (c.ToFirebase) {
            ASSERT_EQ(firebase.size(), 1u);
            // The first argument becomes the event name, the second the parameter name and the
            // third its value. GameAnalytics gets the same three joined by colons,
            // "GameQuest:Claim:EarnMoney".
            EXPECT_EQ(firebase[0]["params"], Json::parse(R"({"Claim":"EarnMoney"})"));
        } else {
            EXPECT_TRUE(firebase.empty());
        }
        const std::vector<std::string> ids = DesignIds(Lines("gameanalytics"));
        // Counts the one id instead of comparing the list, so other design events would not matter
        // here.
        EXPECT_EQ(std::count(ids.begin(), ids.end(), "GameQuest:Claim:EarnMoney"), c.ToGameAnalytics ? 1 : 0);
        // Checked for every case, so even ALL must not create a file for Facebook.
        EXPECT_FALSE(std::filesystem::exists(File("facebook")));
    }
}

TEST_F(AnalyticsEvents, LinesGoOutAtTheFrameEndAndAtAPauseWhichSendsAScreenViewThenItsEvent)
{
    AnalyticsManager& analytics = Start();
    ASSERT_TRUE(WaitForFirebase(analytics));
    // Reads the file directly because Lines flushes the services first, which would hide whether a
    // line was still buffered. A file that does not exist yet simply gives no lines.
    const auto fileLines = [this] {
        std::vector<std::string> lines;
        std::ifstream in(File("firebase"));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    };
    AnalyticsManager::LogGameEvent("Reward", "Open", "VIP_Bag");
    EXPECT_TRUE(fileLines().empty()) << "buffered until the frame ends";
    Frame();
    EXPECT_EQ(fileLines().size(), 1u) << "written at the frame end";
    AnalyticsManager::LogGameEvent("Reward", "Claim", "VIP_Bag");
    // No frame is run between the second event and the pause, so only the pause can have written
    // it. The four lines are the two game events, then the screen view, then the pause event.
    m_Scene->SendApplicationPause(true);
    const std::vector<std::string> lines = fileLines();
    ASSERT_EQ(lines.size(), 4u) << "written at the pause, before any frame end";
    EXPECT_EQ(Json::parse(lines[2])["params"], Json::parse(R"({"OnApplicationPause_True":"Custom"})"));
    EXPECT_EQ(Json::parse(lines[2])["event"], "screen_view");
    EXPECT_EQ(Json::parse(lines[3])["params"], Json::parse(R"({"True":"None"})"));
}

TEST_F(AnalyticsEvents, EveryFrameEndWritesWhatWasLoggedSinceTheLastOneToEachService)
{
    AnalyticsManager& analytics = Start();
    ASSERT_TRUE(WaitForFirebase(analytics));
    // Read straight from the files: only the frame end may have written them.
    const auto fileLines = [this](const std::string& i_Service, const std::string& i_Event) {
        std::size_t count = 0;
        std::ifstream in(File(i_Service));
        // The conditional applies to the whole "or" expression, so each line adds 1 or 0. An empty
        // event name counts every line without parsing it.
        for (std::string line; std::getline(in, line);) count += i_Event.empty() || Json::parse(line)["event"] == i_Event ? 1 : 0;
        return count;
    };
    // Events logged in each frame, in order; quiet frames between them must not swallow
    // the next frame's lines.
    const int perFrame[] = {1, 0, 0, 2, 0, 1, 1};
    // Taken as a baseline so that the comparison covers only the events logged in the loop.
    const std::size_t before = fileLines("firebase", "Reward");
    std::size_t logged = 0;
    std::size_t frame = 0;
    for (const int events : perFrame) {
        for (int i = 0; i < events; ++i) AnalyticsManager::LogGameEvent("Reward", "Open", "VIP_Bag");
        // The running total after each frame is 1, 1, 1, 3, 3, 4, 5; a quiet frame must leave the
        // file as it was.
        logged += static_cast<std::size_t>(events);
        Frame();
        EXPECT_EQ(fileLines("firebase", "Reward") - before, logged) << "after frame " << ++frame;
    }
    ASSERT_GT(logged, 0u);
    // Must be read before Lines is called below, since that call flushes. Equal counts then mean
    // the flush found nothing left to write.
    const std::size_t gaWritten = fileLines("gameanalytics", "");
    EXPECT_EQ(Lines("gameanalytics").size(), gaWritten) << "the frame end left lines of the second service behind";
}

TEST_F(AnalyticsEvents, RemoteConfigurationSetsTheConfigVersionEverywhere)
{
    AnalyticsManager& analytics = Start();
    ASSERT_TRUE(WaitForFirebase(analytics));
    // The preference has to be stored before the event is raised: the event carries no version, so
    // the manager can only take it from what is already stored.
    Engine::Prefs::SetString("ConfigVersion", "0.2");
    RemoteConfigEvents::OnFirebaseRemotConfigUpdated.Raise(false);
    AnalyticsManager::LogGameEvent("GameQuest", "Claim", "EarnMoney");

    // The version travels as user data on lines logged after the update, which is why a game event
    // is sent first. If the line is missing, at throws and the test fails instead of reading past
    // the end.
    EXPECT_EQ(Lines("firebase", "GameQuest").at(0)["user"]["ConfigVersion"], "0.2");
    const std::vector<Json> ga = Lines("gameanalytics");
    const std::vector<std::string> ids = DesignIds(ga);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "ConfigVersion_0.2"), 1);
    // The last line is the game event, so this shows the dimension was already in force for it.
    // GameAnalytics gets the version with its name in front, Firebase gets the bare "0.2".
    EXPECT_EQ(ga.back()["user"]["custom01"], "ConfigVersion_0.2");
}

TEST_F(AnalyticsEvents, AnExceptionRaisesTheErrorAllowanceAndIsReported)
{
    Start();
    Frame();
    // Fetched through Existing to reach the manager the way code without a reference would. The
    // first two arguments are joined into one message with " Error: " between them, and the third
    // is passed on as the stack trace.
    AnalyticsManager::Existing()->LogGAException("LoadCatalogue", "bad file", "at LoadCatalogue");
    const std::vector<Json> errors = Lines("gameanalytics", "error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]["params"]["message"], "LoadCatalogue Error: bad file");
    EXPECT_EQ(errors[0]["params"]["stack_trace"], "at LoadCatalogue");
    EXPECT_EQ(m_StandIns->GameAnalytics().ErrorAllowance(), 100 + 5 - 1);
}

struct OtherCase {
    const char* Name;
    std::function<void(AnalyticsManager&)> Log;
    const char* FirebaseEvent;
    const char* FirebaseParams;
    const char* DesignId; // empty: none
};

// Covers the shorter logging calls, where a part that was not given is filled with "None". The
// star count appears in neither the Firebase parameters nor the design id, and level progress
// gives GameAnalytics the level id in place of its typed values.
TEST_F(AnalyticsEvents, RateUsUrlNotificationProgressAndCriticalEvents)
{
    const std::vector<OtherCase> cases = {
        {"rate us with stars", [](AnalyticsManager& a) { a.LogRateUsEvent("Yes", 5); }, "RateUs", R"({"Yes":"None"})",
         "RateUs:Yes:None"},
        {"rate us later", [](AnalyticsManager& a) { a.LogRateUsEvent("Later"); }, "RateUs", R"({"Later":"None"})",
         "RateUs:Later:None"},
        {"open url", [](AnalyticsManager& a) { a.LogOpenUrlEvent(); }, "OpenUrlAppPage", R"({"None":"None"})",
         "OpenUrlAppPage:None:None"},
        {"from notification", [](AnalyticsManager& a) { a.LogOpenFromNotification("DailyBonus"); }, "LogOpenFromNotification",
         R"({"DailyBonus":"None"})", "LogOpenFromNotification:DailyBonus:None"},
        {"level progress", [](AnalyticsManager& a) { a.LogLevelProgress({kv("Stars", 3)}); }, "LogLevelProgress",
         R"({"Stars":3})", "LogLevelProgress:LevelId:02"},
        {"critical", [](AnalyticsManager& a) { a.LogEventCritical("Boot", "save unreadable", 0); }, "Critical",
         R"({"Boot":"save unreadable"})", ""},
    };
    for (const OtherCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new world per case, so the design ids can be compared as a complete list and the
        // critical event can be shown to send none.
        AnalyticsManager& analytics = Start();
        ASSERT_TRUE(WaitForFirebase(analytics));
        c.Log(analytics);
        const std::vector<Json> firebase = Lines("firebase", c.FirebaseEvent);
        ASSERT_EQ(firebase.size(), 1u);
        EXPECT_EQ(firebase[0]["params"], Json::parse(c.FirebaseParams));
        const std::vector<std::string> ids = DesignIds(Lines("gameanalytics"));
        if (*c.DesignId) {
            EXPECT_EQ(ids, std::vector<std::string>{c.DesignId});
        } else {
            EXPECT_TRUE(ids.empty());
        }
    }
}

// --- names made valid for the service ----------------------------------------------------

struct NameCase {
    const char* Name;
    std::string Given;
    std::string Sent;
};

// A character Firebase does not allow becomes an underscore, byte by byte. A name that would start
// with a digit, is empty or has a reserved prefix gets "p_" in front, and anything longer than 40
// characters is cut. So "Burger Rush!_3" becomes "Burger_Rush__3", the underscore it already had
// being kept.
TEST_F(AnalyticsEvents, ParameterNamesFromStoreIdsAndServerLabelsAreMadeValidNotDropped)
{
    const std::vector<NameCase> cases = {
        {"store package", "com.studio.burgers", "com_studio_burgers"},
        {"numeric store id", "1234567890", "p_1234567890"},
        {"server label with spaces", "Burger Rush!_3", "Burger_Rush__3"},
        {"long label", std::string(60, 'a'), std::string(40, 'a')},
        {"reserved prefix", "firebase_campaign", "p_firebase_campaign"},
        {"empty", "", "p_"},
        {"not UTF-8", std::string("caf\xc3", 4), "caf_"},
        {"already valid", "VIP_Bag", "VIP_Bag"},
    };
    AnalyticsManager& analytics = Start();
    ASSERT_TRUE(WaitForFirebase(analytics));
    // Placed before the first event so that the "refuses" counts below cover every name sent.
    TestSupport::LogCapture log;
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The name is tried in both places where it can become a parameter name: as the second
        // argument of a plain event, and as the key of a typed record on the next line.
        analytics.LogEvent("OpenStoreURL", c.Given, "None", 0);
        analytics.LogEvent("TypedParams", "x", "y", 0, {kv(c.Given, 5)});
        // All cases share one world and the lines pile up, so the last one is the line just
        // logged.
        const Json plain = Lines("firebase", "OpenStoreURL").back()["params"];
        const Json typed = Lines("firebase", "TypedParams").back()["params"];
        EXPECT_EQ(plain, Json::object({{c.Sent, "None"}}));
        EXPECT_EQ(typed, Json::object({{c.Sent, 5}}));
    }
    // A screen name becomes a parameter name as well and goes through the same replacement.
    analytics.LogScreen("Main Menu");
    EXPECT_EQ(Lines("firebase", "screen_view").back()["params"], Json::parse(R"({"Main_Menu":"Custom"})"));
    EXPECT_EQ(log.Count({"refuses"}), 0u) << log.All();

    // GameAnalytics: a ":" inside a label would split the id; other characters it refuses.
    analytics.LogEvent("OpenStoreURL", "com.studio:burgers", "caf\xc3\xa9 #1", 0);
    // GameAnalytics allows more than Firebase: the dots and the space stay. The colon becomes an
    // underscore, and the accented letter is two bytes in UTF-8, hence two underscores, followed
    // by the space and one more for "#".
    EXPECT_EQ(DesignIds(Lines("gameanalytics")).back(), "OpenStoreURL:com.studio_burgers:caf__ _1");
    EXPECT_EQ(log.Count({"refuses"}), 0u) << log.All();
}

TEST_F(AnalyticsEvents, ARecordWithNoKindSetIsLeftOut)
{
    AnalyticsManager& analytics = Start();
    ASSERT_TRUE(WaitForFirebase(analytics));
    kv empty("Nothing", 1);
    // Leaves the record with its name but without a kind. It must be skipped without an empty
    // entry in its place, and its neighbours keep their order.
    empty.ClearValues();
    analytics.LogEvent("Typed", "x", "y", 0, {kv("Text", "a"), empty, kv("Flag", true), kv("Ratio", 0.5f)});
    // A flag is sent as the text "True". The ratio compares exactly because 0.5 has the same value
    // as a float and as a double.
    EXPECT_EQ(Lines("firebase", "Typed").at(0)["params"], Json::parse(R"({"Text":"a","Flag":"True","Ratio":0.5})"));
}

// Each setter must switch off the other kinds and also reset the value left by the previous one. A
// stale value would otherwise remain beside the new one.
TEST(AnalyticsKv, EachSetterLeavesExactlyOneKind)
{
    kv record("k", std::string("text"));
    record.SetValueLong(7);
    EXPECT_TRUE(record.IsLong);
    EXPECT_FALSE(record.IsString || record.IsDouble);
    EXPECT_EQ(record.valueString, "");
    record.SetValueDouble(1.5);
    EXPECT_TRUE(record.IsDouble);
    EXPECT_FALSE(record.IsString || record.IsLong);
    EXPECT_EQ(record.valueLong, 0);
    record.SetValueString("x");
    EXPECT_TRUE(record.IsString);
    EXPECT_FALSE(record.IsLong || record.IsDouble);
    EXPECT_EQ(record.valueDouble, 0.0);
    // A bool is not a kind of its own; the constructor stores it as text.
    EXPECT_EQ(kv("b", false).valueString, "False");
}

// The two fields take the two paths. A proper list replaces the default, while the number 7 where
// a list belongs leaves the default list standing and is logged once under the name of the field.
TEST(AnalyticsSettings, DimensionListsReadFromTheSettingsKeepDefaultsOnBadFields)
{
    TestSupport::LogCapture log;
    const Engine::JsonDocument doc = Engine::JsonDocument::Parse(
        R"({"Analytics":{"GameAnalyticsCustomDimensions01":["ConfigVersion_1.0"],"GameAnalyticsCustomDimensions02":7}})",
        "GameSettings");
    AnalyticsEditor editor;
    editor.Read(doc.Root().Object("Analytics"));
    EXPECT_EQ(editor.GameAnalyticsCustomDimensions01, std::vector<std::string>{"ConfigVersion_1.0"});
    EXPECT_EQ(editor.GameAnalyticsCustomDimensions02.size(), 6u) << "the default list is kept";
    EXPECT_EQ(log.Count({"GameAnalyticsCustomDimensions02"}), 1u) << log.All();
}

} // namespace
