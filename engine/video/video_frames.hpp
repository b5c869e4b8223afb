#pragma once
// What the frame shows of a playing video: over the viewport of the main
// window, or in full screen in the borderless video window, covering the
// game either way.

#include "common/clock.hpp"
#include "engine/state/mainvars.hpp"
#include "engine/video/video_screen.hpp"

namespace quillo {

enum class VideoSurface { none, viewport, window };

// Where the video shows: nowhere unless one plays (`videotime` > 0); in
// full screen (`screenmode` 0) the video window, else the main window.
VideoSurface videosurface(const Mainvars& m);

// Once a frame: moves the player's clock by the time `clock` has gone on
// since the last frame (a video with sound follows its sound instead) and
// returns its picture when it is one not taken yet; null otherwise.
const VideoFrame* advancevideo(VideoScreen& video, const Clock& clock);

// Puts a picture into the screen's image, made anew at the picture's size.
void uploadvideo(VideoScreen& video, Canvas& canvas, const VideoFrame& frame);

// Covers the video's rectangle (`videorect`) of the window: in black until
// there is a picture, then with the picture taken last stretched over it.
void drawvideo(const Mainvars& m, const VideoScreen& video, Canvas& canvas);

}  // namespace quillo
