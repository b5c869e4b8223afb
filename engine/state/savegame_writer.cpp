/*
 * Turns the game state into the text of a saved game and stores it in the file of a slot. savetext
 * passes one list of lines through five section writers in a fixed order: header, scripts, rooms,
 * room characters, settings. It then cleans the lines and joins them. Some lines begin with a tag
 * such as "r;", while others carry none and are told apart only by their place, so the order of
 * the pushes is part of the format.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "common/files.hpp"
#include "engine/state/console.hpp"
#include "engine/state/save_records.hpp"
#include "engine/state/savegame.hpp"

namespace quillo {

namespace {

// Writes one line for each entry of the line table, in table order and without a tag, so
// reordering such a table changes the saved format.
template <class R>
void writebody(std::vector<std::string>& out, const Lines<R>& lines, const R& record) {
  for (const Line<R>& line : lines) out.push_back(line.write(record));
}

std::string tagged(const std::string& tag, const std::string& fields) { return tag + ";" + fields; }

// The cursor mode word. A game with both flags set gets "all", which this
// reader restores and other readers leave alone.
std::string cursormode(const Rmouse& mouse) {
  if (mouse.intelligent) return mouse.donothing ? "all" : "int";
  return mouse.donothing ? "not" : "cla";
}

void writeheader(std::vector<std::string>& out, const Mainvars& m) {
  writebody(out, headerlines(), m);
  // Each running timer takes two lines, the waiting statement and then its ticks left. Slots at
  // zero or below are left out and slot numbers are not saved, so the "end" below marks where the
  // pairs stop.
  for (int slot = m.timerticks.lo(); slot <= m.timerticks.hi(); ++slot) {
    if (m.timerticks[slot] <= 0) continue;
    out.push_back(m.timerlines[slot]);
    out.push_back(std::to_string(m.timerticks[slot]));
  }
  out.push_back("end");
  writebody(out, textmodelines(), m);
  writeinventories(out, m.inventories, m.inventorycounts);
}

void writescripts(std::vector<std::string>& out, const Mainvars& m) {
  for (int k = m.cutscenes.lo(); k <= m.cutscenes.hi(); ++k) {
    // An empty name marks a free slot here and in the loops below. The level lines follow their
    // "t" line untagged and come from the rows element with the same index as the cutscene.
    if (m.cutscenes[k].name.empty()) continue;
    out.push_back(tagged("t", m.cutscenes[k].name));
    for (const auto& level : m.textmode.rows[k]) out.push_back(levelline(level));
  }
  for (const RGamebool& boolean : m.gamebools)
    if (!boolean.name.empty()) out.push_back(tagged("b", booleanline().write(boolean)));
  for (const Rgameint& variable : m.gameints)
    if (!variable.name.empty()) out.push_back(tagged("i", variableline().write(variable)));
  for (const Rfunction& function : m.functions)
    if (!function.scriptname.empty()) out.push_back(tagged("u", functionline().write(function)));
  // Text lines are written with their slot number and without a test for an empty name, so free
  // slots appear too.
  for (int k = m.textlines.lo(); k <= m.textlines.hi(); ++k)
    out.push_back(tagged("z", std::to_string(k) + ";" + textline().write(m.textlines[k])));
  for (const RItem& item : m.items)
    if (!item.name.empty()) out.push_back(tagged("m", itemline().write(item)));
}

void writerooms(std::vector<std::string>& out, const Mainvars& m) {
  for (const Rroom& room : m.rooms) {
    if (room.name.empty()) continue;
    out.push_back(tagged("r", roomline().write(room)));
    out.push_back(walkmapline(room.walkmap));
  }
  // Objects come in a second pass, after the lines of all named rooms. Each "o" line therefore
  // repeats its room's name, and the untagged queue line must directly follow it.
  for (const Rroom& room : m.rooms) {
    if (room.name.empty()) continue;
    for (int k = room.objekt.lo(); k < room.objekt.lo() + room.objekt.stored(); ++k) {
      const Rroomobj& object = room.objekt[k];
      if (object.instance.empty()) continue;
      out.push_back(tagged("o", room.name + ";" + roomobjline().write(object)));
      out.push_back(objectqueueline(object.zustand_speicher));
    }
  }
  // A group keeps its slot number in the line, so skipping unnamed groups loses no position: a
  // group in slot 3 is written as "g;3;" and its fields.
  for (int k = m.groups.lo(); k <= m.groups.hi(); ++k)
    if (!m.groups[k].name.empty())
      out.push_back(tagged("g", std::to_string(k) + ";" + groupline().write(m.groups[k])));
}

void writeroomchars(std::vector<std::string>& out, const Mainvars& m) {
  for (const Rroomchar& ch : m.roomchars) {
    // One character is a run of lines: the tagged fields, its queue, one inventory position, then
    // its inventories. Only the first has a tag, so the run must stay unbroken.
    if (ch.instance.empty()) continue;
    out.push_back(tagged("c", roomcharline().write(ch)));
    out.push_back(charqueueline(ch.zustandspeicher));
    out.push_back(std::to_string(ch.inventory_pos[1]));
    writeinventories(out, ch.inventory, ch.inventorycount);
  }
}

void writesettings(std::vector<std::string>& out, const Mainvars& m, double timerspeed) {
  out.push_back("x");
  writebody(out, particlelines(), m.particleset);
  out.push_back("f");
  out.push_back("-1");
  // The effect lines need values from three places, so they are gathered in a temporary record
  // just for this call.
  writebody(out, effectlines(), SavedEffects{m.effects, timerspeed, m.antialias});
  out.push_back("1");
  writebody(out, darkzoomlines(), m.effects);
  out.push_back("2");
  for (const Rlightning& lightning : m.lightnings) out.push_back(lightningline().write(lightning));
  out.push_back(tagged("l", languageline().write(m)));
  out.push_back(tagged("d", runspeedline().write(m)));
  out.push_back(tagged("3", cursormode(m.mouse)));
  out.push_back(tagged("4", offspeechline().write(m)));
}

}  // namespace

// The break cleaning comes last so that it covers the lines of all sections. It replaces character
// for character, so a carriage return and line feed pair becomes two blanks and no line changes
// length.
std::string savetext(const Mainvars& m, double timerspeed) {
  std::vector<std::string> out;
  writeheader(out, m);
  writescripts(out, m);
  writerooms(out, m);
  writeroomchars(out, m);
  writesettings(out, m, timerspeed);
  // A line break inside a text would split its line and shift every line
  // after it; the text keeps a blank in its place.
  for (std::string& line : out)
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return join_lines(out);
}

void writesavegame(Mainvars& m, double timerspeed, int slot) {
  write_file_atomic(savefile(slot, m.savefolder, m.tempfolder), savetext(m, timerspeed));
  savedline(m, slot);
}

void savedline(Mainvars& m, int slot) {
  konsoleadd(m, engineconsoleline("Game saved to slot " + std::to_string(slot) + "."));
}

}  // namespace quillo
