/*
 * Runs the Esc menu in one of two forms, picked by `menuisroom`: script lines that open and close
 * a menu room, or the built-in box. For the box, hovering stores the item under the mouse as a
 * word in `menuitem` or `menuconfirmitem`, and clicks and typed characters then act on that word,
 * so hover has to run before a click. Opening reads the slot names into `savenames`, typing edits
 * them there, and LOAD, SAVE, NEW and QUIT write them back. The sound output is paused on opening
 * and must be resumed on each way of closing.
 */
#include "engine/input/builtin_menu.hpp"

#include <string_view>

#include "common/files.hpp"
#include "common/numbers.hpp"
#include "common/text.hpp"
#include "engine/render/bitmap_text.hpp"
#include "engine/script/dispatch.hpp"
#include "engine/script/saved_games.hpp"
#include "engine/state/console.hpp"

namespace quillo {

namespace {

constexpr int slotcount = 10;
constexpr size_t longestname = 15;

std::filesystem::path savesfolder(const Mainvars& m) { return std::filesystem::path(m.savefolder) / "saves"; }

std::string defaultname(int slot) { return "save" + std::to_string(slot); }

int lineheight(const Mainvars& m) {
  const Rfont* font = bitmapfont(m, 1);
  return font ? font->patheight : 0;
}

// --- The game's menu room ---

bool menuroomshown(const Mainvars& m) {
  const Rroom* room = m.rooms.get(m.subroom);
  return m.subroomshown && room && room->name == m.menuroomname;
}

// Another subroom on screen is only sent back with return(), and the menu room stays shut until
// the next call. Otherwise `menuroomopen` decides between closing and opening.
void togglemenuroom(Mainvars& m, Services& s) {
  if (m.subroomshown && !menuroomshown(m)) {
    runscriptline(m, s, "return()");
  } else if (m.menuroomopen) {
    runscriptline(m, s, "return()");
    m.menuroomopen = false;
  } else if (m.menuroomname.find_first_of(";()") != std::string::npos) {
    // The name goes into a statement, where these would end it early.
    konsolefault(m, "Menu room " + m.menuroomname + " not opened: its name holds \";\", \"(\" or \")\".");
  } else {
    runscriptline(m, s, "coinreturn ()");
    runscriptline(m, s, "subroom (" + m.menuroomname + ";" + std::to_string(m.menufadeticks * 20) + ")");
    m.menuroomopen = true;
  }
}

// --- The built-in menu ---

void openmenu(Mainvars& m, Services& s) {
  // The list has exactly `slotcount` entries, so k - 1 is in range; `savenames` counts from 1.
  const std::vector<std::string> names = readsavenames(savesfolder(m));
  for (int k = 1; k <= slotcount; ++k) m.savenames[k] = names[static_cast<size_t>(k - 1)];
  m.menuopen = true;
  m.menufadepos = 0;
  m.menufadein = true;
  m.menuitem.clear();
  s.mixer.pause_output();
}

// LOAD, SAVE and NEW close the menu at once.
void closemenunow(Mainvars& m, Services& s) {
  m.menuopen = false;
  m.menufadein = false;
  s.mixer.resume_output();
}

// Relies on `menuitem` still naming the item that raised the box: while `menuconfirm` is set,
// hovering changes only `menuconfirmitem`.
void confirmyes(Mainvars& m, Services& s) {
  if (m.menuitem == "quit") {
    m.menuconfirm = false;
    requestclose(m);
    writesavenames(m);
  } else if (m.menuitem == "new") {
    m.menuconfirm = false;
    closemenunow(m, s);
    writesavenames(m);
    runscriptline(m, s, "restart()");
  }
}

void chooseitem(Mainvars& m, Services& s) {
  const std::string& item = m.menuitem;
  if (item == "quit" || item == "new") {
    m.menuconfirm = true;
  } else if (item == "load") {
    closemenunow(m, s);
    writesavenames(m);
    loadoverrestart(m, s, m.saveslot);
  } else if (item == "save") {
    closemenunow(m, s);
    writesavenames(m);
    savegame(m, s, m.saveslot);
  } else if (item == "textonoff") {
    m.textenabled = !m.textenabled;
  } else if (item == "textspeed") {
    // Steps 4, 3, 2 and back to 4; a value of 2 or less goes to 4.
    m.textspeed = m.textspeed > 2 ? m.textspeed - 1 : 4;
  } else if (item.starts_with("slot")) {
    // Two characters are enough for the number: "slot3" gives 3 and "slot10" gives 10.
    if (const std::optional<int32_t> slot = parse_int32(std::string_view(item).substr(4, 2)))
      if (*slot >= 1 && *slot <= slotcount) m.saveslot = *slot;
  }
}

bool nametakes(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ' ';
}

// Strictly between.
bool within(int low, int value, int high) { return low < value && value < high; }

void confirmhover(Mainvars& m) {
  const int mx = m.mousepos.x, my = m.mousepos.y;
  const int fh = lineheight(m);
  const int tw = m.menuconfirmwidth;
  const int centrex = m.screenwidth / 2, centrey = m.screenheight / 2;
  m.menuconfirmitem.clear();
  const bool row = centrey <= my && my <= centrey + fh + 3;
  // With a screen 640 wide and a text width of 100, "yes" reaches from 260 to 320 and "no" from
  // 320 to 380. The shared column 320 ends as "no", the later test.
  if (row && centrex - tw / 2 - 10 <= mx && mx <= centrex) m.menuconfirmitem = "yes";
  if (row && centrex <= mx && mx <= tw / 2 + centrex + 10) m.menuconfirmitem = "no";
}

void itemhover(Mainvars& m) {
  const int mx = m.mousepos.x, my = m.mousepos.y;
  const int fh = lineheight(m);
  const int top = m.menutop, bottom = m.menubottom, left = m.menuleft, right = m.menuright;
  m.menuitem.clear();
  // With a line height of 9 the offset from the top runs from 1 to 99, and dividing by 10 gives
  // slots 1 to 10. The open box keeps the result from reaching 11.
  if (within(top, my, top + fh * 10 + 10) && within(left, mx, left + m.menuslotwidth + m.menumargin))
    m.menuitem = "slot" + std::to_string((my - top) / (fh + 1) + 1);
  if (within(right - m.menubuttonwidth - m.menumargin, mx, right - m.menumargin / 2)) {
    const struct {
      int row;
      const char* item;
    } buttons[] = {{1, "load"}, {3, "save"}, {6, "new"}, {8, "quit"}};
    // With a line height of 20, "load" lies between 20 and 50 below the top and "save" between 60
    // and 90. Where low line heights make boxes overlap, the later button wins.
    for (const auto& b : buttons)
      if (within(top + fh * b.row, my, top + fh * (b.row + 1) + 10)) m.menuitem = b.item;
  }
  if (within(bottom - fh * 3 - 3, my, bottom - fh * 2 - 3) && within(left, mx, right)) m.menuitem = "textspeed";
  if (m.menutextonoff && within(bottom - fh * 2 + 2, my, bottom - fh + 2) && within(left, mx, right))
    m.menuitem = "textonoff";
}

}  // namespace

void togglemenu(Mainvars& m, Services& s) {
  if (m.menuisroom) {
    togglemenuroom(m, s);
  } else if (m.menuconfirm) {
    // The "Really?" box takes Esc as a typed character.
  } else if (m.menuopen) {
    // `menuopen` stays set during the fade, so another Esc in that time asks for closing again and
    // does not reopen the menu.
    m.menufadein = false;
    s.mixer.resume_output();
  } else {
    openmenu(m, s);
  }
}

std::vector<std::string> readsavenames(const std::filesystem::path& saves) {
  std::vector<std::string> names = read_lines(saves / "saves.ini").value_or(std::vector<std::string>{});
  const size_t read = names.size();
  names.resize(slotcount);
  // A file of three lines leaves slots 4 to 10 to be named "save4" to "save10"; a blank line
  // within the file stays an empty name.
  for (size_t k = read; k < names.size(); ++k) names[k] = defaultname(static_cast<int>(k) + 1);
  return names;
}

void writesavenames(const Mainvars& m) {
  write_lines(savesfolder(m) / "saves.ini", std::vector<std::string>(m.savenames.begin(), m.savenames.end()));
}

void menuhover(Mainvars& m) {
  if (m.menuconfirm)
    confirmhover(m);
  else
    itemhover(m);
}

bool menuclick(Mainvars& m, Services& s) {
  if (!m.menuconfirm) {
    chooseitem(m, s);
    return true;
  }
  if (m.menuconfirmitem == "no")
    m.menuconfirm = false;
  else if (m.menuconfirmitem == "yes")
    confirmyes(m, s);
  return false;
}

void menukeypress(Mainvars& m, Services& s, unsigned char character) {
  if (m.menuconfirm) {
    if (character == 'n' || character == 27) m.menuconfirm = false;
    // German and US layouts swap y and z, and either character answers yes. Capitals are ignored.
    if (character == 'y' || character == 'z') confirmyes(m, s);
    return;
  }
  std::string* name = m.savenames.get(m.saveslot);
  if (!name) return;
  if (character == 8) {
    if (!name->empty()) name->pop_back();
  } else if (nametakes(character) && name->size() < longestname) {
    *name += static_cast<char>(character);
  }
}

}  // namespace quillo
