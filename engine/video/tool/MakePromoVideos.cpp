// Writes the bundled cross-promotion videos: for every creative of each promoted game,
// <folder>/<type>/<game><index>.mp4 for the three video creative types. A plate of the
// game's colour, a white bar sweeping across, one block per creative index and the frame
// number, so a player on screen shows plainly which file and frame it is on.
#include "engine/video/VideoWriter.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {
struct Game {
    const char* Name;
    int Creatives;
    std::array<int, 3> Colour;
};
// The same games and colours as the bundled pictures.
constexpr Game Games[] = {
    {"Pancake_Tower", 2, {0xE8, 0xA8, 0x38}},
    {"Sushi_Sprint", 1, {0xD8, 0x4A, 0x4A}},
    {"Taco_Truck_Tycoon", 3, {0x3C, 0xA0, 0x5A}},
};
constexpr const char* Types[] = {"VideoInterstitial", "VideoMoreGames", "VideoNative"};

// 3x5 digits, one row of three bits per entry, top row first.
constexpr std::array<std::array<int, 5>, 10> Digits = {{
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
}};

void Fill(Engine::Picture& io_Picture, int i_X, int i_Y, int i_W, int i_H, std::array<int, 3> i_Colour)
{
    for (int y = std::max(0, i_Y); y < std::min(io_Picture.Height, i_Y + i_H); ++y)
        for (int x = std::max(0, i_X); x < std::min(io_Picture.Width, i_X + i_W); ++x) {
            const std::size_t p = (static_cast<std::size_t>(y) * static_cast<std::size_t>(io_Picture.Width) +
                                   static_cast<std::size_t>(x)) * 4;
            for (std::size_t c = 0; c < 3; ++c)
                io_Picture.Pixels[p + c] = static_cast<std::uint8_t>(i_Colour[c]);
        }
}

void Number(Engine::Picture& io_Picture, int i_Value, int i_X, int i_Y, int i_Scale)
{
    const std::string text = std::to_string(i_Value);
    for (std::size_t d = 0; d < text.size(); ++d) {
        const auto& rows = Digits[static_cast<std::size_t>(text[d] - '0')];
        const int left = i_X + static_cast<int>(d) * 4 * i_Scale;
        for (int row = 0; row < 5; ++row)
            for (int bit = 0; bit < 3; ++bit)
                if (rows[static_cast<std::size_t>(row)] & (4 >> bit))
                    Fill(io_Picture, left + bit * i_Scale, i_Y + row * i_Scale, i_Scale, i_Scale, {255, 255, 255});
    }
}

void Draw(const Game& i_Game, int i_Index, int i_Frames, int i_Frame, Engine::Picture& io_Picture)
{
    const int w = io_Picture.Width, h = io_Picture.Height;
    for (int y = 0; y < h; ++y) {
        // A soft shade from top to bottom, as on the pictures.
        const double shade = 0.75 + 0.25 * (1.0 - static_cast<double>(y) / h);
        std::array<int, 3> colour{};
        for (std::size_t c = 0; c < 3; ++c)
            colour[c] = static_cast<int>(i_Game.Colour[c] * shade);
        Fill(io_Picture, 0, y, w, 1, colour);
    }
    Fill(io_Picture, 0, 0, w, 4, {0x30, 0x30, 0x30});
    Fill(io_Picture, 0, h - 4, w, 4, {0x30, 0x30, 0x30});
    const int bar = w / 10;
    Fill(io_Picture, (w + bar) * i_Frame / i_Frames - bar, h / 4, bar, h / 2, {255, 255, 255});
    for (int i = 0; i <= i_Index; ++i)
        Fill(io_Picture, 12 + i * 20, 12, 14, 14, {0x30, 0x30, 0x30});
    Number(io_Picture, i_Frame, w - 60, h - 40, 5);
}
} // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path root = argc > 1 ? argv[1] : "assets/crosspromo";
    Engine::VideoWriterOptions options;
    options.Width = 320;
    options.Height = 180;
    options.FrameRate = 24;
    options.FrameCount = 72; // three seconds
    options.Quality = 12;
    options.KeyFrameInterval = 48;
    for (const char* type : Types) {
        std::filesystem::create_directories(root / type);
        for (const Game& game : Games)
            for (int index = 0; index < game.Creatives; ++index) {
                const std::string name = std::string(game.Name) + (index > 0 ? std::to_string(index) : "") + ".mp4";
                const std::string path = (root / type / name).string();
                std::string why;
                const bool written = Engine::WriteVideo(
                    path, options,
                    [&](int i_Frame, Engine::Picture& io_Picture) {
                        Draw(game, index, options.FrameCount, i_Frame, io_Picture);
                    },
                    &why);
                if (!written) {
                    std::fprintf(stderr, "%s: %s\n", path.c_str(), why.c_str());
                    return 1;
                }
                std::printf("%s\n", path.c_str());
            }
    }
    return 0;
}
