/*
 * Gathers picture names from the game state, extracts them in a batch, then takes them into image
 * slots. A room step first looks its room up by name, giving up with a console line when there is
 * none, then walks the placed objects and the frames of their definitions. The same collectors
 * build the list for reading ahead. Item sounds go in two halves: one call starts the extraction,
 * a later one waits for it.
 */
#include "engine/shell/preload.hpp"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "common/numbers.hpp"
#include "common/text.hpp"
#include "engine/render/bitmap_text.hpp"
#include "engine/render/image_slots.hpp"
#include "engine/state/console.hpp"
#include "engine/state/lookups.hpp"
#include "engine/state/slot_lookups.hpp"
#include "engine/state/sound_files.hpp"

namespace quillo {

namespace fs = std::filesystem;

namespace {

void addname(std::vector<std::string>& names, const std::string& name) {
  if (!name.empty()) names.push_back(name);
}

// Takes every picture of `names` into a slot. Frames share pictures: a name
// already loaded is not asked again, while a name that could not be loaded
// is asked (and reported) each time it comes.
void loadall(Preload& p, const std::string& prefix, const std::vector<std::string>& names) {
  // The views point into the strings of `names`, so the list must not change during the loop.
  std::unordered_set<std::string_view> loaded;
  for (const std::string& name : names)
    if (!loaded.contains(name) && getimage(p.m, p.graphics, p.cache, prefix, name, true) != -1)
      loaded.insert(name);
}

// The room `name` names, or -1 with a console line saying what it was for.
int namedroom(Mainvars& m, const std::string& name, const std::string& what) {
  const int room = roomindex(m, name);
  if (room == -1) konsolefault(m, "The " + what + " " + name + " does not exist.");
  return room;
}

// The definition of a placed object; a console line when it names none.
const Robj* definition(Mainvars& m, const Rroom& room, const Rroomobj& object) {
  const Robj* def = m.objects.get(object.sourcenum);
  if (!def) {
    konsolefault(m, "Object " + object.instance + " in room " + room.name + " has no definition.");
  }
  return def;
}

// Calls `each` for every placed object of the room that has a definition.
template <class Each>
void placedobjects(Mainvars& m, const Rroom& room, Each each) {
  for (int k = 1; k <= room.objekt.stored(); ++k) {
    const Rroomobj& object = room.objekt[k];
    if (object.instance.empty()) continue;
    if (const Robj* def = definition(m, room, object)) each(object, *def);
  }
}

// Every non-empty frame picture of an object definition.
std::vector<std::string> framepictures(const Robj& def) {
  std::vector<std::string> names;
  for (int state = 1; state <= def.frame.stored(); ++state) {
    const auto& frames = def.frame[state];
    for (int f = 1; f <= frames.stored(); ++f) {
      addname(names, frames[f].image1);
      addname(names, frames[f].image2);
    }
  }
  return names;
}

// The frame pictures of the objects placed in a room; `report` tells of
// those without a definition on the console.
std::vector<std::string> roomobjectpictures(Mainvars& m, const Rroom& room, bool report) {
  std::vector<std::string> names;
  for (int k = 1; k <= room.objekt.stored(); ++k) {
    const Rroomobj& object = room.objekt[k];
    if (object.instance.empty()) continue;
    // Both branches look up the same definition, but only the first logs a miss. The list for
    // reading ahead takes the quiet one, so a missing definition is not logged there as well as in
    // the preload step.
    const Robj* def = report ? definition(m, room, object) : m.objects.get(object.sourcenum);
    if (def)
      for (std::string& name : framepictures(*def)) names.push_back(std::move(name));
  }
  return names;
}

// Preloads the pictures of a room's objects under `prefix`, with the room's
// own picture in the batch when `withmain`.
void preloadroom(Preload& p, int index, const std::string& prefix, bool withmain) {
  const Rroom& room = p.m.rooms[index];
  const std::vector<std::string> names = roomobjectpictures(p.m, room, true);
  std::vector<std::string> batch = names;
  // The room's own picture joins only the extraction batch. It is not in `names`, so the caller
  // takes it into a slot itself; the coin step needs that slot for its bounds.
  if (withmain) addname(batch, room.mainimage);
  extractpictures(p.m, p.graphics, p.cache, batch);
  loadall(p, prefix, names);
}

std::vector<std::string> cursorpictures(const Mainvars& m) {
  std::vector<std::string> names;
  for (const auto& frames : m.mouse.frame)
    for (const std::string& name : frames) addname(names, name);
  return names;
}

std::vector<std::string> itempictures(const Mainvars& m) {
  std::vector<std::string> names;
  for (const RItem& item : m.items) {
    if (item.name.empty()) continue;
    for (int state = 1; state <= item.frame.stored(); ++state) {
      const auto& frames = item.frame[state];
      for (int f = 1; f <= frames.stored(); ++f) addname(names, frames[f][1]);
    }
  }
  return names;
}

// Grows the box to cover the object and never shrinks it. From {0, 0, 100, 50}, an object at (90,
// -10) of 30 by 20 moves Top to -10 and Right to 120, while Left and Bottom stay.
void widen(TRect& r, const Rroomobj& object, const Robj& def) {
  const TPoint2& at = object.position;
  if (r.Left > at.x) r.Left = roundint(at.x);
  if (r.Top > at.y) r.Top = roundint(at.y);
  if (r.Right < at.x + def.width) r.Right = roundint(at.x + def.width);
  if (r.Bottom < at.y + def.height) r.Bottom = roundint(at.y + def.height);
}

// Starts from the size of the room's picture when it names one and a canvas exists, else from a
// box one pixel each way around the offset: offsets 40 and 30 give {39, 29, 41, 31}. Objects with
// at least one frame picture then widen it.
void coinbounds(Preload& p, int index, int mainslot) {
  Mainvars& m = p.m;
  TRect& r = m.popupcoinbounds;
  r = {m.popupcoinoffx - 1, m.popupcoinoffy - 1, m.popupcoinoffx + 1, m.popupcoinoffy + 1};
  const Rroom& room = m.rooms[index];
  if (!room.mainimage.empty() && p.graphics.canvas) {
    const int id = mainslot == -1 ? -1 : std::as_const(m.gameimages)[mainslot].id;
    r = {0, 0, imagewidth(*p.graphics.canvas, id), imageheight(*p.graphics.canvas, id)};
  }
  placedobjects(m, room, [&](const Rroomobj& object, const Robj& def) {
    if (!framepictures(def).empty()) widen(r, object, def);
  });
  // Objects at negative positions do not carry the box past the left or top edge; Right and Bottom
  // stay as they came.
  r.Left = std::max(r.Left, 0);
  r.Top = std::max(r.Top, 0);
}

}  // namespace

// The box is two text columns and three margins wide, and twelve rows of font 1 and three margins
// high. At 800 by 600 the margin is 25, so columns of 60 and 165 make a width of 300, from 250 to
// 550. A missing font counts as zero row height.
void menugeometry(Mainvars& m, const Graphics& graphics) {
  m.menubuttonwidth = textwidth(m, graphics, "OAOAO", 1);
  m.menuslotwidth = textwidth(m, graphics, "AOAOAOAOAOAOAOA", 1);
  m.menuconfirmwidth = textwidth(m, graphics, "Really?", 1);
  m.menumargin = roundint(m.screenheight * 0.0416666666);
  const Rfont* font = m.gamefonts.get(1);
  const int w = m.menubuttonwidth + m.menuslotwidth + 3 * m.menumargin;
  const int h = 12 * (font ? font->patheight : 0) + 3 * m.menumargin;
  m.menuleft = m.screenwidth / 2 - roundint(w / 2.0);
  m.menuright = m.screenwidth / 2 + roundint(w / 2.0);
  m.menutop = m.screenheight / 2 - roundint(h / 2.0);
  m.menubottom = m.screenheight / 2 + roundint(h / 2.0);
}

// Must keep to the switches, the room names and the lowercasing of the coin room's name that the
// preload steps use, or the pictures read ahead would not match those asked for later. A room that
// is not found adds nothing here; its own step reports it.
std::vector<std::string> preloadpictures(Mainvars& m) {
  std::vector<std::string> names;
  auto add = [&](std::vector<std::string> more) { names.insert(names.end(), more.begin(), more.end()); };
  if (m.textmode.use_bgimage) addname(names, m.textmode.bgimage);
  add(cursorpictures(m));
  auto addroom = [&](int index, bool withmain) {
    const Rroom* room = m.rooms.get(index);
    if (!room) return;
    add(roomobjectpictures(m, *room, false));
    if (withmain) addname(names, room->mainimage);
  };
  if (m.taskbarshown) addroom(roomindex(m, m.taskbarname), true);
  if (m.usecoin) addroom(roomindex(m, lowercase(m.popupcoinname)), true);
  if (!m.anyroomname.empty()) addroom(roomindex(m, m.anyroomname), false);
  add(itempictures(m));
  return names;
}

void preloadcursors(Preload& p) {
  Mainvars& m = p.m;
  if (m.textmode.use_bgimage) {
    extractpictures(p.m, p.graphics, p.cache, {m.textmode.bgimage});
    getimage(m, p.graphics, p.cache, "tex", m.textmode.bgimage, true);
  }
  const std::vector<std::string> names = cursorpictures(m);
  extractpictures(p.m, p.graphics, p.cache, names);
  loadall(p, "mou", names);
}

void preloadtaskbar(Preload& p) {
  Mainvars& m = p.m;
  if (!m.taskbarshown) return;
  m.taskbarroom = namedroom(m, m.taskbarname, "taskbar room");
  if (m.taskbarroom == -1) return;
  preloadroom(p, m.taskbarroom, "tas", true);
  getimage(m, p.graphics, p.cache, "tas", m.rooms[m.taskbarroom].mainimage, true);
}

// The coin position is reset even when the coin is unused. A missing room turns `usecoin` off in
// the state, so later checks treat the coin as unused.
void preloadcoin(Preload& p) {
  Mainvars& m = p.m;
  m.coinpos = {0, 0};
  if (!m.usecoin) return;
  m.popupcoinroom = namedroom(m, lowercase(m.popupcoinname), "verb-coin room");
  if (m.popupcoinroom == -1) {
    m.usecoin = false;
    return;
  }
  preloadroom(p, m.popupcoinroom, "coi", true);
  const int mainslot = getimage(m, p.graphics, p.cache, "coi", m.rooms[m.popupcoinroom].mainimage, true);
  coinbounds(p, m.popupcoinroom, mainslot);
}

void preloadanyroom(Preload& p) {
  Mainvars& m = p.m;
  if (m.anyroomname.empty()) return;
  m.anyroom = namedroom(m, m.anyroomname, "any-room");
  if (m.anyroom != -1) preloadroom(p, m.anyroom, "any", false);
}

// The file names are worked out from the gathered sounds at once, without waiting for the workers.
// With no sounds to extract, `extract` stays empty and preloaditems has nothing to wait for.
ItemSounds startitemsounds(Mainvars& m, ArchiveReaders& readers, const ArchiveFile& sfx, const Codepage& cp) {
  NameList sounds;
  for (const RItem& item : m.items)
    if (!item.name.empty()) addsoundmembers(m, item.exlist, sounds);
  ItemSounds started;
  if (sounds.empty()) return started;
  for (const std::string& name : sounds.names())
    started.files.push_back(extracted_path(m.tempfolder, name, cp).filename().string());
  started.extract.emplace(readers, sfx, sounds.names(), m.tempfolder, cp);
  return started;
}

// The pictures load first, while the sound extraction can go on in its workers; its result is
// waited for last. A failure there, whether a message per sound or an exception, becomes console
// lines and does not end the step.
void preloaditems(Preload& p, ItemSounds& sounds) {
  Mainvars& m = p.m;
  const std::vector<std::string> batch = itempictures(m);
  extractpictures(p.m, p.graphics, p.cache, batch);
  loadall(p, "ite", batch);
  if (!sounds.extract) return;
  try {
    for (const std::string& line : sounds.extract->result().messages) konsolefault(m, line);
  } catch (const std::exception& e) {
    // The archive cannot be opened.
    konsolefault(m, e.what());
  }
}

}  // namespace quillo
