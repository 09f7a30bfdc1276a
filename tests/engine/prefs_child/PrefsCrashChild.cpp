// Keeps changing a save until it is killed; the crash test reads what survived.
//
// Usage: prefs_crash_child <save path> writer|save|action.
//
// writer and save: every step is one frame that sets a group of keys that always agree (see
// CheckConsistent in the crash test), ends the frame and then prints "<counter> <ms>" on stdout,
// ms being the monotonic clock in milliseconds. In "writer" mode only the background writer
// commits; in "save" mode every step ends with Save(), so the process spends most of its time
// inside a commit and a kill usually lands in one.
//
// action: frames that move one coin from "Coins" to "Spent" until the writer has committed
// one, then half of the next such move (the deduction without its counter), held until the
// writer wants to commit; prints "mid" and waits to be killed.
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kFillKeys = 200;
// Far longer than any commit takes; only there so a broken store ends the child.
constexpr std::chrono::seconds kGiveUp{60};

long long NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void WriteLine(const std::string& i_Line)
{
    std::size_t done = 0;
    while (done < i_Line.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, i_Line.data() + done, i_Line.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// Polls i_Done about once a millisecond until it holds; false after kGiveUp.
template <class Condition> bool WaitUntil(Condition i_Done)
{
    const auto giveUp = std::chrono::steady_clock::now() + kGiveUp;
    while (!i_Done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

int RunAction(Engine::PreferenceStore& io_Store)
{
    int coins = io_Store.GetInt("Coins", 1000);
    int spent = io_Store.GetInt("Spent", 0);
    WriteLine("start " + std::to_string(spent) + " " + std::to_string(NowMs()) + "\n");
    const auto giveUp = std::chrono::steady_clock::now() + kGiveUp;
    while (io_Store.WriteStats().Transactions == 0) {
        if (std::chrono::steady_clock::now() > giveUp) return 3;
        io_Store.SetInt("Coins", --coins);
        io_Store.SetInt("Spent", ++spent);
        io_Store.EndFrame();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    const std::uint64_t committed = io_Store.WriteStats().Transactions;
    // The deduction lands; the frame is not over, so its counter has not.
    io_Store.SetInt("Coins", --coins);
    if (!WaitUntil([&] { return io_Store.CommitWaiting() || io_Store.WriteStats().Transactions > committed; }))
        return 3;
    WriteLine("mid " + std::to_string(spent) + " " + std::to_string(NowMs()) + "\n");
    for (;;) ::pause();
}

} // namespace

int main(int i_Argc, char** i_Argv)
{
    if (i_Argc != 3) {
        std::fprintf(stderr, "usage: prefs_crash_child <save path> writer|save|action\n");
        return 2;
    }
    const std::string mode = i_Argv[2];
    const bool saveEveryStep = mode == "save";
    Engine::Log::SetEnabled(false);
    Engine::PreferenceStore store;
    if (!store.Open(i_Argv[1])) return 1;
    if (mode == "action") return RunAction(store);

    // Enough keys changed in every step that a commit takes a while.
    std::vector<std::string> fillKeys;
    fillKeys.reserve(kFillKeys);
    for (int i = 0; i < kFillKeys; ++i) fillKeys.push_back("Fill" + std::to_string(i));

    int counter = store.GetInt("Counter");
    WriteLine("start " + std::to_string(counter) + " " + std::to_string(NowMs()) + "\n");
    for (;;) {
        ++counter;
        // Every thousandth step wipes the save and rebuilds it, so a removal of everything
        // is also caught by the kill.
        if (counter % 1000 == 0) store.DeleteAll();
        store.SetInt("Counter", counter);
        store.SetInt("Pair", counter);
        store.SetFloat("Half", static_cast<float>(counter) * 0.5f);
        store.SetString("Text", "step " + std::to_string(counter));
        // A frame that lasts: the writer falls due inside one most of the time.
        if (!saveEveryStep) std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (counter % 2 == 1) {
            store.SetInt("Odd", counter);
        } else {
            store.DeleteKey("Odd");
        }
        if (counter % 1000 == 500) store.SetInt("SecondHalf", counter);
        for (const std::string& key : fillKeys) store.SetInt(key, counter);
        store.EndFrame();
        if (saveEveryStep) store.Save();
        WriteLine(std::to_string(counter) + " " + std::to_string(NowMs()) + "\n");
        if (!saveEveryStep) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}
