// The HTTP client against a server inside the test process: statuses, caps, time-outs,
// dropped and truncated replies, redirects, downloads into files, file addresses, and
// requests cancelled with their owner.
#include "engine/http/HttpClient.h"

#include "doubles/DroppingListener.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include "support/LoopbackServer.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Engine::HttpError;

namespace {

// One server for the whole suite: every kind of reply the client must survive.
class TestServer {
public:
    // Fills the route table before the server starts, so no request can meet a half-registered
    // set. Some handlers capture this, so the object must stay at one address while the server
    // runs.
    TestServer()
    {
        httplib::Server& server = m_Loop.Routes();
        server.Get("/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        // The digits in the path become the status. The body is there on purpose: a client that
        // handed over the text of an error page would fail the cases that expect an empty body.
        server.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("status page", "text/plain");
        });
        server.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(Pattern(5000), "application/octet-stream");
        });
        // Answers only when the suite ends: longer than any time-out.
        server.Get("/delay", [this](const httplib::Request&, httplib::Response& res) {
            WaitForRelease();
            res.set_content("late", "text/plain");
        });
        // Announces 100 bytes, sends 10 and closes.
        server.Get("/truncated", [](const httplib::Request&, httplib::Response& res) {
            // Returning false makes the library abandon the reply, so the connection ends with 90
            // of the announced bytes still owed.
            res.set_content_provider(100, "text/plain", [](std::size_t, std::size_t, httplib::DataSink& i_Sink) {
                i_Sink.write("0123456789", 10);
                return false;
            });
        });
        server.Get("/big-announced", [](const httplib::Request&, httplib::Response& res) {
            // Twice the 1000 bytes a text case allows by default, and sent with its length in the
            // header.
            res.set_content(std::string(2000, 'x'), "text/plain");
        });
        // Announces 10 MB, then sends nothing until the suite ends: only a client that
        // reads the announcement fails at once.
        server.Get("/huge-announced-stalled", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(10u << 20, "text/plain", [this](std::size_t, std::size_t, httplib::DataSink&) {
                WaitForRelease();
                return false;
            });
        });
        // No length: 100-byte chunks, 2000 bytes in all.
        server.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            // The offset is the number of bytes sent so far, so the reply ends after 20 chunks.
            // With no length announced, the client can find out that it is too large only by
            // counting what arrives.
            res.set_chunked_content_provider("text/plain", [](std::size_t i_Offset, httplib::DataSink& i_Sink) {
                if (i_Offset >= 2000) i_Sink.done();
                else i_Sink.write(std::string(100, 'y').data(), 100);
                return true;
            });
        });
        // Ten one-byte chunks, 20 ms apart: slow, but well inside the time-out.
        server.Get("/trickle", [](const httplib::Request&, httplib::Response& res) {
            // The offset doubles as the digit to send: offset 3 sends '3', and the whole body
            // reads 0123456789. The pauses add up to at least 200 ms.
            res.set_chunked_content_provider("text/plain", [](std::size_t i_Offset, httplib::DataSink& i_Sink) {
                if (i_Offset >= 10) {
                    i_Sink.done();
                    return true;
                }
                std::this_thread::sleep_for(20ms); // the slow server being simulated
                const char digit = static_cast<char>('0' + i_Offset);
                i_Sink.write(&digit, 1);
                return true;
            });
        });
        // Counts down one hop at a time: /redirect/3 goes to 2, 1 and 0, so the number in the path
        // is the number of redirects before the page. Each hop is a 302, the library's default.
        server.Get(R"(/redirect/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const int left = std::stoi(req.matches[1]);
            if (left == 0) res.set_content("landed", "text/plain");
            else res.set_redirect("/redirect/" + std::to_string(left - 1));
        });
        // A server must not be able to steer the client to a file on the local disk, though the
        // client does read file addresses given to it directly.
        server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });

        m_Loop.Start();
    }
    std::string Base() const { return m_Loop.Base(); }
    bool IsRunning() const { return m_Loop.IsRunning(); }

    static std::string Pattern(std::size_t i_Size)
    {
        std::string out(i_Size, '\0');
        // As 7 is odd, the values run through all 256 bytes before they repeat; i = 37 gives 259 &
        // 255 = 3. Zero bytes and bytes above 127 are among them, so treating the body as a C
        // string or mixing up signed and unsigned bytes shows.
        for (std::size_t i = 0; i < i_Size; ++i) out[i] = static_cast<char>((i * 7) & 0xff);
        return out;
    }

private:
    void WaitForRelease() { m_Loop.Hold(); }

    TestSupport::LoopbackServer m_Loop;
};

class HttpClientTest : public ::testing::Test {
protected:
    // GoogleTest calls this once for each suite, and the parameterised fixtures derived from this
    // one are suites of their own. Each therefore starts its own server, after the previous one
    // has been deleted.
    static void SetUpTestSuite() { s_Server = new TestServer(); }
    static void TearDownTestSuite()
    {
        delete s_Server;
        s_Server = nullptr;
    }

    void SetUp() override
    {
        // A fatal failure here keeps the test body from running against a server that is not up.
        ASSERT_TRUE(s_Server->IsRunning());
        // A random folder name keeps test processes running side by side out of each other's
        // files.
        std::random_device rd;
        m_Dir = fs::temp_directory_path() / ("http-test-" + std::to_string(rd()));
        fs::create_directories(m_Dir);
    }
    void TearDown() override { fs::remove_all(m_Dir); }

    // Steps the frame's main-thread phase (wait, poll, drain) until i_Done holds.
    template <class F> bool StepUntil(F i_Done)
    {
        // The cap turns a lost callback into a failed test instead of an endless loop. It is
        // looked at between passes, so it does not cut short a wait already under way.
        const auto cap = std::chrono::steady_clock::now() + 30s;
        while (!i_Done()) {
            if (std::chrono::steady_clock::now() > cap) return false;
            m_Queue.WaitForOutstanding();
            m_Client.Poll();
            // Callbacks run here, on the test's own thread, so the flags and results they set need
            // no lock. The condition is tested again right after.
            m_Queue.Drain();
        }
        return true;
    }

    // Makes a blocking call out of the callback interface. If no result came, the test is marked
    // as failed and gets a default result to compare.
    Engine::HttpTextResult FetchText(const std::string& i_Url, const Engine::HttpRequestOptions& i_Options)
    {
        std::optional<Engine::HttpTextResult> result;
        m_Client.GetText(i_Url, i_Options, [&](Engine::HttpTextResult i_Result) { result = std::move(i_Result); });
        // EXPECT, not ASSERT: the fatal macros return without a value and so do not compile in a
        // function that returns one.
        EXPECT_TRUE(StepUntil([&] { return result.has_value(); })) << i_Url;
        return result.value_or(Engine::HttpTextResult{});
    }

    // Folders are left out and subfolders are searched. The order of the walk is unspecified, so
    // compare the list as a whole only when one file is expected.
    std::vector<fs::path> FilesInDir() const
    {
        std::vector<fs::path> out;
        for (const auto& entry : fs::recursive_directory_iterator(m_Dir))
            if (entry.is_regular_file()) out.push_back(entry.path());
        return out;
    }

    static TestServer* s_Server;
    fs::path m_Dir;
    // Declared before the client, which is built on it: members are destroyed in reverse order, so
    // the queue outlives the client.
    Engine::MainThreadQueue m_Queue;
    Engine::HttpClient m_Client{m_Queue};
};
TestServer* HttpClientTest::s_Server = nullptr;

struct TextCase {
    // Becomes part of the test's name, so it must be unique in its table and hold only letters,
    // digits and underscores.
    const char* Name;
    // "SERVER" stands for the test server's address, "DIR" for the test's folder.
    std::string Url;
    HttpError Error;
    int Status;
    std::string Body;
    std::chrono::milliseconds Timeout = 10s;
    // Lies between the short replies and the 2000-byte ones, so a case about the cap needs no
    // value of its own unless it wants the large body to pass.
    std::uint64_t MaxBytes = 1000;
    int MaxRedirects = 3;
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as the
// struct. Without it a failure would print the raw bytes of the case.
void PrintTo(const TextCase& i_Case, std::ostream* o_Out) { *o_Out << i_Case.Name; }

std::string Expand(std::string i_Url, const std::string& i_Server, const fs::path& i_Dir)
{
    for (auto [key, value] : {std::pair<std::string, std::string>{"SERVER", i_Server}, {"DIR", i_Dir.string()}})
        if (const auto at = i_Url.find(key); at != std::string::npos) i_Url.replace(at, key.size(), value);
    return i_Url;
}

class HttpTextCases : public HttpClientTest, public ::testing::WithParamInterface<TextCase> {};
} // namespace

TEST_P(HttpTextCases, EachReplyEndsWithItsResult)
{
    const TextCase& c = GetParam();
    {
        // The stream is a temporary and closes at the end of the statement, so the text is on disk
        // before the request starts.
        std::ofstream(m_Dir / "data.txt") << "bundled";
    }
    Engine::HttpRequestOptions options;
    options.Timeout = c.Timeout;
    options.MaxBytes = c.MaxBytes;
    options.MaxRedirects = c.MaxRedirects;
    const Engine::HttpTextResult result = FetchText(Expand(c.Url, s_Server->Base(), m_Dir), options);

    EXPECT_EQ(result.Error, c.Error) << Engine::HttpErrorName(result.Error) << ": " << result.Message;
    EXPECT_EQ(result.Status, c.Status);
    EXPECT_EQ(result.Body, c.Body);
    // Holds both ways: a success carries no message, and a failure must explain itself.
    EXPECT_EQ(result.Ok(), result.Message.empty()) << result.Message;
    // However a request ended, the client must have let go of it and its work must have ended on
    // the queue; work left open would keep a waiting loop waiting.
    EXPECT_EQ(m_Client.InFlight(), 0u);
    EXPECT_EQ(m_Queue.OutstandingCount(), 0u);
}

// The status is that of the last reply whose headers came, so a body that fails later still shows
// 200 and a refused redirect 302; it is 0 where no reply came or the address is a file. A failure
// gives an empty body even if some bytes had arrived. The cap is inclusive: 2000 bytes pass a
// limit of 2000. So is the redirect limit: three hops pass a limit of 3, a fourth does not.
INSTANTIATE_TEST_SUITE_P(
    Replies, HttpTextCases,
    ::testing::Values(
        TextCase{"Ok", "SERVER/text", HttpError::None, 200, "hello"},
        TextCase{"NotFound", "SERVER/status/404", HttpError::HttpStatus, 404, ""},
        TextCase{"ServerError", "SERVER/status/500", HttpError::HttpStatus, 500, ""},
        TextCase{"NoContentIsNotAnError", "SERVER/status/204", HttpError::None, 204, ""},
        TextCase{"DelayBeyondTheTimeOut", "SERVER/delay", HttpError::TimedOut, 0, "", 200ms},
        TextCase{"TruncatedBody", "SERVER/truncated", HttpError::ConnectionFailed, 200, ""},
        TextCase{"AnnouncedLengthOverTheCap", "SERVER/big-announced", HttpError::TooLarge, 200, ""},
        TextCase{"AnnouncedLengthOverTheCapFailsBeforeTheBody", "SERVER/huge-announced-stalled", HttpError::TooLarge,
                 200, "", 20s},
        TextCase{"ChunkedBodyOverTheCap", "SERVER/big-chunked", HttpError::TooLarge, 200, ""},
        TextCase{"ChunkedBodyUnderTheCap", "SERVER/big-chunked", HttpError::None, 200, std::string(2000, 'y'), 10s,
                 2000},
        TextCase{"SlowTrickleInsideTheTimeOut", "SERVER/trickle", HttpError::None, 200, "0123456789", 10s},
        TextCase{"RedirectsUpToTheCap", "SERVER/redirect/3", HttpError::None, 200, "landed"},
        TextCase{"RedirectsOverTheCap", "SERVER/redirect/4", HttpError::TooManyRedirects, 302, ""},
        TextCase{"RedirectToAFileAddressIsRefused", "SERVER/to-file", HttpError::BadAddress, 302, ""},
        TextCase{"FileAddress", "file://DIR/data.txt", HttpError::None, 0, "bundled"},
        TextCase{"MissingFile", "file://DIR/missing.txt", HttpError::FileError, 0, ""},
        TextCase{"OtherSchemeRefused", "ftp://127.0.0.1/x", HttpError::BadAddress, 0, ""},
        TextCase{"NoScheme", "127.0.0.1/text", HttpError::BadAddress, 0, ""},
        TextCase{"ControlCharacters", "SERVER/text\r\nX: y", HttpError::BadAddress, 0, ""}),
    [](const auto& i_Info) { return std::string(i_Info.param.Name); });

TEST_F(HttpClientTest, ADroppedConnectionFails)
{
    DroppingListener listener;
    // Port 0 would mean that there is no listener to connect to, and the failure expected below
    // would prove nothing.
    ASSERT_NE(listener.Port(), 0);
    const auto result = FetchText("http://127.0.0.1:" + std::to_string(listener.Port()) + "/x", {});
    EXPECT_EQ(result.Error, HttpError::ConnectionFailed) << result.Message;
    EXPECT_FALSE(result.Message.empty());
}

TEST_F(HttpClientTest, BytesArriveWhole)
{
    std::optional<Engine::HttpBytesResult> result;
    m_Client.GetBytes(s_Server->Base() + "/bytes", {}, [&](Engine::HttpBytesResult i_Result) { result = std::move(i_Result); });
    ASSERT_TRUE(StepUntil([&] { return result.has_value(); }));
    ASSERT_TRUE(result->Ok()) << result->Message;
    const std::string expected = TestServer::Pattern(5000);
    // Fatal, because the comparison below reads as many bytes of the pattern as the body has.
    ASSERT_EQ(result->Body.size(), 5000u);
    // The cast matters where char is signed: byte 19 of the pattern is 133, which would read as
    // -123 and never equal the unsigned 133.
    EXPECT_TRUE(std::equal(result->Body.begin(), result->Body.end(), expected.begin(),
                           [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }));
}

// The headless loop's wait: it drives the transfer itself, so the result is already
// queued when the wait returns and the next drain hands it over.
TEST_F(HttpClientTest, TheWaitDrivesARequestToItsEndAndTheNextDrainDeliversIt)
{
    bool done = false;
    m_Client.GetText(s_Server->Base() + "/trickle", {}, [&](Engine::HttpTextResult i_Result) {
        EXPECT_EQ(i_Result.Body, "0123456789");
        done = true;
    });
    // The work is counted from the call itself, before anything has driven the transfer, so a wait
    // that starts right away already knows of it.
    EXPECT_EQ(m_Queue.OutstandingCount(), 1u);
    EXPECT_TRUE(m_Queue.WaitForOutstanding());
    EXPECT_EQ(m_Queue.OutstandingCount(), 0u);
    // The wait ends the work but does not run the callback; that is left to the drain, which keeps
    // callbacks at one known point of the frame.
    EXPECT_FALSE(done);
    EXPECT_EQ(m_Queue.Drain(), 1u);
    EXPECT_TRUE(done);
}

namespace {
struct FileCase {
    const char* Name;
    std::string Path;
    HttpError Error;
    // 1,048,576 bytes, far above the 5000 of the test body, so the size matters only to the case
    // that lowers it.
    std::uint64_t MaxBytes = 1u << 20;
};

void PrintTo(const FileCase& i_Case, std::ostream* o_Out) { *o_Out << i_Case.Name; }

class HttpFileCases : public HttpClientTest, public ::testing::WithParamInterface<FileCase> {};
} // namespace

// A download appears under its name only when whole; an older file there stays put on
// failure and nothing else is left in the folder either way.
TEST_P(HttpFileCases, ADownloadIsRenamedWhenCompleteAndLeavesNothingOnFailure)
{
    const FileCase& c = GetParam();
    const fs::path target = m_Dir / "cache" / "out.bin";
    fs::create_directories(target.parent_path());
    {
        std::ofstream(target) << "old";
    }
    Engine::HttpRequestOptions options;
    options.MaxBytes = c.MaxBytes;
    std::optional<Engine::HttpFileResult> result;
    // Nothing is polled between this call and the count of files below, so the temporary must
    // already exist when the call returns.
    m_Client.GetFile(s_Server->Base() + c.Path, target, options,
                     [&](Engine::HttpFileResult i_Result) { result = std::move(i_Result); });
    // In flight: the old file is untouched, the body goes to a temporary beside it.
    EXPECT_EQ(FilesInDir().size(), 2u);
    ASSERT_TRUE(StepUntil([&] { return result.has_value(); }));

    EXPECT_EQ(result->Error, c.Error) << result->Message;
    // Checks two things at once: the temporary is gone, and what remains bears the target's name.
    // It is fatal because the file is read next.
    ASSERT_EQ(FilesInDir(), std::vector<fs::path>{target});
    std::ifstream in(target, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (c.Error == HttpError::None) {
        EXPECT_EQ(content, TestServer::Pattern(5000));
        EXPECT_EQ(result->Path, target);
        EXPECT_EQ(result->Size, 5000u);
    } else {
        // The error page of a 404 and the ten bytes of a truncated reply must not replace the
        // older content.
        EXPECT_EQ(content, "old");
    }
}

// The last case asks for the same 5000 bytes as the first but allows 4000, so the cap alone makes
// the difference.
INSTANTIATE_TEST_SUITE_P(Downloads, HttpFileCases,
                         ::testing::Values(FileCase{"Whole", "/bytes", HttpError::None},
                                           FileCase{"NotFound", "/status/404", HttpError::HttpStatus},
                                           FileCase{"Truncated", "/truncated", HttpError::ConnectionFailed},
                                           FileCase{"OverTheCap", "/bytes", HttpError::TooLarge, 4000}),
                         [](const auto& i_Info) { return std::string(i_Info.param.Name); });

TEST_F(HttpClientTest, ADownloadIntoAFolderThatCannotBeMadeFailsWithAFileError)
{
    {
        std::ofstream(m_Dir / "plain") << "a file, not a folder";
    }
    std::optional<Engine::HttpFileResult> result;
    // The target's parent is a regular file, so no folder can be made there. The error still comes
    // through the callback like any other result, and the caller needs no second path for it.
    m_Client.GetFile(s_Server->Base() + "/bytes", m_Dir / "plain" / "out.bin", {},
                     [&](Engine::HttpFileResult i_Result) { result = std::move(i_Result); });
    ASSERT_TRUE(StepUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->Error, HttpError::FileError) << result->Message;
}

TEST_F(HttpClientTest, CancelEndsTheRequestWithCancelled)
{
    std::optional<Engine::HttpTextResult> result;
    const auto id = m_Client.GetText(s_Server->Base() + "/delay", {},
                                     [&](Engine::HttpTextResult i_Result) { result = std::move(i_Result); });
    // One poll gives the transfer a chance to start. The route holds its answer back, so the
    // request is still open when it is cancelled.
    m_Client.Poll();
    m_Client.Cancel(id);
    // The work ends inside Cancel, but the callback has not run yet: its Cancelled result arrives
    // with a later drain.
    EXPECT_EQ(m_Queue.OutstandingCount(), 0u);
    ASSERT_TRUE(StepUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->Error, HttpError::Cancelled);
}

namespace {
// A component that fetches and records what came back.
class Fetcher : public Engine::Component {
public:
    void Fetch(Engine::HttpClient& io_Client, const std::string& i_Url, int& io_Calls)
    {
        Engine::HttpRequestOptions options;
        // Ties the request to the component's lifetime. The callback holds a bare this pointer, so
        // without an owner a late reply would write into a destroyed component.
        options.Owner = Life();
        io_Client.GetText(i_Url, options, [this, &io_Calls](Engine::HttpTextResult i_Result) {
            // The counter lives in the test, not in the component, so it can still be read after
            // the component is gone.
            ++io_Calls;
            m_Body = std::move(i_Result.Body); // touches the component: must never run after it is gone
        });
    }

private:
    std::string m_Body;
};
} // namespace

TEST_F(HttpClientTest, DestroyingTheOwnerCancelsItsRequestsWithoutTheirCallbacks)
{
    Engine::Scene scene;
    int calls = 0;

    // In flight when the owner goes: dropped at the next poll.
    Engine::GameObject& waiting = scene.CreateObject("Waiting");
    waiting.AddComponent<Fetcher>().Fetch(m_Client, s_Server->Base() + "/delay", calls);
    // Finished and queued when the owner goes: dropped at the drain.
    Engine::GameObject& finished = scene.CreateObject("Finished");
    finished.AddComponent<Fetcher>().Fetch(m_Client, s_Server->Base() + "/text", calls);
    // Driven without draining, so the finished result stays queued.
    const auto cap = std::chrono::steady_clock::now() + 30s;
    // Drives until the two requests are in the two states the test needs: the held one in flight,
    // the other finished with its callback queued. Draining here would run that callback and spoil
    // the second state.
    while (!(m_Client.InFlight() == 1u && m_Queue.QueuedCount() == 1u) && std::chrono::steady_clock::now() < cap)
        m_Client.Pump(std::chrono::steady_clock::now() + 1s);
    // Without a queued callback the zero calls at the end would say nothing about the drain.
    ASSERT_EQ(m_Queue.QueuedCount(), 1u);

    scene.Destroy(waiting);
    scene.Destroy(finished);
    // The step comes after both Destroy calls and before the poll and the drain, so both owners
    // are gone when the client and the queue next look at them.
    scene.Step(1.0f / 60.0f);
    m_Client.Poll();
    m_Queue.Drain();

    EXPECT_EQ(m_Client.InFlight(), 0u);
    EXPECT_EQ(m_Queue.OutstandingCount(), 0u);
    // Not even a Cancelled result is delivered, unlike after an explicit Cancel: there is no one
    // left to receive it.
    EXPECT_EQ(calls, 0);
}
