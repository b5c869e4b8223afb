#include "engine/state/console.hpp"

#include <algorithm>

namespace quillo {

void konsoleadd(Mainvars& m, const std::string& line) {
  auto& liste = m.konsole.liste;
  liste.push_back(line);
  if (liste.size() > 100) liste.erase(liste.begin());
  m.konsole.maxpos = static_cast<int32_t>(std::count_if(
      liste.begin(), liste.end(), [](const std::string& l) { return l.empty() || l[0] != konsolemark; }));
}

}  // namespace quillo
