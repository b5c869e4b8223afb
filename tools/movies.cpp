/*
 * Turns a video description into a MovieSource and renders one as a fading slide show. Parsing
 * checks only the form of the words; the names of pictures and sound are looked up by the caller,
 * who passes the results to writemovie. That function stretches the pictures once and hands the
 * encoder a callback that computes a frame from its index.
 */
#include "tools/movies.hpp"

#include <algorithm>

#include "common/numbers.hpp"
#include "tools/video_encoder.hpp"

namespace quillo {

namespace {

constexpr int moviewidth = 320;
constexpr int movieheight = 240;
constexpr int moviefps = 25;

// A picture at the movie's size.
std::vector<std::uint32_t> stretched(const PictureSource& picture) {
  // Takes the nearest sample: in a picture 640 wide, column 10 reads 20 and the last column, 319,
  // reads 638, so the index stays inside the picture.
  std::vector<std::uint32_t> argb;
  argb.reserve(static_cast<size_t>(moviewidth) * movieheight);
  for (int y = 0; y < movieheight; ++y)
    for (int x = 0; x < moviewidth; ++x)
      argb.push_back(picturepixel(picture, x * picture.width / moviewidth, y * picture.height / movieheight));
  return argb;
}

// Colour channels scaled by `light` 0..256, on black; opaque.
std::uint32_t dimmed(std::uint32_t argb, int light) {
  // Full light is 256, not 255, so that the shift by 8 returns the channel unchanged; 128 turns
  // 255 into 127.
  const auto channel = [&](int shift) { return ((argb >> shift & 0xFFu) * static_cast<unsigned>(light) >> 8) << shift; };
  return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

}  // namespace

ParsedMovie parsemovie(const std::vector<std::string>& words) {
  const std::string usage = "a video is \"video MILLISECONDS PICTURE... [sound SOUND]\"";
  if (words.size() < 3 || words[0] != "video") return {{}, usage};
  ParsedMovie out;
  const auto length = parse_int32(words[1]);
  if (!length || *length < 100 || *length > 60000) return {{}, "a video lasts 100..60000 milliseconds"};
  out.spec.length = *length;
  for (size_t k = 2; k < words.size(); ++k) {
    if (words[k] == "sound") {
      // The sound's name must be the last word, so nothing may follow it.
      if (k + 2 != words.size()) return {{}, usage};
      out.spec.sound = words[k + 1];
      break;
    }
    out.spec.pictures.push_back(words[k]);
  }
  // "video 500 sound x" passes the word count but names no picture, and writemovie divides by the
  // number of pictures.
  if (out.spec.pictures.empty()) return {{}, usage};
  return out;
}

void writemovie(const std::filesystem::path& file, const MovieSource& movie,
                const std::vector<const PictureSource*>& pictures, const SoundSource* sound) {
  std::vector<std::vector<std::uint32_t>> shown;
  for (const PictureSource* picture : pictures) shown.push_back(stretched(*picture));
  VideoStreams streams;
  streams.codec = "mpeg4";
  streams.width = moviewidth;
  streams.height = movieheight;
  streams.fps = moviefps;
  streams.frames = std::max(1, movie.length * moviefps / 1000);
  // Each picture a share of the frames: a quarter of it fading in, a
  // quarter fading out.
  const int share = std::max(1, streams.frames / static_cast<int>(shown.size()));
  // The callback refers to local variables, so it is valid only until this function returns. It
  // overwrites existing elements, so argb must already hold 320 x 240 pixels.
  streams.picture = [&](int index, std::vector<std::uint32_t>& argb) {
    // Frames left over by the division stay with the last picture: of 100 frames for 3 pictures,
    // frame 99 has at = 33 in a share of 33 and comes out black.
    const int k = std::min(index / share, static_cast<int>(shown.size()) - 1);
    const int at = index - k * share;
    const int fade = std::max(1, share / 4);
    // With a share of 40 the fade is 10: light is 25 at frame 0, 256 from frame 9 to 30, and 25
    // again at frame 39.
    const int light = std::clamp(std::min(at + 1, share - at) * 256 / fade, 0, 256);
    const std::vector<std::uint32_t>& picture = shown[static_cast<size_t>(k)];
    std::transform(picture.begin(), picture.end(), argb.begin(), [&](std::uint32_t p) { return dimmed(p, light); });
  };
  if (sound) {
    streams.sound_rate = tonerate;
    for (short sample : soundsamples(*sound)) streams.sound.push_back(sample);
  }
  encodevideo(file, streams);
}

}  // namespace quillo
