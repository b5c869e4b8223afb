#include "engine/world/room_commands.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "common/text.hpp"
#include "engine/render/copy_passes.hpp"
#include "engine/script/arguments.hpp"
#include "engine/state/console.hpp"
#include "engine/state/lookups.hpp"
#include "engine/state/sound_files.hpp"
#include "engine/world/character_pictures.hpp"
#include "engine/world/room_pictures.hpp"

namespace quillo {

namespace {

// Marks of the loaded characters: kept loaded, loaded for the room played,
// unloaded at the next room entry unless they are in the new room.
const std::string keepmark = "0";
const std::string playedmark = "1";
const std::string unloadmark = "2";

// A side of the particle mask is at most this long, whatever size the game
// data gives its room.
constexpr int maxmaskside = 16384;

// The style a transition text names: a style word or one digit 0..7.
// Nothing for a longer text and for "8" and "9", which name no style; any
// other single character is no number.
std::optional<int> transitionstyle(const Mainvars& m, const Clock& clock, std::string_view text) {
  static constexpr std::array<std::string_view, 8> words = {
      "direct", "fadeblack", "rectangle", "circle", "shutters", "clock", "blend", "blendslow"};
  const std::string word = expandedname(m, clock, text);
  for (size_t style = 0; style < words.size(); ++style)
    if (word == words[style]) return static_cast<int>(style);
  if (word.size() > 1) return std::nullopt;
  const int style = integertext(word);
  if (style >= static_cast<int>(words.size())) return std::nullopt;
  return style;
}

// A style for the next transition only: the standing one comes back when
// it ends. A style already waiting to come back is kept.
void oneshotstyle(Mainvars& m, int style) {
  if (m.savedfadestyle == -1) m.savedfadestyle = m.fadestyle;
  m.fadestyle = style;
}

// Where a fade-in starts for a style.
int fadeinstart(int style) {
  if (style == 4) return 90;
  if (style == 6 || style == 7) return -10;
  return -130;
}

// Whether the point lies inside the quadrilateral (even-odd rule).
bool inside(const FixedTable<TPoint, 1, 4>& corners, double x, double y) {
  bool in = false;
  for (int i = 1; i <= 4; ++i) {
    const TPoint a = corners[i];
    const TPoint b = corners[i % 4 + 1];
    if ((a.y > y) == (b.y > y)) continue;
    const double crossing =
        a.x + (y - a.y) * (static_cast<double>(b.x) - a.x) / (static_cast<double>(b.y) - a.y);
    if (x < crossing) in = !in;
  }
  return in;
}

// Marks black the mask pixels whose centres lie inside the quadrilateral.
void fillquad(Rbitmask& mask, const FixedTable<TPoint, 1, 4>& corners) {
  int left = mask.width, top = mask.height, right = -1, bottom = -1;
  for (const TPoint& p : corners) {
    left = std::min(left, std::max(p.x, 0));
    top = std::min(top, std::max(p.y, 0));
    right = std::max(right, std::min(p.x, mask.width - 1));
    bottom = std::max(bottom, std::min(p.y, mask.height - 1));
  }
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      if (inside(corners, x + 0.5, y + 0.5)) mask.black[static_cast<size_t>(y) * mask.width + x] = true;
}

bool maskshape(const Rfxshape& shape) { return shape.active && shape.style == 2; }

// The particle mask of the room: black inside its masked areas.
void makefxmask(Mainvars& m, const Rroom& room) {
  if (m.fxmaskactive) {
    m.fxmask = {};
    m.fxmaskactive = false;
  }
  if (std::none_of(room.fxshape.begin(), room.fxshape.end(), maskshape)) return;
  m.fxmaskactive = true;
  Rbitmask& mask = m.fxmask;
  mask.width = std::clamp(room.width, 0, maxmaskside);
  mask.height = std::clamp(room.height, 0, maxmaskside);
  mask.black.assign(static_cast<size_t>(mask.width) * mask.height, false);
  for (const Rfxshape& shape : room.fxshape)
    if (maskshape(shape)) fillquad(mask, shape.ecken);
}

// Sounds of the room's placed objects, then its own.
void extractroomsounds(Mainvars& m, Services& s, int number) {
  const Rroom& room = m.rooms[number];
  for (int slot = 1; slot <= std::min(room.maxobj, room.objekt.hi()); ++slot)
    if (!room.objekt[slot].instance.empty())
      extractsounds(m, s.archives, s.cp, SoundList::roomobject, number, slot);
  extractsounds(m, s.archives, s.cp, SoundList::room, number);
}

// What a walk-map command changes: the room it names (field 1; none when
// unknown) and the value its cells take ("false" and "0" block them,
// anything else frees them). The numbers after it count from 0.
struct WalkmapEdit {
  Rroom* room = nullptr;
  uint8_t blocked = 0;
};

WalkmapEdit walkmapedit(Mainvars& m, const Clock& clock, const Statement& statement, int valuefield) {
  Rroom* room = m.rooms.get(findroom(m, expandedname(m, clock, statement.field(1))));
  const std::string value = lowercase(statement.field(valuefield));
  m.currentvalueint = 0;
  m.currentvalue = 0;
  return {room, static_cast<uint8_t>(value == "false" || value == "0" ? 1 : 0)};
}

}  // namespace

int findroom(const Mainvars& m, std::string_view name) {
  if (name.empty()) return -1;
  const int room = roomindex(m, name);
  return room <= m.roomcount ? room : -1;
}

void changeroom(Mainvars& m, Services& s, const std::string& name) {
  const Rroom* shown = m.rooms.get(m.currentroom);
  if (m.fadestate == FadeState::voll && shown && shown->name == name) return;
  if (m.fadestate != FadeState::leer) {
    m.fadelevel = 270;
    if (m.fadestyle > 5) takesnapshot(m, s.graphics);
    m.pendingcommand = "loadroom (" + name + ")";
    m.fadestate = FadeState::fadeout;
    return;
  }
  // Not run by the fade-out: the picture to cross-fade from is taken now.
  if (m.pendingcommand.empty() && m.fadestyle > 5) takesnapshot(m, s.graphics);
  m.pendingcommand.clear();
  m.currentroom = findroom(m, name);
  if (m.currentroom == -1) {
    konsolefault(m, "Room \"" + name + "\" not found.");
    return;
  }
  const Rroom& room = m.rooms[m.currentroom];
  makefxmask(m, room);
  for (Rloadedchar& loaded : m.loadedchars)
    if (loaded.mark == playedmark) loaded.mark = unloadmark;
  loadroompictures(m, s, room, "roo", true);
  extractroomsounds(m, s, m.currentroom);
  m.fadelevel = fadeinstart(m.fadestyle);
  m.fadeinstarted = false;
  m.pendingticks = 6;
  konsoleadd(m, engineconsoleline("Room loaded \"" + name + "\"."));
}

Flow loadroomcommand(Mainvars& m, Services& s, const Statement& statement) {
  if (m.cutmode.skipping()) {
    m.cutmode.lastroom = statement.lowered;
    return Flow::next;
  }
  if (const std::string transition = statement.field(2); !transition.empty())
    if (const std::optional<int> style = transitionstyle(m, s.clock, transition)) oneshotstyle(m, *style);
  changeroom(m, s, expandedname(m, s.clock, statement.field(1)));
  return Flow::next;
}

Flow unloadroomcommand(Mainvars& m, Services&, const Statement& statement) {
  if (m.cutmode.skipping()) {
    m.cutmode.lastroom = statement.lowered;
    return Flow::next;
  }
  if (m.fadestate != FadeState::voll) return Flow::next;
  // A cross-fade needs a room to fade to: the room fades to black instead.
  if (m.fadestyle > 5) oneshotstyle(m, 1);
  m.fadelevel = 255;
  m.pendingcommand.clear();
  m.fadestate = FadeState::fadeout;
  return Flow::next;
}

Flow setscreenchangecommand(Mainvars& m, Services& s, const Statement& statement) {
  if (const std::optional<int> style = transitionstyle(m, s.clock, statement.argument)) {
    m.fadestyle = *style;
    m.savedfadestyle = *style;
  }
  return Flow::next;
}

Flow loadcharcommand(Mainvars& m, Services& s, const Statement& statement) {
  const std::string name = expandedname(m, s.clock, statement.field(1));
  const int slot = name.empty() ? -1 : roomcharindex(m, name, activeroomchars);
  if (slot == -1) return Flow::next;
  // Already loaded: kept loaded at the next room change.
  for (Rloadedchar& loaded : m.loadedchars) {
    if (loaded.instance != name) continue;
    loaded.mark = keepmark;
    return Flow::next;
  }
  loadroomchar(m, s, slot);
  return Flow::next;
}

Flow setwalkmapcommand(Mainvars& m, Services& s, const Statement& statement) {
  const WalkmapEdit edit = walkmapedit(m, s.clock, statement, 4);
  const int x = numberfield(m, s.clock, statement.field(2));
  const int y = numberfield(m, s.clock, statement.field(3));
  if (edit.room && Rwalkmap::valid(x, y)) edit.room->walkmap.edit(x, y)->blocked = edit.blocked;
  return Flow::next;
}

Flow set_rect_walkmapcommand(Mainvars& m, Services& s, const Statement& statement) {
  const WalkmapEdit edit = walkmapedit(m, s.clock, statement, 6);
  if (!edit.room) return Flow::next;
  const int x1 = numberfield(m, s.clock, statement.field(2));
  const int x2 = numberfield(m, s.clock, statement.field(4));
  // Only the grid's own cells are visited, whatever range the script gives;
  // the rows are read again for every column.
  for (int x = std::max(x1, 1); x <= std::min(x2, Rwalkmap::columns); ++x) {
    const int y1 = numberfield(m, s.clock, statement.field(3));
    const int y2 = numberfield(m, s.clock, statement.field(5));
    for (int y = std::max(y1, 1); y <= std::min(y2, Rwalkmap::rows); ++y)
      edit.room->walkmap.edit(x, y)->blocked = edit.blocked;
  }
  return Flow::next;
}

}  // namespace quillo
