// Option parsing on CLI11.
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <algorithm>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>

namespace Restaurant::App {
namespace {
// A finite number of game seconds in [0, MaxSeconds]: NaN and huge values would run for ever.
std::string CheckSeconds(const std::string& i_Text)
{
    double value = 0.0;
    std::istringstream in(i_Text);
    in >> value;
    // The number must be the whole text apart from blanks around it: "60 " passes, while "60s"
    // leaves the "s" unread and is refused.
    if (in.fail() || !(in >> std::ws).eof() || !std::isfinite(value) || value < 0.0 || value > MaxSeconds)
        return "must be a number of game seconds from 0 to " + std::to_string(static_cast<long long>(MaxSeconds)) +
               " (30 game days)";
    // CLI11 takes an empty string from a validator as acceptance and any other string as the error
    // text. The checks below answer in the same way.
    return {};
}

// A whole number that fits 64 bits unsigned, written in decimal digits only: no sign, no
// wrap-around, so two different seeds never play the same game.
std::string CheckSeed(const std::string& i_Text)
{
    std::uint64_t value = 0;
    const char* end = i_Text.data() + i_Text.size();
    const auto [at, error] = std::from_chars(i_Text.data(), end, value);
    // The first character is tested because a sign or a blank is not a digit. The error code
    // catches overflow, such as 18446744073709551616, and at != end catches leftovers, as in
    // "12a".
    if (i_Text.empty() || i_Text.front() < '0' || i_Text.front() > '9' || error != std::errc() || at != end)
        return "must be a whole number from 0 to 18446744073709551615";
    return {};
}

// A whole number of seconds, signed, within ten years either way.
std::string CheckClockOffset(const std::string& i_Text)
{
    std::int64_t value = 0;
    const char* end = i_Text.data() + i_Text.size();
    // from_chars reads a leading minus but not a plus, so the plus is stepped over here: "+3600"
    // is read as 3600.
    const char* start = i_Text.data() + (!i_Text.empty() && i_Text.front() == '+' ? 1 : 0);
    const auto [at, error] = std::from_chars(start, end, value);
    // Both limits are themselves allowed: 10 * 366 * 86400 = 316224000 seconds either way. An
    // empty text or a lone "+" leaves start equal to end and is refused.
    if (start == end || error != std::errc() || at != end || value < -MaxClockOffset || value > MaxClockOffset)
        return "must be a whole number of seconds from -" + std::to_string(MaxClockOffset) + " to " +
               std::to_string(MaxClockOffset) + " (ten years)";
    return {};
}

// An http, https or file address with something after the scheme; the catalogue's files
// are named below it, so a missing final "/" is added by the caller.
std::string CheckStudioUrl(const std::string& i_Text)
{
    // rfind with position 0 can match only at the very start, so this is a prefix test; it is
    // case-sensitive.
    const bool web = i_Text.rfind("http://", 0) == 0 || i_Text.rfind("https://", 0) == 0;
    const bool file = i_Text.rfind("file://", 0) == 0;
    const std::size_t after = i_Text.find("://") + 3;
    const bool plain = std::none_of(i_Text.begin(), i_Text.end(), [](char c) {
        // The cast keeps bytes of 0x80 and up from counting as negative where char is signed; they
        // would otherwise fall under the 0x20 limit and be refused as control characters.
        return static_cast<unsigned char>(c) <= 0x20 || c == '"' || c == '\\' || c == '?' || c == '#';
    });
    if ((!web && !file) || i_Text.size() <= after || (web && i_Text[after] == '/') || !plain)
        return "must be an http://, https:// or file:// address of the catalogue folder, without spaces, query or "
               "fragment";
    return {};
}
} // namespace

// A variable that is set but empty counts as unset. With neither variable usable the result is a
// folder relative to the working directory. The folder is only named here, not created.
std::string DefaultDataDir()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/restaurant";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/restaurant";
    return "restaurant-data";
}

// CLI11 writes straight into the fields of o_Options, so a field whose option is absent keeps the
// value the caller passed in. After the parse come the checks and defaults that need to know
// whether an option was given. When an exit code is returned, those later steps may not have run,
// so o_Options is not ready for use.
std::optional<int> ParseOptions(int i_Argc, char** i_Argv, Options& o_Options)
{
    CLI::App app{"Restaurant: an idle restaurant game. Without a display it runs headless."};
    app.add_flag("--headless", o_Options.Headless, "Run without a window on the fixed-step clock");
    // Parsed into a local so that o_Options.Seconds stays unset, meaning no time limit, unless the
    // option was really given.
    double seconds = 0;
    auto* secondsOption =
        app.add_option("--seconds", seconds,
                       "Game seconds to run, then quit (headless: 60 steps a game second); at most 2592000 "
                       "(30 game days)")
            ->check(CLI::Validator(CheckSeconds, "SECONDS", "seconds"));
    app.add_option("--seed", o_Options.Seed, "Seed of the game's random source (0 to 18446744073709551615)")
        ->check(CLI::Validator(CheckSeed, "UINT64", "seed"));
    auto* dataDirOption =
        app.add_option("--data-dir", o_Options.DataDir, "Folder of the save (default: the user's data folder)");
    app.add_flag("--development", o_Options.Development, "Development build: debug features on");
    app.add_flag("--dump-prefs", o_Options.DumpPrefs, "Print the whole save as one JSON object and exit");
    app.add_flag("--autoplay", o_Options.Autoplay, "Play through the joystick as a person would, with progress lines");
    app.add_flag("--unlock-all", o_Options.UnlockAll,
                 "Development: mark every restaurant, patch, slot and reception desk as bought in the save before the start");
    app.add_option("--clock-offset", o_Options.ClockOffset,
                   "Designers: move the game's device clock by this many seconds (negative: back), to try the "
                   "welcome-back reward and countdowns")
        ->check(CLI::Validator(CheckClockOffset, "SECONDS", "clock offset"));
    app.add_option("--report", o_Options.ReportDir,
                   "Write the economy report (timeline.csv, summary.json, coins.svg) into this folder");
    auto* remoteConfigOption = app.add_option(
        "--remote-config", o_Options.RemoteConfig,
        "Where the remote configuration is fetched from: an http(s) or file:// address, or a path "
        "(default: the bundled assets/remote-config.json)");
    app.add_option("--ads", o_Options.AdsConfig,
                   "Settings of the simulated ad service: a JSON file of latencies, fill rate, errors, ad lengths");
    app.add_option("--studio-url", o_Options.StudioUrl,
                   "Base address of the cross-promotion catalogue (http, https or file; default: the bundled one)")
        ->check(CLI::Validator(CheckStudioUrl, "ADDR", "address"));
    app.add_flag("--offline", o_Options.Offline,
                 "Run as with no internet connection: the studio's server is not probed and the game's "
                 "network check finds none");
    app.add_option("--screenshot", o_Options.Screenshot, "Window run: write a PNG of the last frame when quitting");
    app.add_flag("--frame-stats", o_Options.FrameStats,
                 "Window run: print CPU time per frame (median, 99th percentile) and draw calls at the end");
    app.add_flag("--offscreen", o_Options.Offscreen, "Window run: draw without showing a window");
    // CLI::Range includes both ends, so 64 and 8192 are accepted.
    app.add_option("--width", o_Options.Width, "Window width in window units")->check(CLI::Range(64, 8192));
    app.add_option("--height", o_Options.Height, "Window height in window units")->check(CLI::Range(64, 8192));
    try {
        // CallForHelp derives from ParseError, so its handler has to come first; otherwise --help
        // would be reported as an error with exit code 2.
        app.parse(i_Argc, i_Argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "restaurant: " << e.what() << "\nRun with --help to list the options.\n";
        return 2;
    }
    // The count tells an explicit empty value from an absent option. This has to run before the
    // default folder is filled in below, after which the two cases look the same.
    if (dataDirOption->count() > 0 && o_Options.DataDir.empty()) {
        std::cerr << "restaurant: --data-dir: the folder is empty; name a folder, or leave the option out for the "
                     "default one\nRun with --help to list the options.\n";
        return 2;
    }
    if (remoteConfigOption->count() > 0 && o_Options.RemoteConfig.empty()) {
        std::cerr << "restaurant: --remote-config: the address is empty; name an address or a file, or leave the "
                     "option out for the bundled one\nRun with --help to list the options.\n";
        return 2;
    }
    // With "--seconds 0" the optional holds 0, which differs from being unset.
    if (secondsOption->count() > 0) o_Options.Seconds = seconds;
    if (!o_Options.StudioUrl.empty() && o_Options.StudioUrl.back() != '/') o_Options.StudioUrl += '/';
    if (o_Options.DataDir.empty()) o_Options.DataDir = DefaultDataDir();
    return std::nullopt;
}

} // namespace Restaurant::App
