// MPEG-4 encoding through libavcodec's own encoder, muxed into MP4 by libavformat.
#include "engine/video/VideoWriter.h"

#include "engine/video/VideoFile.h"

#include <fmt/core.h>

namespace Engine {
namespace {
// Output contexts need their own deleter: FormatCloser in VideoFile.h ends in
// avformat_close_input, which is meant for contexts opened for reading.
struct OutputCloser {
    void operator()(AVFormatContext* i_Format) const
    {
        // pb stays null until avio_open succeeds, so an early return before that only frees the
        // context. Freeing the context does not close pb, hence the order.
        if (i_Format->pb) Detail::FFmpeg().avio_closep(&i_Format->pb);
        Detail::FFmpeg().avformat_free_context(i_Format);
    }
};

// Returns false whatever happens, so a caller can store the reason and leave in one statement.
bool Fails(std::string* o_Why, std::string i_Text)
{
    if (o_Why) *o_Why = std::move(i_Text);
    return false;
}

// Sends one frame (null: the end) and writes every packet it yields.
int Encode(AVCodecContext* i_Codec, const AVFrame* i_Frame, AVFormatContext* i_Format, AVStream* i_Stream,
           AVPacket* i_Packet)
{
    int result = Detail::FFmpeg().avcodec_send_frame(i_Codec, i_Frame);
    while (result >= 0) {
        result = Detail::FFmpeg().avcodec_receive_packet(i_Codec, i_Packet);
        // EAGAIN means the encoder wants another frame, EOF that it is drained after the null
        // frame; both are normal ends.
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return 0;
        if (result < 0) return result;
        // The encoder counts in frames, the stream in the muxer's ticks: at 25 frames a second and
        // a stream base of 1/12800, pts 3 becomes 1536.
        Detail::FFmpeg().av_packet_rescale_ts(i_Packet, i_Codec->time_base, i_Stream->time_base);
        i_Packet->stream_index = i_Stream->index;
        // The write takes over the packet's data and leaves it blank, so the same packet serves
        // the next round.
        result = Detail::FFmpeg().av_interleaved_write_frame(i_Format, i_Packet);
    }
    // Reached only with a negative code, from sending the frame or writing a packet.
    return result;
}
} // namespace

bool WriteVideo(const std::string& i_Path, const VideoWriterOptions& i_Options,
                const std::function<void(int i_Frame, Picture& io_Picture)>& i_Draw, std::string* o_Why)
{
    const VideoWriterOptions& o = i_Options;
    // Even sides are required because YUV420P stores colour at half the width and height.
    if (o.Width < 16 || o.Height < 16 || o.Width > 4096 || o.Height > 4096 ||
        o.Width % 2 != 0 || o.Height % 2 != 0 || o.FrameRate < 1 || o.FrameRate > 120 || o.FrameCount < 1 ||
        o.Quality < 2 || o.Quality > 31 || o.KeyFrameInterval < 1)
        return Fails(o_Why, "video options outside their limits");
    std::string unavailable;
    if (!Detail::UseFFmpeg(&unavailable)) return Fails(o_Why, unavailable);

    AVFormatContext* rawFormat = nullptr;
    const std::string address = "file:" + i_Path;
    if (Detail::FFmpeg().avformat_alloc_output_context2(&rawFormat, nullptr, "mp4", address.c_str()) < 0 || !rawFormat)
        return Fails(o_Why, "no MP4 muxer");
    std::unique_ptr<AVFormatContext, OutputCloser> format(rawFormat);

    const AVCodec* encoder = Detail::FFmpeg().avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!encoder) return Fails(o_Why, "no MPEG-4 encoder");
    Detail::CodecPtr codec(Detail::FFmpeg().avcodec_alloc_context3(encoder));
    Detail::FramePtr frame(Detail::FFmpeg().av_frame_alloc());
    Detail::PacketPtr packet(Detail::FFmpeg().av_packet_alloc());
    if (!codec || !frame || !packet) return Fails(o_Why, "out of memory");
    codec->width = o.Width;
    codec->height = o.Height;
    // One tick is one frame, which lets the loop below use the frame index as pts.
    codec->time_base = AVRational{1, o.FrameRate};
    codec->framerate = AVRational{o.FrameRate, 1};
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    codec->gop_size = o.KeyFrameInterval;
    // Without B-frames, packets leave the encoder in display order.
    codec->max_b_frames = 0;
    // Fixed quantiser instead of a target bit rate. global_quality is in lambda units, 118 a step,
    // so Quality 5 gives 590; lower values look better and take more space.
    codec->flags |= AV_CODEC_FLAG_QSCALE;
    codec->global_quality = FF_QP2LAMBDA * o.Quality;
    // MP4 keeps the codec header once in the container. The flag must be set before avcodec_open2,
    // which builds that header.
    if (format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (const int opened = Detail::FFmpeg().avcodec_open2(codec.get(), encoder, nullptr); opened < 0)
        return Fails(o_Why, "cannot open the encoder: " + Detail::AvErrorText(opened));

    AVStream* stream = Detail::FFmpeg().avformat_new_stream(format.get(), nullptr);
    if (!stream) return Fails(o_Why, "out of memory");
    stream->time_base = codec->time_base;
    stream->avg_frame_rate = codec->framerate;
    // Copied only after the encoder is open, so that the codec header it produced reaches the
    // stream.
    if (Detail::FFmpeg().avcodec_parameters_from_context(stream->codecpar, codec.get()) < 0) return Fails(o_Why, "bad parameters");
    if (const int opened = Detail::FFmpeg().avio_open(&format->pb, address.c_str(), AVIO_FLAG_WRITE); opened < 0)
        return Fails(o_Why, "cannot write '" + i_Path + "': " + Detail::AvErrorText(opened));
    if (const int written = Detail::FFmpeg().avformat_write_header(format.get(), nullptr); written < 0)
        return Fails(o_Why, "cannot write the header: " + Detail::AvErrorText(written));

    frame->format = codec->pix_fmt;
    frame->width = o.Width;
    frame->height = o.Height;
    if (Detail::FFmpeg().av_frame_get_buffer(frame.get(), 0) < 0) return Fails(o_Why, "out of memory");
    Detail::ScalePtr scale(Detail::FFmpeg().sws_getContext(o.Width, o.Height, AV_PIX_FMT_RGBA, o.Width,
                                                                  o.Height, AV_PIX_FMT_YUV420P, SWS_BILINEAR,
                                                                  nullptr, nullptr, nullptr));
    if (!scale) return Fails(o_Why, "no conversion from RGBA");

    Picture picture;
    picture.Width = o.Width;
    picture.Height = o.Height;
    for (int i = 0; i < o.FrameCount; ++i) {
        // Refilled for every frame, so i_Draw starts from opaque black and not the previous
        // picture. At 16x16 that is 1024 bytes, with alpha at 3, 7, up to 1023.
        picture.Pixels.assign(static_cast<std::size_t>(o.Width) * static_cast<std::size_t>(o.Height) * 4u, 0);
        for (std::size_t p = 3; p < picture.Pixels.size(); p += 4)
            picture.Pixels[p] = 255;
        i_Draw(i, picture);
        // The encoder may still hold a reference to the last frame's buffer; this gives the frame
        // its own before sws_scale overwrites it.
        if (Detail::FFmpeg().av_frame_make_writable(frame.get()) < 0) return Fails(o_Why, "out of memory");
        const std::uint8_t* planes[4] = {picture.Pixels.data(), nullptr, nullptr, nullptr};
        const int strides[4] = {o.Width * 4, 0, 0, 0};
        Detail::FFmpeg().sws_scale(scale.get(), planes, strides, 0, o.Height, frame->data, frame->linesize);
        frame->pts = i;
        if (const int encoded = Encode(codec.get(), frame.get(), format.get(), stream, packet.get()); encoded < 0)
            return Fails(o_Why, "encoding failed: " + Detail::AvErrorText(encoded));
    }
    // The null frame drains packets the encoder still holds; it must come before the trailer,
    // which completes the MP4's index.
    if (const int flushed = Encode(codec.get(), nullptr, format.get(), stream, packet.get()); flushed < 0)
        return Fails(o_Why, "encoding failed: " + Detail::AvErrorText(flushed));
    if (const int ended = Detail::FFmpeg().av_write_trailer(format.get()); ended < 0)
        return Fails(o_Why, "cannot finish the file: " + Detail::AvErrorText(ended));
    return true;
}

} // namespace Engine
