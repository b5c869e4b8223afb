/*
 * Turns keys and typed characters into edits of the console's input line, and on Return runs that
 * line. The line is first matched against built-in words, which report on the game state or print
 * a fixed answer; what matches none of them goes to the script interpreter. Log and history are
 * one list: answers go in through `say`, typed lines through `konsoleadd`, and the history is
 * found by walking the log backwards past the marked lines. `pos` counts steps back into that
 * history and `scrollpos` the scrolling of the log.
 */
#include "engine/input/developer_console.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "common/numbers.hpp"
#include "common/text.hpp"
#include "engine/script/dispatch.hpp"
#include "engine/state/console.hpp"
#include "engine/world/pathfinding.hpp"

namespace quillo {

namespace {

constexpr int pageup = 33;
constexpr int pagedown = 34;
constexpr int uparrow = 38;
constexpr int downarrow = 40;
constexpr int returnkey = 13;

// Answers take this path so that the history can tell them from typed lines; text given straight
// to `konsoleadd` can come back with the up arrow.
void say(Mainvars& m, std::string_view text) { konsoleadd(m, engineconsoleline(text)); }

std::string inquotes(std::string_view name) { return "\"" + std::string(name) + "\""; }

// Frames the title of an answer.
void titled(Mainvars& m, std::string_view title) {
  const std::string rule(32, '-');
  say(m, rule);
  say(m, title);
  say(m, rule);
}

// Works on any light that can be indexed from 1 to 3.
template <class Light>
std::string lights(const Light& light) {
  return std::to_string(light[1]) + ";" + std::to_string(light[2]) + ";" + std::to_string(light[3]);
}

// The n-th newest line of the log that is not the engine's own; the empty
// input when the log holds no such line any more.
std::string historyline(const Mainvars& m, int n) {
  // n counts down once per unmarked line from the newest. For a log of "a", a marked line and "b",
  // n = 1 gives "b", n = 2 gives "a" and n = 3 gives the empty string.
  for (auto line = m.konsole.liste.rbegin(); line != m.konsole.liste.rend(); ++line) {
    if (!line->empty() && line->front() == konsolemark) continue;
    if (--n == 0) return *line;
  }
  return {};
}

void roomquery(Mainvars& m, const std::string& name) {
  // At least 1, because the view position is divided by it below.
  const int cellsize = std::max(m.cellsize, 1);
  for (int r = 1; r <= std::min(m.roomcount, m.rooms.hi()); ++r) {
    const Rroom& room = m.rooms[r];
    if (room.name != name) continue;
    titled(m, "Room " + inquotes(name));
    say(m, "Width : " + std::to_string(room.width) + " Height : " + std::to_string(room.height));
    // Whole-number division: position 130 with a cell size of 32 shows as 4.
    say(m, "Viewposition : " + std::to_string(room.position.x / cellsize) + "/" +
               std::to_string(room.position.y / cellsize));
    say(m, "Light : " + lights(room.light));
    return;
  }
  say(m, "Room " + inquotes(name) + " not found.");
}

// Searches the rooms in order and reports the first object whose instance matches exactly,
// capitals included; a second one of the same name in a later room is not shown.
void objectquery(Mainvars& m, const std::string& name) {
  for (int r = 1; r <= std::min(m.roomcount, m.rooms.hi()); ++r) {
    const Rroom& room = m.rooms[r];
    if (room.name.empty()) continue;
    // Bounded by both the room's own count and what the list stores, so a count larger than the
    // list does not read past it.
    for (int n = 1; n <= std::min(room.maxobj, room.objekt.stored()); ++n) {
      const Rroomobj& object = room.objekt[n];
      if (object.instance != name) continue;
      titled(m, "Object " + inquotes(name));
      say(m, "State : " + std::to_string(object.zustand));
      say(m, "Position : " + std::to_string(roundint(object.position.x)) + "/" +
                 std::to_string(roundint(object.position.y)));
      say(m, "Light : " + lights(object.lightist));
      return;
    }
  }
  say(m, "Object " + inquotes(name) + " not found.");
}

// The cell size of the room the character stands in.
double standingcellsize(const Mainvars& m, const Rroomchar& c) {
  // A character whose `iswhere` names no room falls back to the general cell size.
  for (int r = 1; r <= std::min(m.roomcount, m.rooms.hi()); ++r)
    if (m.rooms[r].name == c.iswhere) return roomcellsize(m, m.rooms[r]);
  return m.cellsize;
}

// Cells count from 1: pixel 130 with a walk pixel of 2 and a cell size of 32 gives 128 / 32 = 4,
// shown as 5. Truncation goes towards zero, so a point less than one cell before the start also
// shows 1. The size is tested first to avoid dividing by zero.
std::string walkcell(double pixel, double walkpixel, double cellsize) {
  if (cellsize <= 0) return "0";
  return std::to_string(static_cast<long long>(std::trunc((pixel - walkpixel) / cellsize)) + 1);
}

void characterquery(Mainvars& m, const std::string& name) {
  for (int n = 1; n <= activeroomchars; ++n) {
    const Rroomchar& c = m.roomchars[n];
    if (c.instance != name) continue;
    const double cs = standingcellsize(m, c);
    titled(m, "Character " + inquotes(name));
    say(m, "Where : " + c.iswhere);
    say(m, "Char Zoom : " + std::to_string(c.charzoom_ist) + "%");
    say(m, "Position  (Pixel): " + std::to_string(roundint(c.position.x)) + "/" +
               std::to_string(roundint(c.position.y)));
    say(m, "Position  (Walkmap): " + walkcell(c.position.x, c.walkpixel.x, cs) + "/" +
               walkcell(c.position.y, c.walkpixel.y, cs));
    say(m, "Light : " + lights(c.lightist));
    return;
  }
  say(m, "Character " + inquotes(name) + " not found.");
}

void functionlist(Mainvars& m) {
  titled(m, "Functions currently running");
  bool any = false;
  for (const Rfunction& function : m.functions) {
    // An entry without a script name does not count as running.
    if (function.scriptname.empty()) continue;
    say(m, "   -" + function.scriptname);
    any = true;
  }
  if (!any) say(m, "The are no functions in progress.");
}

void variablecount(Mainvars& m) {
  const auto named = std::count_if(m.gameints.begin(), m.gameints.end(),
                                   [](const Rgameint& v) { return !v.name.empty(); });
  say(m, "There are currently " + std::to_string(named) + " numbers and strings in use.");
}

// The shown text lines, as plain (history) lines.
void textlinelist(Mainvars& m) {
  titled(m, "Textout Strings used so far");
  for (const RTextline& line : m.textlines)
    if (!line.showntext.empty()) konsoleadd(m, "\"" + line.name + "\" : " + line.showntext);
}

// The name a query asks for: the typed line after the query word, trimmed.
std::string queryname(const std::string& line, size_t wordlength) {
  // "room kitchen" with a word length of 5 leaves "kitchen". The cut is limited to the line's
  // length because substr throws beyond it.
  return std::string(trim_blanks_view(std::string_view(line).substr(std::min(wordlength, line.size()))));
}

// Runs a query word or a joke word; false when the line is neither.
bool builtinline(Mainvars& m, const std::string& line) {
  // The lower-case copy serves only to recognise the word; names are taken from the line as typed,
  // since the queries compare them exactly. Words match as prefixes, so "lollipop" is answered
  // like "lol".
  const std::string lower = lowercase(line);
  auto starts = [&](std::string_view word) { return lower.starts_with(word); };
  auto query = [&](auto answer, size_t wordlength) {
    // Logged before the answer, so the question stands above it and can be recalled. The joke
    // words log only their answer.
    konsoleadd(m, line);
    answer(m, queryname(line, wordlength));
  };
  if (starts("iddqd")) {
    say(m, "GodMode \"On\"");
  } else if (starts("efg")) {
    say(m, "Epic Failure Detected!");
  } else if (starts("fuck")) {
    say(m, "NO U!");
  } else if (starts("wow")) {
    say(m, "GTFO");
  } else if (starts("format")) {
    for (std::string_view text :
         {"Formatting...    ", ".....", "12%", "29%", "47%", "66%", "83%", "100%  DONE!"})
      say(m, text);
  } else if (starts("tolvar")) {
    say(m, "Kneel before your GOD!");
  } else if (starts("lol")) {
    say(m, "Glad one of us is having fun.");
  } else if (starts("dnstuff")) {
    say(m, "Hail to the King Baby!");
  } else if (starts("http://")) {
    say(m, "Does this actually look like a browser to you?");
  } else if (starts("room ")) {
    query(roomquery, 5);
  } else if (starts("object")) {
    query(objectquery, 6);
  } else if (starts("character")) {
    query(characterquery, 9);
  } else if (starts("char ")) {
    query(characterquery, 5);
  } else if (starts("functions")) {
    konsoleadd(m, line);
    functionlist(m);
  } else if (starts("variables")) {
    konsoleadd(m, line);
    variablecount(m);
  } else if (starts("textouts")) {
    konsoleadd(m, line);
    textlinelist(m);
  } else if (starts("fpsgraph")) {
    m.showfpsgraph = !m.showfpsgraph;
    say(m, "fpsgraph");
  } else if (!starts("timer")) {
    // A line starting with "timer" skips this return and counts as handled, with no answer and no
    // log entry.
    return false;
  }
  return true;
}

}  // namespace

void togglekonsole(Mainvars& m) {
  m.konsole.active = !m.konsole.active;
  if (m.konsole.active) return;
  m.konsole.pos = 0;
  m.konsole.scrollpos = 0;
}

void konsolekey(Mainvars& m, Services& s, int key) {
  Rkonsole& k = m.konsole;
  switch (key) {
    case pageup:
      // Stops while a line is still left to show: with five lines the position goes 0, 2, 4 and
      // stays. Page Down takes the same steps of two back to 0.
      if (k.scrollpos + 2 < static_cast<int>(k.liste.size())) k.scrollpos += 2;
      break;
    case pagedown:
      if (k.scrollpos > 0) k.scrollpos -= 2;
      break;
    case uparrow:
      if (k.pos < k.maxpos) {
        k.pos += 1;
        k.zeile = historyline(m, k.pos);
      }
      break;
    case downarrow:
      if (k.pos > 0) {
        k.pos -= 1;
        // Position 0 is the fresh line below the history, so coming back to it empties the input;
        // text typed before walking up is not kept.
        k.zeile = k.pos == 0 ? std::string() : historyline(m, k.pos);
      }
      break;
    case returnkey:
      runkonsoleline(m, s);
      break;
    default:
      break;
  }
}

void konsoletype(Mainvars& m, unsigned char character) {
  std::string& line = m.konsole.zeile;
  if (character == 8) {
    if (!line.empty()) line.pop_back();
    return;
  }
  // "^" and "\" are what the developer key types on the German and the
  // US layout, right after it opened the console.
  if (character < 32 || character == '{' || character == '}' || character == 127 || character == 182 ||
      character == '^' || character == '\\')
    return;
  line += static_cast<char>(character);
}

void runkonsoleline(Mainvars& m, Services& s) {
  Rkonsole& k = m.konsole;
  k.pos = 0;
  k.scrollpos = 0;
  // Has to be a copy: the trimmed view points into `zeile`, which is emptied next.
  const std::string line(trim_blanks_view(k.zeile));
  k.zeile.clear();
  if (line.empty()) return;
  if (builtinline(m, line)) return;
  // The script runs before its line is logged, so messages it adds to the log meanwhile stand
  // above the line, the reverse of the queries.
  runscriptline(m, s, line);
  konsoleadd(m, line);
}

}  // namespace quillo
