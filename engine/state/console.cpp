#include "engine/state/console.hpp"

#include <algorithm>

namespace quillo {

namespace {
constexpr size_t maxlines = 100;
}

std::string engineconsoleline(std::string_view text) {
  std::string line(1, konsolemark);
  line += text;
  return line;
}

void konsoleadd(ShellVars& vars, std::string line) {
  auto& liste = vars.konsole.liste;
  liste.push_back(std::move(line));
  if (liste.size() > maxlines) liste.erase(liste.begin());
  vars.konsole.maxpos =
      static_cast<int32_t>(std::count_if(liste.begin(), liste.end(), [](const std::string& l) {
        return l.empty() || l.front() != konsolemark;
      }));
}

}  // namespace quillo
