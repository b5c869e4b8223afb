#include "engine/script/functions.hpp"

#include "common/text.hpp"
#include "engine/script/arguments.hpp"
#include "engine/script/context.hpp"
#include "engine/script/stream_run.hpp"
#include "engine/script/streams.hpp"
#include "engine/state/console.hpp"
#include "engine/state/lookups.hpp"
#include "engine/state/sound_files.hpp"

namespace quillo {

namespace {

// Passes of a function: -1 endless.
int passes(Mainvars& m, const Clock& clock, const std::string& field) {
  if (field.empty()) return 1;
  const std::string word = lowercase(field);
  if (word == "*" || word.starts_with("inf") || word == "loop2") return -1;
  return numberfield(m, clock, field);
}

// One pass is complete: the slot is freed after its last.
void countpass(Rfunction& function) {
  if (function.loopcount > 0) --function.loopcount;
  if (function.loopcount == 0) function.scriptname.clear();
}

void rewind(Mainvars& m, int slot) {
  m.streamline[5 + slot] = 0;
  m.streamcol[5 + slot] = 1;
}

// The first function slot `pick` accepts; -1 for none.
template <class Pick>
int findslot(const Mainvars& m, Pick pick) {
  for (int n = m.functions.lo(); n <= m.functions.hi(); ++n)
    if (pick(m.functions[n])) return n;
  return -1;
}

void stopslot(Mainvars& m, int slot) {
  Rfunction& function = m.functions[slot];
  function.scriptname.clear();
  m.streamline[5 + slot] = 0;
  function.scriptpart.clear();
  function.warten = 0;
}

// Runs function `slot` inside the running statement until it ends or waits.
void runnow(Mainvars& m, Services& s, int slot) {
  Rfunction& function = m.functions[slot];
  if (m.functiondepth >= maxfunctiondepth) {
    // A function that starts itself without waiting: it is stopped, so the
    // runs it is nested in end as well.
    konsolefault(m, "Function " + function.scriptname + " stopped: functions nested too deeply");
    stopslot(m, slot);
    return;
  }
  ContextGuard context(m);
  ++m.functiondepth;
  // The run ends when the slot is stopped or taken over by a nested run;
  // after a wait the function goes on from the next statement later. A
  // "break" ends the pass.
  const std::string name = function.scriptname;
  auto mine = [&] { return function.scriptname == name; };
  const StreamPass pass = runstream(m, s, {StreamKind::function, slot}, true,
                                    [&] { return function.warten == 0 && mine(); });
  if (pass.ended && mine()) countpass(function);
  --m.functiondepth;
}

}  // namespace

Flow functioncommand(Mainvars& m, Services& s, const Statement& statement) {
  // Every field is read before anything changes.
  const std::string name = expandedname(m, s.clock, statement.field(1));
  const std::string passfield = statement.field(2);
  const int count = passes(m, s.clock, passfield);
  if (name.empty()) return Flow::next;
  const int slot =
      findslot(m, [&](const Rfunction& f) { return f.scriptname == name || f.scriptname.empty(); });
  if (slot == -1) return Flow::next;

  Rfunction& function = m.functions[slot];
  function.scriptname = name;
  function.warten = 0;
  rewind(m, slot);
  function.loopcount = count;
  function.loop2style = lowercase(passfield) == "loop2";
  const int scene = cutsceneindex(m, name);
  function.scriptpart.clear();
  if (scene == -1) {
    function.scriptname.clear();
    return Flow::next;
  }
  extractsounds(m, s.archives, s.cp, SoundList::cutscene, scene);
  function.scriptpart = m.cutscenes[scene].skript;
  if (!function.scriptpart.empty()) runnow(m, s, slot);
  return Flow::next;
}

Flow stopfunctioncommand(Mainvars& m, Services& s, const Statement& statement) {
  const std::string name = expandedname(m, s.clock, statement.field(1));
  if (name.empty()) return Flow::next;
  const int slot = findslot(m, [&](const Rfunction& f) { return f.scriptname == name; });
  if (slot != -1) stopslot(m, slot);
  return Flow::next;
}

void stepfunctions(Mainvars& m, Services& s) {
  ContextGuard context(m);
  for (int n = m.functions.lo(); n <= m.functions.hi(); ++n) {
    Rfunction& function = m.functions[n];
    if (function.scriptname.empty()) continue;
    // A loop2-style function pauses while the game is busy elsewhere.
    auto mayrun = [&] {
      return function.warten == 0 &&
             !(function.loop2style && (loop2interrupted(m) || m.entertext.active));
    };
    if (!function.scriptpart.empty()) {
      // A "break" ends the pass for the tick.
      const StreamPass pass = runstream(m, s, {StreamKind::function, n}, true, mayrun);
      if (pass.ran) function.switch_ = true;
      if (pass.ended) countpass(function);
    }
    if (function.warten > 0) --function.warten;
    if (function.loop2style && function.switch_ && loop2interrupted(m)) rewind(m, n);
  }
}

}  // namespace quillo
