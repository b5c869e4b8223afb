/*
 * Sends each key event to whichever part of the game is taking input: the text entry, the console,
 * the menu or the key table that holds the pressed and held states. Key downs carry commands such
 * as arrows, Return and Esc, while typed characters arrive separately through `keypress`. The
 * order of the tests in `keydown` sets who gets a key first, and an early return keeps it from the
 * rest. Key ups clear the held state and handle the developer switches. Outside
 * `GameState::ingame` all events are dropped.
 */
#include "engine/input/keyboard_input.hpp"

#include <algorithm>
#include <string>

#include "engine/input/builtin_menu.hpp"
#include "engine/input/developer_console.hpp"
#include "engine/sound/speech.hpp"
#include "engine/video/video_commands.hpp"
#include "platform/window/virtual_keys.hpp"

namespace quillo {

namespace {

constexpr int developerticks = 100;

// --- The text entry ---

// The text being edited, with the cursor kept inside it: a script may have
// changed the variable since the last key.
std::string* editedtext(Mainvars& m) {
  Rgameint* variable = m.gameints.get(m.entertext.giveover);
  if (!variable) return nullptr;
  m.entertext.cursorpos = std::clamp(m.entertext.cursorpos, 0, static_cast<int>(variable->text.size()));
  return &variable->text;
}

void entrykey(Mainvars& m, int key) {
  Entertextstuff& entry = m.entertext;
  std::string* text = editedtext(m);
  // Without a variable to edit the length counts as 0, so the cursor cannot move right, yet Return
  // and Esc still end the entry.
  const int length = text ? static_cast<int>(text->size()) : 0;
  switch (key) {
    case vk::left:
      if (entry.cursorpos > 0) entry.cursorpos -= 1;
      break;
    case vk::right:
      if (entry.cursorpos < length) entry.cursorpos += 1;
      break;
    case vk::end:
      entry.cursorpos = length;
      break;
    case vk::home:
      entry.cursorpos = 0;
      break;
    case vk::return_key:
      entry.active = false;
      break;
    case vk::escape:
      // Return keeps the edits already made in the variable; Esc puts back the backup.
      if (text) *text = entry.backup;
      entry.active = false;
      break;
    default:
      break;
  }
}

bool entrytakes(unsigned char c) {
  return c >= 32 && c != '(' && c != ')' && c != '[' && c != ']' && c != '{' && c != '}' && c != 127 &&
         c != 182;
}

void entrytype(Mainvars& m, unsigned char c) {
  Entertextstuff& entry = m.entertext;
  std::string* text = editedtext(m);
  if (!text) return;
  const size_t at = static_cast<size_t>(entry.cursorpos);
  // Backspace is handled here as a character; `entrykey` ignores it. With "abc" and the cursor at
  // 2 it leaves "ac" and the cursor at 1.
  if (c == vk::back) {
    if (at > 0) {
      text->erase(at - 1, 1);
      entry.cursorpos -= 1;
    }
  } else if (entrytakes(c) && static_cast<int>(text->size()) < entry.maxchar) {
    text->insert(at, 1, static_cast<char>(c));
    entry.cursorpos += 1;
  }
}

// --- Esc ---

// The whole cutscene is skipped: its stream runs to its end without
// waiting, and every voice and sound effect stops.
void skipcutscene(Mainvars& m, Services& s) {
  m.cutwait = 0;
  m.cutmode.jumpover = true;
  stoptalking(m, s.mixer);
}

bool menuallowed(const Mainvars& m) {
  // In a text scene the menu is barred except in phase 2.
  const bool dialogue = m.textmode.intextscene && m.textmode.phase != 2;
  return m.fadestate == FadeState::voll && !dialogue && m.menuenabled;
}

// Esc closes the console; else it skips the running cutscene or opens or
// closes the menu. True when the key is done with.
bool escape(Mainvars& m, Services& s) {
  if (m.konsole.active) {
    m.konsole.active = false;
    m.mousedisabled = false;
    m.mousevisible = true;
    return true;
  }
  if (m.cutmode.incutscene)
    skipcutscene(m, s);
  else if (menuallowed(m))
    togglemenu(m, s);
  // False even after a skip or a menu change, so `keydown` goes on to stop a video and record Esc
  // in the key table.
  return false;
}

void presskey(Mainvars& m, int key) {
  Rkeystate* state = m.keys.get(key);
  // A key still held is ignored, so keyboard repeat does not count as new presses; `keyup` has to
  // clear `held` first.
  if (!state || state->held) return;
  state->pressed = 1;
  state->held = 1;
  state->count = 10;
}

}  // namespace

void keydown(Mainvars& m, Services& s, int key) {
  if (m.gamestate != GameState::ingame) return;
  if (m.entertext.active) {
    entrykey(m, key);
    return;
  }
  if (m.devmode && key == vk::numpad_plus && m.gamespeed < 3.0) m.gamespeed += 0.1;
  if (m.devmode && key == vk::numpad_minus && m.gamespeed > 1.0) m.gamespeed -= 0.1;
  if (key == vk::oem_5) {
    if (m.devmode)
      togglekonsole(m);
    else
      m.devkeyheld = true;
  }
  // Leaving here keeps the Esc that closed the console from also stopping a video or reaching the
  // scripts' key table.
  if (key == vk::escape && escape(m, s)) return;
  if (m.konsole.active) {
    konsolekey(m, s, key);
    return;
  }
  if (key == vk::escape) {
    if (m.videotime > 0) stopavi(m, s);
    m.moviewaiting = false;
  }
  // The developer key stays out of the key table, here and in `keyup`.
  if (key != vk::oem_5) presskey(m, key);
}

void keypress(Mainvars& m, Services& s, unsigned char character) {
  if (m.gamestate != GameState::ingame) return;
  if (m.konsole.active)
    konsoletype(m, character);
  else if (m.entertext.active)
    entrytype(m, character);
  else if (m.menuopen)
    menukeypress(m, s, character);
}

void keyup(Mainvars& m, int key) {
  if (m.gamestate != GameState::ingame) return;
  if (key == vk::oem_5 && !m.devmode) {
    // Developer mode starts on release, and only after more than 100 ticks; a shorter press just
    // clears `devkeyheld`.
    if (m.devkeyticks > developerticks) {
      m.devmode = true;
      m.devkeyticks = 0;
    }
    m.devkeyheld = false;
  }
  if (m.devmode && key == vk::f11) m.showgameinfo = !m.showgameinfo;
  if (m.devmode && key == vk::pause) m.paused = !m.paused;
  if (m.showgameinfo) {
    // Goes to the next page while `gameinfomore` is set, else back to page 1.
    if (key == 'N') m.gameinfopage = m.gameinfomore ? m.gameinfopage + 1 : 1;
    if (key >= '1' && key <= '3') {
      m.gameinfokind = key - '0';
      m.gameinfopage = 1;
    }
  }
  // Done even while the console or the text entry is active, so a key pressed before they opened
  // does not stay held.
  if (key != vk::oem_5)
    if (Rkeystate* state = m.keys.get(key)) state->held = 0;
}

}  // namespace quillo
