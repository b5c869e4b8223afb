#include "engine/render/image_cache.hpp"

#include <filesystem>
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

// Extracts the file from data/gfx.dat into the temporary game folder;
// archive faults go to the console.
void extractfromgfx(Mainvars& m, const Graphics& graphics, ImageCache& cache, const std::string& file) {
  if (!cache.archives || cache.missing.contains(file)) return;
  try {
    const Archive& gfx = cache.archives->open(fs::path(m.programfolder) / "data" / "gfx.dat");
    ExtractResult result = gfx.extract({file}, m.tempfolder, *graphics.cp);
    for (const std::string& line : result.messages) konsolefault(m, line);
    if (result.written.empty()) cache.missing.insert(file);
  } catch (const ArchiveError& e) {
    konsolefault(m, e.what());
    cache.missing.insert(file);
  }
}

}  // namespace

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
  const std::string missing = "Image " + (fs::path(m.tempfolder) / file).string() + " not found.";
  reportfault(m, missing);
  konsoleadd(m, missing);
  return -1;
}

void extractpictures(Mainvars& m, const Graphics& graphics, ImageCache& cache,
                     const std::vector<std::string>& names) {
  std::vector<std::string> files;
  std::unordered_set<std::string> seennames;
  std::unordered_set<std::string> seenfiles;
  for (const std::string& name : names) {
    if (!seennames.insert(name).second) continue;
    const std::string file = findimagefile(m, name);
    if (file != "-1" && seenfiles.insert(file).second) files.push_back(file);
  }
  if (files.empty() || !cache.archives || m.tempfolder.empty()) return;
  try {
    const Archive& gfx = cache.archives->open(fs::path(m.programfolder) / "data" / "gfx.dat");
    for (const std::string& line : gfx.extract(files, m.tempfolder, *graphics.cp).messages)
      konsolefault(m, line);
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
