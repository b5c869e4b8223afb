/*
 * Keeps settings as "key = value" lines in text files and finds the user's documents folder.
 * readsetting and writesetting share matches, so they agree on which lines belong to a key, and
 * each write puts the whole file back through write_lines. specialfolder tries the environment,
 * then user-dirs.dirs, then Documents under the home folder.
 */
#include "common/settings.hpp"

#include <cstdlib>
#include <vector>

#include "common/files.hpp"
#include "common/text.hpp"

namespace quillo {
namespace fs = std::filesystem;

namespace {

// The key must start the line in the same case, with one blank before "=", so "volume=5" does not
// match. The size check keeps both index reads inside the line.
bool matches(std::string_view line, std::string_view key) {
  return line.size() >= key.size() + 2 && line.substr(0, key.size()) == key &&
         line[key.size()] == ' ' && line[key.size() + 1] == '=';
}

std::string value_of(std::string_view line, std::string_view key) {
  // Skips " = " after the key; a line that ends at "=" gives an empty value.
  size_t from = key.size() + 3;
  return from < line.size() ? std::string(line.substr(from)) : std::string();
}

}  // namespace

std::string readsetting(std::string_view filename, const fs::path& folder, std::string_view key) {
  // Returned for a missing file and a missing key alike; among repeated keys the last line wins.
  std::string result = "-1";
  auto lines = read_lines(folder / std::string(filename));
  if (!lines) return result;
  for (const auto& line : *lines)
    if (matches(line, key)) result = value_of(line, key);
  return result;
}

bool writesetting(std::string_view filename, const fs::path& folder, std::string_view key,
                  std::string_view value) {
  // A line break would split the setting into extra lines that later reads could take for other
  // keys.
  if (key.find_first_of("\r\n") != std::string_view::npos ||
      value.find_first_of("\r\n") != std::string_view::npos)
    return false;
  fs::path file = folder / std::string(filename);
  std::string setting = std::string(key) + " = " + std::string(value);
  std::vector<std::string> lines = read_lines(file).value_or(std::vector<std::string>{});
  bool found = false;
  for (auto& line : lines) {
    if (matches(line, key)) {
      // Goes on after the first match, so repeated lines all hold the new value.
      line = setting;
      found = true;
    }
  }
  if (!found) lines.push_back(setting);
  // Throws when the file cannot be written; false is returned only for a refused line break.
  write_lines(file, lines);
  return true;
}

std::string parentfolder(std::string_view path) {
  size_t cut = path.rfind('/');
  return cut == std::string_view::npos ? std::string() : std::string(path.substr(0, cut));
}

std::string documents_from_user_dirs(std::string_view user_dirs, std::string_view home) {
  for (const auto& raw : split_lines(user_dirs)) {
    std::string line = trim_blanks(raw);
    const std::string_view prefix = "XDG_DOCUMENTS_DIR=";
    if (line.rfind(prefix, 0) != 0) continue;
    std::string value = line.substr(prefix.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    // With home "/home/a", "$HOME/Docs" becomes "/home/a/Docs". A value that is still not absolute
    // is passed over and the search goes on.
    if (value.rfind("$HOME", 0) == 0) value = std::string(home) + value.substr(5);
    if (!value.empty() && value.front() == '/') return value;
  }
  return {};
}

// The argument is not looked at: any value gives the documents folder, or an empty string when
// HOME is needed but unset or empty.
std::string specialfolder(SpecialFolder) {
  if (const char* env = std::getenv("XDG_DOCUMENTS_DIR"); env && *env == '/') return env;
  const char* home = std::getenv("HOME");
  if (!home || !*home) return {};
  fs::path config = std::getenv("XDG_CONFIG_HOME") && *std::getenv("XDG_CONFIG_HOME")
                        ? fs::path(std::getenv("XDG_CONFIG_HOME"))
                        : fs::path(home) / ".config";
  if (auto text = read_file(config / "user-dirs.dirs")) {
    std::string found = documents_from_user_dirs(*text, home);
    if (!found.empty()) return found;
  }
  return (fs::path(home) / "Documents").string();
}

}  // namespace quillo
