// Runs the game's executable from a test: the arguments in, the exit code and the output
// (stdout and stderr together) out.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace GameRun {

struct RunResult {
    int ExitCode = -1;
    std::string Output;
};

// build/restaurant with the arguments; -1 as the exit code when it did not exit normally.
// With i_CapSeconds > 0, `timeout` stops a game that runs longer (exit code 124).
inline RunResult RunGame(const std::string& i_Arguments, int i_CapSeconds = 0)
{
    const std::string cap = i_CapSeconds > 0 ? "timeout " + std::to_string(i_CapSeconds) + " " : std::string();
    const std::string command = cap + std::string(RESTAURANT_BINARY_DIR) + "/restaurant " + i_Arguments + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) result.Output += buffer.data();
    const int status = pclose(pipe);
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace GameRun
