// Option parsing on CLI11.
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>

namespace Restaurant::App {

std::string DefaultDataDir()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/restaurant";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/restaurant";
    return "restaurant-data";
}

std::optional<int> ParseOptions(int i_Argc, char** i_Argv, Options& o_Options)
{
    CLI::App app{"Restaurant: an idle restaurant game. Without a display it runs headless."};
    app.add_flag("--headless", o_Options.Headless, "Run without a window on the fixed-step clock");
    double seconds = 0;
    auto* secondsOption =
        app.add_option("--seconds", seconds, "Game seconds to run, then quit (headless: 60 steps a game second)")
            ->check(CLI::NonNegativeNumber);
    app.add_option("--seed", o_Options.Seed, "Seed of the game's random source");
    app.add_option("--data-dir", o_Options.DataDir, "Folder of the save (default: the user's data folder)");
    app.add_flag("--development", o_Options.Development, "Development build: debug features on");
    app.add_flag("--dump-prefs", o_Options.DumpPrefs, "Print the whole save as one JSON object and exit");
    app.add_flag("--autoplay", o_Options.Autoplay, "Play through the joystick as a person would, with progress lines");
    app.add_flag("--unlock-all", o_Options.UnlockAll,
                 "Development: mark every restaurant, patch, slot and reception desk as bought in the save before the start");
    app.add_option("--report", o_Options.ReportDir,
                   "Write the economy report (timeline.csv, summary.json, coins.svg) into this folder");
    app.add_option("--screenshot", o_Options.Screenshot, "Window run: write a PNG of the last frame when quitting");
    app.add_flag("--frame-stats", o_Options.FrameStats,
                 "Window run: print CPU time per frame (median, 99th percentile) and draw calls at the end");
    app.add_flag("--offscreen", o_Options.Offscreen, "Window run: draw without showing a window");
    app.add_option("--width", o_Options.Width, "Window width in window units")->check(CLI::Range(64, 8192));
    app.add_option("--height", o_Options.Height, "Window height in window units")->check(CLI::Range(64, 8192));
    try {
        app.parse(i_Argc, i_Argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "restaurant: " << e.what() << "\nRun with --help to list the options.\n";
        return 2;
    }
    if (secondsOption->count() > 0) o_Options.Seconds = seconds;
    if (o_Options.DataDir.empty()) o_Options.DataDir = DefaultDataDir();
    return std::nullopt;
}

} // namespace Restaurant::App
