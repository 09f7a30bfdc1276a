// PNG encoding: row order both ways, and refusal of bad input.
#include "engine/render/PngWriter.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <string>

using namespace Engine;

namespace {

// A 3x2 image whose top row is red and bottom row blue, in the asked memory order.
std::vector<std::uint8_t> TwoRows(bool i_BottomUp)
{
    std::vector<std::uint8_t> px;
    for (int row = 0; row < 2; ++row) {
        // The flag swaps the colours: top-down memory starts with the red row, bottom-up memory
        // with the blue one. Either way the result is 2 * 3 * 4 = 24 bytes of RGBA.
        const bool top = (row == 0) != i_BottomUp;
        for (int x = 0; x < 3; ++x)
            px.insert(px.end(),
                      {top ? std::uint8_t{255} : std::uint8_t{0}, 0, top ? std::uint8_t{0} : std::uint8_t{255}, 255});
    }
    return px;
}

TEST(PngEncoding, TopRowComesOutOnTopWhicheverTheMemoryOrder)
{
    // Both memory orders describe the same picture, so the same expectations hold for each pass.
    for (const bool bottomUp : {false, true}) {
        const std::vector<std::uint8_t> png = PngWriter::Encode(3, 2, TwoRows(bottomUp), bottomUp);
        ASSERT_FALSE(png.empty());
        int w = 0, h = 0, n = 0;
        // Asking for 4 channels makes stb_image return RGBA whatever the file holds, which the
        // byte offsets below rely on.
        stbi_uc* decoded = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 4);
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(w, 3);
        EXPECT_EQ(h, 2);
        EXPECT_EQ(decoded[0], 255) << "first decoded row is the top: red (bottomUp " << bottomUp << ")";
        EXPECT_EQ(decoded[2], 0);
        // The second row starts at byte 3 * 4 = 12, and 2 more reach its blue channel.
        EXPECT_EQ(decoded[3 * 4 + 2], 255) << "second row blue";
        stbi_image_free(decoded);
    }
}

TEST(PngEncoding, WrongSizesAndUnwritablePathsFailWithoutCrashing)
{
    // A 3x3 image needs 36 bytes and gets 24.
    EXPECT_TRUE(PngWriter::Encode(3, 3, TwoRows(false), false).empty()) << "too few bytes";
    EXPECT_TRUE(PngWriter::Encode(0, 2, {}, false).empty());
    EXPECT_FALSE(PngWriter::Write("/nonexistent-folder/x.png", 3, 2, TwoRows(false), false));
    const std::string path = std::string(RESTAURANT_BINARY_DIR) + "/png_writer_test.png";
    EXPECT_TRUE(PngWriter::Write(path, 3, 2, TwoRows(false), false));
    // Removes the written picture so that the build folder is left as it was.
    std::remove(path.c_str());
}

} // namespace
