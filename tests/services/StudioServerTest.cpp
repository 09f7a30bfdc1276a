// build/studio-server run as a developer runs it, fetched through the engine's HTTP
// client: files, a status switch, a dropped path, escapes from the root refused.
#include "engine/http/HttpClient.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <random>
#include <string>
#include <vector>

// Runs the server program as a real child process and talks to it over HTTP and signals. Child
// spawns it and gathers its output through a pipe, the fixture lays out a folder with a file
// inside the served root and one outside, BaseAddressOf reads the chosen port from the output, and
// FetchText drives one request to its answer. A test has to wait for the listening line before it
// fetches or sends a stop signal, and the exit code then tells whether the server ended as it
// should.
extern char** environ;

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Engine::HttpError;

namespace {
using Clock = std::chrono::steady_clock;

// A child process with its standard output (and errors) on a pipe.
class Child {
public:
    // Leaves the object in a testable state instead of throwing: when the pipe or the spawn fails,
    // m_Pid stays or becomes -1 and Started() is false.
    explicit Child(const std::vector<std::string>& i_Args)
    {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The file actions run in the child in the order they are added. Both output streams go to
        // the same pipe, so error messages show up in Output() too.
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<char*> argv;
        // The pointers refer to the strings in i_Args, which outlive the spawn call; the array has
        // to end with a null pointer.
        for (const std::string& arg : i_Args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        // posix_spawn takes argv[0] as a path and does not search PATH for it.
        if (posix_spawn(&m_Pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) m_Pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent has to give up its copy of the write end. While it stayed open, read would
        // never report the end of the output, even after the child had exited.
        close(fds[1]);
        m_Out = fds[0];
    }
    // Kills and reaps a child that no Stop has waited for, so a test that fails early leaves
    // neither a running server nor a zombie.
    ~Child()
    {
        if (m_Pid > 0) {
            kill(m_Pid, SIGKILL);
            waitpid(m_Pid, nullptr, 0);
        }
        if (m_Out >= 0) close(m_Out);
    }

    // Reads output until a line holds i_Text, or the cap passes (an empty i_Text reads
    // up to the end of the output); returns that line.
    std::optional<std::string> WaitForLine(const std::string& i_Text, std::chrono::seconds i_Cap)
    {
        const auto cap = Clock::now() + i_Cap;
        for (;;) {
            // Handles complete lines before reading more. With "ab\ncd" pending, "ab" moves to
            // m_Lines and "cd" waits for its line end. A match returns at once and leaves later
            // text pending, so the next call searches only what follows the returned line.
            for (std::size_t end; (end = m_Pending.find('\n')) != std::string::npos;) {
                m_Lines.push_back(m_Pending.substr(0, end));
                m_Pending.erase(0, end + 1);
                if (!i_Text.empty() && m_Lines.back().find(i_Text) != std::string::npos) return m_Lines.back();
            }
            // The time left is worked out again on each round, so output that keeps trickling in
            // without a match cannot stretch the cap.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(cap - Clock::now()).count();
            if (left <= 0) return std::nullopt;
            pollfd fd{m_Out, POLLIN, 0};
            if (poll(&fd, 1, static_cast<int>(left)) <= 0) return std::nullopt;
            char buffer[4096];
            const ssize_t got = read(m_Out, buffer, sizeof(buffer));
            // Zero means that every write end of the pipe is closed, which is how a wait with an
            // empty text normally ends.
            if (got <= 0) return std::nullopt;
            m_Pending.append(buffer, static_cast<std::size_t>(got));
        }
    }

    // Sends the signal and waits for the exit; the exit code, or -1 when it did not end
    // within the cap.
    int Stop(int i_Signal, std::chrono::seconds i_Cap)
    {
        if (m_Pid <= 0) return -1;
        kill(m_Pid, i_Signal);
        // waitpid has no time-out of its own, so it blocks on a second thread while this one waits
        // on the future. The pid is copied, as m_Pid changes below.
        auto exited = std::async(std::launch::async, [pid = m_Pid] {
            int status = 0;
            waitpid(pid, &status, 0);
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        });
        if (exited.wait_for(i_Cap) != std::future_status::ready) {
            // The kill lets the blocked waitpid return, so the wait on the next line can finish.
            kill(m_Pid, SIGKILL);
            exited.wait();
            m_Pid = -1;
            return -1;
        }
        // The pid has been reaped and the system may give it to another process; -1 keeps the
        // destructor from signalling it.
        m_Pid = -1;
        WaitForLine("", 5s); // the rest of its output, up to the closed pipe
        return exited.get();
    }

    // Signal 0 delivers nothing, so this waits for the child to end by itself. One still running
    // at the cap is killed and gives -1.
    int WaitForExit(std::chrono::seconds i_Cap) { return Stop(0, i_Cap); }

    bool Started() const { return m_Pid > 0; }
    // Holds only what WaitForLine or Stop has already read from the pipe, including a last line
    // without its line end.
    std::string Output() const
    {
        std::string all;
        for (const std::string& line : m_Lines) all += line + "\n";
        return all + m_Pending;
    }

private:
    // Positive only while there is a child that has not been waited for.
    pid_t m_Pid = -1;
    int m_Out = -1;
    std::string m_Pending;
    std::vector<std::string> m_Lines;
};

class StudioServer : public ::testing::Test {
protected:
    // The random suffix keeps runs going on at the same time apart. secret.txt lies beside the
    // root, and link-out is a link inside the root that leads to it, so the root can be left both
    // by path and by link.
    void SetUp() override
    {
        std::random_device rd;
        m_Dir = fs::temp_directory_path() / ("studio-server-test-" + std::to_string(rd()));
        fs::create_directories(m_Dir / "root" / "catalogue");
        std::ofstream(m_Dir / "root" / "catalogue" / "games.json") << R"({"games": []})";
        std::ofstream(m_Dir / "secret.txt") << "outside the root";
        fs::create_symlink(m_Dir / "secret.txt", m_Dir / "root" / "link-out");
    }
    void TearDown() override { fs::remove_all(m_Dir); }

    fs::path m_Dir;
};

// Waits for the line naming the port; the server's base address, or empty.
std::string BaseAddressOf(Child& io_Server)
{
    const std::string prefix = "Listening on http://127.0.0.1:";
    const auto line = io_Server.WaitForLine(prefix, 30s);
    if (!line) return {};
    // atoi starts right after the prefix and stops at the first character that is no digit. Text
    // without a number gives 0, which is turned into the empty address.
    const int port = std::atoi(line->c_str() + line->find(prefix) + prefix.size());
    return port > 0 ? "http://127.0.0.1:" + std::to_string(port) : std::string();
}

// One GET, stepped as the frame loop steps it (wait, poll, drain).
std::optional<Engine::HttpTextResult> FetchText(Engine::MainThreadQueue& io_Queue, Engine::HttpClient& io_Client,
                                                const std::string& i_Url, std::chrono::milliseconds i_Timeout)
{
    std::optional<Engine::HttpTextResult> result;
    Engine::HttpRequestOptions options;
    options.Timeout = i_Timeout;
    io_Client.GetText(i_Url, options, [&](Engine::HttpTextResult i_Result) { result = std::move(i_Result); });
    // Longer than the time-outs the tests pass in (10 s and 300 ms), so a request normally reports
    // its own time-out first and an empty result means that no answer came at all.
    const auto cap = Clock::now() + 30s;
    while (!result && Clock::now() < cap) {
        io_Queue.WaitForOutstanding();
        io_Client.Poll();
        io_Queue.Drain();
    }
    return result;
}

// One request and the exact answer expected. The body is compared for failures too, so a refusal
// that still sent the file's text would be noticed.
struct Fetch {
    const char* Path;
    HttpError Error;
    int Status;
    std::string Body;
};
} // namespace

TEST_F(StudioServer, ServesItsFolderWithItsSwitchesAndRefusesEscapes)
{
    Child server({STUDIO_SERVER, "--root", (m_Dir / "root").string(), "--port", "0", "--status",
                  "/catalogue/broken.json=503", "--drop", "/catalogue/dropped.json"});
    ASSERT_TRUE(server.Started());
    const std::string base = BaseAddressOf(server);
    ASSERT_FALSE(base.empty()) << server.Output();

    Engine::MainThreadQueue queue;
    Engine::HttpClient client(queue);
    // "%2e" is an encoded dot, so "/%2e%2e/secret.txt" means "/../secret.txt". In the longer form
    // the first step up only returns to the root and the second leaves it. "//etc/hostname" would
    // become an absolute path if just one slash were removed. The dropped path expects status 200
    // beside ConnectionFailed, so the status alone does not tell success.
    const Fetch cases[] = {
        {"/catalogue/games.json", HttpError::None, 200, R"({"games": []})"},
        {"/catalogue/broken.json", HttpError::HttpStatus, 503, ""},
        {"/catalogue/dropped.json", HttpError::ConnectionFailed, 200, ""},
        {"/catalogue/missing.json", HttpError::HttpStatus, 404, ""},
        {"/%2e%2e/secret.txt", HttpError::HttpStatus, 403, ""},
        {"/catalogue/%2e%2e/%2e%2e/secret.txt", HttpError::HttpStatus, 403, ""},
        {"/link-out", HttpError::HttpStatus, 403, ""},
        {"//etc/hostname", HttpError::HttpStatus, 403, ""},
    };
    for (const Fetch& c : cases) {
        SCOPED_TRACE(c.Path);
        const auto result = FetchText(queue, client, base + c.Path, 10s);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->Error, c.Error) << result->Message;
        EXPECT_EQ(result->Status, c.Status);
        EXPECT_EQ(result->Body, c.Body);
    }

    // Stop also reads the remaining output, so it has to come before the search for the closing
    // message.
    EXPECT_EQ(server.Stop(SIGTERM, 30s), 0) << server.Output();
    EXPECT_NE(server.Output().find("Stopped."), std::string::npos) << server.Output();
}

TEST_F(StudioServer, ADelayLongerThanTheTimeOutTimesTheRequestOutAndSigintStillStopsIt)
{
    // The numbers depend on each other: the request gives up after 0.3 s, and the stop is allowed
    // 10 s while more than 19 s of the delay remain. A server that sat out the delay would miss
    // the cap and give -1 instead of 0.
    Child server({STUDIO_SERVER, "--root", (m_Dir / "root").string(), "--port", "0", "--delay-ms", "20000"});
    const std::string base = BaseAddressOf(server);
    ASSERT_FALSE(base.empty()) << server.Output();

    Engine::MainThreadQueue queue;
    Engine::HttpClient client(queue);
    const auto result = FetchText(queue, client, base + "/catalogue/games.json", 300ms);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Error, HttpError::TimedOut) << result->Message;
    // The answer still waiting for its delay does not hold the stop back.
    EXPECT_EQ(server.Stop(SIGINT, 10s), 0) << server.Output();
}

TEST_F(StudioServer, SigintStopsItCleanly)
{
    Child server({STUDIO_SERVER, "--root", (m_Dir / "root").string(), "--port", "0"});
    ASSERT_TRUE(server.WaitForLine("Listening on", 30s)) << server.Output();
    EXPECT_EQ(server.Stop(SIGINT, 30s), 0) << server.Output();
}

TEST_F(StudioServer, BadOptionsExitWithCodeTwo)
{
    // In order: a folder that does not exist, a port above 65535, a status that is no number, a
    // path without its leading slash, and no root at all.
    const std::vector<std::vector<std::string>> bad = {
        {"--root", (m_Dir / "nowhere").string()},
        {"--root", (m_Dir / "root").string(), "--port", "70000"},
        {"--root", (m_Dir / "root").string(), "--status", "/a.json=abc"},
        {"--root", (m_Dir / "root").string(), "--status", "a.json=404"},
        {"--port", "0"},
    };
    for (const auto& args : bad) {
        std::vector<std::string> all{STUDIO_SERVER};
        all.insert(all.end(), args.begin(), args.end());
        Child server(all);
        ASSERT_TRUE(server.Started());
        // A server that accepted the options would keep running until the cap and give -1, so
        // acceptance fails the test as well as a wrong code.
        EXPECT_EQ(server.WaitForExit(30s), 2) << server.Output();
    }
}
