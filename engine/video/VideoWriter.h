// Writes short MPEG-4 Part 2 videos in an MP4 file from RGBA pictures drawn frame by
// frame: the bundled promo videos' tool, the tests and the benches make theirs with it.
#pragma once

#include "engine/pictures/Picture.h"

#include <functional>
#include <string>

namespace Engine {

struct VideoWriterOptions {
    int Width = 320;  // pixels [Limit: 16..4096, even; players take 2048 at most]
    int Height = 180; // pixels [Limit: 16..4096, even]
    int FrameRate = 30;  // frames a second [Limit: 1..120]
    int FrameCount = 90; // [Limit: >= 1]
    // MPEG-4 quantiser: 2 is near lossless, 31 the smallest file [Limit: 2..31].
    int Quality = 8;
    // A key frame every this many frames [Limit: >= 1].
    int KeyFrameInterval = 30;
};

// Draws each frame into an RGBA picture of the options' size (i_Draw gets the frame's
// index and the picture, cleared to black) and encodes it. False, with the reason, when
// the options are out of their limits or the file cannot be written.
bool WriteVideo(const std::string& i_Path, const VideoWriterOptions& i_Options,
                const std::function<void(int i_Frame, Picture& io_Picture)>& i_Draw, std::string* o_Why = nullptr);

} // namespace Engine
