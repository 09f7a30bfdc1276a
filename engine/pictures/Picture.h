// Pictures decoded from PNG or JPEG bytes into RGBA pixels, with a cap on their size.
// No GPU is needed: headless runs decode too; turning pixels into textures is the
// renderer's business.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// Decoded pixels, rows top to bottom, 4 bytes a pixel (R, G, B, A).
struct Picture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;
};

struct PictureLimits {
    // Largest width and height accepted, pixels [Limit: > 0]; checked from the header,
    // before any pixel is decoded, so a small hostile file cannot ask for gigabytes.
    int MaxWidth = 2048;
    int MaxHeight = 2048;
};

// Decodes a PNG or JPEG (the format is found from the bytes, not a name). Nothing, with
// the reason in o_Why, when the bytes are no such picture or pass the limits.
std::optional<Picture> DecodePicture(std::span<const std::uint8_t> i_Bytes, const PictureLimits& i_Limits = {},
                                     std::string* o_Why = nullptr);

} // namespace Engine
