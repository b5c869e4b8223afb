#include "tests/support/video_file.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <stdexcept>
#include <vector>

namespace quillo {
namespace {

int check(int result, const char* what) {
  if (result < 0) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(result, text, sizeof text);
    throw std::runtime_error(std::string("video file: ") + what + ": " + text);
  }
  return result;
}

template <class T>
T* made(T* thing, const char* what) {
  if (!thing) throw std::runtime_error(std::string("video file: no ") + what);
  return thing;
}

std::uint32_t pattern_pixel(int x, int y, int index) {
  const auto r = static_cast<std::uint32_t>((x + 4 * index) & 0xFF);
  const auto g = static_cast<std::uint32_t>((y + 2 * index) & 0xFF);
  const auto b = static_cast<std::uint32_t>(((x / 16) ^ (y / 16)) * 40 & 0xFF);
  return 0xFF000000u | r << 16 | g << 8 | b;
}

class Writer {
 public:
  explicit Writer(const VideoFileSpec& spec) : spec_(spec) {}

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
    add_video();
    if (spec_.sound_rate > 0) add_sound();
    check(avio_open(&out_->pb, file.c_str(), AVIO_FLAG_WRITE), "open");
    check(avformat_write_header(out_, nullptr), "header");
    for (int i = 0; i < spec_.frames; ++i) {
      write_picture(i);
      if (sound_) write_sound(i);
    }
    encode(video_, video_stream_, nullptr);
    if (sound_) encode(sound_, sound_stream_, nullptr);
    check(av_write_trailer(out_), "trailer");
  }

 private:
  AVCodecContext* open_encoder(const AVCodec* codec) {
    AVCodecContext* context = made(avcodec_alloc_context3(codec), "encoder");
    if (out_->oformat->flags & AVFMT_GLOBALHEADER) context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    return context;
  }

  void add_video() {
    const AVCodec* codec = made(avcodec_find_encoder_by_name(spec_.codec.c_str()), "video encoder");
    video_ = open_encoder(codec);
    video_->width = spec_.width;
    video_->height = spec_.height;
    video_->time_base = {1, spec_.fps};
    video_->framerate = {spec_.fps, 1};
    video_->pix_fmt = codec->pix_fmts ? codec->pix_fmts[0] : AV_PIX_FMT_YUV420P;
    video_->gop_size = 12;
    // Constant quality, good enough that a colour comes back within a few steps.
    video_->flags |= AV_CODEC_FLAG_QSCALE;
    video_->global_quality = FF_QP2LAMBDA * 3;
    check(avcodec_open2(video_, codec, nullptr), "video encoder");
    video_stream_ = made(avformat_new_stream(out_, nullptr), "video stream");
    video_stream_->time_base = video_->time_base;
    check(avcodec_parameters_from_context(video_stream_->codecpar, video_), "video parameters");

    picture_ = made(av_frame_alloc(), "picture");
    picture_->format = video_->pix_fmt;
    picture_->width = spec_.width;
    picture_->height = spec_.height;
    check(av_frame_get_buffer(picture_, 0), "picture");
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
    samples_->nb_samples = spec_.sound_rate / spec_.fps;
    check(av_frame_get_buffer(samples_, 0), "samples");
  }

  void write_picture(int index) {
    std::vector<std::uint32_t> argb(static_cast<size_t>(spec_.width) * spec_.height);
    for (int y = 0; y < spec_.height; ++y) {
      for (int x = 0; x < spec_.width; ++x) {
        argb[static_cast<size_t>(y) * spec_.width + x] =
            spec_.moving ? pattern_pixel(x, y, index) : video_frame_colour(index);
      }
    }
    check(av_frame_make_writable(picture_), "picture");
    const uint8_t* planes[4] = {reinterpret_cast<const uint8_t*>(argb.data())};
    const int strides[4] = {spec_.width * 4};
    sws_scale(scaler_, planes, strides, 0, spec_.height, picture_->data, picture_->linesize);
    picture_->pts = index;
    encode(video_, video_stream_, picture_);
  }

  void write_sound(int index) {
    check(av_frame_make_writable(samples_), "samples");
    auto* out = reinterpret_cast<int16_t*>(samples_->data[0]);
    const int64_t first = static_cast<int64_t>(index) * samples_->nb_samples;
    for (int i = 0; i < samples_->nb_samples; ++i) {
      const double t = static_cast<double>(first + i) / spec_.sound_rate;
      out[i] = static_cast<int16_t>(std::lround(16384 * std::sin(2 * M_PI * kVideoToneHz * t)));
    }
    samples_->pts = first;
    encode(sound_, sound_stream_, samples_);
  }

  void encode(AVCodecContext* codec, AVStream* stream, const AVFrame* frame) {
    check(avcodec_send_frame(codec, frame), "encode");
    while (avcodec_receive_packet(codec, packet_) >= 0) {
      // Containers that keep each frame's length (MP4, ASF) need it to
      // count the last frame in.
      if (packet_->duration == 0 && codec == video_) packet_->duration = 1;
      av_packet_rescale_ts(packet_, codec->time_base, stream->time_base);
      packet_->stream_index = stream->index;
      check(av_interleaved_write_frame(out_, packet_), "write");
    }
  }

  const VideoFileSpec& spec_;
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

void write_video_file(const std::filesystem::path& file, const VideoFileSpec& spec) {
  Writer(spec).write(file);
}

}  // namespace quillo
