/*
 * Matches one statement against a fixed table of command words and calls the handlers registered
 * for the rows that fit. A row fits when its prefix test passes and its gate is open at that
 * moment; the search then goes on to the rows below unless the handler returns Flow::stop. Row
 * order is therefore the order in which handlers run. Handlers are looked up in the Services
 * table, so a row can exist before anything is registered for it, and unhandledcommands lists such
 * rows.
 */
#include "engine/script/dispatch.hpp"

#include "common/text.hpp"
#include "engine/script/context.hpp"
#include "engine/script/streams.hpp"

namespace quillo {

// "setchar" must not run for "setcharlight" and "setcharalpha" (its
// characters 8 to 12), nor "setobj", "link" and "textscene" for the longer
// words beginning with them; "walkto" also runs "runto".
// clang-format off
const std::array<CommandTest, commandcount> commandtests = {{
    {"starteffect", "", {"", ""}, Command::starteffect, Gate::always},
    {"stopeffect", "", {"", ""}, Command::stopeffect, Gate::always},
    {"wait", "", {"", ""}, Command::wait, Gate::waitcontext},
    {"moviewait", "", {"", ""}, Command::moviewait, Gate::always},
    {"setlanguage", "", {"", ""}, Command::setlanguage, Gate::always},
    {"stopskip", "", {"", ""}, Command::stopskip, Gate::always},
    {"settransparency", "", {"", ""}, Command::settransparency, Gate::always},
    {"group", "", {"", ""}, Command::group, Gate::always},
    {"setstring", "", {"", ""}, Command::setstring, Gate::always},
    {"textspeed", "", {"", ""}, Command::textspeed, Gate::always},
    {"textenabled", "", {"", ""}, Command::textenabled, Gate::always},
    {"quit", "", {"", ""}, Command::quit, Gate::always},
    {"loadgame", "", {"", ""}, Command::loadgame, Gate::always},
    {"savegame", "", {"", ""}, Command::savegame, Gate::always},
    {"enablemenu", "", {"", ""}, Command::enablemenu, Gate::always},
    {"enablemouse", "", {"", ""}, Command::enablemouse, Gate::always},
    {"rightclickstyle", "", {"", ""}, Command::rightclickstyle, Gate::always},
    {"offalign", "", {"", ""}, Command::offalign, Gate::always},
    {"showmouse", "", {"", ""}, Command::showmouse, Gate::always},
    {"linkchar", "", {"", ""}, Command::linkchar, Gate::always},
    {"unlinkchar", "", {"", ""}, Command::unlinkchar, Gate::always},
    {"movetext", "", {"", ""}, Command::movetext, Gate::always},
    {"moveobj", "", {"", ""}, Command::moveobj, Gate::always},
    {"savestring", "", {"", ""}, Command::savestring, Gate::always},
    {"loadstring", "", {"", ""}, Command::loadstring, Gate::always},
    {"savenum", "", {"", ""}, Command::savenum, Gate::always},
    {"loadnum", "", {"", ""}, Command::loadnum, Gate::always},
    {"taskbar", "", {"", ""}, Command::taskbar, Gate::always},
    {"randomnum", "", {"", ""}, Command::randomnum, Gate::always},
    {"sqrt", "", {"", ""}, Command::sqrt, Gate::always},
    {"setnum", "", {"", ""}, Command::setnum, Gate::always},
    {"exchange", "", {"", ""}, Command::exchange, Gate::always},
    {"restart", "", {"", ""}, Command::restart, Gate::always},
    {"jiggle", "", {"", ""}, Command::jiggle, Gate::always},
    {"switchchar", "", {"", ""}, Command::switchchar, Gate::always},
    {"textscene", "", {"textscenestyle", ""}, Command::textscene, Gate::nodialogue},
    {"textscenestyle", "", {"", ""}, Command::textscenestyle, Gate::always},
    {"timer", "", {"", ""}, Command::timer, Gate::always},
    {"activate", "", {"", ""}, Command::activate, Gate::always},
    {"deactivate", "", {"", ""}, Command::deactivate, Gate::always},
    {"gotolevel", "", {"", ""}, Command::gotolevel, Gate::always},
    {"endscene", "", {"", ""}, Command::endscene, Gate::always},
    {"minicut", "", {"", ""}, Command::minicut, Gate::always},
    {"cutscene", "", {"", ""}, Command::cutscene, Gate::nodialogue},
    {"function", "", {"", ""}, Command::function, Gate::always},
    {"stopfunction", "", {"", ""}, Command::stopfunction, Gate::always},
    {"setpos", "", {"", ""}, Command::setpos, Gate::always},
    {"scrollspeed", "", {"", ""}, Command::scrollspeed, Gate::always},
    {"givelink", "", {"", ""}, Command::givelink, Gate::always},
    {"link", "", {"linkchar", ""}, Command::link, Gate::always},
    {"stopzooming", "", {"", ""}, Command::stopzooming, Gate::always},
    {"charzoom", "", {"", ""}, Command::charzoom, Gate::always},
    {"setlight", "", {"", ""}, Command::setlight, Gate::always},
    {"setobjalpha", "", {"", ""}, Command::setobjalpha, Gate::always},
    {"setobjlight", "", {"", ""}, Command::setobjlight, Gate::always},
    {"setcharalpha", "", {"", ""}, Command::setcharalpha, Gate::always},
    {"setcharlight", "", {"", ""}, Command::setcharlight, Gate::always},
    {"return", "", {"", ""}, Command::return_, Gate::always},
    {"coinreturn", "", {"", ""}, Command::coinreturn, Gate::always},
    {"popupcoin", "", {"", ""}, Command::popupcoin, Gate::always},
    {"coinsub", "", {"", ""}, Command::coinsub, Gate::always},
    {"subroom", "", {"", ""}, Command::subroom, Gate::always},
    {"unloadsub", "", {"", ""}, Command::unloadsub, Gate::always},
    {"realcoinreturn", "", {"", ""}, Command::realcoinreturn, Gate::always},
    {"realreturn", "", {"", ""}, Command::realreturn, Gate::always},
    {"setwalkmap", "", {"", ""}, Command::setwalkmap, Gate::always},
    {"set_rect_walkmap", "", {"", ""}, Command::set_rect_walkmap, Gate::always},
    {"showinv", "showinventory", {"", ""}, Command::showinv, Gate::always},
    {"setitem", "", {"", ""}, Command::setitem, Gate::always},
    {"pickup", "", {"", ""}, Command::pickup, Gate::always},
    {"instmouse", "", {"", ""}, Command::instmouse, Gate::always},
    {"instobj", "", {"", ""}, Command::instobj, Gate::always},
    {"setfont", "", {"", ""}, Command::setfont, Gate::always},
    {"showinfo", "", {"", ""}, Command::showinfo, Gate::always},
    {"infotextcolor", "", {"", ""}, Command::infotextcolor, Gate::always},
    {"offtextcolor", "", {"", ""}, Command::offtextcolor, Gate::always},
    {"runspeed", "", {"", ""}, Command::runspeed, Gate::always},
    {"setfocus", "", {"", ""}, Command::setfocus, Gate::always},
    {"fadespeed", "", {"", ""}, Command::fadespeed, Gate::always},
    {"musicvolume", "", {"", ""}, Command::musicvolume, Gate::always},
    {"soundvolume", "", {"", ""}, Command::soundvolume, Gate::always},
    {"speechvolume", "", {"", ""}, Command::speechvolume, Gate::always},
    {"setscreenchange", "", {"", ""}, Command::setscreenchange, Gate::always},
    {"break", "", {"", ""}, Command::break_, Gate::always},
    {"setbool", "", {"", ""}, Command::setbool, Gate::always},
    {"setobj", "", {"setobjlight", "setobjalpha"}, Command::setobj, Gate::always},
    {"setchar", "", {"setcharlight", "setcharalpha"}, Command::setchar, Gate::always},
    {"turnitoff", "", {"", ""}, Command::turnitoff, Gate::always},
    {"walkto", "runto", {"", ""}, Command::walkto, Gate::always},
    {"stepto", "", {"", ""}, Command::stepto, Gate::always},
    {"follow", "", {"", ""}, Command::follow, Gate::always},
    {"lookto", "", {"", ""}, Command::lookto, Gate::always},
    {"beamto", "", {"", ""}, Command::beamto, Gate::always},
    {"command", "", {"", ""}, Command::command, Gate::always},
    {"entertext", "", {"", ""}, Command::entertext, Gate::always},
    {"simclick", "", {"", ""}, Command::simclick, Gate::always},
    {"charsimclick", "", {"", ""}, Command::charsimclick, Gate::always},
    {"itemsimclick", "", {"", ""}, Command::itemsimclick, Gate::always},
    {"textout", "", {"", ""}, Command::textout, Gate::always},
    {"textalign", "", {"", ""}, Command::textalign, Gate::always},
    {"bindtext", "", {"", ""}, Command::bindtext, Gate::always},
    {"texthide", "", {"", ""}, Command::texthide, Gate::always},
    {"hidealltext", "", {"", ""}, Command::hidealltext, Gate::always},
    {"showalltext", "", {"", ""}, Command::showalltext, Gate::always},
    {"setparticles", "", {"", ""}, Command::setparticles, Gate::always},
    {"particleview", "", {"", ""}, Command::particleview, Gate::always},
    {"startparticles", "", {"", ""}, Command::startparticles, Gate::always},
    {"stopparticles", "", {"", ""}, Command::stopparticles, Gate::always},
    {"playanimation", "", {"", ""}, Command::playanimation, Gate::always},
    {"stopanimation", "", {"", ""}, Command::stopanimation, Gate::always},
    {"playavi", "playvideo", {"", ""}, Command::playavi, Gate::always},
    {"stopavi", "stopvideo", {"", ""}, Command::stopavi, Gate::always},
    {"inv_up", "", {"", ""}, Command::inv_up, Gate::always},
    {"inv_down", "", {"", ""}, Command::inv_down, Gate::always},
    {"additem", "", {"", ""}, Command::additem, Gate::always},
    {"delitem", "", {"", ""}, Command::delitem, Gate::always},
    {"enablefxshape", "", {"", ""}, Command::enablefxshape, Gate::always},
    {"setwalksound", "", {"", ""}, Command::setwalksound, Gate::always},
    {"offspeech", "", {"", ""}, Command::offspeech, Gate::always},
    {"speech", "", {"", ""}, Command::speech, Gate::always},
    {"loopstop", "", {"", ""}, Command::loopstop, Gate::always},
    {"loopsound", "", {"", ""}, Command::loopsound, Gate::always},
    {"stopsound", "", {"", ""}, Command::stopsound, Gate::always},
    {"playsound", "", {"", ""}, Command::playsound, Gate::always},
    {"playmusic", "", {"", ""}, Command::playmusic, Gate::always},
    {"stopmusic", "", {"", ""}, Command::stopmusic, Gate::always},
    {"loadchar", "", {"", ""}, Command::loadchar, Gate::always},
    {"extractsound", "", {"", ""}, Command::extractsound, Gate::always},
    {"popupmenu", "", {"", ""}, Command::popupmenu, Gate::always},
    {"autotaskbar", "", {"", ""}, Command::autotaskbar, Gate::always},
    {"popuptaskbar", "", {"", ""}, Command::popuptaskbar, Gate::always},
    {"setdsp", "", {"", ""}, Command::setdsp, Gate::always},
    {"unloadroom", "", {"", ""}, Command::unloadroom, Gate::always},
    {"loadroom", "", {"", ""}, Command::loadroom, Gate::always},
}};
// clang-format on

namespace {

// Compares by prefix without looking for the end of the word, so "walkto(...)" and "walktox(...)"
// both pass the "walkto" row, while "offspeech" does not pass "speech", which stands later in the
// word. `lowered` must already be lower case, as the table's words are.
bool passes(const CommandTest& test, std::string_view lowered) {
  // Every text begins with the empty string, so the synonym is tried only when there is one;
  // otherwise a row without a synonym would pass for every statement. `word` has no such check:
  // commandtests must fill all commandcount rows, because a row left out would be
  // value-initialised with an empty word and Gate::always.
  const bool begins = lowered.starts_with(test.word) ||
                      (!test.synonym.empty() && lowered.starts_with(test.synonym));
  if (!begins) return false;
  // For "textscenestyle(2)" the "textscene" row gets this far, finds the longer word and fails, so
  // only the "textscenestyle" row passes. Unused places in `excluded` are empty and must be
  // skipped, or they would rule out every statement.
  for (std::string_view longer : test.excluded)
    if (!longer.empty() && lowered.starts_with(longer)) return false;
  return true;
}

// Reads the state at the time of the call, so a handler that ran for an earlier row can open or
// close the gate of a later one. A closed gate drops the command for this statement; nothing here
// keeps it for later.
bool gateopen(const Mainvars& m, Gate gate) {
  switch (gate) {
    case Gate::always:
      return true;
    case Gate::waitcontext:
      // Gate is a scoped enum, so this calls the function of context.hpp, not the enumerator of
      // the same name.
      return waitcontext(m);
    case Gate::nodialogue:
      // Only a dialogue closes this gate: "textscene" and "cutscene" still pass while a cutscene
      // runs without one.
      return !m.textmode.intextscene;
  }
  // Reached only by a value outside the three enumerators. With no `default` above, a compiler
  // that warns about unhandled enumerators can point out a new gate that has no case.
  return false;
}

}  // namespace

// Takes the statement through three stages: the stop check and the count, the sentinels, then the
// walk over the table. An exception from a handler leaves the walk at once, so the rows below are
// not tried.
void runscriptline(Mainvars& m, Services& s, std::string_view statement) {
  // Comes before the count, so a statement refused because of a stop request is not counted.
  stopifrequested(s.stop);
  // Counted before the sentinel test, so a stream that returns nothing but sentinels still moves
  // towards the limit.
  ++m.workstatements;
  // The sentinels are compared whole and as written, so "endscene" is not taken for "end" and goes
  // on to the table.
  if (statement == endline || statement == nextline) return;
  // Built once for the whole walk, so each handler gets the same text even when an earlier one has
  // changed the game state. Matching uses the lower-cased copy, while handlers also get the
  // original spelling and the argument.
  const Statement parts{std::string(statement), lowercase(statement), getargument(statement)};
  for (const CommandTest& test : commandtests) {
    // The word is tested first, so the gate matters only for rows that fit. With "wait(5)" outside
    // a waiting context the "wait" row fits but its gate is shut, and as no other row fits, the
    // statement ends without effect.
    if (!passes(test, parts.lowered) || !gateopen(m, test.gate)) continue;
    // Stays `next` when no handler is registered, so a row without one is passed over without an
    // error and the walk goes on.
    Flow flow = Flow::next;
    if (const CommandHandler handler = s.commands[test.command]) flow = handler(m, s, parts);
    // "quit" ends the statement whatever its handler does.
    if (flow == Flow::stop || test.command == Command::quit) return;
  }
}

// Checks the same table that runscriptline walks, so an empty result means every row has a handler
// to call. Call it after the registering functions, such as registereffectcommands, have filled
// `table`; before that their commands are reported too.
std::vector<Command> unhandledcommands(const CommandTable& table) {
  std::vector<Command> missing;
  for (const CommandTest& test : commandtests)
    if (!table[test.command]) missing.push_back(test.command);
  return missing;
}

}  // namespace quillo
