/*
 * Carries a video's picture from the player to the window: advancevideo fetches a new one,
 * uploadvideo copies it into the canvas image, and drawvideo stretches that image over the
 * rectangle. A returned picture has to be uploaded before drawing, since its serial is already
 * marked as shown and the next call will not return it again.
 */
#include "engine/video/video_frames.hpp"

#include <algorithm>

namespace quillo {

VideoSurface videosurface(const Mainvars& m) {
  if (m.videotime <= 0) return VideoSurface::none;
  return m.screenmode == 0 ? VideoSurface::window : VideoSurface::viewport;
}

const VideoFrame* advancevideo(VideoScreen& video, const Clock& clock) {
  const std::int64_t now = clock.milliseconds();
  // The first call has no earlier time and counts as 0, as does a clock that went backwards;
  // readings of 1000 and then 1040 advance the player by 0.04 seconds.
  const std::int64_t elapsed = video.lastms ? std::max<std::int64_t>(now - *video.lastms, 0) : 0;
  video.lastms = now;
  video.player->advance(static_cast<double>(elapsed) / 1000.0);
  const VideoFrame& frame = video.player->frame();
  if (frame.serial == video.shown) return nullptr;
  video.shown = frame.serial;
  return frame.serial == 0 ? nullptr : &frame;
}

void uploadvideo(VideoScreen& video, Canvas& canvas, const VideoFrame& frame) {
  // Pictures of an unchanged size reuse the image, so a new one is created just when width or
  // height differs.
  if (canvas.width(video.image) != frame.width || canvas.height(video.image) != frame.height) {
    canvas.remove(video.image);
    video.image = canvas.create_image(frame.width, frame.height);
  }
  canvas.update_image(video.image, frame.pixels);
}

void drawvideo(const Mainvars& m, const VideoScreen& video, Canvas& canvas) {
  const TRect& r = m.videorect;
  const Point4 quad = rect_quad(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  if (video.shown == 0 || video.image == no_texture) {
    canvas.fill_quad(quad, same_colour(0xFF000000), Blend::normal);
    return;
  }
  // The pictures are opaque: they cover the rectangle themselves.
  canvas.set_filter(video.image, Filter::linear);
  const SourceRect whole{0, 0, static_cast<float>(canvas.width(video.image)),
                         static_cast<float>(canvas.height(video.image))};
  canvas.draw_quad(video.image, quad, whole, same_colour(0xFFFFFFFF), Blend::normal);
}

}  // namespace quillo
