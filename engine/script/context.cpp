#include "engine/script/context.hpp"

#include "engine/script/streams.hpp"
#include "engine/state/lookups.hpp"

namespace quillo {

int32_t& waitcounter(Mainvars& m) {
  if (m.infunction) {
    if (Rfunction* function = m.functions.get(m.functionslot)) return function->warten;
  }
  if (m.inloop1) return m.loop1wait;
  if (m.inloop2) return m.loop2wait;
  if (m.inmain) return m.mainwait;
  return m.cutwait;
}

std::string currentstream(const Mainvars& m, int& cutscene) {
  cutscene = nocutscene;
  if (m.infunction) return "obf" + std::to_string(m.functionslot);
  if (m.inenterexit) return "obo";
  if (m.inloop1) return "ob2";
  if (m.inloop2) return "ob3";
  if (m.inmain) return "mai";
  if (m.cutmode.incutscene && !m.cutmode.fakecut && !m.cutmode.name_of_scene.empty()) {
    cutscene = cutsceneindex(m, m.cutmode.name_of_scene);
    return "cut";
  }
  return "obj";
}

bool loop2interrupted(const Mainvars& m) {
  return m.cutmode.incutscene || m.textmode.intextscene || m.charaction || m.menuroomopen;
}

}  // namespace quillo
