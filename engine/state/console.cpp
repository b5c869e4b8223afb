/*
 * Keeps the console log within its line limit and copies faults and errors to stderr. A text is
 * first marked as the engine's own, then reported, and last moved into the log, since the move
 * gives the string away. Two sets in ShellVars decide repeats: reportedfaults silences stderr,
 * while shownerrors only sets the result of reporterror.
 */
#include "engine/state/console.hpp"

#include <algorithm>
#include <cstdio>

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
  // Counted afresh over the whole list, because the line just dropped may have been of either
  // kind.
  vars.konsole.maxpos =
      static_cast<int32_t>(std::count_if(liste.begin(), liste.end(), [](const std::string& l) {
        return l.empty() || l.front() != konsolemark;
      }));
}

void reportfault(ShellVars& vars, const std::string& line) {
  if (!vars.reportedfaults.insert(line).second) return;
  const std::string_view text = std::string_view(line).substr(line.starts_with(konsolemark) ? 1 : 0);
  std::fprintf(stderr, "quilloengine: %.*s\n", static_cast<int>(text.size()), text.data());
}

void konsolefault(ShellVars& vars, std::string_view text) {
  std::string line = engineconsoleline(text);
  reportfault(vars, line);
  konsoleadd(vars, std::move(line));
}

bool reporterror(ShellVars& vars, std::string_view where, const std::string& what) {
  std::string line(where);
  line += ": ";
  line += what;
  std::fprintf(stderr, "quilloengine: %s\n", line.c_str());
  konsoleadd(vars, engineconsoleline(line));
  return vars.shownerrors.insert(what).second;
}

}  // namespace quillo
