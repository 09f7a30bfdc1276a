// Keeps changing a save until it is killed; the crash test reads what survived.
//
// Usage: prefs_crash_child <save path>. Every step sets a group of keys that always agree
// (see CheckConsistent in the crash test) and then prints "<counter> <ms>" on stdout, where ms
// is the monotonic clock in milliseconds, shared with the parent on Linux.
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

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

} // namespace

int main(int i_Argc, char** i_Argv)
{
    if (i_Argc != 2) {
        std::fprintf(stderr, "usage: prefs_crash_child <save path>\n");
        return 2;
    }
    Engine::Log::SetEnabled(false);
    Engine::PreferenceStore store;
    if (!store.Open(i_Argv[1])) return 1;

    int counter = store.GetInt("Counter");
    WriteLine("start " + std::to_string(counter) + " " + std::to_string(NowMs()) + "\n");
    for (;;) {
        ++counter;
        {
            Engine::PreferenceStore::ChangeGroup group(store);
            // Every thousandth step wipes the save and rebuilds it, so a removal of everything
            // is also caught by the kill.
            if (counter % 1000 == 0) store.DeleteAll();
            store.SetInt("Counter", counter);
            store.SetInt("Pair", counter);
            store.SetFloat("Half", static_cast<float>(counter) * 0.5f);
            store.SetString("Text", "step " + std::to_string(counter));
            if (counter % 2 == 1) {
                store.SetInt("Odd", counter);
            } else {
                store.DeleteKey("Odd");
            }
            if (counter % 1000 == 500) store.SetInt("SecondHalf", counter);
        }
        WriteLine(std::to_string(counter) + " " + std::to_string(NowMs()) + "\n");
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
}
