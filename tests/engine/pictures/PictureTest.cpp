// Decoding pictures: PNG and JPEG to RGBA, and refusals before any pixel is decoded.
#include "engine/pictures/Picture.h"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// Feeds encoded images to Engine::DecodePicture and checks the size, the RGBA bytes and the reason
// text that come back. The PNG is read from the assets folder by ReadAsset, while MakeJpeg encodes
// its own JPEG in memory, so the JPEG test needs no file. The last test runs a table of refused
// inputs through one loop, with Bytes turning a literal into such an input.
std::vector<std::uint8_t> Bytes(const std::string& i_Text)
{
    return std::vector<std::uint8_t>(i_Text.begin(), i_Text.end());
}

std::vector<std::uint8_t> ReadAsset(const char* i_Name)
{
    // A file that cannot be opened gives an empty vector, not an error, so the PNG test asserts on
    // empty() before it decodes.
    std::ifstream in(std::string(RESTAURANT_ASSETS_DIR) + "/" + i_Name, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(Picture, APngDecodesToRgbaPixelsTopRowFirst)
{
    const auto png = ReadAsset("crosspromo/IconM/Sushi_Sprint.png");
    ASSERT_FALSE(png.empty());
    std::string why;
    const auto picture = Engine::DecodePicture(png, {}, &why);
    ASSERT_TRUE(picture) << why;
    EXPECT_EQ(picture->Width, 128);
    EXPECT_EQ(picture->Height, 128);
    ASSERT_EQ(picture->Pixels.size(), 128u * 128u * 4u);
    // The dark border, opaque, then the game's red inside it.
    EXPECT_EQ(picture->Pixels[0], 0x30);
    EXPECT_EQ(picture->Pixels[3], 0xff);
    // Row 10, column 10: (10 * 128 + 10) * 4 = 5160 is the red byte, and 5161 the green one.
    const std::size_t inside = (10u * 128u + 10u) * 4u;
    EXPECT_GT(picture->Pixels[inside], picture->Pixels[inside + 1]);
}

// A JPEG made in memory: a 40 x 30 surface of one colour.
std::vector<std::uint8_t> MakeJpeg()
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return {};
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 220, 40, 30, 255));
    // The memory stream cannot grow, so the buffer must hold the whole file; the raw pixels are
    // only 40 * 30 * 4 = 4800 bytes.
    std::vector<std::uint8_t> buffer(64 * 1024);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The 0 keeps the stream open after saving, so its position can still be read as the number of
    // bytes written.
    const bool saved = out && IMG_SaveJPG_RW(surface, out, 0, 90) == 0;
    const Sint64 size = out ? SDL_RWtell(out) : 0;
    if (out) SDL_RWclose(out);
    SDL_FreeSurface(surface);
    if (!saved || size <= 0) return {};
    buffer.resize(static_cast<std::size_t>(size));
    return buffer;
}

TEST(Picture, AJpegDecodesToRgbaPixels)
{
    const auto jpeg = MakeJpeg();
    ASSERT_FALSE(jpeg.empty());
    std::string why;
    const auto picture = Engine::DecodePicture(jpeg, {}, &why);
    ASSERT_TRUE(picture) << why;
    EXPECT_EQ(picture->Width, 40);
    EXPECT_EQ(picture->Height, 30);
    // Row 15, column 20: (15 * 40 + 20) * 4 = 2480. JPEG is lossy, so the colours are compared
    // within 12, while alpha must be exactly 255.
    const std::size_t middle = (15u * 40u + 20u) * 4u;
    EXPECT_NEAR(picture->Pixels[middle], 220, 12);
    EXPECT_NEAR(picture->Pixels[middle + 1], 40, 12);
    EXPECT_EQ(picture->Pixels[middle + 3], 255);
    // The same limits hold for JPEG: read from its header.
    EXPECT_FALSE(Engine::DecodePicture(jpeg, Engine::PictureLimits{39, 30}, &why));
}

TEST(Picture, RefusesWhatIsNoPictureOrTooLargeWithAReason)
{
    const auto png = ReadAsset("crosspromo/IconM/Sushi_Sprint.png");
    std::vector<std::uint8_t> cut(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    std::vector<std::uint8_t> jpegStart = {0xff, 0xd8, 0xff, 0xe0, 0, 16, 'J', 'F', 'I', 'F', 0};
    // The PNG is 128 x 128, so each limit case breaks one side only: 64 is too narrow, and 127
    // misses the height by one.
    const struct {
        const char* Name;
        std::vector<std::uint8_t> Bytes;
        Engine::PictureLimits Limits;
    } cases[] = {
        {"empty", {}, {}},
        {"text", Bytes("<html>not a picture</html>"), {}},
        {"cut in half", cut, {}},
        {"broken jpeg", jpegStart, {}},
        {"wider than allowed", png, Engine::PictureLimits{64, 4096}},
        {"taller than allowed", png, Engine::PictureLimits{4096, 127}},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so a reason left by an earlier one cannot pass for this
        // one's.
        std::string why;
        EXPECT_FALSE(Engine::DecodePicture(c.Bytes, c.Limits, &why)) << c.Name;
        EXPECT_FALSE(why.empty()) << c.Name;
    }
}

} // namespace
