#pragma once
// The script's commands, one per row of the dispatch table, in test order,
// and the statement a command handler receives.

#include <cstddef>
#include <string>

#include "engine/state/script_text.hpp"

namespace quillo {

enum class Command {
  starteffect,
  stopeffect,
  wait,
  moviewait,
  setlanguage,
  stopskip,
  settransparency,
  group,
  setstring,
  textspeed,
  textenabled,
  quit,
  loadgame,
  savegame,
  enablemenu,
  enablemouse,
  rightclickstyle,
  offalign,
  showmouse,
  linkchar,
  unlinkchar,
  movetext,
  moveobj,
  savestring,
  loadstring,
  savenum,
  loadnum,
  taskbar,
  randomnum,
  sqrt,
  setnum,
  exchange,
  restart,
  jiggle,
  switchchar,
  textscene,
  textscenestyle,
  timer,
  activate,
  deactivate,
  gotolevel,
  endscene,
  minicut,
  cutscene,
  function,
  stopfunction,
  setpos,
  scrollspeed,
  givelink,
  link,
  stopzooming,
  charzoom,
  setlight,
  setobjalpha,
  setobjlight,
  setcharalpha,
  setcharlight,
  return_,
  coinreturn,
  popupcoin,
  coinsub,
  subroom,
  unloadsub,
  realcoinreturn,
  realreturn,
  setwalkmap,
  set_rect_walkmap,
  showinv,
  setitem,
  pickup,
  instmouse,
  instobj,
  setfont,
  showinfo,
  infotextcolor,
  offtextcolor,
  runspeed,
  setfocus,
  fadespeed,
  musicvolume,
  soundvolume,
  speechvolume,
  setscreenchange,
  break_,
  setbool,
  setobj,
  setchar,
  turnitoff,
  walkto,
  stepto,
  follow,
  lookto,
  beamto,
  command,
  entertext,
  simclick,
  charsimclick,
  itemsimclick,
  textout,
  textalign,
  bindtext,
  texthide,
  hidealltext,
  showalltext,
  setparticles,
  particleview,
  startparticles,
  stopparticles,
  playanimation,
  stopanimation,
  playavi,
  stopavi,
  inv_up,
  inv_down,
  additem,
  delitem,
  enablefxshape,
  setwalksound,
  offspeech,
  speech,
  loopstop,
  loopsound,
  stopsound,
  playsound,
  playmusic,
  stopmusic,
  loadchar,
  extractsound,
  popupmenu,
  autotaskbar,
  popuptaskbar,
  setdsp,
  unloadroom,
  loadroom,
};

constexpr std::size_t commandcount = static_cast<std::size_t>(Command::loadroom) + 1;

constexpr std::size_t commandnumber(Command command) { return static_cast<std::size_t>(command); }

// A statement taken apart: the text as written, the lower-cased copy the
// words are tested on, and the argument text with its case kept.
struct Statement {
  std::string text;
  std::string lowered;
  std::string argument;

  // Field n (from 1) of the argument text, blanks trimmed; empty when missing.
  std::string field(int n) const { return getfield(argument, n); }
};

// What a command leaves the rest of the statement: the later tests run, or
// the statement ends here.
enum class Flow { next, stop };

}  // namespace quillo
