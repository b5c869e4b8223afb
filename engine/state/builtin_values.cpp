/*
 * Answers references to built-in names with text taken from the game state or the clock.
 * builtinvalue walks one table, matches the name whole or by its prefix, and calls that entry's
 * function, which leans on small helpers to find a character, object, room or pad and format the
 * value. Nothing here changes the state, and a failed lookup ends in "0" or empty text instead of
 * an error.
 */
#include "engine/state/builtin_values.hpp"

#include <cstdio>

#include "common/numbers.hpp"
#include "common/text.hpp"
#include "engine/state/arithmetic.hpp"
#include "engine/state/date_time.hpp"
#include "engine/state/lookups.hpp"

namespace quillo {

namespace {

std::string rounded(double value) { return std::to_string(roundint(value)); }

// In number mode the text is in fixed notation without an exponent, so evaluate_arithmetic can
// read it back; otherwise format_real decides the form. Among the built-ins only the zoom values
// depend on this.
std::string realtext(double value, bool numbermode) {
  return numbermode ? currentvalue_text(value) : format_real(value);
}

// Pads minutes and seconds only: 9:05 reads as "9" and "05", since the hour is written without
// padding.
std::string twodigits(int value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", value);
  return buf;
}

// An empty name is turned away before the search, because unused character slots have an empty
// instance name. The result points into the state's own table and is nullptr when there is no such
// character.
const Rroomchar* namedchar(const Mainvars& m, std::string_view instance) {
  if (instance.empty()) return nullptr;
  return m.roomchars.get(roomcharindex(m, instance, m.roomchars.hi()));
}

// The character `focuschar` names; nullptr for "none" or a name nobody has.
const Rroomchar* focused(const Mainvars& m) {
  return m.focuschar == "none" ? nullptr : namedchar(m, m.focuschar);
}

// The room object with that instance name: the first in each room, the one
// of the last room that has one.
const Rroomobj* namedobj(const Mainvars& m, std::string_view instance) {
  if (instance.empty()) return nullptr;
  const Rroomobj* found = nullptr;
  for (const Rroom& room : m.rooms) {
    if (room.objekt.stored() == 0) continue;  // no placed objects
    // The search goes on after a hit, so a later room's object replaces an earlier one of the same
    // name.
    if (int slot = roomobjindex(room, instance); slot > 0) found = &room.objekt[slot];
  }
  return found;
}

// A character's position on one axis, relative to its walk pixel.
std::string charpos(const Rroomchar* c, float TPoint2::*axis, std::string_view none) {
  // The difference is taken before rounding, so only one rounding error can enter: 120.6 less 20.4
  // gives 100, where rounding each first would give 101. The caller chooses the text for a missing
  // character: "0" for the focused one, empty for one asked for by name.
  return c ? rounded(double(c->position.*axis) - double(c->walkpixel.*axis)) : std::string(none);
}

// Unlike charpos, this takes the position as it is, with no walk pixel subtracted.
std::string objpos(const Rroomobj* o, float TPoint2::*axis) {
  return o ? rounded(o->position.*axis) : "";
}

std::string zoomtext(const Rroomchar* c, bool numbermode, std::string_view none) {
  return c ? realtext(c->zoom, numbermode) : std::string(none);
}

// The current room's scroll position in pixels, or in cells when `cells`.
std::string roomscroll(const Mainvars& m, int32_t TPoint::*axis, bool cells) {
  // The current room may be missing, for instance before one is shown, and then both units read
  // "0".
  const Rroom* room = m.rooms.get(m.currentroom);
  if (!room) return "0";
  if (!cells) return std::to_string(room->position.*axis);
  // The check keeps a cell size of zero from being divided by.
  return m.cellsize > 0 ? std::to_string(room->position.*axis / m.cellsize) : "0";
}

std::string roomname(const Mainvars& m) {
  const Rroom* room = m.rooms.get(m.currentroom);
  // The empty test also protects the access to the first character below.
  if (!room || room->name.empty()) return "";
  // A copy is capitalised, so the room keeps its stored name for lookups.
  std::string name = room->name;
  name[0] = uppercase(name[0]);
  return name;
}

// An axis of game pad 2 when the argument starts with "2", else of pad 1.
std::string padaxis(const Mainvars& m, std::string_view pad, int32_t Rgamepad::*axis) {
  // Only the first character counts: "2" and "25" both mean pad 2, while an empty argument or "3"
  // falls to pad 1.
  return std::to_string(m.gamepads[pad.starts_with('2') ? 2 : 1].*axis);
}

// A built-in whose name ends in ":" takes the rest of the reference as its
// argument; the others match the whole reference.
struct Builtin {
  std::string_view name;
  bool inner;  // also read inside a nested reference
  // A plain function pointer, which lambdas without captures convert to, so the table can be
  // constexpr. Every entry has the same parameters and leaves those it does not need unnamed.
  std::string (*value)(const Mainvars& m, const Clock& clock, std::string_view arg, bool numbermode);
};

using Arg = std::string_view;

// The first match wins, so order matters once one name ending in ":" begins with another: an entry
// "obj:x:" placed after "obj:" would never be reached. "charx" and "charx:" do not clash, as the
// one without a colon must match completely.
constexpr Builtin builtins[] = {
    {"mousex", true, [](const Mainvars& m, const Clock&, Arg, bool) { return std::to_string(m.mousepos.x); }},
    {"mousey", true, [](const Mainvars& m, const Clock&, Arg, bool) { return std::to_string(m.mousepos.y); }},
    {"charx", true,
     [](const Mainvars& m, const Clock&, Arg, bool) { return charpos(focused(m), &TPoint2::x, "0"); }},
    {"chary", true,
     [](const Mainvars& m, const Clock&, Arg, bool) { return charpos(focused(m), &TPoint2::y, "0"); }},
    {"charx:", true,
     [](const Mainvars& m, const Clock&, Arg a, bool) { return charpos(namedchar(m, a), &TPoint2::x, ""); }},
    {"chary:", true,
     [](const Mainvars& m, const Clock&, Arg a, bool) { return charpos(namedchar(m, a), &TPoint2::y, ""); }},
    {"obj:", false,
     [](const Mainvars& m, const Clock&, Arg a, bool) {
       const Rroomobj* o = namedobj(m, a);
       // Empty text keeps a missing object apart from one whose zustand is 0.
       return o ? std::to_string(o->zustand) : "";
     }},
    {"objx:", true,
     [](const Mainvars& m, const Clock&, Arg a, bool) { return objpos(namedobj(m, a), &TPoint2::x); }},
    {"objy:", true,
     [](const Mainvars& m, const Clock&, Arg a, bool) { return objpos(namedobj(m, a), &TPoint2::y); }},
    {"charzoom", true,
     [](const Mainvars& m, const Clock&, Arg, bool num) { return zoomtext(focused(m), num, "0"); }},
    {"charzoom:", true,
     [](const Mainvars& m, const Clock&, Arg a, bool num) { return zoomtext(namedchar(m, a), num, ""); }},
    {"hour", true,
     [](const Mainvars&, const Clock& clock, Arg, bool) { return std::to_string(timepart(clock, 1)); }},
    {"minute", true, [](const Mainvars&, const Clock& clock, Arg, bool) { return twodigits(timepart(clock, 2)); }},
    {"second", true, [](const Mainvars&, const Clock& clock, Arg, bool) { return twodigits(timepart(clock, 3)); }},
    {"year", true,
     [](const Mainvars&, const Clock& clock, Arg, bool) { return std::to_string(datepart(clock, 1)); }},
    {"month", true,
     [](const Mainvars&, const Clock& clock, Arg, bool) { return std::to_string(datepart(clock, 2)); }},
    {"day", true,
     [](const Mainvars&, const Clock& clock, Arg, bool) { return std::to_string(datepart(clock, 3)); }},
    {"leftbracket", true, [](const Mainvars&, const Clock&, Arg, bool) { return std::string("("); }},
    {"rightbracket", true, [](const Mainvars&, const Clock&, Arg, bool) { return std::string(")"); }},
    {"actiontext", true, [](const Mainvars& m, const Clock&, Arg, bool) { return m.actiontext; }},
    {"currentroom", true, [](const Mainvars& m, const Clock&, Arg, bool) { return roomname(m); }},
    {"roomx", true, [](const Mainvars& m, const Clock&, Arg, bool) { return roomscroll(m, &TPoint::x, true); }},
    {"roomy", true, [](const Mainvars& m, const Clock&, Arg, bool) { return roomscroll(m, &TPoint::y, true); }},
    {"roompx", false,
     [](const Mainvars& m, const Clock&, Arg, bool) { return roomscroll(m, &TPoint::x, false); }},
    {"roompy", false,
     [](const Mainvars& m, const Clock&, Arg, bool) { return roomscroll(m, &TPoint::y, false); }},
    {"hauptverz", true, [](const Mainvars& m, const Clock&, Arg, bool) { return m.programfolder; }},
    {"gamepadx:", false,
     [](const Mainvars& m, const Clock&, Arg a, bool) { return padaxis(m, a, &Rgamepad::X); }},
    {"gamepady:", false,
     [](const Mainvars& m, const Clock&, Arg a, bool) { return padaxis(m, a, &Rgamepad::Y); }},
    {"gamepadz:", false,
     [](const Mainvars& m, const Clock&, Arg a, bool) { return padaxis(m, a, &Rgamepad::Z); }},
    {"gamepadr:", false,
     [](const Mainvars& m, const Clock&, Arg a, bool) { return padaxis(m, a, &Rgamepad::R); }},
    {"gamepadu:", false,
     [](const Mainvars& m, const Clock&, Arg a, bool) { return padaxis(m, a, &Rgamepad::U); }},
};

}  // namespace

// An unknown name gives empty text, the same as a known one with nothing to show, so the caller
// cannot tell the two apart from the result.
std::string builtinvalue(const Mainvars& m, const Clock& clock, std::string_view name,
                         BuiltinSet set, bool numbermode) {
  for (const Builtin& b : builtins) {
    // Entries barred from nested references are passed over as if unknown: "obj:door" read with
    // the inner set ends in empty text.
    if (set == BuiltinSet::inner && !b.inner) continue;
    // For "charx:anna" the prefix "charx:" matches and "anna" becomes the argument; after a whole
    // match the argument is empty.
    if (b.name.ends_with(':') ? name.starts_with(b.name) : name == b.name)
      return b.value(m, clock, name.substr(b.name.size()), numbermode);
  }
  return "";
}

}  // namespace quillo
