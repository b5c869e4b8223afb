#pragma once
// Pictures and sounds loaded before play so the first frames do not stall:
// the menu geometry, the dialogue background and the cursors, the rooms
// drawn over the scene (taskbar, verb coin, any-room) and the items.
// Pictures are extracted from data/gfx.dat in one batch a step (or read
// ahead, see ImageCache::fetched), then taken into image slots through the
// image cache.

#include <optional>
#include <string>
#include <vector>

#include "engine/render/image_cache.hpp"

namespace quillo {

struct Preload {
  Mainvars& m;
  const Graphics& graphics;
  ImageCache& cache;
};

// The built-in menu's sizes and place, centred on the screen.
void menugeometry(Mainvars& m, const Graphics& graphics);

// The dialogue rows' background picture and every cursor frame.
void preloadcursors(Preload& p);

// The taskbar room's picture and its objects' pictures, when it is shown.
void preloadtaskbar(Preload& p);
// The verb-coin room's pictures and the coin's extents.
void preloadcoin(Preload& p);
// The any-room's objects' pictures.
void preloadanyroom(Preload& p);

// Every picture name the steps above ask gfx.dat for, in their order.
std::vector<std::string> preloadpictures(Mainvars& m);

// The sounds of the items' scripts being extracted from data/sfx.dat in one
// batch, on workers, and the names of the files they become in the
// temporary game folder. No extraction when every sound is extracted
// already or unlisted.
struct ItemSounds {
  std::optional<PendingExtract> extract;
  std::vector<std::string> files;
};
// Starts it; the names join `extractedsounds` now.
ItemSounds startitemsounds(Mainvars& m, ArchiveReaders& readers, const ArchiveFile& sfx, const Codepage& cp);

// Every item's frame pictures; then the items' sounds are waited for, with
// a console line for each that could not be extracted.
void preloaditems(Preload& p, ItemSounds& sounds);

}  // namespace quillo
