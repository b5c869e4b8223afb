/*
 * Reads one source text into lower-cased key/value fields plus raw script lines, and gives callers
 * checked access to them. readsource fills a SourceFile in a single pass; callers then look fields
 * up with find or all and take a value apart with words and integer. Each field keeps its line
 * number, so a check made long after reading can still name the place through fail, which throws
 * BuildError.
 */
#include "tools/source_file.hpp"

#include "common/files.hpp"
#include "common/numbers.hpp"
#include "common/text.hpp"

namespace quillo {

// A line of 0 leaves the number out, as for a file that could not be read: "a.txt: cannot be read"
// as against "a.txt:7: ...".
BuildError::BuildError(const std::filesystem::path& file, int line, const std::string& what)
    : std::runtime_error(file.string() + (line > 0 ? ":" + std::to_string(line) : "") + ": " +
                         what) {}

void SourceFile::fail(int line, const std::string& what) const { throw BuildError(path, line, what); }

void SourceFile::allow(std::initializer_list<std::string_view> known) const {
  for (const SourceField& field : fields) {
    bool found = false;
    for (std::string_view key : known) found = found || key == field.key;
    if (!found) fail(field.line, "unknown field \"" + field.key + "\"");
  }
}

// Scans on after a hit so that a repeated key is reported at its second line. The pointer leads
// into fields and dangles once that vector changes.
const SourceField* SourceFile::find(std::string_view key) const {
  const SourceField* found = nullptr;
  for (const SourceField& field : fields)
    if (field.key == key) {
      if (found) fail(field.line, "field \"" + field.key + "\" given twice");
      found = &field;
    }
  return found;
}

std::vector<const SourceField*> SourceFile::all(std::string_view key) const {
  std::vector<const SourceField*> found;
  for (const SourceField& field : fields)
    if (field.key == key) found.push_back(&field);
  return found;
}

std::vector<std::string> SourceFile::words(const SourceField& field, size_t least,
                                           size_t most) const {
  std::vector<std::string> out;
  std::string word;
  // The added blank ends the last word, so nothing is left to push after the loop.
  for (char c : field.value + " ") {
    if (c != ' ' && c != '\t') {
      word += c;
    } else if (!word.empty()) {
      out.push_back(word);
      word.clear();
    }
  }
  if (out.size() < least || out.size() > most)
    fail(field.line, "field \"" + field.key + "\" needs " +
                         (least == most ? std::to_string(least)
                                        : std::to_string(least) + " to " + std::to_string(most)) +
                         " values");
  return out;
}

int SourceFile::integer(const SourceField& field, std::string_view word) const {
  const auto value = parse_int32(word);
  if (!value) fail(field.line, "\"" + std::string(word) + "\" is no whole number");
  return *value;
}

void SourceFile::plainname(int line, std::string_view name) const {
  if (!is_safe_component(name) || name.find('\\') != std::string_view::npos)
    fail(line, "\"" + std::string(name) + "\" is no plain name");
}

SourceFile readsource(const std::filesystem::path& file) {
  SourceFile source{file, {}, {}, 0};
  const auto lines = read_lines(file);
  if (!lines) throw BuildError(file, 0, "cannot be read");
  bool inscript = false;
  for (size_t k = 0; k < lines->size(); ++k) {
    const int number = static_cast<int>(k) + 1;
    const std::string& line = (*lines)[k];
    const std::string text = trim_blanks(line);
    if (inscript) {
      // Tests the trimmed text, so an indented "//" is refused too, while the untrimmed line is
      // stored and keeps its indentation.
      if (text.starts_with("//"))
        source.fail(number, "a script line may not begin with \"//\"; use (* ... *) comments");
      source.script.push_back(line);
      continue;
    }
    if (text.empty() || text.starts_with("#")) continue;
    // From here on blank lines and "#" lines are kept as script, because the inscript branch comes
    // before the test that skips them.
    if (lowercase(text) == "script:") {
      inscript = true;
      source.scriptline = number + 1;
      continue;
    }
    // The first colon splits the line: "a: b:c" gives key "a" and value "b:c".
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0) source.fail(number, "expected \"key: value\"");
    source.fields.push_back(
        {lowercase(trim_blanks(text.substr(0, colon))), trim_blanks(text.substr(colon + 1)), number});
  }
  return source;
}

}  // namespace quillo
