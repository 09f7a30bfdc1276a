// A process changing its save is killed with SIGKILL at random moments; the save must survive.
#include "engine/prefs/PreferenceStore.h"

#include "PrefsTestSupport.h"

#include <sqlite3.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <iterator>
#include <random>
#include <string>
#include <vector>

using namespace Engine;

namespace {

constexpr int kFillKeys = 200; // as in the child
// Caps on waiting for the child; far above what any of it takes, only there so a broken
// store fails the test instead of hanging it.
constexpr long long kStartCapMs = 10000;
constexpr long long kCommitCapMs = 30000;
constexpr std::uint32_t kSeed = 20240611;

long long NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Step {
    int Counter;
    long long Ms;
};

// The crash child, its stdout read line by line.
class Child {
public:
    Child(const std::string& i_SavePath, const char* i_Mode)
    {
        int fds[2];
        if (::pipe(fds) != 0) return;
        m_Pid = ::fork();
        if (m_Pid == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            ::execl(PREFS_CRASH_CHILD, PREFS_CRASH_CHILD, i_SavePath.c_str(), i_Mode, static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        m_Out = fds[0];
    }
    ~Child()
    {
        if (m_Pid > 0) Kill();
        if (m_Out >= 0) ::close(m_Out);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return m_Pid > 0 && m_Out >= 0; }

    // Reads what the child printed until i_UntilMs (monotonic) or end of output.
    // False at end of output.
    bool ReadUntil(long long i_UntilMs)
    {
        for (;;) {
            const long long left = i_UntilMs - NowMs();
            if (left <= 0) return true;
            pollfd fd{m_Out, POLLIN, 0};
            if (::poll(&fd, 1, static_cast<int>(left)) <= 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(m_Out, buffer, sizeof buffer);
            if (n <= 0) return false;
            m_Pending.append(buffer, static_cast<std::size_t>(n));
            ParseLines();
        }
    }
    // Reads until the child has printed its first line; false when it never does.
    bool WaitForStart(long long i_TimeoutMs)
    {
        const long long until = NowMs() + i_TimeoutMs;
        while (!m_Started && NowMs() < until) {
            if (!ReadUntil(std::min(until, NowMs() + 5))) break;
        }
        return m_Started;
    }
    // Kills the child and returns the monotonic time just before the signal.
    long long Kill()
    {
        const long long at = NowMs();
        ::kill(m_Pid, SIGKILL);
        int status = 0;
        ::waitpid(m_Pid, &status, 0);
        m_Pid = -1;
        // Lines written before the kill are still in the pipe.
        while (ReadUntil(NowMs() + 1000)) {
        }
        return at;
    }

    // Reads until i_Done() holds, checking it at least every 5 ms; false at the cap.
    template <class Condition> bool ReadUntilTrue(Condition i_Done, long long i_CapMs)
    {
        const long long until = NowMs() + i_CapMs;
        while (!i_Done()) {
            if (NowMs() >= until || !ReadUntil(std::min(until, NowMs() + 5))) return i_Done();
        }
        return true;
    }

    bool PrintedMid() const { return m_Mid; }
    int StartCounter() const { return m_StartCounter; }
    const std::vector<Step>& Steps() const { return m_Steps; }

private:
    void ParseLines()
    {
        std::size_t end = 0;
        while ((end = m_Pending.find('\n')) != std::string::npos) {
            const std::string line = m_Pending.substr(0, end);
            m_Pending.erase(0, end + 1);
            long long ms = 0;
            if (!m_Started) {
                m_Started = std::sscanf(line.c_str(), "start %d %lld", &m_StartCounter, &ms) == 2;
                continue;
            }
            Step step{};
            if (std::sscanf(line.c_str(), "mid %d %lld", &step.Counter, &step.Ms) == 2) {
                m_Mid = true;
            } else if (std::sscanf(line.c_str(), "%d %lld", &step.Counter, &step.Ms) == 2) {
                m_Steps.push_back(step);
            }
        }
    }

    pid_t m_Pid = -1;
    int m_Out = -1;
    std::string m_Pending;
    bool m_Started = false;
    bool m_Mid = false;
    int m_StartCounter = 0;
    std::vector<Step> m_Steps;
};

// The committed value of an int key, read from the file beside the running child; -1 when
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

// The keys the child sets in each step must agree with its counter; any mix of two commits,
// or a removal that did not reach the file, shows here.
void CheckConsistent(const PreferenceStore& i_Store, int i_Counter)
{
    EXPECT_EQ(i_Store.GetInt("Pair"), i_Counter);
    EXPECT_EQ(i_Store.GetFloat("Half"), static_cast<float>(i_Counter) * 0.5f);
    EXPECT_EQ(i_Store.GetString("Text"), "step " + std::to_string(i_Counter));
    const bool odd = i_Counter % 2 == 1;
    EXPECT_EQ(i_Store.HasKey("Odd"), odd);
    if (odd) {
        EXPECT_EQ(i_Store.GetInt("Odd"), i_Counter);
    }
    const bool secondHalf = i_Counter % 1000 >= 500;
    EXPECT_EQ(i_Store.HasKey("SecondHalf"), secondHalf);
    for (int i = 0; i < kFillKeys; ++i) {
        const std::string key = "Fill" + std::to_string(i);
        ASSERT_EQ(i_Store.GetInt(key, -1), i_Counter) << key;
    }
    EXPECT_EQ(i_Store.Count(), 4u + kFillKeys + (odd ? 1u : 0u) + (secondHalf ? 1u : 0u));
}

// How the child commits, and when it is killed: i_RunMs after its start, or after the file
// shows the writer's first commit of the run.
struct Round {
    bool SaveEveryStep;
    bool AfterACommit;
    int MinRunMs;
    int MaxRunMs;
};

// clang-format off
const Round kRounds[] = {
    {false, false, 150, 800}, // usually before the writer's first commit of the run
    {true, false, 50, 400},   // most kills land inside a commit
    {false, true, 0, 1500},   // after one or two commits by the writer
    {true, false, 50, 400},
    {false, true, 0, 1500},
    {true, false, 50, 400},
    {false, true, 0, 1500},
    {false, true, 0, 1500},
};
// clang-format on

using PreferenceStoreCrash = PrefsTest::ScratchFolder;

} // namespace

TEST_F(PreferenceStoreCrash, KilledWriterKeepsEveryCommitAndNeverHalfOfOne)
{
    std::mt19937 random(kSeed);
    int stored = 0;
    for (std::size_t round = 0; round < std::size(kRounds); ++round) {
        const Round& kind = kRounds[round];
        const int runMs = std::uniform_int_distribution<int>(kind.MinRunMs, kind.MaxRunMs)(random);
        SCOPED_TRACE("round " + std::to_string(round) + (kind.SaveEveryStep ? " (save)" : " (writer)") +
                     ", killed after " + std::to_string(runMs) + " ms, seed " + std::to_string(kSeed));
        Child child(SavePath(), kind.SaveEveryStep ? "save" : "writer");
        ASSERT_TRUE(child.Started());
        ASSERT_TRUE(child.WaitForStart(kStartCapMs));
        ASSERT_EQ(child.StartCounter(), stored);

        // A step the file is seen to hold before the kill must still be there after it.
        int seenCommitted = stored;
        if (kind.AfterACommit) {
            ASSERT_TRUE(child.ReadUntilTrue([&] { return !child.Steps().empty(); }, kStartCapMs));
            const int first = child.Steps().front().Counter;
            ASSERT_TRUE(child.ReadUntilTrue(
                [&] { return CommittedInt(SavePath(), "Counter") >= first; }, kCommitCapMs))
                << "the writer never committed step " << first << " on its own";
            seenCommitted = first;
        }
        child.ReadUntil(NowMs() + runMs);
        child.Kill();
        ASSERT_FALSE(child.Steps().empty());

        PreferenceStore store;
        ASSERT_TRUE(store.Open(SavePath()));
        EXPECT_EQ(AsideCount(), 0);
        const int previous = stored;
        stored = store.GetInt("Counter");
        if (store.HasKey("Counter")) {
            CheckConsistent(store, stored);
        } else {
            EXPECT_EQ(store.Count(), 0u);
        }

        EXPECT_GE(stored, previous);
        EXPECT_GE(stored, seenCommitted);
        // A step printed after its Save() returned is committed.
        if (kind.SaveEveryStep) {
            EXPECT_GE(stored, child.Steps().back().Counter);
        }
        // The step being set when the kill came may have been committed before it was printed.
        EXPECT_LE(stored, child.Steps().back().Counter + 1);
        store.Close();
    }
}

TEST_F(PreferenceStoreCrash, KillInTheMiddleOfAnActionKeepsTheWholeOfTheLastOne)
{
    Child child(SavePath(), "action");
    ASSERT_TRUE(child.Started());
    ASSERT_TRUE(child.WaitForStart(kStartCapMs));
    // The child holds half an action until the writer wants to commit, then is killed.
    ASSERT_TRUE(child.ReadUntilTrue([&] { return child.PrintedMid(); }, kCommitCapMs));
    child.Kill();

    PreferenceStore store;
    ASSERT_TRUE(store.Open(SavePath()));
    ASSERT_TRUE(store.HasKey("Spent"));
    EXPECT_GT(store.GetInt("Spent"), 0);
    EXPECT_EQ(store.GetInt("Coins") + store.GetInt("Spent"), 1000)
        << "coins " << store.GetInt("Coins") << ", spent " << store.GetInt("Spent");
}
