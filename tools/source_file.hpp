#pragma once
// One source file of a game: "key: value" lines, blank lines and lines
// starting with "#" skipped, then optionally the line "script:" after which
// every line is script text in the game's own command language.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace quillo {

// A fault in the sources, naming the file and line it was found on.
class BuildError : public std::runtime_error {
 public:
  BuildError(const std::filesystem::path& file, int line, const std::string& what);
};

struct SourceField {
  std::string key;  // lower-cased
  std::string value;
  int line = 0;
};

struct SourceFile {
  std::filesystem::path path;
  std::vector<SourceField> fields;
  std::vector<std::string> script;
  int scriptline = 0;  // line number of the first script line

  // Throws BuildError for a field whose key is not among `known`.
  void allow(std::initializer_list<std::string_view> known) const;
  // The value of the single field `key`, or nothing.
  const SourceField* find(std::string_view key) const;
  std::vector<const SourceField*> all(std::string_view key) const;

  [[noreturn]] void fail(int line, const std::string& what) const;
  // The value split at blanks; throws unless it has `least` to `most` words.
  std::vector<std::string> words(const SourceField& field, size_t least, size_t most) const;
  int integer(const SourceField& field, std::string_view word) const;
  // Throws unless `name` is a plain name (no folder parts).
  void plainname(int line, std::string_view name) const;
};

// Reads a source file; throws BuildError when it cannot be read, for a line
// that is no "key: value" pair, and for a script line beginning with "//".
SourceFile readsource(const std::filesystem::path& file);

}  // namespace quillo
