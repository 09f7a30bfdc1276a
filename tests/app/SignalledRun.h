// Runs a command, signals it once its output shows a marker, and collects the rest.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>

namespace Restaurant::Tests {

struct SignalledRunResult {
    int ExitCode = -1;        // -1 when the command did not exit normally
    bool MarkerSeen = false;  // false: the cap ran out or the command ended first
    std::string Output;       // stdout and stderr together
};

// Starts i_Command through the shell, sends i_Signal as soon as i_Marker appears in its
// output, then reads to the end. A command that never shows the marker or never ends is
// killed after i_Cap in all.
inline SignalledRunResult RunThenSignal(const std::string& i_Command, const std::string& i_Marker, int i_Signal,
                                        std::chrono::seconds i_Cap = std::chrono::seconds(120))
{
    SignalledRunResult result;
    const std::string command = "exec " + i_Command;
    int fds[2];
    if (pipe(fds) != 0) return result;
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return result;
    }
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);

    const auto deadline = std::chrono::steady_clock::now() + i_Cap;
    bool signalled = false;
    std::array<char, 4096> buffer{};
    for (;;) {
        if (!signalled && result.Output.find(i_Marker) != std::string::npos) {
            result.MarkerSeen = true;
            signalled = true;
            kill(pid, i_Signal);
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            kill(pid, SIGKILL);
            break;
        }
        pollfd readable{fds[0], POLLIN, 0};
        if (poll(&readable, 1, static_cast<int>(std::min<long long>(left, 1000))) <= 0) continue;
        const ssize_t got = read(fds[0], buffer.data(), buffer.size());
        if (got <= 0) break;
        result.Output.append(buffer.data(), static_cast<std::size_t>(got));
    }
    close(fds[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.ExitCode = WEXITSTATUS(status);
    return result;
}

} // namespace Restaurant::Tests
