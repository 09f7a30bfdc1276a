// The decoding worker: libavcodec send/receive, sws_scale to RGBA, a small queue ahead.
#include "engine/video/VideoDecoder.h"

#include "engine/video/VideoFile.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace Engine::Detail {

// One worker thread opens a video, decodes it, converts its pictures to RGBA and puts them in a
// short queue, which the player empties through VideoDecoder. What the two sides exchange lies in
// this structure under Mutex; the worker sleeps on Wake when the queue is full or a pass has
// ended, and the player's calls notify it. Pictures carry a pass number and an index within the
// pass, so the player asks for them by position. Worker and decoder both hold the structure by
// shared pointer, so it outlives whichever goes first.
struct DecoderShared {
    mutable std::mutex Mutex;
    std::condition_variable Wake;
    // Atomic because the worker's loops and IsAbandoned read it without the lock.
    std::atomic<bool> Abandoned{false};
    VideoDecoder::Status Status = VideoDecoder::Status::Opening;
    VideoInfo Info;
    std::string Why;
    std::deque<VideoDecoder::Frame> Waiting;
    bool Looping = false;
    // The pass number a rewind should start, -1 for no request; a newer request replaces one not
    // yet taken.
    std::int64_t RewindTo = -1;
    // The last pass decoded to its end, -1 for none.
    std::int64_t FinishedLoop = -1;
};

namespace {
int IsAbandoned(void* i_Shared)
{
    return static_cast<DecoderShared*>(i_Shared)->Abandoned.load() ? 1 : 0;
}

class Worker {
public:
    explicit Worker(std::shared_ptr<DecoderShared> i_Shared) : m_Shared(std::move(i_Shared)) {}

    void Run(const std::string& i_Path)
    {
        std::string why;
        if (!Open(i_Path, &why)) {
            Report(why);
            return;
        }
        {
            // Status and Info change under one lock, so State cannot see Open without the info.
            std::lock_guard lock(m_Shared->Mutex);
            m_Shared->Status = VideoDecoder::Status::Open;
            m_Shared->Info = m_Video.Info;
        }
        bool ended = false;
        while (!m_Shared->Abandoned) {
            // Comes before the check of ended, so a rewind also revives a pass that has finished.
            if (TakeRewind()) ended = false;
            if (ended) {
                std::unique_lock lock(m_Shared->Mutex);
                m_Shared->Wake.wait(lock, [&] {
                    return m_Shared->Abandoned || m_Shared->RewindTo >= 0 || m_Shared->Looping;
                });
                // A rewind wins over looping: the next turn takes it, or the loop condition ends
                // the run.
                if (m_Shared->Abandoned || m_Shared->RewindTo >= 0) continue;
                // StartOver reads the file and Report takes this same mutex, so the lock must be
                // gone before either. After pass 0 the new pictures are numbered (1, 0), (1, 1)
                // and so on.
                lock.unlock();
                if (!StartOver(m_Loop + 1, &why)) return Report(why);
                ended = false;
                continue;
            }
            const int read = FFmpeg().av_read_frame(m_Video.Format.get(), m_Packet.get());
            if (read < 0) {
                // End of the file (or a read error, which ends it the same way): the null
                // packet flushes the frames the decoder still holds.
                if (!Decode(nullptr, &why)) return Report(why);
                // Set only after the flush has queued the last pictures; earlier, Exhausted could
                // answer true with some still to come.
                std::lock_guard lock(m_Shared->Mutex);
                m_Shared->FinishedLoop = m_Loop;
                ended = true;
                continue;
            }
            const bool ours = m_Packet->stream_index == m_Video.Stream;
            const bool decoded = !ours || Decode(m_Packet.get(), &why);
            // Packets of other streams hold data too, and a failed decode must also release its
            // packet, so this precedes the check.
            FFmpeg().av_packet_unref(m_Packet.get());
            if (!decoded) return Report(why);
        }
    }

private:
    bool Open(const std::string& i_Path, std::string* o_Why)
    {
        std::optional<OpenedVideo> video = OpenVideoFile(i_Path, false, &IsAbandoned, m_Shared.get(), o_Why);
        if (!video) return false;
        m_Video = std::move(*video);
        const AVCodecParameters* parameters = m_Video.Format->streams[m_Video.Stream]->codecpar;
        const AVCodec* decoder = FFmpeg().avcodec_find_decoder(parameters->codec_id);
        if (!decoder) {
            *o_Why = std::string("no decoder for ") + FFmpeg().avcodec_get_name(parameters->codec_id);
            return false;
        }
        m_Codec.reset(FFmpeg().avcodec_alloc_context3(decoder));
        m_Packet.reset(FFmpeg().av_packet_alloc());
        m_Frame.reset(FFmpeg().av_frame_alloc());
        if (!m_Codec || !m_Packet || !m_Frame) {
            *o_Why = "out of memory";
            return false;
        }
        if (const int copied = FFmpeg().avcodec_parameters_to_context(m_Codec.get(), parameters); copied < 0) {
            *o_Why = "bad codec parameters: " + AvErrorText(copied);
            return false;
        }
        // The worker is the thread; the decoder's own threads would only add latency here.
        m_Codec->thread_count = 1;
        AVDictionary* options = nullptr;
        // avcodec_open2 refuses a decoder whose name is not in this list.
        FFmpeg().av_dict_set(&options, "codec_whitelist", "mpeg4,h264,vp8,vp9", 0);
        const int opened = FFmpeg().avcodec_open2(m_Codec.get(), decoder, &options);
        // avcodec_open2 leaves unused entries in the dictionary, so it is freed on success and
        // failure alike.
        FFmpeg().av_dict_free(&options);
        if (opened < 0) {
            *o_Why = std::string("cannot decode ") + decoder->name + ": " + AvErrorText(opened);
            return false;
        }
        return true;
    }

    // Sends one packet (null: the end) and hands on every frame it yields. A damaged
    // packet is skipped, as players do; only a decoder that stops working fails.
    bool Decode(const AVPacket* i_Packet, std::string* o_Why)
    {
        // The loop below drains the decoder until it wants more input, so it normally has room for
        // the next packet. AVERROR_EOF means it is already flushing, and what it still holds is
        // collected below.
        const int sent = FFmpeg().avcodec_send_packet(m_Codec.get(), i_Packet);
        if (sent == AVERROR_INVALIDDATA) return true;
        if (sent < 0 && sent != AVERROR_EOF) {
            *o_Why = "decoding failed: " + AvErrorText(sent);
            return false;
        }
        while (!m_Shared->Abandoned) {
            const int received = FFmpeg().avcodec_receive_frame(m_Codec.get(), m_Frame.get());
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return true;
            if (received == AVERROR_INVALIDDATA) continue;
            if (received < 0) {
                *o_Why = "decoding failed: " + AvErrorText(received);
                return false;
            }
            const bool converted = Publish(o_Why);
            FFmpeg().av_frame_unref(m_Frame.get());
            if (!converted) return false;
        }
        return true;
    }

    // Converts m_Frame and waits for room in the queue, which keeps decoding only a few pictures
    // ahead. Returns true for a dropped picture as well; false means the video cannot go on.
    bool Publish(std::string* o_Why)
    {
        const AVFrame& frame = *m_Frame;
        // Checked for every frame, since the size can change within a stream and decides the
        // allocation below.
        if (frame.width <= 0 || frame.height <= 0 || frame.width > MaxVideoSide || frame.height > MaxVideoSide) {
            *o_Why = "frame size outside the limits";
            return false;
        }
        // sws_getCachedContext returns the old context if it still fits, or frees it and makes
        // another. It therefore has to be released first, or it could be freed twice.
        m_Scale.reset(FFmpeg().sws_getCachedContext(m_Scale.release(), frame.width, frame.height,
                                           static_cast<AVPixelFormat>(frame.format), frame.width, frame.height,
                                           AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!m_Scale) {
            *o_Why = "no conversion to RGBA";
            return false;
        }
        auto picture = std::make_shared<Picture>();
        picture->Width = frame.width;
        picture->Height = frame.height;
        // Rows are packed without padding: 1920 x 1080 takes 7680 bytes a row and 8294400 in all.
        picture->Pixels.resize(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height) * 4u);
        std::uint8_t* planes[4] = {picture->Pixels.data(), nullptr, nullptr, nullptr};
        const int strides[4] = {frame.width * 4, 0, 0, 0};
        FFmpeg().sws_scale(m_Scale.get(), frame.data, frame.linesize, 0, frame.height, planes, strides);

        // The conversion is done before locking, so the player never waits for it.
        std::unique_lock lock(m_Shared->Mutex);
        m_Shared->Wake.wait(lock, [&] {
            return m_Shared->Abandoned || m_Shared->RewindTo >= 0 ||
                   m_Shared->Waiting.size() < VideoDecoder::Capacity;
        });
        // A rewind asked for meanwhile makes this picture stale: drop it.
        if (m_Shared->Abandoned || m_Shared->RewindTo >= 0) return true;
        // The index advances only here, so a damaged or dropped frame takes no number.
        m_Shared->Waiting.push_back({m_Loop, m_Index++, std::move(picture)});
        return true;
    }

    // A rewind the player asked for, done here: true when one was.
    bool TakeRewind()
    {
        std::int64_t loop;
        {
            std::lock_guard lock(m_Shared->Mutex);
            if (m_Shared->RewindTo < 0) return false;
            loop = m_Shared->RewindTo;
            // Cleared before the seek, so that a rewind asked for during it stays pending for the
            // next turn.
            m_Shared->RewindTo = -1;
            m_Shared->Waiting.clear();
        }
        std::string why;
        if (!StartOver(loop, &why)) Report(why);
        return true;
    }

    bool StartOver(std::int64_t i_Loop, std::string* o_Why)
    {
        const AVStream* stream = m_Video.Format->streams[m_Video.Stream];
        // A stream need not begin at zero; its start time is in the stream's own time base, as
        // av_seek_frame expects.
        const std::int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
        if (const int sought = FFmpeg().av_seek_frame(m_Video.Format.get(), m_Video.Stream, start, AVSEEK_FLAG_BACKWARD);
            sought < 0) {
            *o_Why = "cannot start over: " + AvErrorText(sought);
            return false;
        }
        // Drops frames from before the seek and ends the flushing state left by the null packet,
        // in which the decoder would refuse new packets.
        FFmpeg().avcodec_flush_buffers(m_Codec.get());
        m_Loop = i_Loop;
        m_Index = 0;
        return true;
    }

    // Ends the worker with a reason. The caller must not hold Mutex, which cannot be locked twice
    // by one thread.
    void Report(const std::string& i_Why)
    {
        std::lock_guard lock(m_Shared->Mutex);
        m_Shared->Status = VideoDecoder::Status::Failed;
        m_Shared->Why = i_Why;
        m_Shared->Abandoned = true;
    }

    // Declared first so that it is destroyed last: opening m_Video was given a raw pointer to this
    // state.
    std::shared_ptr<DecoderShared> m_Shared;
    OpenedVideo m_Video;
    CodecPtr m_Codec;
    PacketPtr m_Packet;
    FramePtr m_Frame;
    ScalePtr m_Scale;
    std::int64_t m_Loop = 0;
    std::int64_t m_Index = 0;
};
} // namespace

std::shared_ptr<VideoDecoder> VideoDecoder::Start(std::string i_Path, bool i_Looping)
{
    std::shared_ptr<VideoDecoder> decoder(new VideoDecoder());
    decoder->m_Shared = std::make_shared<DecoderShared>();
    decoder->m_Shared->Looping = i_Looping;
    // The thread captures the shared state and not the decoder, so it can go on after being
    // detached.
    decoder->m_Worker = std::thread([shared = decoder->m_Shared, path = std::move(i_Path)] {
        Worker worker(shared);
        worker.Run(path);
    });
    return decoder;
}

VideoDecoder::~VideoDecoder() { Abandon(); }

// Writes o_Info only when open and o_Why only when failed; the matching pointer must not be null
// then.
VideoDecoder::Status VideoDecoder::State(std::optional<VideoInfo>* o_Info, std::string* o_Why) const
{
    std::lock_guard lock(m_Shared->Mutex);
    if (m_Shared->Status == Status::Open) *o_Info = m_Shared->Info;
    if (m_Shared->Status == Status::Failed) *o_Why = m_Shared->Why;
    return m_Shared->Status;
}

namespace {
// At or before the given position: for (1, 3), pictures (0, 9) and (1, 3) count, (1, 4) does not.
bool Before(const VideoDecoder::Frame& i_Frame, std::int64_t i_Loop, std::int64_t i_Index)
{
    return i_Frame.Loop < i_Loop || (i_Frame.Loop == i_Loop && i_Frame.Index <= i_Index);
}
} // namespace

// Gives the latest picture due and discards those before it, so a late player catches up. With (2,
// 4) to (2, 7) waiting, asking for (2, 6) gives (2, 6) and leaves (2, 7).
bool VideoDecoder::TakeUpTo(std::int64_t i_Loop, std::int64_t i_Index, Frame* o_Frame)
{
    bool found = false;
    {
        std::lock_guard lock(m_Shared->Mutex);
        auto& waiting = m_Shared->Waiting;
        while (!waiting.empty() && Before(waiting.front(), i_Loop, i_Index)) {
            // Pictures of an older pass are late but never due.
            if (waiting.front().Loop == i_Loop) {
                *o_Frame = std::move(waiting.front());
                found = true;
            }
            waiting.pop_front();
        }
    }
    m_Shared->Wake.notify_all();
    return found;
}

// Gives the oldest picture due and leaves the rest, so none of the pass is skipped. With (2, 4) to
// (2, 7) waiting, asking for (2, 6) gives (2, 4).
bool VideoDecoder::TakeNext(std::int64_t i_Loop, std::int64_t i_Index, Frame* o_Frame)
{
    bool found = false;
    {
        std::lock_guard lock(m_Shared->Mutex);
        auto& waiting = m_Shared->Waiting;
        while (!waiting.empty() && waiting.front().Loop < i_Loop)
            waiting.pop_front();
        if (!waiting.empty() && Before(waiting.front(), i_Loop, i_Index)) {
            *o_Frame = std::move(waiting.front());
            waiting.pop_front();
            found = true;
        }
    }
    m_Shared->Wake.notify_all();
    return found;
}

bool VideoDecoder::Exhausted(std::int64_t i_Loop) const
{
    std::lock_guard lock(m_Shared->Mutex);
    // While a rewind is pending, the finished pass says nothing about the one to come.
    if (m_Shared->FinishedLoop < i_Loop || m_Shared->RewindTo >= 0) return false;
    for (const Frame& frame : m_Shared->Waiting)
        if (frame.Loop == i_Loop) return false;
    return true;
}

void VideoDecoder::SetLooping(bool i_Looping)
{
    {
        std::lock_guard lock(m_Shared->Mutex);
        if (m_Shared->Looping == i_Looping) return;
        m_Shared->Looping = i_Looping;
    }
    // A worker waiting at the end of a pass starts the next one when looping is turned on.
    m_Shared->Wake.notify_all();
}

// Returns at once; the worker does the seek. i_Loop must not be negative, since that reads as no
// request.
void VideoDecoder::Rewind(std::int64_t i_Loop)
{
    {
        std::lock_guard lock(m_Shared->Mutex);
        m_Shared->RewindTo = i_Loop;
        // Emptied here and not left to the worker, so the player cannot take an old picture in
        // between.
        m_Shared->Waiting.clear();
    }
    m_Shared->Wake.notify_all();
}

void VideoDecoder::Abandon()
{
    bool opening;
    {
        std::lock_guard lock(m_Shared->Mutex);
        // Set under the lock although atomic: otherwise the notify could fall between the worker's
        // check and its sleep, and the join would wait forever.
        m_Shared->Abandoned = true;
        opening = m_Shared->Status == Status::Opening;
    }
    m_Shared->Wake.notify_all();
    // Already joined or detached, so a second call, such as the destructor's, does nothing more.
    if (!m_Worker.joinable()) return;
    // A worker stuck opening (a file on storage that hangs) cannot be woken; it holds
    // only the shared state and ends by itself once the open returns.
    if (opening) m_Worker.detach();
    else m_Worker.join();
}

} // namespace Engine::Detail
