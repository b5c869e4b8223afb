#pragma once
// The image slots of `gameimages`: every picture the game shows is reached
// through one, which pairs the canvas texture with its key and size.

#include <string>

#include "engine/state/screen_vars.hpp"
#include "platform/canvas/canvas.hpp"

namespace quillo {

// The lowest slot 1..15100 whose id is -1; -1 when every slot is in use.
int freeimageslot(const ScreenVars& vars);

// Loads a picture file (a full path) under the key into a free slot; the
// slot, or -1 when the file is missing or cannot be decoded, or when no
// slot is free (the picture is then released again: nothing could reach it).
int loadimage(ScreenVars& vars, Canvas& canvas, const std::string& key, const std::string& file);
// The same for a picture decoded beforehand.
int loadimage(ScreenVars& vars, Canvas& canvas, const std::string& key, const DecodedPicture& picture);

// Releases the slot's picture (when a canvas holds it) and frees the slot:
// its name is cleared and its id becomes -1. A slot outside the table is
// left alone.
void freeimage(ScreenVars& vars, Canvas* canvas, int slot);

// Size of a loaded picture in pixels; 0 for an id the canvas does not know.
int imagewidth(const Canvas& canvas, int id);
int imageheight(const Canvas& canvas, int id);

// The canvas texture of a slot's id; no_texture for -1 and other
// non-textures.
TextureId slottexture(int id);

}  // namespace quillo
