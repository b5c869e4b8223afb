#pragma once
// The patterns the noise, colour-noise and scanline effects lay over the
// scene, drawn once into 512 x 512 targets when the game is loaded. Each
// draws into the canvas's current target.

#include "common/random.hpp"
#include "platform/canvas/canvas.hpp"

namespace quillo {

// Grey noise: every pixel opaque grey with a random level 0..254.
void noiserender(Canvas& canvas, Random& random);
// Colour noise: every pixel opaque with random blue, green and red levels
// 0..254, drawn in that order.
void colornoiserender(Canvas& canvas, Random& random);
// Opaque black lines across the target on rows 2, 5, .., 512.
void scanlinerender(Canvas& canvas);

}  // namespace quillo
