#pragma once
// The image cache: a picture named by the game (a frame's or a room's
// picture name) under a prefix that says what it belongs to ("roo", "cha12",
// "ite"...) becomes an image slot, loaded on first use from the temporary
// game folder and extracted there from data/gfx.dat when missing.

#include <future>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/graphics.hpp"
#include "engine/state/mainvars.hpp"
#include "platform/archive/archive_session.hpp"
#include "platform/archive/parallel_extract.hpp"

namespace quillo {

// Picture files of gfx.dat read and decoded ahead, by file name: each with
// what extracting it alone would have said, and its picture when gfx.dat
// gave one.
struct FetchedPicture {
  bool found = false;
  std::vector<std::string> messages;
  DecodedPicture picture;
};
struct FetchedPictures {
  std::unordered_map<std::string, FetchedPicture> files;  // none when gfx.dat could not be opened
};

// The pictures read ahead, with the names of the files in the temporary
// game folder as the loading order has them. A file held here is taken from
// it, as if extracted, unless the folder holds it (by those names, which
// take in what is extracted meanwhile); nothing is written.
struct PicturesAhead {
  const FetchedPictures& pictures;
  std::unordered_set<std::string>& tempnames;
};

struct ImageCache {
  ArchiveSession* archives = nullptr;  // the run's archives; null: nothing is extracted
  // Picture files gfx.dat was asked for and could not give. They are not
  // asked for again, so a missing picture does not reach the archive every
  // frame.
  std::set<std::string> missing;
  // While the loader preloads: what it read ahead.
  const PicturesAhead* ahead = nullptr;
};

// Reads the picture files `files` of gfx.dat and decodes them on workers,
// each task with a handle borrowed for it; `result` waits for them.
class PendingPictures {
 public:
  PendingPictures(ArchiveReaders& readers, const ArchiveFile& gfx, std::vector<std::string> files);
  FetchedPictures result();

 private:
  std::vector<std::future<FetchedPictures>> runs_;
};

// The distinct picture files of `names` in their order, as one batch of
// extractpictures takes them.
std::vector<std::string> picturefiles(const Mainvars& m, const std::vector<std::string>& names);

// The first slot 1..15100 whose name is prefix + "_" + name; -1 when none.
int findimage(const ScreenVars& vars, const std::string& key);

// The slot of the picture; -1 for an empty name, or when it is not loaded
// and `load` is false, or when it cannot be found or decoded. A picture
// found nowhere adds the console line "Image <file> not found." on every
// request with `load`.
int getimage(Mainvars& m, const Graphics& graphics, ImageCache& cache, const std::string& prefix,
             const std::string& name, bool load);

// Extracts the picture files of `names` (each file once; a name the
// picture list lacks adds nothing) from data/gfx.dat into the temporary
// game folder in one batch. Archive faults go to the console.
void extractpictures(Mainvars& m, const Graphics& graphics, ImageCache& cache,
                     const std::vector<std::string>& names);

// Takes every picture of `names` into a slot under the prefix; those not
// loaded yet are extracted first, in one batch.
void loadpictures(Mainvars& m, const Graphics& graphics, ImageCache& cache, const std::string& prefix,
                  const std::vector<std::string>& names);

}  // namespace quillo
