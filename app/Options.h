// Command-line options of the game executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Restaurant::App {

// Longest run --seconds allows, game seconds: 30 game days.
inline constexpr double MaxSeconds = 30.0 * 24.0 * 60.0 * 60.0;
// Largest --clock-offset either way, seconds: ten years.
inline constexpr std::int64_t MaxClockOffset = 10LL * 366 * 24 * 60 * 60;

struct Options {
    // Never touches the video system: the fixed-step run without a window.
    bool Headless = false;
    // Game seconds to run, then quit; unset runs until stopped. Headless runs step 60
    // times a game second; the window steps by the real frame time.
    std::optional<double> Seconds;
    std::uint64_t Seed = 1;
    std::string DataDir;
    bool Development = false;
    bool DumpPrefs = false;
    // Plays through the joystick as a person would, printing progress once a game minute.
    bool Autoplay = false;
    // Development: marks every restaurant, patch and slot as bought before the start.
    bool UnlockAll = false;
    // Designers: seconds the game's device clock reads ahead of the real one (negative:
    // behind), to try the welcome-back reward and countdowns. [Limit: +-MaxClockOffset]
    std::int64_t ClockOffset = 0;
    // Folder for the economy report (timeline.csv, summary.json, coins.svg); empty: none.
    std::string ReportDir;
    // Where the remote configuration is fetched from: an http(s) or file:// address, or a
    // plain path; empty: the bundled assets/remote-config.json.
    std::string RemoteConfig;
    // Settings of the simulated ad service (JSON, see the README); empty: the defaults.
    std::string AdsConfig;
    // Base address of the studio's cross-promotion catalogue (http, https or file,
    // ending in "/"); empty: the catalogue bundled in assets/crosspromo/.
    std::string StudioUrl;
    // No connection for the whole run: nothing is probed, and the game's network check
    // finds none.
    bool Offline = false;

    // --- the window run ---
    // A PNG of the last frame drawn, written at the quit; empty for none.
    std::string Screenshot;
    // Prints the median and 99th percentile of the CPU time per frame and the draw calls.
    bool FrameStats = false;
    // Draws without showing a window (SDL's offscreen driver where it exists).
    bool Offscreen = false;
    // Window size in window units [Limit: 64..8192].
    int Width = 540;
    int Height = 960;
};

// Parses the command line. Returns an exit code when the program should stop at once
// (0 after --help, 2 after a bad option, with the message printed), else nothing.
std::optional<int> ParseOptions(int i_Argc, char** i_Argv, Options& o_Options);

// The user's data folder for saves: $XDG_DATA_HOME/restaurant or ~/.local/share/restaurant.
std::string DefaultDataDir();

} // namespace Restaurant::App
