// The game executable under faults of its save and its options: bad options, two games on one
// folder, a save that cannot be written at quit, counters at the largest int, and kills.
#include "app/GameRun.h"

#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sqlite3.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Caps on waiting for the game; far above what it takes, only there so a broken game fails
// the test instead of hanging it.
constexpr int kStartCapMs = 60000;
constexpr int kRunCapSeconds = 120;

long long NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string Binary() { return std::string(RESTAURANT_BINARY_DIR) + "/restaurant"; }

using GameRun::RunResult;

// Runs the game to its end (stdout and stderr together), stopped at the cap.
RunResult RunCapped(const std::string& i_Arguments) { return GameRun::RunGame(i_Arguments, kRunCapSeconds); }

// A game running in the background, its output read as it comes.
class GameProcess {
public:
    explicit GameProcess(const std::vector<std::string>& i_Arguments)
    {
        int fds[2];
        if (::pipe(fds) != 0) return;
        m_Pid = ::fork();
        if (m_Pid == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::dup2(fds[1], STDERR_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            const std::string binary = Binary();
            std::vector<char*> argv{const_cast<char*>(binary.c_str())};
            for (const std::string& argument : i_Arguments) argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            ::execv(binary.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        m_Out = fds[0];
    }
    ~GameProcess()
    {
        if (m_Pid > 0) Signal(SIGKILL);
        if (m_Out >= 0) ::close(m_Out);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Reads output until it holds i_Text (true) or the cap or the end of output (false).
    bool WaitFor(const std::string& i_Text, int i_CapMs = kStartCapMs)
    {
        const long long until = NowMs() + i_CapMs;
        while (m_Output.find(i_Text) == std::string::npos) {
            if (!Read(until)) return false;
        }
        return true;
    }
    // Reads output until i_UntilMs (monotonic) or the end of output.
    void ReadUntil(long long i_UntilMs)
    {
        while (Read(i_UntilMs)) {
        }
    }
    // Sends i_Signal and waits for the exit; the exit code, or -1 when killed by a signal.
    int Signal(int i_Signal)
    {
        ::kill(m_Pid, i_Signal);
        return Wait();
    }
    int Wait()
    {
        int status = 0;
        ::waitpid(m_Pid, &status, 0);
        m_Pid = -1;
        ReadUntil(NowMs() + kStartCapMs); // the rest of the output, up to its end
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    bool Running() const { return m_Pid > 0 && ::waitpid(m_Pid, nullptr, WNOHANG) == 0; }
    const std::string& Output() const { return m_Output; }

private:
    // One read; false at the deadline or the end of output.
    bool Read(long long i_UntilMs)
    {
        const long long left = i_UntilMs - NowMs();
        if (left <= 0) return false;
        pollfd fd{m_Out, POLLIN, 0};
        if (::poll(&fd, 1, static_cast<int>(left)) <= 0) return NowMs() < i_UntilMs;
        char buffer[4096];
        const ssize_t n = ::read(m_Out, buffer, sizeof buffer);
        if (n <= 0) return false;
        m_Output.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    pid_t m_Pid = -1;
    int m_Out = -1;
    std::string m_Output;
};

class SaveFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device rd;
        m_Dir = fs::temp_directory_path() / ("restaurant-faults-" + std::to_string(rd()));
        fs::create_directories(m_Dir);
    }
    void TearDown() override { fs::remove_all(m_Dir); }
    std::string DataDir() const { return "--data-dir " + m_Dir.string(); }
    std::string SavePath() const { return (m_Dir / "prefs.sqlite").string(); }

    fs::path m_Dir;
};

// The committed value of an int key, read from the file beside the running game; -1 when
// absent or unreadable.
int CommittedInt(const std::string& i_Path, const char* i_Key)
{
    sqlite3* db = nullptr;
    int value = -1;
    if (sqlite3_open_v2(i_Path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 1000);
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, i_Key, -1, SQLITE_STATIC);
            if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int(stmt, 0);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return value;
}

} // namespace

TEST_F(SaveFaults, OptionsThatWouldRunForEverWrapOrFallBackAreRefused)
{
    struct Case {
        const char* Arguments;
        const char* Names; // the option the message names
    };
    const Case cases[] = {
        {"--seconds nan", "--seconds"},
        {"--seconds inf", "--seconds"},
        {"--seconds 1e20", "--seconds"},
        {"--seconds 1e300", "--seconds"},
        {"--seconds 2592001", "--seconds"},
        {"--seed -1", "--seed"},
        {"--seed 18446744073709551616", "--seed"},
        {"--seed 99999999999999999999999", "--seed"},
        {"--seed 12abc", "--seed"},
        {"--data-dir ''", "--data-dir"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Arguments);
        const RunResult run = RunCapped(std::string("--headless ") + c.Arguments +
                                      (std::string(c.Names) == "--data-dir" ? "" : " " + DataDir()));
        EXPECT_EQ(run.ExitCode, 2) << run.Output;
        EXPECT_NE(run.Output.find(c.Names), std::string::npos) << run.Output;
        EXPECT_EQ(run.Output.find("Level started"), std::string::npos) << run.Output;
    }
    // The edges themselves are fine.
    const RunResult edge = RunCapped("--headless --seconds 0 --seed 18446744073709551615 " + DataDir());
    EXPECT_EQ(edge.ExitCode, 0) << edge.Output;
    const RunResult help = RunCapped("--help");
    EXPECT_NE(help.Output.find("2592000"), std::string::npos) << help.Output;
}

TEST_F(SaveFaults, ASecondGameOnTheSameFolderRefusesAndTheFirstPlaysOn)
{
    GameProcess first({"--headless", "--data-dir", m_Dir.string()});
    ASSERT_TRUE(first.WaitFor("Level started")) << first.Output();

    const RunResult second = RunCapped("--headless --seconds 1 " + DataDir());
    EXPECT_NE(second.ExitCode, 0) << second.Output;
    EXPECT_NE(second.Output.find("another game is running"), std::string::npos) << second.Output;
    EXPECT_EQ(second.Output.find("Level started"), std::string::npos) << second.Output;
    EXPECT_TRUE(first.Running());

    EXPECT_EQ(first.Signal(SIGTERM), 0) << first.Output();
    // Its lock goes with it.
    const RunResult third = RunCapped("--headless --seconds 1 " + DataDir());
    EXPECT_EQ(third.ExitCode, 0) << third.Output;
    EXPECT_NE(third.Output.find("launch count 2"), std::string::npos) << third.Output;
}

TEST_F(SaveFaults, AKilledGameLeavesNoLockBehind)
{
    GameProcess first({"--headless", "--data-dir", m_Dir.string()});
    ASSERT_TRUE(first.WaitFor("Level started")) << first.Output();
    first.Signal(SIGKILL);
    const RunResult next = RunCapped("--headless --seconds 1 " + DataDir());
    EXPECT_EQ(next.ExitCode, 0) << next.Output;
}

TEST_F(SaveFaults, ASaveThatCannotBeWrittenAtQuitExitsNonZeroAndSaysSo)
{
    // A file where the data folder should be: nothing can be saved there.
    std::ofstream(m_Dir / "blocker") << "not a folder";
    const RunResult run = RunCapped("--headless --seconds 1 --data-dir " + (m_Dir / "blocker" / "data").string());
    EXPECT_NE(run.Output.find("Level started"), std::string::npos) << "the game plays on in memory\n" << run.Output;
    EXPECT_NE(run.ExitCode, 0) << run.Output;
    EXPECT_NE(run.Output.find("could not be written"), std::string::npos) << run.Output;
}

TEST_F(SaveFaults, CountersAtTheLargestIntStayThere)
{
    // Quest counters are not among them: a fresh quest board zeroes them at its first draw.
    const char* counters[] = {"GameLaunchCount", "TotalOrderRequest", "TotalTablesUnlock", "TotalServedFood"};
    {
        Engine::PreferenceStore store;
        ASSERT_TRUE(store.Open(SavePath()));
        for (const char* key : counters) store.SetInt(key, 2147483647);
    }
    const RunResult run = RunCapped("--headless --autoplay --seconds 180 --seed 1 " + DataDir());
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_NE(run.Output.find("launch count 2147483647"), std::string::npos) << run.Output;
    Engine::PreferenceStore store;
    ASSERT_TRUE(store.Open(SavePath()));
    for (const char* key : counters) EXPECT_EQ(store.GetInt(key), 2147483647) << key;
}

TEST_F(SaveFaults, DumpPrefsPrintsEveryKeyOfALargeSaveAsOneObject)
{
    constexpr int kKeys = 20000;
    {
        Engine::PreferenceStore store;
        ASSERT_TRUE(store.Open(SavePath()));
        for (int i = 0; i < kKeys; ++i) store.SetInt("Key" + std::to_string(i), i);
        store.SetFloat("Half", 0.5f);
        store.SetString("Broken", std::string("caf\xff", 4)); // not UTF-8
    }
    const std::string command = Binary() + " --dump-prefs " + DataDir() + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    std::array<char, 65536> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    ASSERT_EQ(WEXITSTATUS(pclose(pipe)), 0);
    const auto json = nlohmann::json::parse(out, nullptr, false);
    ASSERT_TRUE(json.is_object()) << out.substr(0, 400);
    EXPECT_EQ(json.size(), static_cast<std::size_t>(kKeys) + 2);
    EXPECT_EQ(json["Key12345"]["value"], 12345);
    EXPECT_EQ(json["Key12345"]["type"], "int");
    EXPECT_EQ(json["Half"]["value"], 0.5);
    EXPECT_EQ(json["Broken"]["value"], "caf\xef\xbf\xbd");
    // Keys in byte order, as the store lists them.
    EXPECT_LT(out.find("\"Key10000\""), out.find("\"Key9999\""));
}

TEST_F(SaveFaults, EverySaveAKilledAutoplayLeavesAddsUpToTheCoin)
{
    constexpr std::uint32_t kSeed = 8;
    std::mt19937 random(kSeed);
    int earnedBefore = 0;
    for (int round = 0; round < 4; ++round) {
        const int extraMs = std::uniform_int_distribution<int>(0, 1500)(random);
        SCOPED_TRACE("round " + std::to_string(round) + ", killed " + std::to_string(extraMs) +
                     " ms after this run's first commit, seed " + std::to_string(kSeed));
        GameProcess game({"--headless", "--autoplay", "--seed", std::to_string(round + 1), "--data-dir",
                          m_Dir.string()});
        ASSERT_TRUE(game.WaitFor("Level started")) << game.Output();
        // A random moment after this run's earnings have reached the file.
        const long long capAt = NowMs() + kStartCapMs;
        while (CommittedInt(SavePath(), "TotalEarnedMoney") <= earnedBefore && NowMs() < capAt)
            game.ReadUntil(NowMs() + 10);
        ASSERT_GT(CommittedInt(SavePath(), "TotalEarnedMoney"), earnedBefore) << game.Output();
        game.ReadUntil(NowMs() + extraMs);
        game.Signal(SIGKILL);

        Engine::PreferenceStore store;
        ASSERT_TRUE(store.Open(SavePath()));
        // The waiter magnet pays a seat's price without counting it as earned, so once the
        // autoplay has bought one (how far a run gets before its kill depends on the
        // machine) the sum no longer holds; the rounds before it have checked it.
        const std::vector<Engine::PrefEntry> entries = store.Entries();
        const bool magnet = std::any_of(entries.begin(), entries.end(), [&](const Engine::PrefEntry& i_Entry) {
            return i_Entry.Key.rfind("WaiterMagnet", 0) == 0 && store.GetInt(i_Entry.Key) != 0;
        });
        if (magnet) {
            ASSERT_GT(round, 0) << "the first run bought a waiter magnet: nothing was checked";
            break;
        }
        // Coins of a reward still flying to the counter are the player's: the next start
        // credits them.
        const int coins = store.GetInt("CoinsAmount") + store.GetInt("CoinsInFlight");
        const int earned = store.GetInt("TotalEarnedMoney");
        const int spent = store.GetInt("TotalSpendedMoney");
        EXPECT_EQ(earned - spent, coins) << "earned " << earned << ", spent " << spent << ", in flight "
                                         << store.GetInt("CoinsInFlight");
        EXPECT_GT(earned, earnedBefore);
        earnedBefore = earned;
    }
}
