/*
 * Carries out the statements that change presentation settings, pick the interface language and
 * end the game. Handlers keep nothing of their own: each reads its words from the statement and
 * writes to the shared Mainvars or calls a helper that takes it. Most lower-case the whole
 * argument first, so keywords match in any case. An unknown word is no error, but what it leads to
 * differs by handler: a default, or the old setting kept.
 */
#include "engine/script/settings_commands.hpp"

#include <string>

#include "common/text.hpp"
#include "engine/script/arguments.hpp"
#include "engine/script/saved_games.hpp"
#include "engine/state/console.hpp"
#include "engine/state/interface_settings.hpp"
#include "engine/state/language.hpp"

namespace quillo {

namespace {

// The argument as a lower-cased word.
std::string word(const Statement& st) { return lowercase(st.argument); }

// "origin" is the game's own language; a language slot without a name is
// none.
Flow setlanguagecommand(Mainvars& m, Services& s, const Statement& st) {
  const std::string name = expandedfield(m, s.clock, word(st));
  int chosen = name == "origin" ? 0 : -1;
  // The loop runs only while nothing is chosen, so "origin" skips it and the first slot with a
  // matching name wins.
  for (int n = m.langs.lo(); chosen == -1 && n <= m.langs.hi(); ++n)
    if (!m.langs[n].name.empty() && lowercase(m.langs[n].name) == name) chosen = n;
  // An unknown language changes nothing, neither the language nor the command words.
  if (chosen == -1) return Flow::next;
  m.language = chosen;
  // Called after `language` is set, as it is handed only the state and not the chosen slot.
  translatecommandwords(m, m.commandtable);
  return Flow::next;
}

Flow settransparencycommand(Mainvars& m, Services& s, const Statement& st) {
  settaskbartransparency(m, numberfield(m, s.clock, word(st)));
  return Flow::next;
}

Flow textspeedcommand(Mainvars& m, Services&, const Statement& st) {
  const std::string speed = word(st);
  // Any other word, an empty one included, means the middle speed 3.
  m.textspeed = speed == "fast" ? 2 : speed == "slow" ? 4 : 3;
  return Flow::next;
}

Flow textenabledcommand(Mainvars& m, Services&, const Statement& st) {
  // Only "true" switches the texts on; "1" or an empty argument switches them off.
  m.textenabled = word(st) == "true";
  return Flow::next;
}

// The shell carries out the close after the frame, where it is accepted
// only in play.
Flow quitcommand(Mainvars& m, Services&, const Statement&) {
  requestclose(m);
  return Flow::stop;
}

Flow enablemenucommand(Mainvars& m, Services&, const Statement& st) {
  // The reverse default of the texts: only "false" switches the menu off, so an empty argument
  // enables it.
  m.menuenabled = word(st) != "false";
  return Flow::next;
}

Flow enablemousecommand(Mainvars& m, Services&, const Statement& st) {
  const bool enabled = word(st) == "true";
  // Both flags change together here, while «showmouse» changes visibility alone and leaves
  // `mousedisabled` as it is.
  m.mousedisabled = !enabled;
  m.mousevisible = enabled;
  return Flow::next;
}

// "cla" classic, "int" intelligent, "not" the right click does nothing.
Flow rightclickstylecommand(Mainvars& m, Services&, const Statement& st) {
  // Three letters decide, so "classic" and "cla" are the same; a shorter or empty word is taken
  // whole.
  const std::string style = word(st).substr(0, 3);
  Rmouse& mouse = m.mouse;
  // At most one flag ends up set, and "cla" clears both. An unknown word leaves them alone.
  if (style == "cla" || style == "int" || style == "not") {
    mouse.intelligent = style == "int";
    mouse.donothing = style == "not";
  }
  setrightclick(m);
  return Flow::next;
}

Flow offaligncommand(Mainvars& m, Services&, const Statement& st) {
  const std::string align = lowercase(st.field(1));
  // The alignment falls back to "center", but the anchor below changes only on "abs" or "rel" and
  // otherwise stays.
  m.offspeechalign = align == "left" || align == "right" ? align : "center";
  const std::string anchor = st.field(2);
  if (anchor.starts_with("abs")) m.offspeechrelative = false;
  if (anchor.starts_with("rel")) m.offspeechrelative = true;
  return Flow::next;
}

Flow showmousecommand(Mainvars& m, Services&, const Statement& st) {
  m.mousevisible = word(st) == "true";
  return Flow::next;
}

// Only a game with a taskbar room shows one.
Flow taskbarcommand(Mainvars& m, Services&, const Statement& st) {
  const std::string shown = word(st);
  m.taskbarshown = (shown == "true" || shown == "1") && !m.taskbarname.empty();
  // Follows the result, not the argument: without a taskbar room, "true" hides the action text
  // too.
  m.actiontextshown = m.taskbarshown;
  return Flow::next;
}

}  // namespace

// The handlers for loading, saving and restarting come from saved_games.hpp. A command left out
// here keeps a null handler, and its statements do nothing.
void registersettingcommands(CommandTable& table) {
  setcommand(table, Command::setlanguage, setlanguagecommand);
  setcommand(table, Command::settransparency, settransparencycommand);
  setcommand(table, Command::textspeed, textspeedcommand);
  setcommand(table, Command::textenabled, textenabledcommand);
  setcommand(table, Command::quit, quitcommand);
  setcommand(table, Command::loadgame, loadgamecommand);
  setcommand(table, Command::savegame, savegamecommand);
  setcommand(table, Command::enablemenu, enablemenucommand);
  setcommand(table, Command::enablemouse, enablemousecommand);
  setcommand(table, Command::rightclickstyle, rightclickstylecommand);
  setcommand(table, Command::offalign, offaligncommand);
  setcommand(table, Command::showmouse, showmousecommand);
  setcommand(table, Command::taskbar, taskbarcommand);
  setcommand(table, Command::restart, restartcommand);
}

}  // namespace quillo
