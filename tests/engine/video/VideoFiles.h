// Small real videos made in the test: solid plates of a known colour a frame, written by
// libavcodec's MPEG-4 encoder into a folder removed afterwards.
#pragma once

#include "engine/video/VideoWriter.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace TestSupport {

// The colour of frame i: far apart from one frame to the next, so a decoded picture tells
// which frame it is even after lossy coding.
inline std::array<int, 3> PlateColour(int i_Frame)
{
    return {40 + (i_Frame * 70) % 180, 200 - (i_Frame * 40) % 160, 60 + (i_Frame * 110) % 150};
}

class VideoFolder {
public:
    VideoFolder()
    {
        static std::atomic<int> s_Count{0};
        m_Path = std::filesystem::temp_directory_path() /
                 ("video-test-" + std::to_string(::getpid()) + "-" + std::to_string(s_Count++));
        std::filesystem::create_directories(m_Path);
    }
    ~VideoFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    VideoFolder(const VideoFolder&) = delete;
    VideoFolder& operator=(const VideoFolder&) = delete;

    std::string File(const std::string& i_Name) const { return (m_Path / i_Name).string(); }

    // A video of plates in PlateColour order.
    std::string Plates(const std::string& i_Name, int i_Frames, int i_Rate = 30, int i_Width = 64, int i_Height = 48)
    {
        Engine::VideoWriterOptions options;
        options.Width = i_Width;
        options.Height = i_Height;
        options.FrameRate = i_Rate;
        options.FrameCount = i_Frames;
        options.Quality = 2;
        options.KeyFrameInterval = 10;
        const std::string path = File(i_Name);
        std::string why;
        const bool written = Engine::WriteVideo(
            path, options,
            [](int i_Frame, Engine::Picture& io_Picture) {
                const auto colour = PlateColour(i_Frame);
                for (std::size_t p = 0; p < io_Picture.Pixels.size(); p += 4)
                    for (std::size_t c = 0; c < 3; ++c)
                        io_Picture.Pixels[p + c] = static_cast<std::uint8_t>(colour[c]);
            },
            &why);
        EXPECT_TRUE(written) << why;
        return path;
    }

    std::string Bytes(const std::string& i_Name, const std::string& i_Content) const
    {
        const std::string path = File(i_Name);
        std::ofstream(path, std::ios::binary) << i_Content;
        return path;
    }

private:
    std::filesystem::path m_Path;
};

} // namespace TestSupport
