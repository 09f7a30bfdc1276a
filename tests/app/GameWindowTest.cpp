// The game executable's window run drawn offscreen: what a player must see on the picture
// of the last frame. Skipped where no OpenGL context can be made.
#include "app/SignalledRun.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#if RESTAURANT_HAVE_STB
#include <stb_image.h>
#endif

#include <array>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>

namespace {
namespace fs = std::filesystem;

struct Pixel {
    int R, G, B;
};

// The restaurant floor, lit or in shade: a light warm beige.
bool IsFloor(Pixel i_P)
{
    return i_P.R >= 150 && i_P.R > i_P.G && i_P.G > i_P.B && i_P.R - i_P.B >= 25 && i_P.R - i_P.B <= 95;
}
// The coin icon's gold.
bool IsGold(Pixel i_P)
{
    return i_P.R >= 190 && i_P.G >= 130 && i_P.G <= 225 && i_P.B <= 110 && i_P.R - i_P.B >= 110;
}

class GameWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device rd;
        m_Dir = fs::temp_directory_path() / ("restaurant-window-" + std::to_string(rd()));
        fs::create_directories(m_Dir);
    }
    void TearDown() override { fs::remove_all(m_Dir); }

    // Runs the game with the arguments and a fresh save; stdout and stderr together.
    // i_Environment goes before the command ("env -u DISPLAY ").
    std::string Run(const std::string& i_Arguments, int& o_ExitCode, const std::string& i_Environment = {}) const
    {
        const std::string command = i_Environment + std::string(RESTAURANT_BINARY_DIR) + "/restaurant --data-dir " +
                                    m_Dir.string() + " " + i_Arguments + " 2>&1";
        std::string output;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return output;
        std::array<char, 4096> buffer{};
        while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe))
            output += buffer.data();
        const int status = pclose(pipe);
        o_ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return output;
    }

    // The player accepts the consent pop-up once, as on a phone's first launch (through the
    // autoplay's press); later window runs of this save go straight on. False when no
    // window can be had here (the caller skips).
    bool GiveConsent() const
    {
        int exitCode = -1;
        const std::string output = Run("--offscreen --autoplay --seconds 2", exitCode);
        if (output.find("falling back to the headless run") != std::string::npos) return false;
        EXPECT_EQ(exitCode, 0) << output;
        return true;
    }

    fs::path m_Dir;
};

// Share of the pixels in a rectangle (fractions of the picture) that pass a test.
template <class Test>
double Share(const unsigned char* i_Rgb, int i_W, int i_H, float i_X0, float i_Y0, float i_X1, float i_Y1, Test i_Test)
{
    int hits = 0, all = 0;
    for (int y = static_cast<int>(i_Y0 * static_cast<float>(i_H)); y < static_cast<int>(i_Y1 * static_cast<float>(i_H));
         ++y)
        for (int x = static_cast<int>(i_X0 * static_cast<float>(i_W));
             x < static_cast<int>(i_X1 * static_cast<float>(i_W)); ++x) {
            const unsigned char* p =
                i_Rgb + (static_cast<std::size_t>(y) * static_cast<std::size_t>(i_W) + static_cast<std::size_t>(x)) * 3;
            hits += i_Test(Pixel{p[0], p[1], p[2]}) ? 1 : 0;
            ++all;
        }
    return all ? static_cast<double>(hits) / all : 0.0;
}

} // namespace

TEST_F(GameWindow, ScreenshotShowsTheRestaurantFloorAndTheCoinCounter)
{
#if !RESTAURANT_HAVE_STB
    GTEST_SKIP() << "stb_image is not available to read the picture";
#else
    const fs::path shot = m_Dir / "shot.png";
    if (!GiveConsent()) GTEST_SKIP() << "no OpenGL context here";
    int exitCode = -1;
    const std::string output = Run("--offscreen --seconds 5 --screenshot " + shot.string(), exitCode);
    if (output.find("falling back to the headless run") != std::string::npos)
        GTEST_SKIP() << "no OpenGL context here:\n" << output;
    ASSERT_EQ(exitCode, 0) << output;
    ASSERT_TRUE(fs::exists(shot)) << output;
    EXPECT_NE(output.find("Summary: state Playing"), std::string::npos) << output;

    int w = 0, h = 0, channels = 0;
    unsigned char* rgb = stbi_load(shot.string().c_str(), &w, &h, &channels, 3);
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);

    // The camera looks down at the player standing on the floor: the middle of the
    // picture is mostly floor.
    const double floor = Share(rgb, w, h, 0.3f, 0.4f, 0.7f, 0.6f, IsFloor);
    EXPECT_GT(floor, 0.5) << "share of floor pixels in the centre";

    // The coin counter at the top, once the game has its HUD: the gold coin icon stands
    // out of the scene behind it.
    if (output.find("HUD's input surface") != std::string::npos) {
        EXPECT_GT(Share(rgb, w, h, 0.0f, 0.0f, 1.0f, 0.12f, IsGold), 0.002) << "coin icon in the top band";
    }
    stbi_image_free(rgb);
#endif
}

TEST_F(GameWindow, HeadlessNeverOpensAWindowAndAMissingDisplayFallsBack)
{
    int exitCode = -1;
    const std::string headless = Run("--headless --seconds 1 --screenshot " + (m_Dir / "none.png").string(), exitCode);
    EXPECT_EQ(exitCode, 0) << headless;
    EXPECT_EQ(headless.find("Window:"), std::string::npos) << "--headless touched the video system:\n" << headless;
    EXPECT_FALSE(fs::exists(m_Dir / "none.png"));

    const std::string fallback = Run("--seconds 1", exitCode, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ");
    EXPECT_EQ(exitCode, 0) << fallback;
    EXPECT_NE(fallback.find("No display found: falling back to the headless run."), std::string::npos) << fallback;
    EXPECT_NE(fallback.find("Summary: state Playing"), std::string::npos) << fallback;
}

TEST_F(GameWindow, AScreenshotThatCannotBeWrittenFailsTheRunButKeepsTheSave)
{
    if (!GiveConsent()) GTEST_SKIP() << "no OpenGL context here";
    int exitCode = -1;
    // Past the boot's splash, so the level has started.
    const std::string output =
        Run("--offscreen --seconds 3 --screenshot " + (m_Dir / "no-such-folder" / "shot.png").string(), exitCode);
    if (output.find("falling back to the headless run") != std::string::npos)
        GTEST_SKIP() << "no OpenGL context here:\n" << output;
    EXPECT_EQ(exitCode, 4) << output;
    EXPECT_NE(output.find("could not be written"), std::string::npos) << output;
    EXPECT_NE(output.find("Summary: state Playing, launch count 1"), std::string::npos) << "the quit path ran:\n"
                                                                                        << output;
    const std::string dump = Run("--dump-prefs", exitCode);
    EXPECT_NE(dump.find("GameLaunchCount"), std::string::npos) << dump;
}

TEST_F(GameWindow, TerminationSignalEndsTheWindowRunThroughTheQuitPath)
{
    if (!GiveConsent()) GTEST_SKIP() << "no OpenGL context here";
    // Stopped as a system shutdown does, once the level has started.
    const auto run = Restaurant::Tests::RunThenSignal(
        std::string(RESTAURANT_BINARY_DIR) + "/restaurant --data-dir " + m_Dir.string() + " --offscreen",
        "Level started", SIGTERM);
    const std::string& output = run.Output;
    if (output.find("falling back to the headless run") != std::string::npos)
        GTEST_SKIP() << "no OpenGL context here:\n" << output;
    ASSERT_TRUE(run.MarkerSeen) << output;
    EXPECT_EQ(run.ExitCode, 0) << output;
    EXPECT_NE(output.find("Window:"), std::string::npos) << output;
    EXPECT_NE(output.find("Summary: state Playing"), std::string::npos) << output;
}

TEST_F(GameWindow, TheFirstWindowLaunchWaitsForConsentAndLaterOnesGoStraightOn)
{
    int exitCode = -1;
    const std::string waiting = Run("--offscreen --seconds 4", exitCode);
    if (waiting.find("falling back to the headless run") != std::string::npos)
        GTEST_SKIP() << "no OpenGL context here:\n" << waiting;
    EXPECT_EQ(exitCode, 0) << waiting;
    EXPECT_EQ(waiting.find("Level started"), std::string::npos) << "nobody accepted:\n" << waiting;
    EXPECT_EQ(Run("--dump-prefs", exitCode).find("ConsentPopUp"), std::string::npos);

    const std::string accepted = Run("--offscreen --autoplay --seconds 5", exitCode);
    EXPECT_EQ(exitCode, 0) << accepted;
    EXPECT_NE(accepted.find("Level started"), std::string::npos) << accepted;
    const std::string dump = Run("--dump-prefs", exitCode);
    const auto json = nlohmann::json::parse(dump.substr(dump.find('{')), nullptr, false);
    ASSERT_TRUE(json.contains("ConsentPopUp")) << dump;
    EXPECT_EQ(json["ConsentPopUp"]["value"], 1);

    const std::string later = Run("--offscreen --seconds 4", exitCode);
    EXPECT_EQ(exitCode, 0) << later;
    EXPECT_NE(later.find("Level started"), std::string::npos) << "consent known: no waiting\n" << later;
}
