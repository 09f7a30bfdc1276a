// A process changing its save is killed with SIGKILL at random moments; the save must survive.
#include "engine/prefs/PreferenceStore.h"

#include "PrefsTestSupport.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <cstdio>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// What the store promises (one second) plus room for scheduling on a busy machine.
constexpr long long kAllowedLossMs = 1000 + 250;
constexpr int kRounds = 6;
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
    explicit Child(const std::string& i_SavePath)
    {
        int fds[2];
        if (::pipe(fds) != 0) return;
        m_Pid = ::fork();
        if (m_Pid == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            ::execl(PREFS_CRASH_CHILD, PREFS_CRASH_CHILD, i_SavePath.c_str(), static_cast<char*>(nullptr));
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
            if (std::sscanf(line.c_str(), "%d %lld", &step.Counter, &step.Ms) == 2) m_Steps.push_back(step);
        }
    }

    pid_t m_Pid = -1;
    int m_Out = -1;
    std::string m_Pending;
    bool m_Started = false;
    int m_StartCounter = 0;
    std::vector<Step> m_Steps;
};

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
    EXPECT_EQ(i_Store.Count(), 4u + (odd ? 1u : 0u) + (secondHalf ? 1u : 0u));
}

using PreferenceStoreCrash = PrefsTest::ScratchFolder;

} // namespace

TEST_F(PreferenceStoreCrash, KilledWriterLosesAtMostTheLastSecondAndNeverHalfACommit)
{
    std::mt19937 random(kSeed);
    // Some kills land before the first commit of a run, most after one or two.
    std::uniform_int_distribution<int> runMs(150, 2200);
    int stored = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(kSeed));
        Child child(SavePath());
        ASSERT_TRUE(child.Started());
        ASSERT_TRUE(child.WaitForStart(5000));
        ASSERT_EQ(child.StartCounter(), stored);

        child.ReadUntil(NowMs() + runMs(random));
        const long long killedAt = child.Kill();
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

        // Everything set more than the allowed loss before the kill must be in the file.
        int mustHave = previous;
        for (const Step& step : child.Steps()) {
            if (step.Ms <= killedAt - kAllowedLossMs) mustHave = step.Counter;
        }
        EXPECT_GE(stored, mustHave);
        EXPECT_GE(stored, previous);
        // The step being set when the kill came may have been committed before it was printed.
        EXPECT_LE(stored, child.Steps().back().Counter + 1);
        store.Close();
    }
}
