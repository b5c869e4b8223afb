#pragma once
// The line layout of the game.dat members game.001 to game.006, shared by
// the reader and the writer: section words, the character positions of the
// labelled values and the sizes of the fixed blocks.

#include <string_view>

namespace quillo::layout {

// Member names inside game.dat.
constexpr std::string_view game001 = "game.001";
constexpr std::string_view game002 = "game.002";
constexpr std::string_view game003 = "game.003";
constexpr std::string_view game004 = "game.004";
constexpr std::string_view game005 = "game.005";
constexpr std::string_view game006 = "game.006";

// game.001
constexpr std::string_view version = "3.6";  // only the first three characters count
constexpr int versionlength = 3;
constexpr int unusedafterversion = 3;
constexpr std::string_view fontend = "GameFont";  // first line after the font lines
constexpr int unusedafterfonts = 7;
constexpr int fontcodepagefield = 6;
constexpr int fontfadefield = 9;
constexpr int fontspacingfield = 10;
constexpr int fontfields = 10;

// Labelled setting lines: the value starts at this character position.
constexpr int startcutscenepos = 15;
constexpr int fadestylepos = 16;
constexpr int flagspos = 10;
constexpr int flagcount = 11;
constexpr int taskbaredgepos = 14;
constexpr int taskbaredgewidth = 3;
constexpr int taskbarnamepos = 12;
constexpr int taskbarmodepos = 13;
constexpr int menuframecolorpos = 15;
constexpr int menuboxcolorpos = 19;
constexpr int menutextcolorpos = 13;
constexpr int textcolorspos = 16;
constexpr int linkwordpos = 12;

constexpr int dspcount = 25;
constexpr int dspvaluelines = 6;
constexpr int dspvaluesperline = 6;
constexpr int dspscale = 1000;  // a preset value is stored times 1000

constexpr std::string_view commandsline = "Commands :";
constexpr std::string_view mediapoolline = "Mediapool :";
constexpr std::string_view gamepoolline = "Gamepool :";
constexpr std::string_view imagesline = "Images :";
constexpr std::string_view soundsline = "Sounds :";
constexpr std::string_view musicline = "Music :";
constexpr std::string_view movieline = "Movie :";
constexpr int imagecountstart = 10;
constexpr int soundcountstart = 10;

// game.002
constexpr int unusedbeforecursors = 2;
constexpr int cursorframes = 25;
constexpr int itemstates = 10;
constexpr int itemframes = 25;
constexpr int objstates = 10;
constexpr int objframes = 30;
constexpr int charsets = 36;
constexpr int charframes = 30;
constexpr int extranames = 20;
constexpr int fxshapes = 3;
constexpr int fxcorners = 4;
constexpr int itemmapfields = 7;
// A walk-map line shorter than this describes the coarse 96 x 48 cells.
constexpr size_t finewalkmaplength = 15001;
constexpr int coarsecolumns = 96;
constexpr int coarserows = 48;

// Section headers. The name follows the word after one separating
// character (sectionname in member_lines.hpp).
constexpr std::string_view itemheader = "//Item";
constexpr std::string_view objectheader = "//Object";
constexpr std::string_view characterheader = "//Character";
constexpr std::string_view roomcharheader = "//Rcharacter";
constexpr std::string_view roomheader = "//Room";
constexpr std::string_view roomobjheader = ";;Roomobject";
constexpr std::string_view cutsceneheader = "//Cutscene";
constexpr std::string_view walkmapheader = "//Walkmap";
constexpr std::string_view sectionstart = "//";

// game.003
constexpr int unusedbeforescripts = 2;

// game.004
constexpr std::string_view languageend = "*/*";  // ends a list; after it the next language's name
constexpr int languagenamepos = 4;
constexpr std::string_view newtextmark = "*NEU*";
constexpr int languagelists = 9;
constexpr int maxlanguages = 10;

// game.005
constexpr int passwordgroups = 20;
constexpr int passworddigits = 3;  // per group
constexpr int passwordrun = 5;     // groups sharing one divisor

}  // namespace quillo::layout
