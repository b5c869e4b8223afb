#pragma once
// Script state: game variables and booleans, script functions, object
// groups, timers, the reading positions and brace tables of the script
// streams, the script queues, and the cutscene and dialogue-scene records.

#include <cstdint>
#include <string>

#include "common/table.hpp"
#include "engine/state/fixed_table.hpp"
#include "engine/state/geometry.hpp"

namespace quillo {

// A game variable (setnum, setstring).
struct Rgameint {
  std::string name;
  bool isstring = false;  // holds text rather than a number
  std::string text;
  int32_t wert = 0;
  double kommawert = 0;
};

// A boolean game variable.
struct RGamebool {
  std::string name;  // lower-cased
  bool checked = false;
};

// An entry of the cache of the most recently used numeric variables.
struct Rrecentnum {
  std::string name;
  int32_t pos = 0;  // element of gameints
};

// A running script function.
struct Rfunction {
  std::string scriptname;  // cutscene run as the function; empty = free slot
  int32_t loopcount = 0;   // passes left; -1 = endless
  TStringList scriptpart;  // the function's lines
  int32_t warten = 0;      // wait ticks; -1 = waiting for a walking character
  bool loop2style = false;
  bool switch_ = false;  // `switch`: the function has run a statement
};

// An object group of the group command.
struct RGroup {
  std::string name;
  FixedTable<std::string, 1, 20> objs;
  FixedTable<TPoint, 1, 20> objxy;
};

// A reading position in a script: line counted from 0, column from 1.
struct Rscriptpos {
  int32_t line = 0;
  int32_t column = 0;
};

// The running cutscene.
struct Rcutmode {
  bool incutscene = false;
  bool fakecut = false;   // a minicut
  bool jumpover = false;  // being skipped
  std::string lastmusic;  // music statement deferred by the skip
  std::string lastroom;   // room change deferred by the skip
  bool notalk = false;
  std::string name_of_scene;
  Rscriptpos position;

  // The running cutscene is being skipped.
  bool skipping() const { return incutscene && jumpover; }
};

// Offer state of the rows of one dialogue scene, by level and row:
// 1 offered, 0 not, -1 not set.
using Rdialoguerows = FixedTable<FixedTable<int8_t, 1, 9>, 1, 9>;

// The dialogue scene.
struct Rtextmode {
  bool intextscene = false;
  bool notalk = false;
  std::string name_of_scene;
  int32_t currentlevel = 0;            // 1..9
  int32_t phase = 0;                   // 1 build rows, 2 rows offered, 3 a row's block runs
  TStringList zwischen;                // the block of the current level
  Table<Rdialoguerows> rows{1, 5000};  // by the scene's cutscenes element
  int32_t rowcount = 0;
  int32_t mouseover = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t itemsize = 0;
  bool use_bgimage = false;
  std::string bgimage;  // lower-cased
};

// A brace block of the main script.
struct Rmainbrace {
  int32_t startline = 0;
  int32_t startcolumn = 0;
  int32_t endline = 0;
  int32_t endcolumn = 0;
};

// A brace pair in one line of a loop queue: opening and closing column.
struct Rlinebrace {
  int32_t open = 0;
  int32_t close = 0;
};

// Where the running statement came from: the statement and its stream.
// Commands that run statements of another stream inside their own save it
// and restore it afterwards.
struct Rscriptcontext {
  std::string currentline;  // the statement being run
  bool inloop1 = false;
  bool inloop2 = false;
  bool inmain = false;
  bool infunction = false;
  bool inenterexit = false;
  bool incutscenestep = false;
  int32_t functionslot = 1;
};

struct ScriptVars : Rscriptcontext {
  Table<Rgameint> gameints{1, 3000};
  Table<RGamebool> gamebools{1, 1000};
  Table<Rrecentnum> recentnums{1, 20};  // newest first
  Table<Rfunction> functions{1, 100};
  Table<RGroup> groups{1, 25};

  // Statements waiting for a timer and the ticks left for each.
  Table<std::string> timerlines{1, 100};
  Table<int32_t> timerticks{1, 100};

  // Reading position of each stream: 1 event queue, 2 loop1, 3 loop2,
  // 5 enter/exit queue, 5 + n function n.
  Table<int32_t> streamcol{1, 106};
  Table<int32_t> streamline{1, 106};
  FixedTable<int32_t, 0, 1> mainpos;  // line, column of the main script

  Table<Rmainbrace> mainbracecache{1, 200};
  Table<Rlinebrace> loop1bracecache{1, 200};
  Table<Rlinebrace> loop2bracecache{1, 200};

  TStringList warnedvars;  // variables if_num already warned about
  TStringList eventqueue;
  bool eventqueuefull = false;  // a block was dropped since the queue last ran empty
  TStringList loop1queue;
  TStringList loop2queue;
  TStringList enterexitqueue;

  int32_t functiondepth = 0;  // functions running inside function statements
  // Statements run by the piece of work under way (a tick, an input event),
  // and whether the last piece that ran any gave up at the limit.
  int32_t workstatements = 0;
  bool statementlimitmet = false;
  // Wait ticks of the streams; -1 = until a walking character arrives.
  int32_t cutwait = 0;
  int32_t mainwait = 0;
  int32_t loop1wait = 0;
  int32_t loop2wait = 0;
  bool blockskipped = false;
  bool skipchain = false;
  bool hideinterface = false;
  bool loop2running = false;
  Rcutmode cutmode;
  Rtextmode textmode;
  Table<std::string> rowtexts{1, 9};
  std::string afterloadfunction;
  int32_t currentvalueint = 0;
  double currentvalue = 0;
  double lastnumber = 0;
  std::string loop1first;
  std::string loop2first;
  std::string levelblock;
  std::string rowargs;
};

}  // namespace quillo
