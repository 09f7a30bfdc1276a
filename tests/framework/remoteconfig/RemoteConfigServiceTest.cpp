// The remote-configuration stand-in fetched from a real HTTP server inside the test
// process (delays, statuses, dropped connections, bodies that are not JSON), from files,
// with its state file and the throttle inside the cache expiration.
#include "RemoteConfigTestSupport.h"

#include "support/LogCapture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace BrindleKit;
using namespace RemoteConfigTest;
using Engine::Prefs;
using Services::RemoteConfigCache;
using Services::RemoteConfigService;

namespace {

// ServedBody differs from the built-in values (ads on, cool-down 0), so an applied fetch is always
// visible.
const std::string ServedBody = R"({"IsAdsEnabled": "false", "InterstitialCoolDown": "120", "ConfigVersion": "0.2"})";

// The server and the dropping listener are shared by the tests of a suite, while the data folder
// belongs to one test. The server's request count therefore carries over from test to test, and a
// test must compare it with the count it took at its own start.
class RemoteConfigStandIn : public RemoteConfigFixture {
protected:
    static void SetUpTestSuite()
    {
        s_Server = new ConfigServer();
        s_Dropping = new DroppingListener();
    }
    static void TearDownTestSuite()
    {
        delete s_Dropping;
        delete s_Server;
        // FetchCases derives from this fixture and runs as a suite of its own, with its own set-up
        // and tear-down on the same two pointers.
        s_Server = nullptr;
        s_Dropping = nullptr;
    }
    // The base set-up runs first. The body is set again for each test because the server outlives
    // them and the reply cases replace it. A failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        RemoteConfigFixture::SetUp();
        ASSERT_TRUE(s_Server->IsRunning());
        s_Server->SetBody(ServedBody);
    }

    // The path stays the same within a test, so a second AppRun starts from the state that the
    // first one left.
    fs::path CacheFile() const { return m_Dir.Path() / "remote-config-cache.json"; }
    // Returns a set-up with only the address and state file filled in; tests change the clock,
    // expiration or time-out on their copy before building an AppRun.
    AppRun::Setup StandIn(const std::string& i_Address) const
    {
        AppRun::Setup setup;
        setup.Address = i_Address;
        setup.CacheFile = CacheFile();
        return setup;
    }
    void WriteFile(const fs::path& i_Path, const std::string& i_Text) const
    {
        // Binary mode here and in ReadFile keeps the bytes unchanged, which the exact comparison
        // of moved-aside files needs. The stream closes on return, so the file is complete for the
        // next reader.
        std::ofstream out(i_Path, std::ios::binary);
        out << i_Text;
    }
    std::string ReadFile(const fs::path& i_Path) const
    {
        std::ifstream in(i_Path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::string> FilesInDir() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_Dir.Path())) names.push_back(entry.path().filename().string());
        // directory_iterator gives no fixed order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }

    static ConfigServer* s_Server;
    static DroppingListener* s_Dropping;
    TempDir m_Dir;
};
ConfigServer* RemoteConfigStandIn::s_Server = nullptr;
DroppingListener* RemoteConfigStandIn::s_Dropping = nullptr;

// A fixed moment 438,000 hours after the epoch. Tests pass it, or an offset from it, as the launch
// time, so the throttle does not depend on the real clock.
const auto T0 = std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 50));

struct FetchCase {
    const char* Name;
    // "SERVER" stands for the server's address, "DROP" for the dropping listener's, "DIR"
    // for the test's folder.
    std::string Address;
    // The body served or written to DIR/remote.json.
    std::string Body;
    // Also decides the expected fetch status and whether a state file exists after the run.
    bool Updated;
    // IsAdsEnabled and InterstitialCoolDown after the run.
    bool Ads;
    int CoolDown;
    // A warning naming this, when not empty.
    std::string Logged;
    // Last and with a default, so that only the time-out case has to give it.
    std::chrono::milliseconds FetchTimeout{10000};
};

// GoogleTest finds this overload by argument lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const FetchCase& i_Case, std::ostream* o_Out) { *o_Out << i_Case.Name; }

class FetchCases : public RemoteConfigStandIn, public ::testing::WithParamInterface<FetchCase> {
protected:
    std::string Expand(std::string i_Address) const
    {
        const std::string server = s_Server->Url("");
        const std::string drop = s_Dropping->Url();
        for (auto [key, value] : {std::pair<std::string, std::string>{"SERVER", server}, {"DROP", drop},
                                  {"DIR", m_Dir.Path().string()}})
            if (const auto at = i_Address.find(key); at != std::string::npos) i_Address.replace(at, key.size(), value);
        return i_Address;
    }
};

} // namespace

TEST_P(FetchCases, EachReplyEndsWithItsResultAndTheValuesItBrings)
{
    const FetchCase& c = GetParam();
    // The same body goes to the server and to the file, so the address alone decides which source
    // a case reads.
    s_Server->SetBody(c.Body);
    WriteFile(m_Dir.Path() / "remote.json", c.Body);
    // The capture exists before the AppRun, so lines logged while the service is being built count
    // as well.
    TestSupport::LogCapture log;
    AppRun::Setup setup = StandIn(Expand(c.Address));
    setup.FetchTimeout = c.FetchTimeout;
    AppRun run(setup);
    run.StartFirebase();
    ASSERT_TRUE(run.UntilUpdated(true));
    // Comparing the whole vector also checks that exactly one event was raised, not only the value
    // it carried.
    EXPECT_EQ(run.Events, std::vector<bool>{c.Updated});
    EXPECT_EQ(run.Config().IsAdsEnabled.Value(), c.Ads);
    EXPECT_EQ(run.Config().InterstitialCoolDown.Value(), c.CoolDown);
    EXPECT_EQ(run.Service->LastFetchStatus(), c.Updated ? eLastFetchStatus::Success : eLastFetchStatus::Failure);
    if (!c.Logged.empty()) {
        EXPECT_GE(log.Count({c.Logged}), 1u) << log.All();
    } else {
        // A case that names no warning must log nothing at all.
        EXPECT_EQ(log.Lines().size(), 0u) << log.All();
    }
    // A failed fetch leaves no state file behind, a good one a readable one.
    EXPECT_EQ(fs::exists(CacheFile()), c.Updated);
    EXPECT_FALSE(fs::exists(CacheFile().string() + ".tmp"));
}

// A reply is taken or refused as a whole, except for a nested value: only that key is dropped with
// a warning, so ads keep their default while the cool-down of 30 is applied. The delay of 250 ms
// fits the default ten seconds, but 1500 ms overruns the 300 ms given to that case. The oversized
// body holds 70 * 1024 = 71,680 filler characters, and the setting after them must not be applied.
INSTANTIATE_TEST_SUITE_P(
    Replies, FetchCases,
    ::testing::Values(
        FetchCase{"served", "SERVER/config", ServedBody, true, false, 120, ""},
        FetchCase{"served after a delay", "SERVER/delay/250", ServedBody, true, false, 120, ""},
        FetchCase{"later than the fetch time-out", "SERVER/delay/1500", ServedBody, false, true, 0, "timed out",
                  std::chrono::milliseconds(300)},
        FetchCase{"404", "SERVER/status/404", ServedBody, false, true, 0, "404"},
        FetchCase{"500", "SERVER/status/500", ServedBody, false, true, 0, "500"},
        FetchCase{"dropped connection", "DROP", ServedBody, false, true, 0, "fetching"},
        FetchCase{"not JSON", "SERVER/notjson", ServedBody, false, true, 0, "/notjson"},
        FetchCase{"a JSON array", "SERVER/config", R"([{"IsAdsEnabled": "false"}])", false, true, 0, "/config"},
        FetchCase{"plain numbers and booleans", "SERVER/config", R"({"IsAdsEnabled": false, "InterstitialCoolDown": 120})",
                  true, false, 120, ""},
        FetchCase{"a nested value is left out", "SERVER/config",
                  R"({"IsAdsEnabled": {"value": "false"}, "InterstitialCoolDown": "30"})", true, true, 30, "IsAdsEnabled"},
        FetchCase{"over the size cap", "SERVER/config",
                  R"({"ABTestVersion": ")" + std::string(70 * 1024, 'x') + R"(", "IsAdsEnabled": "false"})", false, true,
                  0, "too large"},
        FetchCase{"a file address", "file://DIR/remote.json", ServedBody, true, false, 120, ""},
        FetchCase{"a plain path", "DIR/remote.json", ServedBody, true, false, 120, ""},
        FetchCase{"a missing file", "DIR/none.json", ServedBody, false, true, 0, "none.json"},
        FetchCase{"another scheme", "ftp://127.0.0.1/config", ServedBody, false, true, 0, "ftp"}));

TEST_F(RemoteConfigStandIn, PlainPathsBecomeFileAddressesAndAddressesStayAsGiven)
{
    struct Case {
        std::string Address, Url;
    };
    const std::string cwd = fs::current_path().generic_string();
    // Only plain paths are converted: a blank becomes %20, a percent sign %25, and slashes stay. A
    // relative path is resolved against the working folder. ftp passes through unchanged here; it
    // is refused later, when the fetch starts, as the "another scheme" case shows.
    for (const Case& c : {Case{"http://127.0.0.1:8080/rc.json", "http://127.0.0.1:8080/rc.json"},
                          Case{"https://example.invalid/rc", "https://example.invalid/rc"},
                          Case{"file:///opt/rc.json", "file:///opt/rc.json"},
                          Case{"ftp://host/rc", "ftp://host/rc"},
                          Case{"/tmp/a b%.json", "file:///tmp/a%20b%25.json"},
                          Case{"rc.json", "file://" + cwd + "/rc.json"}})
        EXPECT_EQ(RemoteConfigService::AddressToUrl(c.Address), c.Url) << c.Address;
}

// A second fetch inside FetchTimeSpanHours comes back throttled without asking the server,
// still copies what is active, and reports false; past the expiration it fetches again.
TEST_F(RemoteConfigStandIn, ASecondFetchInsideTheCacheExpirationIsThrottledAndStillCopies)
{
    // Asks says whether this launch reaches the server, Updated which result its event carries.
    struct Launch {
        std::chrono::system_clock::time_point Now;
        int Hours;
        bool Asks;
        bool Updated;
    };
    const int before = s_Server->Requests();
    int asked = 0;
    // The age counts from the last real fetch. 359 minutes is one short of the six hours, so that
    // launch is still throttled. The launch at seven hours also shows that a throttled one does
    // not renew the time: counted from minute 359, only 61 minutes would have passed and it would
    // be throttled too. With an expiration of 0, even one minute is enough to ask again.
    for (const Launch launch : {Launch{T0, 6, true, true}, Launch{T0 + std::chrono::hours(1), 6, false, false},
                                Launch{T0 + std::chrono::minutes(359), 6, false, false},
                                Launch{T0 + std::chrono::hours(7), 6, true, true},
                                Launch{T0 + std::chrono::hours(7) + std::chrono::minutes(1), 0, true, true}}) {
        // Between launches the stored copy is dropped, so only the service can bring it back.
        Prefs::DeleteKey("IsAdsEnabled");
        Prefs::DeleteKey("InterstitialCoolDown");
        AppRun::Setup setup = StandIn(s_Server->Url("/config"));
        setup.Now = launch.Now;
        setup.FetchTimeSpanHours = launch.Hours;
        // A new AppRun stands for a new launch; what was fetched earlier reaches it through the
        // state file.
        AppRun run(setup);
        run.StartFirebase();
        ASSERT_TRUE(run.UntilUpdated());
        // The running total goes 1, 1, 1, 2, 3 over the five launches.
        asked += launch.Asks ? 1 : 0;
        EXPECT_EQ(s_Server->Requests() - before, asked);
        EXPECT_EQ(run.Events, std::vector<bool>{launch.Updated});
        if (!launch.Updated) {
            EXPECT_EQ(run.Service->LastFetchFailureReason(), eFetchFailureReason::Throttled);
        }
        // Checked for throttled launches too: an event carrying false still comes with the active
        // values copied back into the store.
        EXPECT_FALSE(run.Config().IsAdsEnabled.Value());
        EXPECT_EQ(run.Config().InterstitialCoolDown.Value(), 120);
    }
}

// What a fetch brought before the app stopped, never activated, is activated and copied by
// the next launch's throttled fetch.
TEST_F(RemoteConfigStandIn, AThrottledFetchActivatesWhatWasFetchedBefore)
{
    // The three sources disagree on purpose: the active set has ads on, the fetched set has a
    // cool-down of 90, and the server would send 120. Ads off with 90 can only come from the
    // fetched set.
    Services::RemoteConfigState state;
    state.Fetched = {{"IsAdsEnabled", "false"}, {"InterstitialCoolDown", "90"}};
    state.Active = {{"IsAdsEnabled", "true"}};
    state.LastFetchTime = T0;
    ASSERT_TRUE(RemoteConfigCache::Write(CacheFile(), state));
    const int before = s_Server->Requests();

    AppRun::Setup setup = StandIn(s_Server->Url("/config"));
    // Ten minutes after the recorded fetch, so the state is still fresh and the server must not be
    // asked.
    setup.Now = T0 + std::chrono::minutes(10);
    AppRun run(setup);
    run.StartFirebase();
    ASSERT_TRUE(run.UntilUpdated());
    EXPECT_EQ(run.Events, std::vector<bool>{false});
    EXPECT_EQ(s_Server->Requests(), before);
    EXPECT_FALSE(run.Config().IsAdsEnabled.Value());
    EXPECT_EQ(run.Config().InterstitialCoolDown.Value(), 90);
    const auto reread = RemoteConfigCache::Parse(CacheFile(), RemoteConfigCache::ReadText(CacheFile()));
    // Activation must reach the file as well, not just the running service, or the next launch
    // would start from the old active set.
    EXPECT_EQ(reread.Active, state.Fetched);
}

TEST_F(RemoteConfigStandIn, TheStateFileKeepsTheFetchedAndActiveValuesAndTheFetchTime)
{
    AppRun::Setup setup = StandIn(s_Server->Url("/config"));
    setup.Now = T0;
    {
        AppRun run(setup);
        run.StartFirebase();
        ASSERT_TRUE(run.UntilUpdated());
    }
    const auto json = nlohmann::json::parse(ReadFile(CacheFile()));
    EXPECT_EQ(json["format"], 1);
    EXPECT_EQ(json["fetched"]["IsAdsEnabled"], "false");
    EXPECT_EQ(json["active"]["InterstitialCoolDown"], "120");
    // The time is kept as a string of milliseconds since the epoch: 438,000 hours give
    // "1576800000000".
    EXPECT_EQ(json["fetchTime"],
              std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(T0.time_since_epoch()).count()));
    EXPECT_EQ(FilesInDir(), std::vector<std::string>{"remote-config-cache.json"}) << "no temporary left";

    // The next launch reads it back: the service answers from the active set at once.
    AppRun run(setup);
    run.StartFirebase();
    // Waits for the dependency check only and not for the update, so the answers below do not rely
    // on this launch's own fetch having finished.
    ASSERT_TRUE(run.UntilChecked());
    ASSERT_TRUE(run.StandIn->IsLoaded());
    EXPECT_EQ(run.Service->GetValue("ConfigVersion").Text, "0.2");
    EXPECT_EQ(run.Service->GetValue("ConfigVersion").Source, eValueSource::RemoteValue);
    // The served body does not name this key, so the in-app default answers. A key that has no
    // default either is reported as StaticValue.
    EXPECT_EQ(run.Service->GetValue("IsRateUsEnabled").Source, eValueSource::DefaultValue);
    EXPECT_EQ(run.Service->GetValue("NoSuchKey").Source, eValueSource::StaticValue);
}

// A state file that cannot be read is moved aside with a log line; the run goes on from
// the in-app defaults (and, with no network, the built-in values).
TEST_F(RemoteConfigStandIn, ACorruptStateFileIsMovedAsideAndTheDefaultsAreUsed)
{
    struct Case {
        const char* Name;
        std::string Text;
    };
    // The explicit length 13 covers the whole garbage text, control bytes included. The file in
    // another format is valid JSON and holds ads off, so the check for ads on below proves that
    // none of it is used. The last text is ten bytes over the size limit.
    for (const Case& c : {Case{"garbage", std::string("\x01\x02{{ not json", 13)},
                          Case{"truncated", R"({"format": 1, "fetched": {"IsAdsEnabled": "fal)"},
                          Case{"an array", "[1, 2, 3]"},
                          Case{"another format", R"({"format": 7, "active": {"IsAdsEnabled": "false"}})"},
                          Case{"too big", std::string(RemoteConfigCache::MaxFileBytes + 10, ' ')}}) {
        SCOPED_TRACE(c.Name);
        // All cases share one store and one folder. Without this clearing, a stored value could
        // hide a missing default, and the next moved file would not get number 1.
        Prefs::DeleteAll();
        for (const auto& entry : fs::directory_iterator(m_Dir.Path())) fs::remove(entry.path());
        WriteFile(CacheFile(), c.Text);
        TestSupport::LogCapture log;
        // With the listener dropping connections, no fetch can succeed and write a new state file,
        // so the check that none exists stays meaningful.
        AppRun::Setup setup = StandIn(s_Dropping->Url());
        AppRun run(setup);
        run.StartFirebase();
        ASSERT_TRUE(run.UntilUpdated());
        EXPECT_EQ(run.Events, std::vector<bool>{false});
        EXPECT_TRUE(run.Config().IsAdsEnabled.Value());
        EXPECT_EQ(run.Config().InterstitialCoolDown.Value(), 0);
        EXPECT_EQ(log.Count({"remote-config-cache.json", "moved aside"}), 1u) << log.All();
        ASSERT_TRUE(fs::exists(CacheFile().string() + ".unreadable-1"));
        EXPECT_EQ(ReadFile(CacheFile().string() + ".unreadable-1"), c.Text) << "kept as it was";
        EXPECT_FALSE(fs::exists(CacheFile()));
    }
}

TEST_F(RemoteConfigStandIn, AfterACorruptStateFileAFetchWritesAGoodOne)
{
    WriteFile(CacheFile(), "not json at all");
    // Number 1 is already taken, so the unreadable file must move to number 2 instead of replacing
    // the older one.
    WriteFile(CacheFile().string() + ".unreadable-1", "an older one");
    AppRun run(StandIn(s_Server->Url("/config")));
    run.StartFirebase();
    ASSERT_TRUE(run.UntilUpdated());
    EXPECT_EQ(run.Events, std::vector<bool>{true});
    EXPECT_FALSE(run.Config().IsAdsEnabled.Value());
    EXPECT_EQ(ReadFile(CacheFile().string() + ".unreadable-2"), "not json at all");
    EXPECT_EQ(RemoteConfigCache::Parse(CacheFile(), RemoteConfigCache::ReadText(CacheFile())).Active.at("IsAdsEnabled"),
              "false");
}

TEST_F(RemoteConfigStandIn, AnUnavailableServiceNeverRaisesTheInitialisedEvent)
{
    // The client and the service are built on the queue by reference, so it is declared first and
    // destroyed last.
    Engine::MainThreadQueue queue;
    Engine::HttpClient http(queue);
    Services::RemoteConfigServiceOptions options;
    options.Address = s_Server->Url("/config");
    options.DependenciesAvailable = false;
    RemoteConfigService service(http, queue, options);
    Engine::Scene scene;
    int initialised = 0;
    RemoteConfigEvents::OnFirebaseInitializedEvent.Subscribe(scene.Life(), [&] { ++initialised; });
    // Empty until the callback has run, so the comparison below also fails if no status is ever
    // delivered.
    std::optional<eDependencyStatus> status;
    CheckFirebaseDependencies(service, [&](eDependencyStatus i_Status) { status = i_Status; });
    // Waiting lets the outstanding work finish; Drain then runs the queued callbacks on this
    // thread. Checking before the drain would miss them.
    queue.WaitForOutstanding();
    queue.Drain();
    EXPECT_EQ(status, eDependencyStatus::UnavailableOther);
    EXPECT_EQ(initialised, 0);
}

// The queue, the client and the flag outlive the service, so completions still waiting when it is
// destroyed have somewhere to run and would be noticed.
TEST_F(RemoteConfigStandIn, CompletionsOfAServiceGoneBeforeTheDrainDoNotRun)
{
    Engine::MainThreadQueue queue;
    Engine::HttpClient http(queue);
    bool ran = false;
    {
        Services::RemoteConfigServiceOptions options;
        options.Address = s_Server->Url("/config");
        options.CacheFile = CacheFile();
        RemoteConfigService service(http, queue, options);
        service.CheckDependencies([&](eDependencyStatus) { ran = true; });
        // An expiration of zero asks for a real fetch, so a request may still be under way when
        // the scope ends. No drain happens inside the scope.
        service.Fetch(std::chrono::seconds(0), [&] { ran = true; });
        service.Activate([&](bool) { ran = true; });
    }
    queue.WaitForOutstanding();
    // Several rounds, because a completion handled in one round may queue another for the next.
    for (int i = 0; i < 5; ++i) {
        http.Poll();
        queue.Drain();
    }
    EXPECT_FALSE(ran);
}
