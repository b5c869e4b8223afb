#include "platform/video/media_decoder.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <mutex>
#include <utility>

#include "platform/audio/audio_types.hpp"

namespace quillo {
namespace {

std::string error_text(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

int interrupted(void* abort) {
  return static_cast<const std::atomic<bool>*>(abort)->load() ? 1 : 0;
}

// ffmpeg writes to stderr; of what it says only errors matter here.
void quiet_log() {
  static std::once_flag once;
  std::call_once(once, [] { av_log_set_level(AV_LOG_ERROR); });
}

// The most pixels a decoder may make a picture of: it refuses larger ones
// before it allocates them.
constexpr int64_t kMostPixels = int64_t{largest_video_side} * largest_video_side;

// The stream's decoder, opened; nullptr when it cannot be.
AVCodecContext* open_codec(const AVStream* stream, const AVCodec* codec) {
  AVCodecContext* context = avcodec_alloc_context3(codec);
  if (!context) return nullptr;
  // The player's thread is the only one that decodes.
  context->thread_count = 1;
  context->max_pixels = kMostPixels;
  context->pkt_timebase = stream->time_base;
  if (avcodec_parameters_to_context(context, stream->codecpar) < 0 ||
      avcodec_open2(context, codec, nullptr) < 0) {
    avcodec_free_context(&context);
  }
  return context;
}

double seconds(long long ticks, AVRational base) {
  return static_cast<double>(ticks) * av_q2d(base);
}

double measured_duration(const AVFormatContext* format) {
  if (format->duration != AV_NOPTS_VALUE && format->duration > 0) {
    return static_cast<double>(format->duration) / AV_TIME_BASE;
  }
  double longest = 0;
  for (unsigned i = 0; i < format->nb_streams; ++i) {
    const AVStream* s = format->streams[i];
    if (s->duration != AV_NOPTS_VALUE && s->duration > 0) {
      longest = std::max(longest, seconds(s->duration, s->time_base));
    }
  }
  return longest;
}

// Sound that names only its number of channels gets the usual layout for it.
AVChannelLayout layout_of(const AVFrame* frame) {
  AVChannelLayout layout{};
  if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
    av_channel_layout_default(&layout, frame->ch_layout.nb_channels);
  } else {
    av_channel_layout_copy(&layout, &frame->ch_layout);
  }
  return layout;
}

std::string describe(const AVChannelLayout& layout) {
  char text[128] = {};
  av_channel_layout_describe(&layout, text, sizeof text);
  return text;
}

}  // namespace

MediaDecoder::MediaDecoder(const std::string& path, bool with_sound,
                           const std::atomic<bool>& abort) {
  quiet_log();
  try {
    open(path, with_sound, abort);
  } catch (...) {
    release();
    throw;
  }
}

MediaDecoder::~MediaDecoder() { release(); }

void MediaDecoder::open(const std::string& path, bool with_sound, const std::atomic<bool>& abort) {
  format_ = avformat_alloc_context();
  packet_ = av_packet_alloc();
  frame_ = av_frame_alloc();
  if (!format_ || !packet_ || !frame_) throw VideoError(path + ": out of memory");
  const AVIOInterruptCB interrupt{&interrupted, const_cast<std::atomic<bool>*>(&abort)};
  format_->interrupt_callback = interrupt;
  // The file is outside input: it is opened here as a plain file, and the
  // demuxers may open nothing more (no protocol is called "none"), so what
  // it names (playlists, concat lists, references in MOV files) is not read.
  AVDictionary* options = nullptr;
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  int result = avio_open2(&file_, path.c_str(), AVIO_FLAG_READ, &interrupt, &options);
  av_dict_free(&options);
  if (result < 0) throw VideoError(path + ": " + error_text(result));
  format_->pb = file_;
  format_->flags |= AVFMT_FLAG_CUSTOM_IO;
  av_dict_set(&options, "protocol_whitelist", "none", 0);
  // On failure the context is freed and format_ cleared.
  result = avformat_open_input(&format_, path.c_str(), nullptr, &options);
  av_dict_free(&options);
  if (result < 0) throw VideoError(path + ": " + error_text(result));
  // The picture sizes the file's headers state: a decoder refuses to open
  // on a size beyond kMostPixels, and the probe then forgets it.
  std::vector<std::pair<int, int>> stated;
  for (unsigned i = 0; i < format_->nb_streams; ++i)
    stated.emplace_back(format_->streams[i]->codecpar->width, format_->streams[i]->codecpar->height);
  // The probe decodes a few pictures with decoders of its own, held to the
  // same size.
  std::vector<AVDictionary*> probe(format_->nb_streams, nullptr);
  for (AVDictionary*& stream : probe) av_dict_set_int(&stream, "max_pixels", kMostPixels, 0);
  result = avformat_find_stream_info(format_, probe.data());
  for (AVDictionary*& stream : probe) av_dict_free(&stream);
  if (result < 0) throw VideoError(path + ": " + error_text(result));

  const AVCodec* codec = nullptr;
  video_index_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (video_index_ == AVERROR_STREAM_NOT_FOUND) throw VideoError(path + ": no video stream");
  if (video_index_ < 0) throw VideoError(path + ": no decoder for its video");
  const AVStream* video = format_->streams[video_index_];
  const auto [statedwidth, statedheight] =
      static_cast<size_t>(video_index_) < stated.size() ? stated[static_cast<size_t>(video_index_)] : std::pair(0, 0);
  const int width = std::max(video->codecpar->width, statedwidth);
  const int height = std::max(video->codecpar->height, statedheight);
  if (width > largest_video_side || height > largest_video_side) {
    throw VideoError(path + ": its pictures are " + std::to_string(width) + " x " + std::to_string(height) +
                     " pixels, more than " + std::to_string(largest_video_side) + " a side");
  }
  video_ = open_codec(video, codec);
  if (!video_) throw VideoError(path + ": its video decoder does not start");

  if (with_sound) {
    const AVCodec* sound_codec = nullptr;
    int index = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, video_index_, &sound_codec, 0);
    // A video whose sound cannot be decoded plays silent.
    if (index >= 0 && (sound_ = open_codec(format_->streams[index], sound_codec))) {
      sound_index_ = index;
    }
  }
  for (unsigned i = 0; i < format_->nb_streams; ++i) {
    if (static_cast<int>(i) != video_index_ && static_cast<int>(i) != sound_index_) {
      format_->streams[i]->discard = AVDISCARD_ALL;
    }
  }

  video_base_ = av_q2d(video->time_base);
  video_start_ = video->start_time != AV_NOPTS_VALUE ? video->start_time : 0;
  AVRational rate = av_guess_frame_rate(format_, const_cast<AVStream*>(video), nullptr);
  frame_step_ = rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 1.0 / 25;
  duration_ = measured_duration(format_);
}

void MediaDecoder::release() {
  sws_freeContext(scaler_);
  swr_free(&resampler_);
  av_frame_free(&frame_);
  av_packet_free(&packet_);
  avcodec_free_context(&sound_);
  avcodec_free_context(&video_);
  avformat_close_input(&format_);
  avio_closep(&file_);
}

bool MediaDecoder::decode_next(DecodedMedia& out) {
  if (ended_) return false;
  // Any error, damaged data the demuxer gives up on included, ends the file.
  if (av_read_frame(format_, packet_) < 0) {
    ended_ = true;
    decode(video_, nullptr, out);
    if (sound_) {
      decode(sound_, nullptr, out);
      add_sound(out, true);
    }
    return false;
  }
  if (packet_->stream_index == video_index_) {
    decode(video_, packet_, out);
  } else if (packet_->stream_index == sound_index_) {
    decode(sound_, packet_, out);
  }
  av_packet_unref(packet_);
  return true;
}

// A packet the decoder refuses (damaged data) is skipped; a null packet
// drains the decoder.
void MediaDecoder::decode(AVCodecContext* codec, const AVPacket* packet, DecodedMedia& out) {
  if (avcodec_send_packet(codec, packet) < 0) return;
  while (avcodec_receive_frame(codec, frame_) >= 0) {
    if (codec == video_) {
      add_picture(out);
    } else {
      add_sound(out, false);
    }
    av_frame_unref(frame_);
  }
}

void MediaDecoder::add_picture(DecodedMedia& out) {
  const int width = frame_->width;
  const int height = frame_->height;
  if (width <= 0 || height <= 0 || width > largest_video_side || height > largest_video_side) return;
  const auto format = static_cast<AVPixelFormat>(frame_->format);
  // AV_PIX_FMT_RGB32 is ARGB in a native 32-bit word.
  SwsContext* scaler =
      sws_getCachedContext(scaler_, width, height, format, width, height, AV_PIX_FMT_RGB32,
                           SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (scaler != scaler_) scaler_colours_ = -1;
  scaler_ = scaler;
  if (!scaler_) return;
  // The colour matrix and range the picture was made with; the J formats
  // are full range without saying so.
  const bool full_range = frame_->color_range == AVCOL_RANGE_JPEG ||
                          format == AV_PIX_FMT_YUVJ420P || format == AV_PIX_FMT_YUVJ422P ||
                          format == AV_PIX_FMT_YUVJ444P;
  const int colours = frame_->colorspace * 2 + (full_range ? 1 : 0);
  if (colours != scaler_colours_) {
    sws_setColorspaceDetails(scaler_, sws_getCoefficients(frame_->colorspace), full_range,
                             sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);
    scaler_colours_ = colours;
  }

  VideoFrame picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.resize(static_cast<size_t>(width) * height);
  uint8_t* planes[4] = {reinterpret_cast<uint8_t*>(picture.pixels.data())};
  const int strides[4] = {width * 4};
  sws_scale(scaler_, frame_->data, frame_->linesize, 0, height, planes, strides);

  const int64_t stamp = frame_->best_effort_timestamp;
  picture.time = stamp != AV_NOPTS_VALUE ? static_cast<double>(stamp - video_start_) * video_base_
                                         : next_time_;
  next_time_ = picture.time + frame_step_;
  out.pictures.push_back(std::move(picture));
}

// Makes the resampler fit the format of the frame decoded; false when that
// format cannot be converted.
bool MediaDecoder::fit_resampler() {
  if (frame_->sample_rate <= 0 || frame_->ch_layout.nb_channels <= 0) return false;
  AVChannelLayout in = layout_of(frame_);
  const std::string layout = describe(in);
  if (resampler_ && frame_->format == resampler_format_ && frame_->sample_rate == resampler_rate_ &&
      layout == resampler_layout_) {
    av_channel_layout_uninit(&in);
    return true;
  }
  swr_free(&resampler_);
  AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
  int result = swr_alloc_set_opts2(&resampler_, &stereo, AV_SAMPLE_FMT_FLT, kMixRate, &in,
                                   static_cast<AVSampleFormat>(frame_->format), frame_->sample_rate,
                                   0, nullptr);
  // Mono goes to both sides at full level, as the mixer plays mono sounds.
  const double both_sides[] = {1.0, 1.0};
  if (result >= 0 && in.nb_channels == 1) result = swr_set_matrix(resampler_, both_sides, 1);
  av_channel_layout_uninit(&in);
  if (result < 0 || swr_init(resampler_) < 0) {
    swr_free(&resampler_);
    return false;
  }
  resampler_format_ = frame_->format;
  resampler_rate_ = frame_->sample_rate;
  resampler_layout_ = layout;
  return true;
}

// Converts the decoded sound frame, or with `flush` what the resampler
// still holds.
void MediaDecoder::add_sound(DecodedMedia& out, bool flush) {
  if (flush ? !resampler_ : (frame_->nb_samples <= 0 || !fit_resampler())) return;
  const int in_frames = flush ? 0 : frame_->nb_samples;
  const int room = swr_get_out_samples(resampler_, in_frames);
  if (room <= 0) return;
  const size_t at = out.sound.size();
  out.sound.resize(at + static_cast<size_t>(room) * kMixChannels);
  uint8_t* to = reinterpret_cast<uint8_t*>(out.sound.data() + at);
  const int got =
      swr_convert(resampler_, &to, room,
                  flush ? nullptr : const_cast<const uint8_t**>(frame_->extended_data), in_frames);
  out.sound.resize(at + static_cast<size_t>(std::max(got, 0)) * kMixChannels);
}

}  // namespace quillo
