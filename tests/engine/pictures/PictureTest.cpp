// Decoding pictures: PNG and JPEG to RGBA, and refusals before any pixel is decoded.
#include "engine/pictures/Picture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::vector<std::uint8_t> Bytes(const std::string& i_Text)
{
    return std::vector<std::uint8_t>(i_Text.begin(), i_Text.end());
}

std::vector<std::uint8_t> ReadAsset(const char* i_Name)
{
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
    const std::size_t inside = (10u * 128u + 10u) * 4u;
    EXPECT_GT(picture->Pixels[inside], picture->Pixels[inside + 1]);
}

TEST(Picture, RefusesWhatIsNoPictureOrTooLargeWithAReason)
{
    const auto png = ReadAsset("crosspromo/IconM/Sushi_Sprint.png");
    std::vector<std::uint8_t> cut(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    std::vector<std::uint8_t> jpegStart = {0xff, 0xd8, 0xff, 0xe0, 0, 16, 'J', 'F', 'I', 'F', 0};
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
        std::string why;
        EXPECT_FALSE(Engine::DecodePicture(c.Bytes, c.Limits, &why)) << c.Name;
        EXPECT_FALSE(why.empty()) << c.Name;
    }
}

} // namespace
