// Writes RGBA pixels to a PNG file, flipping OpenGL's bottom-up rows when asked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

struct PngWriter {
    // i_Rgba holds i_Width * i_Height * 4 bytes. With i_BottomUp the first row in memory
    // is the bottom of the picture (as glReadPixels gives it). False, with a log line,
    // on bad sizes or when the file cannot be written.
    static bool Write(const std::string& i_Path, int i_Width, int i_Height, const std::vector<std::uint8_t>& i_Rgba,
                      bool i_BottomUp);
    // The same PNG in memory; empty on failure.
    static std::vector<std::uint8_t> Encode(int i_Width, int i_Height, const std::vector<std::uint8_t>& i_Rgba,
                                            bool i_BottomUp);
};

} // namespace Engine
