/*
 * Encodes pictures drawn by a callback, and optionally mono samples, into a video file through
 * ffmpeg. A Writer opens the container, adds its streams, writes the header, then alternates one
 * picture with its stretch of sound, and finally flushes the encoders and writes the trailer.
 * Pictures and sound both pass through encode, which shares one packet between the streams.
 * Failures surface as exceptions from check and made, and the Writer's destructor then releases
 * whatever had been set up.
 */
#include "tools/video_encoder.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <stdexcept>

namespace quillo {
namespace {

// Passes a non-negative result through and turns ffmpeg's negative error codes into an exception
// carrying its message.
int check(int result, const char* what) {
  if (result < 0) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(result, text, sizeof text);
    throw std::runtime_error(std::string("video: ") + what + ": " + text);
  }
  return result;
}

template <class T>
T* made(T* thing, const char* what) {
  if (!thing) throw std::runtime_error(std::string("video: no ") + what);
  return thing;
}

class Writer {
 public:
  explicit Writer(const VideoStreams& spec) : spec_(spec) {}

  // Runs after a failure at any step, which works because the pointers start as null and ffmpeg's
  // free functions accept that. The file handle must be closed before the context that holds it is
  // freed; the streams go with that context.
  ~Writer() {
    sws_freeContext(scaler_);
    av_frame_free(&picture_);
    av_frame_free(&samples_);
    av_packet_free(&packet_);
    avcodec_free_context(&video_);
    avcodec_free_context(&sound_);
    if (out_) avio_closep(&out_->pb);
    avformat_free_context(out_);
  }

  // Everything made here is freed by the destructor, also when ffmpeg refuses.
  void write(const std::filesystem::path& file) {
    check(avformat_alloc_output_context2(&out_, nullptr, nullptr, file.c_str()), "container");
    packet_ = made(av_packet_alloc(), "packet");
    // The streams must exist before the header is written, since the header describes them.
    add_video();
    if (spec_.sound_rate > 0) add_sound();
    check(avio_open(&out_->pb, file.c_str(), AVIO_FLAG_WRITE), "open");
    check(avformat_write_header(out_, nullptr), "header");
    for (int i = 0; i < spec_.frames; ++i) {
      write_picture(i);
      if (sound_) write_sound(i);
    }
    // A null frame tells an encoder that no more input follows, so it hands out the packets it
    // still holds. This has to happen before the trailer.
    encode(video_, video_stream_, nullptr);
    if (sound_) encode(sound_, sound_stream_, nullptr);
    check(av_write_trailer(out_), "trailer");
  }

 private:
  AVCodecContext* open_encoder(const AVCodec* codec) {
    AVCodecContext* context = made(avcodec_alloc_context3(codec), "encoder");
    // Some containers keep the codec's setup data in their own header instead of in the packets.
    // The flag has to be set before avcodec_open2, which the callers run afterwards.
    if (out_->oformat->flags & AVFMT_GLOBALHEADER) context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    return context;
  }

  void add_video() {
    const AVCodec* codec = made(avcodec_find_encoder_by_name(spec_.codec.c_str()), "video encoder");
    video_ = open_encoder(codec);
    video_->width = spec_.width;
    video_->height = spec_.height;
    // One tick per picture, so the picture's index serves directly as its timestamp.
    video_->time_base = {1, spec_.fps};
    video_->framerate = {spec_.fps, 1};
    video_->pix_fmt = codec->pix_fmts ? codec->pix_fmts[0] : AV_PIX_FMT_YUV420P;
    video_->gop_size = 12;
    // Constant quality, good enough that a colour comes back within a few steps.
    video_->flags |= AV_CODEC_FLAG_QSCALE;
    video_->global_quality = FF_QP2LAMBDA * 3;
    check(avcodec_open2(video_, codec, nullptr), "video encoder");
    video_stream_ = made(avformat_new_stream(out_, nullptr), "video stream");
    // A wish rather than a fixed value: writing the header may replace it, which is why encode
    // rescales every timestamp.
    video_stream_->time_base = video_->time_base;
    check(avcodec_parameters_from_context(video_stream_->codecpar, video_), "video parameters");

    picture_ = made(av_frame_alloc(), "picture");
    picture_->format = video_->pix_fmt;
    picture_->width = spec_.width;
    picture_->height = spec_.height;
    check(av_frame_get_buffer(picture_, 0), "picture");
    // RGB32 is ARGB in a native 32-bit integer, matching the layout of argb_. The size stays the
    // same, so this converts just the pixel format.
    scaler_ =
        made(sws_getContext(spec_.width, spec_.height, AV_PIX_FMT_RGB32, spec_.width, spec_.height,
                            video_->pix_fmt, SWS_BILINEAR, nullptr, nullptr, nullptr),
             "scaler");
  }

  void add_sound() {
    const AVCodec* codec = made(avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE), "sound encoder");
    sound_ = open_encoder(codec);
    sound_->sample_fmt = AV_SAMPLE_FMT_S16;
    sound_->sample_rate = spec_.sound_rate;
    sound_->ch_layout = AV_CHANNEL_LAYOUT_MONO;
    sound_->time_base = {1, spec_.sound_rate};
    check(avcodec_open2(sound_, codec, nullptr), "sound encoder");
    sound_stream_ = made(avformat_new_stream(out_, nullptr), "sound stream");
    sound_stream_->time_base = sound_->time_base;
    check(avcodec_parameters_from_context(sound_stream_->codecpar, sound_), "sound parameters");

    samples_ = made(av_frame_alloc(), "samples");
    samples_->format = AV_SAMPLE_FMT_S16;
    samples_->sample_rate = spec_.sound_rate;
    samples_->ch_layout = AV_CHANNEL_LAYOUT_MONO;
    // The sound for one picture: 22050 samples a second at 25 pictures a second gives 882.
    samples_->nb_samples = spec_.sound_rate / spec_.fps;
    check(av_frame_get_buffer(samples_, 0), "samples");
  }

  void write_picture(int index) {
    // Refilled with opaque black each time, so pixels the callback leaves alone do not show the
    // previous picture.
    argb_.assign(static_cast<size_t>(spec_.width) * spec_.height, 0xFF000000u);
    spec_.picture(index, argb_);
    // The encoder may still hold a reference to the last frame's buffer; this gives the frame a
    // buffer of its own before it is overwritten.
    check(av_frame_make_writable(picture_), "picture");
    const uint8_t* planes[4] = {reinterpret_cast<const uint8_t*>(argb_.data())};
    const int strides[4] = {spec_.width * 4};
    sws_scale(scaler_, planes, strides, 0, spec_.height, picture_->data, picture_->linesize);
    picture_->pts = index;
    encode(video_, video_stream_, picture_);
  }

  void write_sound(int index) {
    check(av_frame_make_writable(samples_), "samples");
    // Taken after av_frame_make_writable, which may have replaced the buffer.
    auto* out = reinterpret_cast<int16_t*>(samples_->data[0]);
    // With 882 samples a picture, picture 2 starts at sample 1764; this is also the timestamp, as
    // the sound's time base is one sample.
    const size_t first = static_cast<size_t>(index) * static_cast<size_t>(samples_->nb_samples);
    for (size_t i = 0; i < static_cast<size_t>(samples_->nb_samples); ++i)
      out[i] = first + i < spec_.sound.size() ? spec_.sound[first + i] : int16_t{0};
    samples_->pts = static_cast<int64_t>(first);
    encode(sound_, sound_stream_, samples_);
  }

  void encode(AVCodecContext* codec, AVStream* stream, const AVFrame* frame) {
    check(avcodec_send_frame(codec, frame), "encode");
    // One frame may yield no packet or several, so this drains the encoder until it asks for more
    // input or, after a flush, reports its end.
    while (avcodec_receive_packet(codec, packet_) >= 0) {
      // Containers that keep each frame's length (MP4, ASF) need it to
      // count the last frame in.
      if (packet_->duration == 0 && codec == video_) packet_->duration = 1;
      // From the encoder's ticks to the container's: with a stream time base of 1/12800, picture 3
      // at 25 a second becomes 1536.
      av_packet_rescale_ts(packet_, codec->time_base, stream->time_base);
      packet_->stream_index = stream->index;
      // Takes over the packet's data and leaves packet_ blank for the next round. It also orders
      // the packets of both streams by time.
      check(av_interleaved_write_frame(out_, packet_), "write");
    }
  }

  // A reference, so the caller's VideoStreams must outlive the Writer.
  const VideoStreams& spec_;
  std::vector<std::uint32_t> argb_;
  AVFormatContext* out_ = nullptr;
  AVCodecContext* video_ = nullptr;
  AVCodecContext* sound_ = nullptr;
  AVStream* video_stream_ = nullptr;
  AVStream* sound_stream_ = nullptr;
  AVFrame* picture_ = nullptr;
  AVFrame* samples_ = nullptr;
  AVPacket* packet_ = nullptr;
  SwsContext* scaler_ = nullptr;
};

}  // namespace

// The temporary Writer is destroyed at the end of this statement, so the file is closed by the
// time the function returns or throws.
void encodevideo(const std::filesystem::path& file, const VideoStreams& streams) { Writer(streams).write(file); }

}  // namespace quillo
