#include "engine/render/image_cache.hpp"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <span>
#include <optional>
#include <unordered_set>

#include "common/files.hpp"
#include "common/text.hpp"
#include "engine/render/image_slots.hpp"
#include "engine/state/console.hpp"
#include "engine/state/slot_lookups.hpp"

namespace quillo {

namespace fs = std::filesystem;

namespace {

// The picture's file in the temporary game folder, found ignoring case.
std::optional<fs::path> tempfile(const Mainvars& m, const Graphics& graphics, const std::string& file) {
  if (!is_safe_component(file)) return std::nullopt;
  return find_nocase(m.tempfolder, to_utf8(file, *graphics.cp));
}

// Whether the picture's file lies in the temporary game folder as the
// loader has it (by its name or in lower case, never searched for).
bool extractedfile(const Graphics& graphics, const PicturesAhead& ahead, const std::string& file) {
  if (!is_safe_component(file)) return false;
  const std::string utf8 = to_utf8(file, *graphics.cp);
  return ahead.tempnames.contains(utf8) || ahead.tempnames.contains(lowercase(utf8));
}

// While the loader preloads, files extracted into the temporary game folder
// join its names.
void noteextracted(const ImageCache& cache, const ExtractResult& result) {
  if (cache.ahead)
    for (const fs::path& file : result.written) cache.ahead->tempnames.insert(file.filename().string());
}

// A picture read ahead, loaded into a slot as getimage loads its file: the
// slot, or -1 with the console lines a failed extraction or decoding gives.
int loadfetched(Mainvars& m, const Graphics& graphics, ImageCache& cache, const std::string& key,
                const std::string& file, const FetchedPicture& fetched) {
  if (!fetched.found) {
    if (!cache.missing.contains(file)) {
      for (const std::string& line : fetched.messages) konsolefault(m, line);
      cache.missing.insert(file);
    }
    return -1;
  }
  const int slot = loadimage(m, *graphics.canvas, key, fetched.picture);
  if (slot == -1 && !graphics.canvas->load_error().empty()) {
    const fs::path path = fs::path(m.tempfolder) / lowercase(to_utf8(file, *graphics.cp));
    konsolefault(m, "Image " + path.string() + " could not be loaded: " + graphics.canvas->load_error() + ".");
  }
  return slot;
}

// Extracts the file from data/gfx.dat into the temporary game folder;
// archive faults go to the console.
void extractfromgfx(Mainvars& m, const Graphics& graphics, ImageCache& cache, const std::string& file) {
  if (!cache.archives || cache.missing.contains(file)) return;
  try {
    const Archive& gfx = cache.archives->open(fs::path(m.programfolder) / "data" / "gfx.dat");
    ExtractResult result = gfx.extract({file}, m.tempfolder, *graphics.cp);
    noteextracted(cache, result);
    for (const std::string& line : result.messages) konsolefault(m, line);
    if (result.written.empty()) cache.missing.insert(file);
  } catch (const ArchiveError& e) {
    konsolefault(m, e.what());
    cache.missing.insert(file);
  }
}

int notfound(Mainvars& m, const std::string& file) {
  const std::string missing = "Image " + (fs::path(m.tempfolder) / file).string() + " not found.";
  reportfault(m, missing);
  konsoleadd(m, missing);
  return -1;
}

// Every file of the batch was read ahead and none lies in the temporary
// game folder, where getimage would look first.
bool servedahead(const Graphics& graphics, const ImageCache& cache, const std::vector<std::string>& files) {
  if (!cache.ahead) return false;
  for (const std::string& file : files)
    if (!cache.ahead->pictures.files.contains(file) || extractedfile(graphics, *cache.ahead, file)) return false;
  return true;
}

// One run of the files read and decoded on a worker.
FetchedPictures fetchrun(ArchiveReaders& readers, const ArchiveFile& gfx, const std::vector<std::string>& files,
                         size_t first, size_t last) {
  FetchedPictures fetched;
  try {
    const ArchiveHandles::Lease archive = readers.handles.borrow(gfx);
    for (size_t at = first; at < last && !readers.workers.stopping(); ++at) {
      Archive::Fetched member = archive->fetch(files[at]);
      FetchedPicture& picture = fetched.files[files[at]];
      if (member.message) picture.messages.push_back(std::move(*member.message));
      if (!member.bytes) continue;
      picture.found = true;
      picture.picture = DecodedPicture(std::span(reinterpret_cast<const unsigned char*>(member.bytes->data()), member.bytes->size()));
    }
  } catch (const ArchiveError&) {
    // Nothing read ahead: the files are extracted as usual, and say why not.
    fetched.files.clear();
  }
  return fetched;
}

}  // namespace

PendingPictures::PendingPictures(ArchiveReaders& readers, const ArchiveFile& gfx, std::vector<std::string> files) {
  auto shared = std::make_shared<const std::vector<std::string>>(std::move(files));
  const size_t most = std::min<size_t>(static_cast<size_t>(readers.workers.size()), handles_per_archive);
  const size_t runs = std::clamp<size_t>(shared->size() / 32, 1, most);
  for (size_t run = 0; run < runs; ++run) {
    const size_t first = shared->size() * run / runs, last = shared->size() * (run + 1) / runs;
    runs_.push_back(
        readers.workers.submit([&readers, gfx, shared, first, last] { return fetchrun(readers, gfx, *shared, first, last); }));
  }
}

FetchedPictures PendingPictures::result() {
  FetchedPictures whole;
  for (FetchedPictures& run : gather(runs_)) whole.files.merge(run.files);
  runs_.clear();
  return whole;
}

int findimage(const ScreenVars& vars, const std::string& key) {
  // The index holds no empty key: an unnamed slot answers for it.
  if (key.empty()) {
    for (int slot = 1; slot <= vars.gameimages.hi(); ++slot)
      if (vars.gameimages[slot].name.empty()) return slot;
    return -1;
  }
  return vars.gameimages.index().first(key);
}

int getimage(Mainvars& m, const Graphics& graphics, ImageCache& cache, const std::string& prefix,
             const std::string& name, bool load) {
  if (name.empty()) return -1;
  const std::string key = prefix + "_" + name;
  if (int slot = findimage(m, key); slot != -1) return slot;
  if (!load || !graphics.canvas) return -1;

  std::string file = findimagefile(m, lowercase(name));
  if (file == "-1") file.clear();
  // Without its temporary folder the game has nowhere to look or extract to.
  if (!file.empty() && !m.tempfolder.empty()) {
    if (cache.ahead && !extractedfile(graphics, *cache.ahead, file)) {
      const auto ahead = cache.ahead->pictures.files.find(file);
      if (ahead != cache.ahead->pictures.files.end()) {
        const int slot = loadfetched(m, graphics, cache, key, file, ahead->second);
        if (slot != -1 || ahead->second.found) return slot;
        return notfound(m, file);
      }
    }
    std::optional<fs::path> found = tempfile(m, graphics, file);
    if (!found) {
      extractfromgfx(m, graphics, cache, file);
      found = tempfile(m, graphics, file);
    }
    if (found) {
      const int slot = loadimage(m, *graphics.canvas, key, found->string());
      if (slot == -1 && !graphics.canvas->load_error().empty())
        konsolefault(m, "Image " + found->string() + " could not be loaded: " + graphics.canvas->load_error() + ".");
      return slot;
    }
  }
  return notfound(m, file);
}

std::vector<std::string> picturefiles(const Mainvars& m, const std::vector<std::string>& names) {
  std::vector<std::string> files;
  std::unordered_set<std::string> seennames;
  std::unordered_set<std::string> seenfiles;
  for (const std::string& name : names) {
    if (!seennames.insert(name).second) continue;
    const std::string file = findimagefile(m, name);
    if (file != "-1" && seenfiles.insert(file).second) files.push_back(file);
  }
  return files;
}

void extractpictures(Mainvars& m, const Graphics& graphics, ImageCache& cache,
                     const std::vector<std::string>& names) {
  const std::vector<std::string> files = picturefiles(m, names);
  if (files.empty() || !cache.archives || m.tempfolder.empty()) return;
  if (servedahead(graphics, cache, files)) {
    // What extracting the batch would say, file by file.
    for (const std::string& file : files)
      for (const std::string& line : cache.ahead->pictures.files.at(file).messages) konsolefault(m, line);
    return;
  }
  try {
    const Archive& gfx = cache.archives->open(fs::path(m.programfolder) / "data" / "gfx.dat");
    const ExtractResult result = gfx.extract(files, m.tempfolder, *graphics.cp);
    noteextracted(cache, result);
    for (const std::string& line : result.messages) konsolefault(m, line);
  } catch (const ArchiveError& e) {
    konsolefault(m, e.what());
  }
}

void loadpictures(Mainvars& m, const Graphics& graphics, ImageCache& cache, const std::string& prefix,
                  const std::vector<std::string>& names) {
  // Frames share pictures: each name is looked up once.
  std::vector<std::string> distinct;
  std::unordered_set<std::string> seen;
  for (const std::string& name : names)
    if (seen.insert(name).second) distinct.push_back(name);
  std::vector<std::string> missing;
  for (const std::string& name : distinct)
    if (getimage(m, graphics, cache, prefix, name, false) == -1) missing.push_back(name);
  extractpictures(m, graphics, cache, missing);
  for (const std::string& name : distinct) getimage(m, graphics, cache, prefix, name, true);
}

}  // namespace quillo
