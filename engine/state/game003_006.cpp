// game.003 (scripts), game.005 (archive password) and game.006 (sound
// lists): sections headed by "//" lines, attached to the elements read from
// game.002.

#include <stdexcept>

#include "common/text.hpp"
#include "engine/state/console.hpp"
#include "engine/state/gamedata_layout.hpp"
#include "engine/state/gamedata_reader.hpp"
#include "engine/state/lookups.hpp"
#include "engine/state/name_index.hpp"
#include "engine/state/script_text.hpp"

namespace quillo {

namespace {

// Chooses which list of an element is filled: the script list or exlist. It also decides how named
// scripts are numbered and whether walk-map cells are accepted.
enum class Lists { scripts, sounds };

struct Section {
  std::string_view header;
  TStringList lines;  // the non-empty lines, as written
};

// Where a section's lines go; nothing with a console line when its header
// names no element or is unknown.
class SectionTarget {
 public:
  // Rooms and items must already be in vars, as their names are indexed here once. Named scripts
  // are indexed for the sound lists alone; in the script pass they are created while reading.
  SectionTarget(Mainvars& vars, const MemberLines& in, Lists lists)
      : vars_(vars),
        in_(in),
        lists_(lists),
        rooms_(vars, roomindex),
        items_(vars, itemindex),
        cutscenenames_(vars, cutsceneindex) {
    rooms_.addall(vars.rooms, &Rroom::name);
    items_.addall(vars.items, &RItem::name);
    if (lists == Lists::sounds) cutscenenames_.addall(vars.cutscenes, &Rcutscene::name);
  }

  // The header's start picks the kind of element. A null result has already been reported where
  // needed, so the caller just passes over the section's lines. The character and object headers
  // mean those placed in rooms, not their definitions.
  TStringList* find(std::string_view header) {
    if (header.starts_with(layout::roomheader)) return room(header);
    if (header.starts_with(layout::cutsceneheader)) return cutscene(header);
    if (header.starts_with(layout::itemheader)) return item(header);
    if (header.starts_with(layout::characterheader)) return roomchar(header);
    if (header.starts_with(layout::objectheader)) return roomobj(header);
    if (lists_ == Lists::scripts && header.starts_with(layout::walkmapheader))
      return walkcell(header);
    note("unknown section \"" + std::string(header) + "\" skipped.");
    return nullptr;
  }

  // Counts named scripts created in the script pass; it stays 0 for sound lists.
  int cutscenecount() const { return cutscenes_; }

 private:
  TStringList& pick(TStringList& script, TStringList& sounds) const {
    return lists_ == Lists::scripts ? script : sounds;
  }

  void note(const std::string& text) const { consolenote(vars_, in_, text); }

  // Returns null so that a lookup can report and give up in one statement.
  TStringList* missing(std::string_view kind, std::string_view name) const {
    note("no " + std::string(kind) + " \"" + std::string(name) + "\"; its section is skipped.");
    return nullptr;
  }

  TStringList* room(std::string_view header) {
    const std::string name = sectionname(header, layout::roomheader);
    Rroom* room = vars_.rooms.get(rooms_.find(name));
    if (!room) return missing("room", name);
    return &pick(room->skript, room->exlist);
  }

  TStringList* cutscene(std::string_view header) {
    const std::string name = sectionname(header, layout::cutsceneheader);
    Rcutscene* scene = nullptr;
    if (lists_ == Lists::sounds) {
      scene = vars_.cutscenes.get(cutscenenames_.find(name));
      if (!scene) return missing("named script", name);
    } else {
      // In the script pass each such header takes the next free element, even when its name was
      // used before. In the sound pass the name must match an existing one.
      scene = vars_.cutscenes.get(cutscenes_ + 1);
      if (!scene) {
        // The first refusal is reported and later ones are silent; cutscenes_ stays at the number
        // really stored.
        if (refusedcutscenes_++ == 0) toomany(vars_, in_, vars_.cutscenes.hi(), "named scripts");
        return nullptr;
      }
      ++cutscenes_;
      // readgame006 finds the named script by this name, so the scripts have to be read first.
      scene->name = name;
    }
    return &pick(scene->skript, scene->exlist);
  }

  TStringList* item(std::string_view header) {
    const std::string name = sectionname(header, layout::itemheader);
    RItem* item = vars_.items.get(items_.find(name));
    if (!item) return missing("item", name);
    return &pick(item->skript, item->exlist);
  }

  TStringList* roomchar(std::string_view header) {
    const std::string name = sectionname(header, layout::characterheader);
    Rroomchar* rc = vars_.roomchars.get(roomcharindex(vars_, name, vars_.roomchars.hi()));
    if (!rc) return missing("room character", name);
    return &pick(rc->charskript, rc->exlist);
  }

  TStringList* roomobj(std::string_view header) {
    const std::string_view text = sectiontext(header, layout::objectheader);
    // An instance name is looked up within one room, so the header carries two fields: the
    // instance, then the room.
    const std::string instance = lowercase(getfield(text, 1));
    const std::string roomname = lowercase(getfield(text, 2));
    Rroom* room = vars_.rooms.get(rooms_.find(roomname));
    if (!room) return missing("room", roomname);
    Rroomobj* obj = room->objekt.edit(roomobjindex(*room, instance));
    // missing() puts quotes around the name, so the inner ones here close and reopen them: no
    // object "door" in room "hall"; its section is skipped.
    if (!obj) return missing("object", instance + "\" in room \"" + roomname);
    return &pick(obj->skript, obj->exlist);
  }

  // "#" with three digits each for column and row, or two digits each;
  // the room's name follows.
  TStringList* walkcell(std::string_view header) {
    const std::string_view text = sectiontext(header, layout::walkmapheader);
    // With "#012034hall" the width is 3, giving column 12, row 34 and the name from position 7.
    // Without the mark, "1234hall" uses width 2 and the name starts at position 5.
    const bool wide = !text.empty() && text.front() == '#';
    const size_t width = wide ? 3 : 2;
    const std::string_view digits = text.substr(wide ? 1 : 0);
    const int x = in_.integer(digits.substr(0, width), "the walk-map cell's column");
    // The minimum keeps substr from throwing when the header ends before the row; the integer
    // reader then gets an empty text.
    const int y = in_.integer(digits.substr(std::min(width, digits.size()), width),
                              "the walk-map cell's row");
    const std::string name = lowercase(fromposition(digits, static_cast<int>(2 * width) + 1));
    Rroom* room = vars_.rooms.get(rooms_.find(name));
    if (!room) return missing("room", name);
    TStringList* script = room->walkmap.editscript(x, y);
    if (!script) {
      note("walk-map cell (" + std::to_string(x) + ", " + std::to_string(y) +
           ") lies outside the grid; its section is skipped.");
      return nullptr;
    }
    return script;
  }

  Mainvars& vars_;
  // The same reader that readsections advances, held by reference, so this object must not outlive
  // it.
  const MemberLines& in_;
  Lists lists_;
  NameIndex rooms_;
  NameIndex items_;
  NameIndex cutscenenames_;  // game.006 only
  int cutscenes_ = 0;
  int refusedcutscenes_ = 0;
};

// Reads the sections from the next line to the end of the member; every
// section's non-empty lines replace the list its header names.
int readsections(Mainvars& vars, MemberLines& in, Lists lists) {
  SectionTarget targets(vars, in, lists);
  std::optional<std::string_view> header;
  // The first line is taken as a header whatever it looks like; if it matches no kind, find
  // reports it.
  if (!in.atend()) header = in.next("");
  while (header) {
    TStringList* list = targets.find(*header);
    // Clearing comes before the lines, so a second section for the same element replaces the first
    // instead of adding to it.
    if (list) list->clear();
    header = std::nullopt;
    // The lines are read even when there is no list, as that is how the next header is reached. If
    // none comes, header stays empty and the outer loop ends.
    while (!in.atend()) {
      const std::string_view line = in.next("");
      if (line.starts_with(layout::sectionstart)) {
        header = line;
        break;
      }
      if (list && !line.empty()) list->emplace_back(line);
    }
    // Comments are removed after the whole section is gathered, and from scripts alone; sound
    // lists keep their lines as written.
    if (list && lists == Lists::scripts && !list->empty()) stripcomments(*list);
  }
  return targets.cutscenecount();
}

}  // namespace

// Returns the number of named scripts stored. It must run after readgame002, whose rooms, items
// and placed elements receive the scripts.
int readgame003(Mainvars& vars, std::string_view member) {
  MemberLines in(std::string(layout::game003), member);
  in.skip(layout::unusedbeforescripts, "the lines before the scripts");
  return readsections(vars, in, Lists::scripts);
}

// Uses one line of the member. Digits that passwordfromdigits rejects with invalid_argument are
// reported through the reader instead, together with the line.
std::string readgame005(std::string_view member, const PasswordDivisors& divisors) {
  MemberLines in(std::string(layout::game005), member);
  const std::string_view line = in.next("the password digits");
  try {
    return passwordfromdigits(line, divisors);
  } catch (const std::invalid_argument& problem) {
    in.fail(problem.what(), line);
  }
}

// Runs after both earlier members: the elements come from game.002 and the named scripts from
// game.003.
void readgame006(Mainvars& vars, std::string_view member) {
  MemberLines in(std::string(layout::game006), member);
  readsections(vars, in, Lists::sounds);
}

}  // namespace quillo
