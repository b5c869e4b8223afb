/*
 * Answers, from the flags in Mainvars, where the running statement came from, whether it may wait
 * and on which counter. Several flags can be set together, so the order of the tests decides: the
 * first match wins, and a function is tried first.
 */
#include "engine/script/context.hpp"

#include "engine/script/streams.hpp"
#include "engine/state/lookups.hpp"

namespace quillo {

bool waitcontext(const Mainvars& m) {
  return m.cutmode.incutscene || m.textmode.intextscene || m.inloop1 || m.inloop2 || m.inmain || m.infunction;
}

int32_t& waitcounter(Mainvars& m) {
  if (m.infunction) {
    if (Rfunction* function = m.functions.get(m.functionslot)) return function->warten;
  }
  if (m.inloop1) return m.loop1wait;
  if (m.inloop2) return m.loop2wait;
  if (m.inmain) return m.mainwait;
  return m.cutwait;
}

Stream currentstream(const Mainvars& m) {
  if (m.infunction) return {StreamKind::function, m.functionslot};
  if (m.inenterexit) return {StreamKind::enterexit};
  if (m.inloop1) return {StreamKind::loop1};
  if (m.inloop2) return {StreamKind::loop2};
  if (m.inmain) return {StreamKind::main};
  // A minicut, or a cutscene without a name, falls through to the event queue.
  if (m.cutmode.incutscene && !m.cutmode.fakecut && !m.cutmode.name_of_scene.empty())
    return {StreamKind::cut, cutsceneindex(m, m.cutmode.name_of_scene)};
  return {StreamKind::events};
}

bool loop2interrupted(const Mainvars& m) {
  return m.cutmode.incutscene || m.textmode.intextscene || m.charaction || m.menuroomopen;
}

}  // namespace quillo
