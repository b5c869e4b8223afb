// game.002: the cursors, then item, object, character, room-character and
// room sections in any order.

#include <algorithm>
#include <array>

#include "common/numbers.hpp"
#include "common/text.hpp"
#include "engine/state/console.hpp"
#include "engine/state/gamedata_layout.hpp"
#include "engine/state/gamedata_reader.hpp"
#include "engine/state/interface_settings.hpp"
#include "engine/state/lookups.hpp"
#include "engine/state/name_index.hpp"
#include "engine/state/script_text.hpp"

namespace quillo {

namespace {

// The table element `number`, or `scratch` when the table has no such
// element: the section is read but not kept, and the first one refused says
// so on the console.
template <class T, class Tab>
T& slotorscratch(Mainvars& vars, const MemberLines& in, Tab& table, int number, T& scratch,
                 std::string_view what) {
  // Callers pass the number after the last stored element and compare the result's address with
  // their scratch to decide whether to count it. The section's lines are consumed either way, so
  // the reader stays in step when the table is full.
  if (T* slot = table.get(number)) return *slot;
  if (number == table.hi() + 1) toomany(vars, in, table.hi(), what);
  return scratch;
}

// A value inside lo..hi passes through silently; one outside is replaced by the nearer bound with
// a console note. An object state of 12 with bounds 0..10 is kept as 10 and noted as "object state
// 12 outside 0..10, taken as 10.".
int32_t clamped(Mainvars& vars, const MemberLines& in, int32_t value, int32_t lo, int32_t hi,
                std::string_view what) {
  if (value >= lo && value <= hi) return value;
  const int32_t kept = std::clamp(value, lo, hi);
  consolenote(vars, in,
              std::string(what) + " " + std::to_string(value) + " outside " + std::to_string(lo) +
                  ".." + std::to_string(hi) + ", taken as " + std::to_string(kept) + ".");
  return kept;
}

// The definitions read so far, by number and by name: room characters and
// room objects find their definitions among them.
struct Definitions {
  Definitions(const Mainvars& vars, const Codepage& cp)
      : objectnames(vars, objindex), characternames(vars, charindex), standin(semicolon_stand_in(cp)) {}
  // Both counts cover stored definitions, so the next one gets count + 1. A definition that went
  // to scratch leaves its count alone and is not entered in the name index.
  int objects = 0;
  int characters = 0;
  NameIndex objectnames;
  NameIndex characternames;
  std::optional<unsigned char> standin;  // of ";" in statements
};

// The cursors have no headers, so their lines are told apart by position alone: for each cursor
// its pictures, then six integers. Adding or dropping a read here would shift everything that
// follows in the member.
void readcursors(Mainvars& vars, MemberLines& in) {
  in.skip(layout::unusedbeforecursors, "the lines before the cursors");
  Rmouse& mouse = vars.mouse;
  for (int c = mouse.frame.lo(); c <= mouse.frame.hi(); ++c) {
    for (int f = 1; f <= layout::cursorframes; ++f) {
      mouse.frame[c][f] = in.text("a cursor picture");
      // This ends as the number of the last frame with a picture, gaps included: pictures in
      // frames 1 and 3 alone give 3. A cursor without pictures keeps the count it had before.
      if (!mouse.frame[c][f].empty()) mouse.ani_count[c] = f;
    }
    mouse.commands[c] = in.integer("the cursor's command");
    mouse.animspeed[c] = in.integer("the cursor's animation speed");
    mouse.clickpoint[c].x = in.integer("the cursor's click point x");
    mouse.clickpoint[c].y = in.integer("the cursor's click point y");
    mouse.itempoint[c].x = in.integer("the cursor's item point x");
    mouse.itempoint[c].y = in.integer("the cursor's item point y");
    mouse.ani_step[c] = 1;
    mouse.ani_pos[c] = 1;
  }
}

// Reads a fixed block: for each state its frame lines and then one speed line. The element is
// counted as soon as its slot is found, before its lines are read.
void readitem(Mainvars& vars, MemberLines& in, std::string_view header, const Definitions& defs) {
  RItem scratch;
  RItem& item = slotorscratch(vars, in, vars.items, vars.itemcount + 1, scratch, "items");
  // Equal addresses mean the table was full; counting then would push itemcount beyond the
  // elements that exist.
  if (&item != &scratch) ++vars.itemcount;
  item.name = sectionname(header, layout::itemheader);
  for (int s = 1; s <= layout::itemstates; ++s) {
    for (int f = 1; f <= layout::itemframes; ++f) {
      std::array<std::string_view, 2> fields;
      getfieldviews(in.next("an item frame line"), fields);
      // The line has been consumed, so an empty frame can be passed over without asking for its
      // storage through write().
      if (fields[0].empty() && fields[1].empty()) continue;
      auto& frame = item.frame.write(s).write(f);
      frame[1] = fields[0];
      frame[2] = decodesemicolon(fields[1], defs.standin);
      // The last frame with either field filled wins, so a blank frame between two filled ones
      // still counts towards the animation's length.
      item.ani_count[s] = f;
    }
    item.animspeed[s] = in.integer("the item's animation speed");
    item.ani_step[s] = 1;
    item.ani_pos[s] = 1;
  }
  item.zustand = 1;
  item.doscriptline = true;
  item.zustand_speicher.fill(0);
}

// The frame line of a frame without offsets or statement, as most frames
// are written; with no pictures either, the frame stays blank.
constexpr std::string_view blankframeline = "0;0;0;0;";

// A frame as its three lines give it.
struct FrameLines {
  // The three texts are views of the lines read, not copies. They are turned into strings when the
  // frame is stored, while the member's text is still there.
  std::string_view image1;
  std::string_view image2;
  std::string_view statement;
  int32_t x1 = 0;
  int32_t y1 = 0;
  int32_t x2 = 0;
  int32_t y2 = 0;
  // An offset alone is enough to store a frame, though it does not lengthen the animation that
  // readframes reports.
  bool kept = false;  // stored: it has a picture, a statement or an offset
};

// `Count` frames of three lines: first picture, second picture, frame line.
// Returns the last frame with a picture or a statement, 0 when none has.
// The frames are all read before any is stored, so that the row's storage
// is made once, as far as the last frame kept.
template <int Count, class Row>
int readframes(MemberLines& in, Row& frames, std::optional<unsigned char> standin) {
  // Frames are numbered from 1 to Count in the row, so the row must reach at least Count.
  static_assert(Count <= Row::hi());
  // This array starts at 0 while frames start at 1, hence the f - 1 on both passes.
  std::array<FrameLines, Count> read;
  int last = 0;
  int lastkept = 0;
  std::array<std::string_view, 5> fields;
  for (int f = 1; f <= Count; ++f) {
    FrameLines& frame = read[static_cast<size_t>(f - 1)];
    frame.image1 = in.next("a frame's first picture");
    frame.image2 = in.next("a frame's second picture");
    const std::string_view line = in.next("a frame line");
    // The shortcut compares the whole text and spares the parsing of a blank frame. Its entry
    // keeps the default kept = false, so the second pass leaves it out.
    if (frame.image1.empty() && frame.image2.empty() && line == blankframeline) continue;
    getfieldviews(line, fields);
    frame.x1 = in.integer(fields[0], "the frame's x1");
    frame.y1 = in.integer(fields[1], "the frame's y1");
    frame.x2 = in.integer(fields[2], "the frame's x2");
    frame.y2 = in.integer(fields[3], "the frame's y2");
    frame.statement = fields[4];
    const bool shown = !frame.image1.empty() || !frame.image2.empty() || !frame.statement.empty();
    // Two ends are tracked. If frame 2 has a picture and frame 3 has just an x1 of 5, last stays 2
    // while lastkept becomes 3: frame 3 is stored, but the animation length returned is 2.
    if (shown) last = f;
    frame.kept = shown || frame.x1 || frame.y1 || frame.x2 || frame.y2;
    if (frame.kept) lastkept = f;
  }
  // Asking for the highest frame first lets the row reach its final size in one step; writing
  // frames 1, 2, 3 in turn could enlarge it repeatedly. A row with nothing to keep is not touched.
  if (lastkept > 0) frames.write(lastkept);  // the storage of the whole row at once
  for (int f = 1; f <= lastkept; ++f) {
    const FrameLines& frame = read[static_cast<size_t>(f - 1)];
    // Blank frames below lastkept are not assigned and stay as the row's storage made them.
    if (frame.kept)
      frames.write(f) = Rframe{.image1 = std::string(frame.image1),
                               .image2 = std::string(frame.image2),
                               .skriptzeile = decodesemicolon(frame.statement, standin),
                               .x1 = frame.x1,
                               .y1 = frame.y1,
                               .x2 = frame.x2,
                               .y2 = frame.y2};
  }
  return last;
}

// After the name come width, height and additive switch, then for each state its frames and a
// speed. The object is entered under its name at the end, and room objects look it up there.
void readobject(Mainvars& vars, MemberLines& in, std::string_view header, Definitions& defs) {
  Robj scratch;
  Robj& obj = slotorscratch(vars, in, vars.objects, defs.objects + 1, scratch, "objects");
  obj.name = sectionname(header, layout::objectheader);
  // The cast keeps the low 16 bits, so a width above 65535 would wrap: 65537 becomes 1.
  obj.width = static_cast<uint16_t>(in.integer("the object's width"));
  obj.height = static_cast<uint16_t>(in.integer("the object's height"));
  obj.drawadd = in.boolean("the object's additive switch");
  for (int s = 1; s <= layout::objstates; ++s) {
    auto& row = obj.frame.write(s);
    // A state without pictures or statements leaves ani_count as the element had it, unlike
    // readcharacter, which stores the 0.
    if (const int last = readframes<layout::objframes>(in, row, defs.standin))
      obj.ani_count[s] = static_cast<uint8_t>(last);
    obj.animspeed[s] = static_cast<uint8_t>(in.integer("the object's animation speed"));
  }
  // The increment comes first, so the name is filed under the same number slotorscratch was asked
  // for.
  if (&obj != &scratch) defs.objectnames.add(obj.name, ++defs.objects);
}

// Works like readobject, with more settings ahead of the animation sets. Room characters later
// copy the walk sound and the middle points from the element filled here.
void readcharacter(Mainvars& vars, MemberLines& in, std::string_view header, Definitions& defs) {
  Rcharacter scratch;
  Rcharacter& ch =
      slotorscratch(vars, in, vars.characters, defs.characters + 1, scratch, "characters");
  ch.name = sectionname(header, layout::characterheader);
  ch.textcolor = static_cast<uint32_t>(in.integer("the character's text colour"));
  ch.walkspeed = in.integer("the character's walk speed");
  ch.dontzoom = in.boolean("the character's no-zoom switch");
  ch.useleft = in.boolean("the character's left-sets switch");
  ch.memres = in.boolean("the character's keep-pictures switch");
  ch.ghost = in.boolean("the character's ghost switch");
  ch.walksound_name = in.text("the character's walk sound");
  const std::string_view extras = in.next("the character's extra set names");
  // The extra names share one line, one field each, and are stored in lower case.
  for (int k = 1; k <= layout::extranames; ++k) ch.extranames[k] = lowercase(getfield(extras, k));
  ch.defaultfont = in.integer("the character's font");
  ch.charzoom = in.integer("the character's zoom");
  for (int a = 1; a <= layout::charsets; ++a) {
    ch.width[a] = static_cast<uint16_t>(in.integer("the animation set's width"));
    ch.height[a] = static_cast<uint16_t>(in.integer("the animation set's height"));
    ch.middle[a].x = in.integer("the animation set's middle x");
    ch.middle[a].y = in.integer("the animation set's middle y");
    auto& row = ch.frame.write(a);
    // The count is stored even when it is 0, so a set without pictures or statements is marked as
    // having no frames.
    ch.ani_count[a] = static_cast<uint8_t>(readframes<layout::charframes>(in, row, defs.standin));
    ch.animspeed[a] = static_cast<uint8_t>(in.integer("the animation set's speed"));
  }
  if (&ch != &scratch) defs.characternames.add(ch.name, ++defs.characters);
}

// Looks at frame 1 alone, and either of its two pictures is enough. A set whose pictures begin at
// frame 2 counts as having none.
bool hasfirstpicture(const Rcharacter& ch, int set) {
  const Rframe& frame = ch.frame[set][1];
  return !frame.image1.empty() || !frame.image2.empty();
}

// Places a character in a room. The definition is looked up while this section is read, because
// the position, the walk sound and the hasbored switch are completed from it at the end.
void readroomchar(Mainvars& vars, MemberLines& in, std::string_view header,
                  const Definitions& defs) {
  Rroomchar scratch;
  Rroomchar& rc =
      slotorscratch(vars, in, vars.roomchars, vars.roomcharcount + 1, scratch, "room characters");
  if (&rc != &scratch) ++vars.roomcharcount;
  rc.instance = sectionname(header, layout::roomcharheader);
  rc.source = lowercase(in.next("the room character's definition"));
  // The name was put in lower case on the line before, and the number found here is used below to
  // fetch the definition.
  rc.sourcenum = defs.characternames.find(rc.source);
  rc.iswhere = lowercase(in.next("the room character's room"));
  rc.position.x = static_cast<float>(in.integer("the room character's x"));
  rc.position.y = static_cast<float>(in.integer("the room character's y"));
  const auto direction = static_cast<uint8_t>(in.integer("the room character's start direction"));
  // The direction later indexes the definition's middle points, so it must lie in 1..4: 0 becomes
  // 1 and 7 becomes 4.
  rc.startdirection = static_cast<uint8_t>(clamped(vars, in, direction, 1, 4, "start direction"));
  // Directions 1, 2 and 3 carry over unchanged, and 4 shares the value 3.
  rc.aktion = rc.startdirection == 4 ? 3 : rc.startdirection;
  rc.moveable = in.boolean("the room character's moveable switch");
  in.skip(1, "the room character's last line");

  // A definition that was not found gives null here. The position then stays as written, and walk
  // sound and hasbored are not set.
  const Rcharacter* def = vars.characters.get(rc.sourcenum);
  if (def) {
    // The position read is shifted by the middle point of the start direction's set: x 100 with a
    // middle x of 20 gives 120. The index is startdirection, not aktion, so direction 4 uses its
    // own set.
    rc.position.x += static_cast<float>(def->middle[rc.startdirection].x);
    rc.position.y += static_cast<float>(def->middle[rc.startdirection].y);
    rc.walksound_name = def->walksound_name;
    // One of the two sets 13 and 14 with a picture in its first frame is enough.
    rc.hasbored = hasfirstpicture(*def, 13) || hasfirstpicture(*def, 14);
  }
}

// Lines are read in full even for an inactive area, since the room has a fixed number of areas and
// the next one starts right after.
void readfxshape(Mainvars& vars, MemberLines& in, Rfxshape& shape) {
  const std::string_view flags = in.next("the effect area's switches");
  shape.active = in.integer(getfield(flags, 1), "the effect area's active switch") != 0;
  // The second switch may be absent. An empty field means off and is not handed to the integer
  // parser.
  const std::string roompos = getfield(flags, 2);
  shape.useroompos =
      !roompos.empty() && in.integer(roompos, "the effect area's room-position switch") != 0;
  shape.style = in.integer("the effect area's style");
  shape.roomname = in.text("the effect area's room");
  shape.middle = in.integer("the effect area's mirror line");
  // The mirror line is held to 1..48 for active areas of style 0 or 1; for other areas the number
  // stays as read.
  if (shape.active && (shape.style == 0 || shape.style == 1))
    shape.middle = clamped(vars, in, shape.middle, 1, 48, "mirror row");
  shape.mirrorview.x = in.integer("the effect area's view x");
  shape.mirrorview.y = in.integer("the effect area's view y");
  const auto strength = static_cast<uint32_t>(in.integer("the effect area's strength"));
  // A strength of 0 is raised to 1, so later code finds at least 1 here.
  shape.strength = strength == 0 ? 1 : strength;
  const std::string_view corners = in.next("the effect area's corners");
  for (int k = 1; k <= layout::fxcorners; ++k) {
    // Corners lie in one line as x and y pairs: corner 1 takes fields 1 and 2, corner 3 takes
    // fields 5 and 6.
    shape.ecken[k].x = in.integer(getfield(corners, 2 * k - 1), "a corner x");
    shape.ecken[k].y = in.integer(getfield(corners, 2 * k), "a corner y");
  }
}

// An empty field stands for 1.0, and a decimal comma is accepted, so "1,5" reads as 1.5. Text that
// still does not parse is reported through fail.
double realfield(const MemberLines& in, const std::string& field, std::string_view expected) {
  if (field.empty()) return 1.0;
  if (auto value = parse_real(commatodot2(field))) return *value;
  in.fail(expected, field);
}

void readitemmap(Mainvars& vars, MemberLines& in, Rroom& room) {
  const std::string_view line = in.next("the room's item grid");
  // Left and Top are a corner, but Right and Bottom hold the numbers of columns and rows, not the
  // opposite edge.
  room.itemmap.Left = in.integer(getfield(line, 1), "the item grid's left");
  room.itemmap.Top = in.integer(getfield(line, 2), "the item grid's top");
  room.itemmap.Right = in.integer(getfield(line, 3), "the item grid's columns");
  room.itemmap.Bottom = in.integer(getfield(line, 4), "the item grid's rows");
  room.itemwidth = realfield(in, getfield(line, 5), "the item width");
  room.itemheight = realfield(in, getfield(line, 6), "the item height");
  const std::string spacing = getfield(line, 7);
  // A line without a seventh field gets a spacing that depends on the screen: 5 at a width of 320,
  // otherwise 10.
  room.itemspacing = !spacing.empty()          ? in.integer(spacing, "the item spacing")
                     : vars.screenwidth == 320 ? 5
                                               : 10;
}

void readwalkmap(std::string_view line, Rwalkmap& map) {
  // The grid's resolution is not stated in the line; its length decides. A line shorter than the
  // fine map's length is read with the coarse column and row counts.
  const bool coarse = line.size() < layout::finewalkmaplength;
  const int columns = coarse ? layout::coarsecolumns : Rwalkmap::columns;
  const size_t rows = coarse ? layout::coarserows : Rwalkmap::rows;
  // Clearing first removes cells of an earlier map that the coarse grid would not overwrite.
  map.clear();
  // Two characters a cell, column after column; cells past the end of the
  // line are open.
  line = line.substr(0, static_cast<size_t>(columns) * rows * 2);
  for (int x = 1; x <= columns; ++x) {
    const std::span<Rwalkcell> column = map.editcolumn(x).first(rows);
    // Column x starts after x - 1 columns of two characters a cell. The minimum matters for short
    // lines, since substr throws when its start lies past the end; here the column gets an empty
    // view instead.
    const std::string_view pairs = line.substr(std::min(line.size(), (x - 1) * rows * 2));
    // Counts the cells that have both characters, so this loop can index without a bounds test on
    // each one.
    const size_t whole = std::min(rows, pairs.size() / 2);
    for (size_t y = 0; y < whole; ++y) {
      column[y].blocked = pairs[2 * y] == '1';
      column[y].hasscript = pairs[2 * y + 1] == '1';
    }
    for (size_t y = whole; y < rows; ++y) {
      // An odd last character still sets its cell. From "10011" the first cell is blocked, the
      // second has a script, and the third is blocked by the lone "1" with no script; the rest of
      // the column is open.
      column[y].blocked = 2 * y < pairs.size() && pairs[2 * y] == '1';
      column[y].hasscript = 0;
    }
  }
}

// `refused` counts the objects beyond the room's table; the first one is
// reported.
void readroomobj(Mainvars& vars, MemberLines& in, std::string_view header, const Definitions& defs,
                 Rroom& room, int& refused) {
  Rroomobj scratch;
  // The object goes in the next free place of this room. When edit gives null the lines are still
  // read into scratch, so the next section starts where it should.
  Rroomobj* slot = room.objekt.edit(room.maxobj + 1);
  if (slot)
    ++room.maxobj;
  else if (refused++ == 0)
    toomany(vars, in, 200, "objects in room \"" + room.name + "\"");
  Rroomobj& obj = slot ? *slot : scratch;
  obj.instance = sectionname(header, layout::roomobjheader);
  obj.source = lowercase(in.next("the room object's definition"));
  obj.sourcenum = defs.objectnames.find(obj.source);
  // The coordinates are read once and stored twice, as floats in position and as integers in
  // sollpos.
  const int32_t x = in.integer("the room object's x");
  const int32_t y = in.integer("the room object's y");
  obj.position = {static_cast<float>(x), static_cast<float>(y)};
  obj.sollpos = {x, y};
  obj.zustand = clamped(vars, in, in.integer("the room object's state"), 0, 10, "object state");
  obj.viewstyle = in.integer("the room object's layer");
  obj.viewpoint = in.integer("the room object's depth");
  obj.middleplus = in.integer("the room object's depth band");
  // The depth band is limited to 1..96 for layer value 1 alone; other layers keep the number as
  // written.
  if (obj.viewstyle == 1) obj.middleplus = clamped(vars, in, obj.middleplus, 1, 96, "depth band");
  in.skip(1, "the room object's last line");
}

// Reads the room and the line after it; returns that line, or nothing at
// the end of the member.
std::optional<std::string_view> readroom(Mainvars& vars, MemberLines& in, std::string_view header,
                                         const Definitions& defs) {
  // The room's own lines come in a fixed order, and its objects follow directly. Where they end
  // shows only in the next line, so one line too many is read and handed back.
  Rroom scratch;
  Rroom& room = slotorscratch(vars, in, vars.rooms, vars.roomcount + 1, scratch, "rooms");
  if (&room != &scratch) ++vars.roomcount;
  room.name = sectionname(header, layout::roomheader);
  // readroomobj numbers objects from this count, so it must be 0 before the first one is read.
  room.maxobj = 0;
  room.width = in.integer("the room's width");
  room.height = in.integer("the room's height");
  // In widescreen a room narrower than the screen gets half the spare width as its offset: width
  // 600 on a screen of 640 gives 20. Other rooms get 0.
  room.wx =
      vars.widescreen && room.width < vars.screenwidth ? (vars.screenwidth - room.width) / 2 : 0;
  room.position.x = in.integer("the room's scroll x");
  room.position.y = in.integer("the room's scroll y");
  room.sollpos = room.position;
  room.deepline1 = in.integer("the room's first depth line");
  room.deepline2 = in.integer("the room's second depth line");
  room.zoomfactor = in.integer("the room's zoom factor");
  room.mainimage = in.text("the room's picture");
  room.paraimage = in.text("the room's background picture");
  room.doppelwalkmap = in.boolean("the room's fine-cells switch");
  const std::string_view light = in.next("the room's light");
  // The line lists the components in the opposite order: fields "10;20;30" end up as light[1] =
  // 30, light[2] = 20 and light[3] = 10.
  for (int k = 1; k <= 3; ++k)
    room.light[k] = in.integer(getfield(light, 4 - k), "a light component");
  room.lightist = room.light;
  for (int k = 1; k <= layout::fxshapes; ++k) readfxshape(vars, in, room.fxshape[k]);
  room.has_itemmap = in.boolean("the room's item-grid switch");
  // The grid line is present whatever the switch before it says, so it is read in both cases.
  readitemmap(vars, in, room);
  readwalkmap(in.next("the room's walk map"), room.walkmap);

  if (in.atend()) return std::nullopt;
  std::string_view line = in.next("");
  int refused = 0;
  // Objects belong to this room as long as their headers follow without a break; another line,
  // even an empty one, ends the loop and goes to the caller.
  while (line.starts_with(layout::roomobjheader)) {
    readroomobj(vars, in, line, defs, room, refused);
    if (in.atend()) return std::nullopt;
    line = in.next("");
  }
  return line;
}

}  // namespace

int readgame002(Mainvars& vars, std::string_view member, const Codepage& cp) {
  MemberLines in(std::string(layout::game002), member);
  return readgame002(vars, in, cp);
}

// Fills vars from the reader and returns the number of objects stored, a count that vars does not
// receive here. The item, room and room-character counts are found in vars.
int readgame002(Mainvars& vars, MemberLines& in, const Codepage& cp) {
  // The three counts go back to 0 so that numbering starts at the first element again when vars
  // has been filled before.
  vars.roomcharcount = 0;
  vars.itemcount = 0;
  vars.roomcount = 0;
  readcursors(vars, in);
  vars.mouse.currentbefehl = 1;
  setrightclick(vars);

  Definitions defs(vars, cp);
  bool skipping = false;  // inside lines that belong to no known section
  std::optional<std::string_view> line;
  if (!in.atend()) line = in.next("");
  while (line) {
    const std::string_view header = *line;
    // Room objects are missing from this test because readroom takes them itself.
    const bool known =
        header.starts_with(layout::roomheader) || header.starts_with(layout::itemheader) ||
        header.starts_with(layout::objectheader) || header.starts_with(layout::characterheader) ||
        header.starts_with(layout::roomcharheader);
    // A run of unknown lines gives one note, for its first line. Empty lines are not reported and
    // do not end the run, so an unknown header, a blank and two more lines produce a single
    // message.
    if (!known && !header.empty() && !skipping)
      consolenote(vars, in, "unknown section \"" + std::string(header) + "\" skipped.");
    if (!header.empty()) skipping = !known;
    if (header.starts_with(layout::roomheader)) {
      // readroom has already fetched the following line. Going on to the read at the bottom would
      // drop it, and with it a section header.
      line = readroom(vars, in, header, defs);
      continue;
    }
    if (header.starts_with(layout::itemheader))
      readitem(vars, in, header, defs);
    else if (header.starts_with(layout::objectheader))
      readobject(vars, in, header, defs);
    else if (header.starts_with(layout::characterheader))
      readcharacter(vars, in, header, defs);
    else if (header.starts_with(layout::roomcharheader))
      readroomchar(vars, in, header, defs);
    // At the end of the member the line stays empty, which ends the loop.
    line = std::nullopt;
    if (!in.atend()) line = in.next("");
  }
  return defs.objects;
}

}  // namespace quillo
