// Inside the video library: a worker thread that opens a file and decodes its frames
// ahead into RGBA pictures, a few at a time, for the player to take on the main thread.
#pragma once

#include "engine/pictures/Picture.h"
#include "engine/video/VideoPlayer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace Engine::Detail {

struct DecoderShared;

class VideoDecoder {
public:
    enum class Status { Opening, Open, Failed };
    // A decoded picture and its place: the pass through the file (0, then 1 after the
    // first loop or rewind, ...) and its index within that pass.
    struct Frame {
        std::int64_t Loop = 0;
        std::int64_t Index = 0;
        std::shared_ptr<const Picture> Image;
    };
    // Pictures decoded ahead at most: enough to ride out a slow frame, little memory.
    static constexpr std::size_t Capacity = 3;

    static std::shared_ptr<VideoDecoder> Start(std::string i_Path, bool i_Looping);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Main thread, like everything below: the open's progress; the header's info once
    // open, the reason once failed (also for a failure while decoding).
    Status State(std::optional<VideoInfo>* o_Info, std::string* o_Why) const;
    // Drops every picture up to place (i_Loop, i_Index) and hands back the latest of them.
    bool TakeUpTo(std::int64_t i_Loop, std::int64_t i_Index, Frame* o_Frame);
    // Hands back the first picture of pass i_Loop at or before i_Index (older passes dropped).
    bool TakeNext(std::int64_t i_Loop, std::int64_t i_Index, Frame* o_Frame);
    // Pass i_Loop is decoded to its end and none of its pictures waits.
    bool Exhausted(std::int64_t i_Loop) const;
    // Whether the worker starts the file over at its end (as pass +1).
    void SetLooping(bool i_Looping);
    // Starts the file over as pass i_Loop, dropping what waits.
    void Rewind(std::int64_t i_Loop);
    // Stops the worker and frees the decoder. Waits for it unless it is still stuck in
    // opening the file, which it then finishes alone.
    void Abandon();

private:
    VideoDecoder() = default;
    std::shared_ptr<DecoderShared> m_Shared;
    std::thread m_Worker;
};

} // namespace Engine::Detail
