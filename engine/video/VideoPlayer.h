// Video files: reading a container's header, and a component that plays a local file
// into a runtime sprite at the video's own rate.
//
// The player keeps one clock, the scene's game time (unscaled by default), in the window
// and headless alike. Headless it only reads the header; with DecodeFrames on (the window
// run) a worker thread opens and decodes the file ahead and the player publishes the
// frame due into its runtime sprite.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Engine {

struct VideoInfo {
    int FrameCount = 0;
    double FrameRate = 0; // frames a second
    double Duration = 0;  // seconds
    int Width = 0;
    int Height = 0;
};

// Starts loading the video libraries on a thread of their own, so that neither the
// program's start nor its first video waits for them. Optional: without it the first
// video (or probe) loads them itself.
void PreloadVideoLibraries();

// Reads a container's header only (no decoding): nothing, with the reason, for a file
// that is no video or breaks the limits (width/height <= 2048, duration <= 600 s).
// Regular files only: a pipe or a device would block the caller.
std::optional<VideoInfo> ProbeVideo(const std::string& i_Path, std::string* o_Why = nullptr);

namespace Detail {
class VideoDecoder;
}

// Plays a local video file into a runtime sprite. A component: it advances in its
// Update with the scene's game time (unscaled when `useUnscaledTime`), so headless runs
// behave the same as the window without decoding.
class VideoPlayer : public Component {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    std::string url;                  // local file path (or file:// address)
    bool skipOnDrop = true;           // window: drop late frames instead of slowing down
    bool isLooping = false;
    bool useUnscaledTime = true;
    float prepareTimeoutSeconds = 10; // a prepare that never completes reports an error (unscaled seconds)
    // Decode into the runtime sprite (window); headless players only keep time.
    static void SetDecodeFrames(bool i_Decode); // set once by the app: true in the window
    static bool DecodeFrames();

    // Opens `url`; prepareCompleted (or errorReceived) follows, on a later Update at the
    // earliest. Nothing while already prepared or preparing.
    void Prepare();
    // Prepares first when needed, then plays from the current frame (from the start once
    // the end was reached).
    void Play();
    void Pause();
    // Back to the start (Time 0; Frame -1 until frame 0 shows again), not prepared,
    // texture kept.
    void Stop();
    bool IsPrepared() const { return m_Prepared; }
    bool IsPlaying() const { return m_Playing; }
    // Current frame, -1 before the first.
    std::int64_t Frame() const { return m_Frame; }
    // 0 until prepared.
    std::uint64_t FrameCount() const;
    // Seconds into the video, and its length (frame count over rate); 0 until prepared.
    double Time() const { return m_Time; }
    double Length() const;
    // Runtime sprite key of the picture ("" until the first frame).
    const std::string& TextureKey() const { return m_TextureKey; }
    // Removes the runtime sprite; a later frame makes a fresh one.
    void ReleaseTexture();

    Event<VideoPlayer&> prepareCompleted;
    Event<VideoPlayer&> loopPointReached; // the end of the video (also each loop)
    Event<VideoPlayer&, const std::string&> errorReceived;
    Event<VideoPlayer&> started;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Fail(const std::string& i_Why);
    void Begin();
    void Advance(double i_Delta);
    void FinishPrepare();
    void ShowDueFrame();
    void DropDecoder();

    VideoInfo m_Info;
    bool m_Preparing = false;
    bool m_Prepared = false;
    bool m_Playing = false;
    bool m_PlayWhenPrepared = false;
    bool m_AtEnd = false;
    double m_Time = 0;
    std::int64_t m_Frame = -1;
    // First frame of the scene clock after the one Prepare ran in: its answer waits for it.
    std::int64_t m_PrepareFrame = 0;
    double m_PrepareWaited = 0;
    // Headless: the probe's answer, held for the next Update.
    std::optional<VideoInfo> m_Probed;
    std::string m_ProbeError;
    std::string m_TextureKey;
    // The published frame's place: its loop and its index, so a frame is set only once.
    std::int64_t m_Loop = 0;
    std::int64_t m_ShownLoop = -1;
    std::int64_t m_ShownIndex = -1;
    std::shared_ptr<Detail::VideoDecoder> m_Decoder;
};

} // namespace Engine
