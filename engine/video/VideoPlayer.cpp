// The video player's clock, its prepare and its events; decoding lives in VideoDecoder.
#include "engine/video/VideoPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/pictures/RuntimeSprites.h"
#include "engine/video/VideoDecoder.h"

#include <cmath>

namespace Engine {
namespace {
bool s_DecodeFrames = false;

// Game time adds up float frame steps: a time within this of a frame's start, seconds,
// counts as reaching it (fifty steps of 0.02 s are one second, not a hair under).
constexpr double TimeSlack = 1e-6;

// "file://" addresses name local paths; any other scheme is refused, never fetched.
std::optional<std::string> LocalPath(const std::string& i_Url, std::string* o_Why)
{
    constexpr std::string_view fileScheme = "file://";
    if (i_Url.starts_with(fileScheme)) return i_Url.substr(fileScheme.size());
    if (const auto colon = i_Url.find("://"); colon != std::string::npos) {
        *o_Why = "only local files play, not '" + i_Url.substr(0, colon) + "' addresses";
        return std::nullopt;
    }
    return i_Url;
}
} // namespace

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() { DropDecoder(); }

void VideoPlayer::SetDecodeFrames(bool i_Decode) { s_DecodeFrames = i_Decode; }

bool VideoPlayer::DecodeFrames() { return s_DecodeFrames; }

std::uint64_t VideoPlayer::FrameCount() const
{
    return m_Prepared ? static_cast<std::uint64_t>(m_Info.FrameCount) : 0u;
}

double VideoPlayer::Length() const { return m_Prepared ? m_Info.FrameCount / m_Info.FrameRate : 0.0; }

void VideoPlayer::Prepare()
{
    if (m_Prepared || m_Preparing) return;
    m_Preparing = true;
    m_PrepareWaited = 0;
    m_PrepareFrame = GetScene().Clock().NextFrameNumber();
    m_Probed.reset();
    m_ProbeError.clear();
    // A fresh decoder counts its passes through the file from 0 again.
    m_Loop = 0;
    m_ShownLoop = m_ShownIndex = -1;
    std::string why;
    const std::optional<std::string> path = LocalPath(url, &why);
    if (!path) {
        m_ProbeError = why;
    } else if (s_DecodeFrames) {
        m_Decoder = Detail::VideoDecoder::Start(*path, isLooping);
    } else {
        // A local header reads in well under a millisecond: headless runs answer it here,
        // so the answer lands in the same frame on every run.
        m_Probed = ProbeVideo(*path, &why);
        if (!m_Probed) m_ProbeError = why;
    }
}

void VideoPlayer::Play()
{
    if (m_Playing) return;
    if (!m_Prepared) {
        m_PlayWhenPrepared = true;
        Prepare();
        return;
    }
    Begin();
}

void VideoPlayer::Begin()
{
    m_PlayWhenPrepared = false;
    if (m_AtEnd) {
        // Played to its end: a new Play starts it over.
        m_AtEnd = false;
        m_Time = 0;
        m_Frame = -1;
        ++m_Loop;
        if (m_Decoder) m_Decoder->Rewind(m_Loop);
    }
    m_Playing = true;
    started.Raise(*this);
}

void VideoPlayer::Pause()
{
    m_Playing = false;
    m_PlayWhenPrepared = false;
}

void VideoPlayer::Stop()
{
    DropDecoder();
    m_Playing = m_Prepared = m_Preparing = m_PlayWhenPrepared = m_AtEnd = false;
    m_Time = 0;
    m_Frame = -1;
    m_Probed.reset();
    m_ShownLoop = m_ShownIndex = -1;
}

void VideoPlayer::ReleaseTexture()
{
    if (m_TextureKey.empty()) return;
    RuntimeSprites::Remove(m_TextureKey);
    m_TextureKey.clear();
    m_ShownLoop = m_ShownIndex = -1;
}

void VideoPlayer::OnDestroy()
{
    DropDecoder();
    // Nothing else owns the picture; an image still naming the key draws nothing.
    ReleaseTexture();
}

void VideoPlayer::DropDecoder()
{
    if (m_Decoder) m_Decoder->Abandon();
    m_Decoder.reset();
}

void VideoPlayer::Fail(const std::string& i_Why)
{
    Log::Warning("Video '{}': {}", url, i_Why);
    DropDecoder();
    m_Preparing = m_Prepared = m_Playing = m_PlayWhenPrepared = false;
    errorReceived.Raise(*this, i_Why);
}

void VideoPlayer::Update()
{
    const GameClock& clock = GetScene().Clock();
    const double delta = useUnscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime();
    if (m_Decoder) m_Decoder->SetLooping(isLooping);
    if (m_Preparing) {
        if (clock.FrameCount() < m_PrepareFrame) return;
        FinishPrepare();
        if (!m_Prepared) {
            if (!m_Preparing) return;
            // Real time: a paused game (time scale 0) must not wait on a hung open for ever.
            m_PrepareWaited += clock.UnscaledDeltaTime();
            if (m_PrepareWaited >= prepareTimeoutSeconds)
                Fail(fmt::format("not prepared after {:.1f} s; given up", m_PrepareWaited));
            return;
        }
        // The frame that completed the prepare does not also advance the clock.
        if (!m_Playing) return;
        ShowDueFrame();
        return;
    }
    if (m_Playing) Advance(delta);
}

void VideoPlayer::FinishPrepare()
{
    std::optional<VideoInfo> info;
    std::string why;
    if (m_Decoder) {
        switch (m_Decoder->State(&info, &why)) {
        case Detail::VideoDecoder::Status::Opening: return;
        case Detail::VideoDecoder::Status::Failed: Fail(why); return;
        case Detail::VideoDecoder::Status::Open: break;
        }
    } else if (m_Probed) {
        info = m_Probed;
    } else {
        Fail(m_ProbeError);
        return;
    }
    m_Info = *info;
    m_Preparing = false;
    m_Prepared = true;
    prepareCompleted.Raise(*this);
    // A handler may have stopped or destroyed the player.
    if (m_Prepared && m_PlayWhenPrepared && !m_Playing && !IsDestroyed()) Begin();
}

void VideoPlayer::Advance(double i_Delta)
{
    m_Time += i_Delta;
    // Frames are taken before the end is judged: a clock held for a late decoder must
    // still show the last frame before the video ends.
    ShowDueFrame();
    const double length = Length();
    while (m_Playing && m_Time + TimeSlack >= length) {
        if (isLooping) {
            m_Time = std::max(0.0, m_Time - length);
            ++m_Loop;
        } else {
            m_Time = length;
            m_Playing = false;
            m_AtEnd = true;
        }
        loopPointReached.Raise(*this);
        if (!m_Prepared || IsDestroyed()) return;
        ShowDueFrame();
    }
}

void VideoPlayer::ShowDueFrame()
{
    const std::int64_t last = m_Info.FrameCount - 1;
    const auto due = std::min<std::int64_t>(static_cast<std::int64_t>(std::floor((m_Time + TimeSlack) * m_Info.FrameRate)), last);
    m_Frame = due;
    if (!m_Decoder) return;
    std::optional<VideoInfo> info;
    std::string why;
    if (m_Decoder->State(&info, &why) == Detail::VideoDecoder::Status::Failed) {
        Fail(why);
        return;
    }
    Detail::VideoDecoder::Frame frame;
    const bool found = skipOnDrop ? m_Decoder->TakeUpTo(m_Loop, due, &frame) : m_Decoder->TakeNext(m_Loop, due, &frame);
    if (found) {
        if (m_TextureKey.empty()) m_TextureKey = RuntimeSprites::NewKey("video");
        RuntimeSprites::Set(m_TextureKey, std::move(frame.Image));
        m_ShownLoop = frame.Loop;
        m_ShownIndex = frame.Index;
    }
    const std::int64_t shown = m_ShownLoop == m_Loop ? m_ShownIndex : -1;
    if (!skipOnDrop && m_Playing && shown < due && !m_Decoder->Exhausted(m_Loop)) {
        // Late without skipping: the clock waits at the start of the next frame to show.
        m_Frame = shown;
        m_Time = std::min(m_Time, static_cast<double>(shown + 1) / m_Info.FrameRate);
    }
}

} // namespace Engine
