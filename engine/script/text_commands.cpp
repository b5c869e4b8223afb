/*
 * Carries out the statements that write, place, colour, show and hide the free text lines, choose
 * fonts and open the text input field. The line handlers find their line by its expanded name
 * through `namedline` and change its fields in the shared Mainvars. Fading is only started here:
 * showing resets the fade fields, hiding just sets `goesdown`. An empty field and "-1" both keep
 * the old value in «textout», while in «entertext» an empty field mostly takes a default and "-1"
 * keeps what the last input used.
 */
#include "engine/script/text_commands.hpp"

#include <cstdint>
#include <string>

#include "common/text.hpp"
#include "engine/script/arguments.hpp"
#include "engine/script/variable_commands.hpp"
#include "engine/state/console.hpp"
#include "engine/state/language.hpp"
#include "engine/state/slot_lookups.hpp"

namespace quillo {

namespace {

// A field that changes something: neither empty nor "-1".
bool given(const std::string& field) { return !field.empty() && field != "-1"; }

// Fields `first`..`first` + 2 as red, green and blue, each kept to a byte,
// as a colour $00BBGGRR; relative numbers count from 0.
uint32_t colourfields(Mainvars& m, Services& s, const Statement& st, int first) {
  uint32_t colour = 0;
  for (int k = 0; k < 3; ++k) {
    const auto byte = static_cast<uint8_t>(numberfrom(m, s.clock, st.field(first + k), 0));
    // The first field lands in the lowest byte: 255, 128, 0 gives 255 + 128 * 256 = 33023, or
    // $000080FF.
    colour |= uint32_t{byte} << (8 * k);
  }
  return colour;
}

// The free text line a name field names, allocated when new.
RTextline& namedline(Mainvars& m, Services& s, const Statement& st) {
  return m.textlines[findtextline(m, expandedname(m, s.clock, st.field(1)))];
}

// A font the game has loaded: 1..100 with glyphs.
bool loadedfont(const Mainvars& m, int font) {
  const Rfont* f = m.gamefonts.get(font);
  // A font slot may exist without glyphs, so the row count is tested as well as the pointer.
  return f && f->rowcount != 0;
}

Flow textoutcommand(Mainvars& m, Services& s, const Statement& st) {
  RTextline& line = namedline(m, s, st);
  // The language's text is fetched before the test, so it is that text which decides whether the
  // line changes.
  const std::string text = langtext(m, st.field(2), LangKind::textout);
  if (given(text)) {
    // The unexpanded text is kept beside the shown one, so that its variables can be evaluated
    // again later.
    line.realtext = text;
    line.showntext = expandedfield(m, s.clock, text);
  }
  if (given(st.field(3))) {
    // A relative number counts from where the line is now. Target and position both get the
    // result, so the line jumps there instead of travelling.
    line.sollpos.x = numberfrom(m, s.clock, st.field(3), line.pos.x);
    line.pos.x = static_cast<float>(line.sollpos.x);
  }
  if (given(st.field(4))) {
    line.sollpos.y = numberfrom(m, s.clock, st.field(4), line.pos.y);
    line.pos.y = static_cast<float>(line.sollpos.y);
  }
  // For the font "0" also means no change, though it is a valid coordinate above.
  if (given(st.field(5)) && st.field(5) != "0") line.fontnum = numberfrom(m, s.clock, st.field(5), line.fontnum);
  // Checked even when no font was given, so a line whose font is not loaded falls back to font 1.
  if (!loadedfont(m, line.fontnum)) line.fontnum = 1;
  if (given(st.field(6))) line.farbe = colourfields(m, s, st, 6);
  // The stored text decides, not field 2: a hidden line that has a text is shown again by a
  // statement that only moves it.
  if (line.realtext.empty()) {
    line.zeigen = false;
  } else if (!line.zeigen) {
    // It fades in; a line already shown keeps its fade.
    line.goesdown = false;
    line.fadetime = 0;
    line.fadebyte = 0;
    line.zeigen = true;
  }
  return Flow::next;
}

Flow textaligncommand(Mainvars& m, Services& s, const Statement& st) {
  const std::string align = lowercase(st.field(2));
  // Any other word, an empty one included, aligns left as 0.
  namedline(m, s, st).align = align == "center" ? 1 : align == "right" ? 2 : 0;
  return Flow::next;
}

Flow bindtextcommand(Mainvars& m, Services& s, const Statement& st) {
  RTextline& line = namedline(m, s, st);
  const std::string to = lowercase(st.field(2));
  // Any word but the three special ones gives 1 and is itself kept in `bindtext`, lower-cased; for
  // "menu", "any" and "taskbar" `bindtext` is emptied.
  line.binded = to == "menu" ? 2 : to == "any" ? 3 : to == "taskbar" ? 4 : 1;
  line.bindtext = line.binded == 1 ? to : std::string();
  return Flow::next;
}

Flow texthidecommand(Mainvars& m, Services& s, const Statement& st) {
  // Only marks the line as going down; `zeigen` stays set, so the line can still be drawn while it
  // fades.
  namedline(m, s, st).goesdown = true;
  return Flow::next;
}

Flow hidealltextcommand(Mainvars& m, Services&, const Statement&) {
  for (RTextline& line : m.textlines) line.goesdown = true;
  return Flow::next;
}

Flow showalltextcommand(Mainvars& m, Services&, const Statement&) {
  for (RTextline& line : m.textlines) {
    // Lines without a text stay hidden, as there is nothing to show.
    if (line.realtext.empty()) continue;
    // Unlike in «textout», lines already shown start their fade again from 0.
    line.zeigen = true;
    line.goesdown = false;
    line.fadetime = 0;
    line.fadebyte = 0;
  }
  return Flow::next;
}

Flow infotextcolorcommand(Mainvars& m, Services& s, const Statement& st) {
  m.infotextcolor = colourfields(m, s, st, 1);
  return Flow::next;
}

Flow offtextcolorcommand(Mainvars& m, Services& s, const Statement& st) {
  // Also the colour of the input field when «entertext» names none.
  m.offtextcolor = colourfields(m, s, st, 1);
  return Flow::next;
}

// A font for one character when field 2 names one, else the default.
Flow setfontcommand(Mainvars& m, Services&, const Statement& st) {
  const int font = integertext(st.field(1));
  // A number above `fontcount` is dropped, and the font in use stays.
  const bool accepted = font <= m.fontcount;
  const std::string name = lowercase(st.field(2));
  // A name that finds no character falls through to the default font, as if the field were empty.
  if (Rroomchar* c = name.empty() ? nullptr : m.roomchars.get(scriptroomchar(m, name))) {
    if (accepted) c->usefont = font;
    return Flow::next;
  }
  if (accepted) m.textfont = font;
  return Flow::next;
}

Flow entertextcommand(Mainvars& m, Services& s, const Statement& st) {
  // Comes before any change, so a skipped cutscene neither empties the variable nor opens the
  // field.
  if (m.cutmode.skipping()) return Flow::next;
  std::string layout = st.field(1);
  // A bare name is a layout of its own: "hero" becomes "[hero]". From here on an opening bracket
  // is certain to be found.
  if (layout.find('[') == std::string::npos) layout = "[" + layout + "]";
  const size_t open = layout.find('[');
  // Searched from the opening bracket, so an earlier "]" does not count. "Name: [Hero]" has `open`
  // 6 and `close` 11, which leaves 11 - 6 - 1 = 4 characters, "hero". Without a closing bracket
  // the name runs to the end.
  const size_t close = layout.find(']', open);
  // Variable names are kept lower-cased, as the references that show them look them up.
  const std::string name = lowercase(layout.substr(open + 1, close == std::string::npos ? close : close - open - 1));
  // Claims a free slot for a new name, so the lookup below fails only when the table is full.
  const int slot = variableslot(m, name);
  Rgameint* variable = m.gameints.get(slot);
  if (!variable) {
    konsolefault(m, "entertext: all 3000 variables are in use, none is left for \"" + name + "\"");
    return Flow::next;
  }
  Entertextstuff& entry = m.entertext;
  entry.displaytext = layout;
  entry.startpos = static_cast<int32_t>(open);
  // The old text must be saved before the variable is emptied below.
  entry.backup = variable->text;
  entry.giveover = slot;
  variable->isstring = true;
  variable->text.clear();

  const std::string x = st.field(2), y = st.field(3), font = st.field(4), maxchar = st.field(5);
  // "-1" keeps the last input's place. Empty takes the default: on a screen 640 wide, 640 / 2 -
  // 100 = 220.
  if (x != "-1") entry.pos.x = x.empty() ? m.screenwidth / 2 - 100 : numberfrom(m, s.clock, x, entry.pos.x);
  if (y != "-1") entry.pos.y = y.empty() ? m.screenheight / 2 - 100 : numberfrom(m, s.clock, y, entry.pos.y);
  if (font != "-1") entry.font = font.empty() ? m.textfont : numberfrom(m, s.clock, font, entry.font);
  if (maxchar != "-1") entry.maxchar = maxchar.empty() ? 20 : numberfrom(m, s.clock, maxchar, entry.maxchar);
  // The first colour field alone decides between the default and a colour of its own.
  entry.color = st.field(6).empty() ? m.offtextcolor : colourfields(m, s, st, 6);

  // Expanded only now that the variable is empty, so the field opens without its old text.
  entry.showntext = expandedfield(m, s.clock, entry.displaytext);
  entry.active = true;
  entry.cursorpos = 0;
  return Flow::next;
}

}  // namespace

void registertextcommands(CommandTable& table) {
  setcommand(table, Command::textout, textoutcommand);
  setcommand(table, Command::textalign, textaligncommand);
  setcommand(table, Command::bindtext, bindtextcommand);
  setcommand(table, Command::texthide, texthidecommand);
  setcommand(table, Command::hidealltext, hidealltextcommand);
  setcommand(table, Command::showalltext, showalltextcommand);
  setcommand(table, Command::infotextcolor, infotextcolorcommand);
  setcommand(table, Command::offtextcolor, offtextcolorcommand);
  setcommand(table, Command::setfont, setfontcommand);
  setcommand(table, Command::entertext, entertextcommand);
}

}  // namespace quillo
