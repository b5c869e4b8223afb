/*
 * Turns a GameSource into the text lines of the game.dat members and packs them into a zip
 * archive. One function per member from game.001 to game.004 and game.006 builds its lines,
 * calling small helpers that append to one shared list. Most lines carry no label, so the order of
 * the appends is the format: adding, dropping or swapping one shifts the meaning of what follows.
 * gamemembers collects the members, and gamedatarchive joins their lines and zips them.
 */
#include "engine/state/gamedata_writer.hpp"

#include <stdexcept>

#include "common/codepage.hpp"
#include "common/numbers.hpp"
#include "common/text.hpp"
#include "engine/state/gamedata_layout.hpp"
#include "platform/archive/zip_writer.hpp"

namespace quillo {

namespace {

using Lines = std::vector<std::string>;

// True is written as -1, not 1.
std::string boolean(bool value) { return value ? "-1" : "0"; }

// Empty values keep their place, so {"a", "", "b"} gives "a;;b". Nothing is escaped here: a ";"
// inside a value would add a field, which is why script texts pass through encodesemicolon first.
std::string fields(const std::vector<std::string>& values) {
  std::string line;
  for (size_t k = 0; k < values.size(); ++k) line += (k ? ";" : "") + values[k];
  return line;
}

// `label` padded or cut so that `value` starts at `position`.
std::string labelled(std::string_view label, int position, std::string_view value) {
  // `position` counts from 1 and must be at least 1. "Fade style    :" has 15 characters, so with
  // position 16 it is neither padded nor cut and the value follows at once.
  std::string line(label.substr(0, static_cast<size_t>(position - 1)));
  line.resize(static_cast<size_t>(position - 1), ' ');
  return line + std::string(value);
}

// ";" inside a field written as its stand-in byte. Games are written in
// code page 1252.
std::string encodesemicolon(std::string_view text) {
  static const auto standin = semicolon_stand_in(codepage(1252));
  std::string out(text);
  for (char& c : out)
    if (c == ';') {
      if (!standin) throw std::invalid_argument("the code page has no stand-in for \";\"");
      c = static_cast<char>(*standin);
    }
  return out;
}

// Pads but does not cut: 7 at width 3 gives "007", while 1234 stays "1234". Where the width is
// fixed, the caller has to keep the value in range.
std::string zeropadded(int value, size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

void fontlines(Lines& out, const GameSource& game) {
  for (const FontSource& font : game.fonts) {
    // The line has ten fields whatever is set, and the layout's field numbers count from 1, hence
    // the "- 1". A default FontSource gives "font;;;;;;;;0;", with code page and spacing left
    // empty.
    std::vector<std::string> values(layout::fontfields);
    values[0] = font.name;
    if (font.codepage) values[layout::fontcodepagefield - 1] = std::to_string(*font.codepage);
    values[layout::fontfadefield - 1] = std::to_string(font.fade);
    if (font.spacing) values[layout::fontspacingfield - 1] = std::to_string(*font.spacing);
    out.push_back(fields(values));
  }
  // The number of fonts is not written; this line is what marks the end of the list.
  out.push_back(std::string(layout::fontend));
}

// Lines without a label are known by their place alone, so the sequence of the push_backs must
// stay as it is.
void settinglines(Lines& out, const SettingsSource& s) {
  out.push_back(boolean(s.use_bgimage));
  out.push_back(s.bgimage);
  out.push_back(labelled("Start scene  :", layout::startcutscenepos, s.startcutscene));
  out.push_back(s.mainscriptname);
  out.push_back(s.anyroomname);
  out.push_back(labelled("Fade style    :", layout::fadestylepos, std::to_string(s.fadestyle)));
  out.push_back(labelled("Flags   :", layout::flagspos, s.flags));
  out.push_back(std::to_string(s.actiontextoffset));
  out.push_back(boolean(s.menuisroom));
  out.push_back(s.menuroomname);
  // Three digits are promised to the reader: 45 is written "045".
  out.push_back(labelled("Taskbar edge:", layout::taskbaredgepos,
                         zeropadded(s.taskbaredge, layout::taskbaredgewidth)));
  out.push_back(labelled("Taskbar   :", layout::taskbarnamepos, s.taskbarname));
  out.push_back(labelled("Taskbar mode", layout::taskbarmodepos, std::to_string(s.taskbarmode)));
  out.push_back(fields({"Handle", s.taskbarhandle, s.cursormode}));
  out.push_back(boolean(s.usewheel));
  out.push_back(std::to_string(s.menufade));
  out.push_back(std::to_string(s.textscenefade));
  out.push_back(std::to_string(s.transparency));
  // An empty line that holds its place; without it the menu colours would move up by one.
  out.push_back("");
  out.push_back(
      labelled("Menu frame   :", layout::menuframecolorpos, std::to_string(s.menuframecolor)));
  out.push_back(
      labelled("Menu box colour  :", layout::menuboxcolorpos, std::to_string(s.menuboxcolor)));
  out.push_back(
      labelled("Menu text  :", layout::menutextcolorpos, std::to_string(s.menutextcolor)));
  // The separator stays when there is no info colour, so the second field is present but empty, as
  // in "255;".
  out.push_back(labelled("Text colours  :", layout::textcolorspos,
                         fields({std::to_string(s.offtextcolor),
                                 s.infotextcolor ? std::to_string(*s.infotextcolor) : ""})));
  for (int32_t value : {s.textscenebg, s.textsceneframe, s.textsceneframecolor, s.textscenecolor,
                        s.textscenehighlight, s.textscenetextcolor})
    out.push_back(std::to_string(value));
  for (bool value : {s.textsceneitems, s.duckmusic, s.usecoin, s.coinrightclick})
    out.push_back(boolean(value));
  out.push_back(s.popupcoinname);
  out.push_back(std::to_string(s.popupcoinfade));
  // The vertical offset goes before the horizontal one, the reverse of the x, y order used for
  // other points.
  out.push_back(std::to_string(s.popupcoinoffy));
  out.push_back(std::to_string(s.popupcoinoffx));
}

void dsplines(Lines& out, const GameSource& game) {
  // Writes 25 presets of seven lines each, 175 lines in all. Numbers beyond the given presets get
  // a default Rdsp, and presets after the 25th are left out.
  for (int n = 1; n <= layout::dspcount; ++n) {
    const Rdsp dsp =
        static_cast<size_t>(n) <= game.dsps.size() ? game.dsps[static_cast<size_t>(n - 1)] : Rdsp{};
    out.push_back(fields({"Preset", std::to_string(n), dsp.name, std::to_string(dsp.typ)}));
    for (int r = 1; r <= layout::dspvaluelines; ++r) {
      std::vector<std::string> values;
      for (int c = 1; c <= layout::dspvaluesperline; ++c)
        values.push_back(std::to_string(*round_to_int(
            dsp.werte[layout::dspvaluesperline * (r - 1) + c] * double{layout::dspscale})));
      out.push_back(fields(values));
    }
  }
}

// Two lines per entry and no count: in game.001 a list ends where the next section word stands, or
// with the member after the movies.
void medialines(Lines& out, const std::vector<MediaSource>& media) {
  for (const MediaSource& entry : media) {
    out.push_back(entry.name);
    out.push_back(entry.file);
  }
}

// The cursors have neither header nor number, so they are told apart by counting lines: the
// pictures of one cursor, then its six numbers, then the next cursor.
void cursorlines(Lines& out, const Rmouse& mouse) {
  out.insert(out.end(), layout::unusedbeforecursors, "");
  for (int c = mouse.frame.lo(); c <= mouse.frame.hi(); ++c) {
    for (const std::string& picture : mouse.frame[c]) out.push_back(picture);
    for (int32_t value : {mouse.commands[c], mouse.animspeed[c], mouse.clickpoint[c].x,
                          mouse.clickpoint[c].y, mouse.itempoint[c].x, mouse.itempoint[c].y})
      out.push_back(std::to_string(value));
  }
}

// Exactly one space separates word and name, as the reader skips one character there.
std::string header(std::string_view word, std::string_view name) {
  return std::string(word) + " " + std::string(name);
}

// An item takes 261 lines: the header, then ten states of 25 frames and one speed each. Unused
// frames are written as well, because the reader counts on full blocks.
void itemlines(Lines& out, const RItem& item) {
  out.push_back(header(layout::itemheader, item.name));
  for (int s = 1; s <= layout::itemstates; ++s) {
    for (int f = 1; f <= layout::itemframes; ++f) {
      const auto& frame = item.frame[s][f];
      // Just the second part is encoded; the first is written as it stands and must not hold a
      // ";".
      out.push_back(fields({frame[1], encodesemicolon(frame[2])}));
    }
    out.push_back(std::to_string(item.animspeed[s]));
  }
}

// Shared by objects and characters, whose frame rows may differ in type; a row has to be indexable
// from 1 to `count`. Each frame takes three lines, so 30 frames make 90.
template <class Row>
void framelines(Lines& out, const Row& frames, int count) {
  for (int f = 1; f <= count; ++f) {
    const Rframe& frame = frames[f];
    out.push_back(frame.image1);
    out.push_back(frame.image2);
    // The script line may hold ";" of its own, which unencoded would split it into further fields.
    out.push_back(
        fields({std::to_string(frame.x1), std::to_string(frame.y1), std::to_string(frame.x2),
                std::to_string(frame.y2), encodesemicolon(frame.skriptzeile)}));
  }
}

// Four lines of head data, then ten states of 90 frame lines and a speed: 4 + 10 * 91 = 914 lines
// per object.
void objectlines(Lines& out, const Robj& obj) {
  out.push_back(header(layout::objectheader, obj.name));
  out.push_back(std::to_string(obj.width));
  out.push_back(std::to_string(obj.height));
  out.push_back(boolean(obj.drawadd));
  for (int s = 1; s <= layout::objstates; ++s) {
    framelines(out, obj.frame[s], layout::objframes);
    out.push_back(std::to_string(obj.animspeed[s]));
  }
}

void characterlines(Lines& out, const Rcharacter& ch) {
  out.push_back(header(layout::characterheader, ch.name));
  out.push_back(std::to_string(ch.textcolor));
  out.push_back(std::to_string(ch.walkspeed));
  for (bool value : {ch.dontzoom, ch.useleft, ch.memres, ch.ghost}) out.push_back(boolean(value));
  out.push_back(ch.walksound_name);
  // The pair of iterators builds a vector of the whole range, so the extra names share one line.
  out.push_back(fields({ch.extranames.begin(), ch.extranames.end()}));
  out.push_back(std::to_string(ch.defaultfont));
  out.push_back(std::to_string(ch.charzoom));
  // Each of the 36 sets takes 4 + 90 + 1 = 95 lines: sizes and middle point, frames, then the
  // speed.
  for (int a = 1; a <= layout::charsets; ++a) {
    // The list needs a single element type, so width and height are brought to int32_t; the braces
    // would not compile for a type that could lose values.
    for (int32_t value :
         {int32_t{ch.width[a]}, int32_t{ch.height[a]}, ch.middle[a].x, ch.middle[a].y})
      out.push_back(std::to_string(value));
    framelines(out, ch.frame[a], layout::charframes);
    out.push_back(std::to_string(ch.animspeed[a]));
  }
}

// Positions are kept as float but written as whole numbers. The value must round to an int, as the
// result is used unchecked.
std::string whole(float value) { return std::to_string(*round_to_int(value)); }

void roomcharlines(Lines& out, const Rroomchar& rc) {
  out.push_back(header(layout::roomcharheader, rc.instance));
  out.push_back(rc.source);
  out.push_back(rc.iswhere);
  out.push_back(whole(rc.position.x));
  out.push_back(whole(rc.position.y));
  out.push_back(std::to_string(rc.startdirection));
  out.push_back(boolean(rc.moveable));
  out.push_back("");
}

// Eight lines per shape, whether it is active or not, so the lines after the shapes stay in place.
void fxshapelines(Lines& out, const Rfxshape& shape) {
  out.push_back(fields({boolean(shape.active), boolean(shape.useroompos)}));
  out.push_back(std::to_string(shape.style));
  out.push_back(shape.roomname);
  out.push_back(std::to_string(shape.middle));
  out.push_back(std::to_string(shape.mirrorview.x));
  out.push_back(std::to_string(shape.mirrorview.y));
  out.push_back(std::to_string(shape.strength));
  std::vector<std::string> corners;
  // The corners go on one line as x;y pairs, in the order they are stored.
  for (const TPoint& corner : shape.ecken) {
    corners.push_back(std::to_string(corner.x));
    corners.push_back(std::to_string(corner.y));
  }
  out.push_back(fields(corners));
}

void roomobjlines(Lines& out, const Rroomobj& obj) {
  out.push_back(header(layout::roomobjheader, obj.instance));
  out.push_back(obj.source);
  out.push_back(whole(obj.position.x));
  out.push_back(whole(obj.position.y));
  for (int32_t value : {obj.zustand, obj.viewstyle, obj.viewpoint, obj.middleplus})
    out.push_back(std::to_string(value));
  out.push_back("");
}

// Writes the room's fixed lines first and its objects last, since their number varies.
void roomlines(Lines& out, const RoomSource& source) {
  const Rroom& room = source.room;
  out.push_back(header(layout::roomheader, room.name));
  for (int32_t value : {room.width, room.height, room.position.x, room.position.y, room.deepline1,
                        room.deepline2, room.zoomfactor})
    out.push_back(std::to_string(value));
  out.push_back(room.mainimage);
  out.push_back(room.paraimage);
  out.push_back(boolean(room.doppelwalkmap));
  // The three light values go out from index 3 down to 1.
  out.push_back(fields({std::to_string(room.light[3]), std::to_string(room.light[2]),
                        std::to_string(room.light[1])}));
  for (const Rfxshape& shape : room.fxshape) fxshapelines(out, shape);
  out.push_back(boolean(room.has_itemmap));
  // Written even when has_itemmap is false; the line before it tells whether the map counts.
  out.push_back(fields({std::to_string(room.itemmap.Left), std::to_string(room.itemmap.Top),
                        std::to_string(room.itemmap.Right), std::to_string(room.itemmap.Bottom),
                        format_real(room.itemwidth), format_real(room.itemheight),
                        std::to_string(room.itemspacing)}));
  // Taken over unchanged, and its length picks the grid when read: 96 * 48 cells of two characters
  // are 9216, below the 15001 from which a line counts as fine.
  out.push_back(source.walkmap);
  // No count is written; each object announces itself by its own header, which starts with ";;"
  // and so differs from the "//" of a new section.
  for (int k = 1; k <= room.maxobj; ++k) roomobjlines(out, room.objekt[k]);
}

// A section of game.003 or game.006.
void sectionlines(Lines& out, std::string headerline, const TStringList& lines) {
  // No end line follows the content: a section is closed by the next header or the end of the
  // member.
  out.push_back(std::move(headerline));
  out.insert(out.end(), lines.begin(), lines.end());
}

// The room is part of the key, because objects in different rooms may share an instance name:
// "//Object lamp;cellar".
std::string objectheaderline(const Rroom& room, const Rroomobj& obj) {
  return header(layout::objectheader, obj.instance + ";" + room.name);
}

std::string cellheaderline(const CellScript& cell) {
  // The numbers run together without a separator, so their width must be fixed. Column 5, row 7 of
  // "Hall" gives "0507Hall", or "#005007Hall" in the wide form. The form is not chosen here: a
  // column or row above 99 needs `wide` set by the caller.
  const size_t width = cell.wide ? 3 : 2;
  std::string text = cell.wide ? "#" : "";
  text += zeropadded(cell.column, width);
  text += zeropadded(cell.row, width);
  text += cell.room;
  return header(layout::walkmapheader, text);
}

using Pick = const TStringList& (*)(const TStringList& script, const TStringList& sounds);

// The sections of every element with a list; `allcutscenes` writes every named script, even an
// empty one (named scripts are numbered by their sections).
void elementsections(Lines& out, const GameSource& game, Pick pick, bool allcutscenes) {
  // One walk serves both game.003 and game.006: `pick` gets an element's script and sound list and
  // returns the one to write. Elements whose picked list is empty get no section, apart from
  // cutscenes when `allcutscenes` is set.
  for (const RoomSource& source : game.rooms) {
    const Rroom& room = source.room;
    if (!pick(room.skript, room.exlist).empty())
      sectionlines(out, header(layout::roomheader, room.name), pick(room.skript, room.exlist));
    for (int k = 1; k <= room.maxobj; ++k) {
      const Rroomobj& obj = room.objekt[k];
      if (!pick(obj.skript, obj.exlist).empty())
        sectionlines(out, objectheaderline(room, obj), pick(obj.skript, obj.exlist));
    }
  }
  for (const Rcutscene& scene : game.cutscenes)
    if (allcutscenes || !pick(scene.skript, scene.exlist).empty())
      sectionlines(out, header(layout::cutsceneheader, scene.name),
                   pick(scene.skript, scene.exlist));
  for (const RItem& item : game.items)
    if (!pick(item.skript, item.exlist).empty())
      sectionlines(out, header(layout::itemheader, item.name), pick(item.skript, item.exlist));
  // These are instances placed in rooms, yet they go under "//Character", the word that game.002
  // uses for the definitions.
  for (const Rroomchar& rc : game.roomchars)
    if (!pick(rc.charskript, rc.exlist).empty())
      sectionlines(out, header(layout::characterheader, rc.instance),
                   pick(rc.charskript, rc.exlist));
}

// Both picks return a reference to their argument, so no list is copied; the element must outlive
// its use.
const TStringList& scripts(const TStringList& script, const TStringList&) { return script; }
const TStringList& sounds(const TStringList&, const TStringList& exlist) { return exlist; }

}  // namespace

std::vector<std::string> game001lines(const GameSource& game) {
  // The version line is followed by three empty lines that the reader passes over.
  Lines out{game.version, "", "", ""};
  fontlines(out, game);
  out.insert(out.end(), layout::unusedafterfonts, "");
  settinglines(out, game.settings);
  dsplines(out, game);
  out.push_back(labelled("Link word :", layout::linkwordpos, game.linkword));
  out.push_back(labelled("Give word :", layout::linkwordpos, game.giveword));
  out.push_back(labelled("No command:", layout::linkwordpos, game.nocommand));
  out.push_back("Variables :");
  // The state is joined straight to the name: "door" gives "door-1" when checked and "door0" when
  // not.
  for (const RGamebool& entry : game.booleans) out.push_back(entry.name + boolean(entry.checked));
  out.push_back(std::string(layout::commandsline));
  for (const CommandSource& command : game.commands) {
    out.push_back(command.word);
    out.push_back(command.text);
  }
  // The two pool words stand one after the other with no entries between; the media lists start
  // after the images line.
  out.push_back(std::string(layout::mediapoolline));
  out.push_back(std::string(layout::gamepoolline));
  out.push_back(std::string(layout::imagesline));
  medialines(out, game.images);
  out.push_back(std::string(layout::soundsline));
  medialines(out, game.sounds);
  out.push_back(std::string(layout::musicline));
  medialines(out, game.music);
  out.push_back(std::string(layout::movieline));
  medialines(out, game.movies);
  return out;
}

std::vector<std::string> game002lines(const GameSource& game) {
  Lines out;
  // The cursors must come first, as they have no header by which a reader could find them.
  cursorlines(out, game.mouse);
  // `order` decides what is written: a kind missing from it is left out, and one listed twice is
  // written twice.
  for (ElementKind kind : game.order) switch (kind) {
      case ElementKind::items:
        for (const RItem& item : game.items) itemlines(out, item);
        break;
      case ElementKind::objects:
        for (const Robj& obj : game.objects) objectlines(out, obj);
        break;
      case ElementKind::characters:
        for (const Rcharacter& ch : game.characters) characterlines(out, ch);
        break;
      case ElementKind::roomchars:
        for (const Rroomchar& rc : game.roomchars) roomcharlines(out, rc);
        break;
      case ElementKind::rooms:
        for (const RoomSource& room : game.rooms) roomlines(out, room);
        break;
    }
  return out;
}

std::vector<std::string> game003lines(const GameSource& game) {
  Lines out(layout::unusedbeforescripts, "");
  // Cutscenes are written even without a script, since dropping an empty one would renumber those
  // after it.
  elementsections(out, game, scripts, true);
  // Cell scripts come last and, unlike the elements, are written even when empty.
  for (const CellScript& cell : game.cellscripts)
    sectionlines(out, cellheaderline(cell), cell.script);
  return out;
}

std::vector<std::string> game004lines(const std::vector<RLang>& languages) {
  // One empty line stands first, which readgame004 skips.
  Lines out{""};
  for (size_t n = 0; n < languages.size(); ++n) {
    const RLang& lang = languages[n];
    // Must list the members in the order of `languagelists` in game004.cpp, which reads them back
    // by place.
    const TStringList* lists[] = {&lang.speech,         &lang.voicespeech, &lang.offspeech,
                                  &lang.voiceoffspeech, &lang.showinfo,    &lang.textout,
                                  &lang.setstring,      &lang.row,         &lang.kommandos};
    for (size_t k = 0; k < std::size(lists); ++k) {
      out.insert(out.end(), lists[k]->begin(), lists[k]->end());
      const bool last = k + 1 == std::size(lists);
      if (!last)
        out.push_back(std::string(layout::languageend));
      else if (n + 1 < languages.size())
        out.push_back(std::string(layout::languageend) + languages[n + 1].name);
    }
  }
  return out;
}

std::vector<std::string> game006lines(const GameSource& game) {
  Lines out;
  // Picks the sound lists; a cutscene without sounds is left out here, unlike in game.003.
  elementsections(out, game, sounds, false);
  return out;
}

std::vector<MemberText> gamemembers(const GameSource& game, const PasswordDivisors& divisors) {
  std::vector<MemberText> members{{std::string(layout::game001), game001lines(game)},
                                  {std::string(layout::game002), game002lines(game)},
                                  {std::string(layout::game003), game003lines(game)}};
  if (game.languages)
    members.push_back({std::string(layout::game004), game004lines(*game.languages)});
  // readgameelements decodes with passworddivisors(), so a password meant for it has to be written
  // with the same divisors.
  if (game.password)
    members.push_back({std::string(layout::game005), {passworddigits(*game.password, divisors)}});
  // Added even when it has no lines, because the reader refuses a game.dat without game.006.
  members.push_back({std::string(layout::game006), game006lines(game)});
  return members;
}

// Keeps the order of `members` and checks nothing about them, so a list with a member changed or
// removed is packed just the same.
std::string gamedatarchive(const std::vector<MemberText>& members) {
  std::vector<ZipMember> zipped;
  for (const MemberText& member : members)
    zipped.push_back({member.name, join_lines(member.lines)});
  return zip_archive(zipped);
}

}  // namespace quillo
