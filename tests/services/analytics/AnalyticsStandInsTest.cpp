// The analytics stand-ins as the services they stand for: Firebase's name rules, a
// folder that cannot be written, AppsFlyer's callback texts and its cross-promotion
// impressions and clicks.
#include "services/analytics/AnalyticsStandIns.h"
#include "services/analytics/AppsFlyerStandIn.h"
#include "services/analytics/FirebaseStandIn.h"
#include "services/analytics/GameAnalyticsStandIn.h"

#include "support/LogCapture.h"

#include "engine/core/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

class AnalyticsStandIn : public ::testing::Test {
protected:
    // Only the outer folder is made here. The "analytics" folder below it is left out, which lets
    // a test put a plain file in its place.
    void SetUp() override
    {
        std::random_device rd;
        m_Dir = fs::temp_directory_path() / ("standins-test-" + std::to_string(rd()));
        fs::create_directories(m_Dir);
    }
    void TearDown() override
    {
        // With an error code remove_all reports a failure instead of throwing, so a failed
        // clean-up does not fail the test.
        std::error_code ec;
        fs::remove_all(m_Dir, ec);
    }
    std::shared_ptr<Services::JsonlFolder> Folder() const
    {
        return std::make_shared<Services::JsonlFolder>(Services::JsonlFolder{m_Dir / "analytics"});
    }
    // A file that does not exist yet gives an empty list, the same as an empty file, so tests can
    // ask before the first flush.
    std::vector<std::string> FileLines(const std::string& i_Service) const
    {
        std::vector<std::string> lines;
        std::ifstream in(m_Dir / "analytics" / (i_Service + ".jsonl"));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    fs::path m_Dir;
};

// Kept tells whether the name is counted and written; a refused one is logged instead.
struct FirebaseNameCase {
    std::string Name;
    bool Kept;
};

TEST_F(AnalyticsStandIn, FirebaseRefusesBadEventNamesWithOneLineEach)
{
    // The two long names sit on either side of the limit: "a" with 39 digits is 40 characters and
    // kept, with 40 digits it is 41 and refused. The others try an empty name, a wrong first
    // character, a hyphen, a space, the reserved "firebase_" prefix and a letter outside ASCII.
    const std::vector<FirebaseNameCase> cases = {
        {"LevelStarted", true},
        {"ad_show", true},
        {"a" + std::string(39, '1'), true},
        {"a" + std::string(40, '1'), false},
        {"", false},
        {"1stLaunch", false},
        {"_private", false},
        {"Open-Store", false},
        {"Video Interstitial2", false},
        {"firebase_open", false},
        {"caf\xc3\xa9", false},
    };
    Services::FirebaseStandIn firebase(Folder(), nullptr);
    firebase.SetAnalyticsCollectionEnabled(true);
    TestSupport::LogCapture log;
    for (const FirebaseNameCase& c : cases) {
        SCOPED_TRACE(c.Name);
        log.Clear();
        // Counts are kept by name, so the two calls below add one entry for a kept name and none
        // for a refused one. The two refusals together may log a single line.
        const auto before = firebase.Log().Counts().size();
        firebase.LogEvent(c.Name);
        firebase.LogEvent(c.Name, "Placement", "None");
        EXPECT_EQ(firebase.Log().Counts().size(), before + (c.Kept ? 1u : 0u));
        EXPECT_EQ(log.Lines().size(), c.Kept ? 0u : 1u) << "one line per distinct name: " << log.All();
    }
    firebase.Flush();
    // Three of the names are kept and each was sent twice, once without and once with a parameter:
    // 3 x 2 = 6 lines.
    EXPECT_EQ(FileLines("firebase").size(), 6u);

    // A bad parameter name is left out of the event, which is kept.
    log.Clear();
    // The dots make the parameter name invalid. Sending it twice shows that both events count
    // while the complaint is logged once.
    firebase.LogEvent("OpenStoreURL", "com.studio.game", "None");
    firebase.LogEvent("OpenStoreURL", "com.studio.game", "None");
    firebase.Flush();
    EXPECT_EQ(FileLines("firebase").back().find("com.studio"), std::string::npos);
    EXPECT_EQ(firebase.Log().Counts().at("OpenStoreURL"), 2);
    EXPECT_EQ(log.Count({"parameter", "com.studio.game"}), 1u) << log.All();
}

TEST_F(AnalyticsStandIn, FirebaseKeepsNothingWhileCollectionIsOff)
{
    // Collection is not switched on here, so this also pins that it is off to begin with.
    Services::FirebaseStandIn firebase(Folder(), nullptr);
    firebase.LogEvent("LevelStarted");
    EXPECT_TRUE(firebase.Log().Counts().empty());
}

TEST_F(AnalyticsStandIn, TheDependencyCheckAnswersOnAWorkerAndCountsAsOutstandingWork)
{
    Engine::MainThreadQueue queue;
    Services::FirebaseStandIn firebase(Folder(), &queue, true);
    // The worker writes the plain thread id first and the atomic after it. Reading the atomic as
    // true therefore makes the id visible to this thread; with the two stores swapped, reading it
    // would be a data race.
    std::atomic<bool> answered{false};
    std::thread::id answeredOn;
    firebase.CheckAndFixDependencies([&](bool i_Available) {
        answeredOn = std::this_thread::get_id();
        answered.store(i_Available);
    });
    // The queue is never drained here, so the answer has to run on the worker itself, not as a
    // queued task.
    EXPECT_TRUE(queue.WaitForOutstanding());
    EXPECT_TRUE(answered.load()) << "answered before the wait ends";
    EXPECT_NE(answeredOn, std::this_thread::get_id());
}

TEST_F(AnalyticsStandIn, AFolderThatCannotBeWrittenGivesOneLineAndEventsAreStillCounted)
{
    // A file where the folder should be: no one can write below it, not even root.
    std::ofstream(m_Dir / "analytics") << "in the way";
    TestSupport::LogCapture log;
    {
        Services::AnalyticsStandIns standIns(m_Dir.string(), nullptr);
        standIns.Firebase().SetAnalyticsCollectionEnabled(true);
        standIns.GameAnalytics().Initialize();
        standIns.AppsFlyer().StartSDK();
        // Three services log and flush three times against the blocked folder, yet one complaint
        // in all is allowed below.
        for (int frame = 0; frame < 3; ++frame) {
            standIns.Firebase().LogEvent("LevelStarted");
            standIns.GameAnalytics().NewDesignEvent("GameQuest:Claim:EarnMoney");
            standIns.AppsFlyer().SendEvent("app_launch", {{"GameLaunchCount", "1"}});
            standIns.Flush();
        }
        const std::vector<Services::AnalyticsStandIns::EventCount> counts = standIns.Counts();
        // One row for each service's single event, each with a count of 3: failed writes take
        // nothing away from the counts.
        ASSERT_EQ(counts.size(), 3u);
        for (const auto& row : counts) EXPECT_EQ(row.Count, 3) << row.Service << " " << row.Event;
    }
    EXPECT_EQ(log.Lines().size(), 1u) << log.All();
    EXPECT_EQ(log.Count({"cannot open", "analytics"}), 1u) << log.All();
    EXPECT_TRUE(fs::is_regular_file(m_Dir / "analytics")) << "what was there is left alone";
}

TEST_F(AnalyticsStandIn, LinesAreWrittenOnlyAtAFlushAndAppendedAcrossRuns)
{
    for (int run = 0; run < 2; ++run) {
        Services::GameAnalyticsStandIn ga(Folder());
        ga.Initialize();
        ga.NewDesignEvent("Reward:Open:VIP_Bag", 0.0f);
        EXPECT_EQ(FileLines("gameanalytics").size(), static_cast<std::size_t>(run));
        ga.Flush();
        EXPECT_EQ(FileLines("gameanalytics").size(), static_cast<std::size_t>(run + 1));
    }
}

struct DesignIdCase {
    std::string Id;
    bool Valid;
};

TEST_F(AnalyticsStandIn, GameAnalyticsTakesDesignIdsOfOneToFiveValidParts)
{
    // Parts are separated by colons. Five pass and six do not, an empty part is refused in the
    // middle as well as at the end, and a single part of 65 characters is too long. A dot is
    // allowed inside a part, "#" is not.
    const std::vector<DesignIdCase> cases = {
        {"GameQuest:Claim:EarnMoney", true}, {"ConfigVersion_0.1", true}, {"a:b:c:d:e", true}, {"a:b:c:d:e:f", false},
        {"", false}, {"a::b", false}, {"ad_show:interstitial:", false}, {std::string(65, 'x'), false}, {"Open#Store", false},
    };
    for (const DesignIdCase& c : cases) EXPECT_EQ(Services::GameAnalyticsStandIn::IsValidDesignId(c.Id), c.Valid) << c.Id;
}

TEST_F(AnalyticsStandIn, AppsFlyerCallbackTextBecomesAMapAndBadTextAnEmptyOne)
{
    Services::AppsFlyerStandIn appsFlyer(Folder());
    TestSupport::LogCapture log;
    // Values that are not strings become text: the number 3 arrives as "3".
    EXPECT_EQ(appsFlyer.CallbackStringToDictionary(R"({"af_status":"Organic","clicks":3})"),
              (std::map<std::string, std::string>{{"af_status", "Organic"}, {"clicks", "3"}}));
    EXPECT_TRUE(log.Lines().empty());
    // "[1,2]" is valid JSON but no object, so it cannot become a map. The last text is 71680
    // opening braces, which tries a large and deeply nested input.
    for (const std::string& bad : {std::string("not json"), std::string("[1,2]"), std::string(70 * 1024, '{')}) {
        log.Clear();
        EXPECT_TRUE(appsFlyer.CallbackStringToDictionary(bad).empty());
        EXPECT_EQ(log.Lines().size(), 1u) << log.All();
    }
}

TEST_F(AnalyticsStandIn, AppsFlyerRecordsCrossPromotionAndHandsTheStoreLinkBackAtALaterDrain)
{
    Engine::MainThreadQueue queue;
    Services::AppsFlyerStandIn appsFlyer(Folder(), &queue);
    appsFlyer.StartSDK();
    // The space, "&" and "=" are picked because they would split a query string if they reached
    // the link unescaped.
    const std::map<std::string, std::string> params = {{"af_sub1", "Game Scene"}, {"custom_para", "a&b=c"}};
    appsFlyer.RecordCrossPromoteImpression("com.example.pancaketower", "VideoInterstitial2", {{"af_sub1", "Game"}});

    std::vector<std::string> links;
    auto owner = std::make_shared<Engine::LifeToken>();
    appsFlyer.AttributeAndOpenStore("com.example.pancaketower", "VideoInterstitial2", params,
                                    [&](const std::string& i_Link) { links.push_back(i_Link); }, owner);
    EXPECT_TRUE(links.empty()) << "the answer comes later, never inside the call";
    // The answer may still be outstanding or already queued at this moment, so only the sum of the
    // two is certain.
    EXPECT_EQ(queue.OutstandingCount() + queue.QueuedCount(), 1u);
    queue.Drain();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0], Services::AppsFlyerStandIn::StoreLink("com.example.pancaketower", "VideoInterstitial2", params));
    // The check below starts 9 characters after the start of "referrer=", the length of that text,
    // so it looks at the value alone.
    EXPECT_TRUE(links[0].starts_with("https://play.google.com/store/apps/details?id=com.example.pancaketower&referrer="));
    // The parameters cannot break out of the referrer.
    EXPECT_EQ(links[0].find_first_of(" &=", links[0].find("referrer=") + 9), std::string::npos) << links[0];

    // A receiver gone by the time of the answer hears nothing.
    appsFlyer.AttributeAndOpenStore("com.example.pancaketower", "VideoInterstitial2", params,
                                    [&](const std::string& i_Link) { links.push_back(i_Link); }, owner);
    // The token is marked dead after the request but before the drain, so the decision to drop the
    // answer has to be made at delivery.
    owner->Alive = false;
    queue.Drain();
    EXPECT_EQ(links.size(), 1u);

    appsFlyer.Flush();
    const std::vector<std::string> lines = FileLines("appsflyer");
    // One impression and two clicks: the second click is recorded even though its receiver was
    // gone before the answer.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find(R"("event":"cross_promotion_impression")"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(R"("app_id":"com.example.pancaketower","campaign":"VideoInterstitial2","params":{"af_sub1":"Game"})"),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find(R"("event":"cross_promotion_click")"), std::string::npos) << lines[1];
}

struct CrossPromotionIdCase {
    std::string AppId;
    std::string Campaign;
};

TEST_F(AnalyticsStandIn, AppsFlyerRefusesCrossPromotionWithIdsThatAreNoPlainNames)
{
    Engine::MainThreadQueue queue;
    Services::AppsFlyerStandIn appsFlyer(Folder(), &queue);
    TestSupport::LogCapture log;
    bool answered = false;
    auto owner = std::make_shared<Engine::LifeToken>();
    // Before the service is started nothing is taken either.
    appsFlyer.RecordCrossPromoteImpression("com.example.a", "VideoNative0", {});
    // This call uses valid ids, so the only ground for turning it down is that the service has not
    // been started.
    EXPECT_EQ(log.Count({"before the service was started"}), 1u) << log.All();
    appsFlyer.StartSDK();
    // Each row has one bad id beside a good one, so both the app id and the campaign have to be
    // checked: empty, with path characters, with a space or "&", or 200 characters long.
    const std::vector<CrossPromotionIdCase> cases = {
        {"", "VideoNative0"},         {"../../etc", "VideoNative0"}, {"com.example/a", "VideoNative0"},
        {"com.example a", "VideoNative0"}, {"com.example.a", ""},     {"com.example.a", "Video/../x"},
        {"com.example.a&x=1", "VideoNative0"}, {std::string(200, 'a'), "VideoNative0"},
    };
    for (const CrossPromotionIdCase& c : cases) {
        log.Clear();
        appsFlyer.RecordCrossPromoteImpression(c.AppId, c.Campaign, {});
        appsFlyer.AttributeAndOpenStore(c.AppId, c.Campaign, {}, [&](const std::string&) { answered = true; }, owner);
        // Two lines, one for the impression and one for the click.
        EXPECT_EQ(log.Count({"refused"}), 2u) << c.AppId << " / " << c.Campaign << "\n" << log.All();
    }
    // An answer queued by mistake would be delivered here and set the flag.
    queue.Drain();
    EXPECT_FALSE(answered);
    EXPECT_EQ(queue.OutstandingCount(), 0u);
    // Neither the refused calls nor the one made before the start may leave a count.
    EXPECT_TRUE(appsFlyer.Log().Counts().empty());
}

} // namespace
