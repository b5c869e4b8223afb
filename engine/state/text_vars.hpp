#pragma once
// Text state: free texts on the screen, bitmap fonts, languages, speech and
// off-speech settings, the look of the dialogue rows and the text-input field.

#include <cstdint>
#include <string>

#include "common/table.hpp"
#include "engine/state/fixed_table.hpp"
#include "engine/state/font_files.hpp"
#include "engine/state/geometry.hpp"

namespace quillo {

// A free text on the screen (textout and the text commands).
struct RTextline {
  std::string name;  // key of the text commands
  std::string realtext;
  std::string showntext;
  int32_t fontnum = 0;
  uint32_t farbe = 0;
  bool zeigen = false;
  TPoint2 pos;  // screen pixels
  // Bound to: 0 nothing, 1 the element in bindtext, 2 the menu,
  // 3 the any-room, 4 the taskbar.
  int32_t binded = 0;
  std::string bindtext;
  int32_t fadetime = 0;
  uint8_t fadebyte = 0;
  bool goesdown = false;  // fades out, then hidden
  TPoint sollpos;         // target of a move
  int32_t movetime = 0;
  double movespeed = 0;
  TPoint2 speedxy;  // per-tick displacement of the move
  int32_t align = 0;
};

// A bitmap game font; number 100 is the system font.
struct Rfont {
  int32_t bmpcount = 0;                      // glyph pages
  int32_t patwidth = 0;                      // glyph cell width
  int32_t patheight = 0;                     // glyph cell height
  int32_t rowcount = 0;                      // cells in one row of a page
  int32_t colcount = 0;                      // rows of cells on a page
  FixedTable<int32_t, 32, 255> charwidths;   // advance of each glyph byte
  FixedTable<int32_t, 32, 255> charwidths2;  // drawn width of each glyph byte
  FixedTable<int32_t, 1, maxfontpages> images;  // image of each page; -1 = none
  int32_t charset = 0;                       // code page 0..9
  std::string charsetname;
  int32_t fading = 0;   // fade length of its texts in ticks
  int32_t spacing = 0;  // extra spacing between characters
};

// The texts of one language.
struct RLang {
  TStringList speech;
  TStringList voicespeech;
  TStringList offspeech;
  TStringList voiceoffspeech;
  TStringList showinfo;
  TStringList textout;
  TStringList setstring;
  TStringList row;
  TStringList kommandos;
  std::string name;
};

// The text-input field of the entertext command.
struct Entertextstuff {
  bool active = false;
  TPoint pos;
  int32_t font = 0;
  int32_t maxchar = 0;
  uint32_t color = 0;
  std::string displaytext;  // as typed
  std::string showntext;    // as drawn
  int32_t giveover = 0;     // element of gameints that receives the text
  int32_t cursorpos = 0;
  int32_t startpos = 0;  // first character shown
  std::string backup;    // text before the input began
};

struct TextVars {
  bool textenabled = true;
  int32_t textspeed = 3;
  int32_t textfont = 1;
  int32_t language = 0;  // 0 = origlang, n = langs[n]
  RLang origlang;
  Table<RLang> langs{1, 10};
  std::string linkwordtext;
  std::string givewordtext;
  std::string linkwordorig;
  std::string givewordorig;
  std::string nocommandtext;
  std::string nocommandorig;
  uint32_t offtextcolor = 0;
  uint32_t infotextcolor = 0;
  bool useactiontext = false;
  bool actiontextshown = false;
  int32_t actiontextoffset = 0;
  bool menutextonoff = false;

  int32_t offspeechtime = 0;  // ticks left of the current off-speech text
  std::string offspeechalign = "center";
  bool offspeechrelative = true;
  std::string offspeechtext;
  int32_t offspeechfont = 0;
  int32_t offspeechx = 0;
  int32_t offspeechy = 0;
  int32_t offspeechslot = 0;
  int32_t offspeechfade = 0;
  bool offspeechvoiced = false;

  Table<RTextline> textlines{1, 1000};
  int32_t textevalpos = 1;  // next text line of the live evaluation

  // The dialogue rows: background and frame style, then colours of the
  // frame, the background, the row under the mouse and the text.
  int32_t textscenebg = 2;
  int32_t textsceneframe = 1;
  uint32_t textsceneframecolor = 0;
  uint32_t textscenecolor = 0x888888;
  uint32_t textscenehighlight = 0xC0C0C0;
  uint32_t textscenetextcolor = 0xF0FBFF;
  bool textsceneitems = false;
  int32_t textscenefadeticks = 0;
  int32_t textscenefadepos = 0;
  uint32_t textscenefadecolor = 0;
  bool textscenefadein = false;
  bool textsceneclosing = false;
  uint8_t textscenefadealpha = 0;

  Table<Rfont> gamefonts{1, 100};
  int32_t fontcount = 0;

  Entertextstuff entertext;
};

// The fade length of texts drawn in `font`; a number outside 1..100 counts
// as font 1.
inline int32_t fontfading(const TextVars& vars, int font) {
  const Rfont* f = vars.gamefonts.get(font);
  return (f ? *f : vars.gamefonts[1]).fading;
}

}  // namespace quillo
