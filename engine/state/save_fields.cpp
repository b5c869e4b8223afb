/*
 * Converts single values to and from text and cuts a line into its fields. Text that does not
 * convert raises BrokenSave, quoting at most its first forty characters. A line goes through
 * splitfields and then fitfields, which undoes the cuts made inside free text.
 */
#include "engine/state/save_fields.hpp"

#include <cmath>

#include "common/numbers.hpp"

namespace quillo {

namespace {

// A value quoted in an error, cut short when it is long.
std::string quoted(const std::string& text) {
  constexpr size_t shown = 40;
  return "\"" + (text.size() > shown ? text.substr(0, shown) + "..." : text) + "\"";
}

}  // namespace

// Writing 0 keeps the value loadable, since readreal refuses infinities and NaN.
std::string savereal(double value) { return std::isfinite(value) ? format_real(value) : "0"; }

std::string saverounded(double value) {
  const auto rounded = round_to_int(value);
  return rounded ? std::to_string(*rounded) : "0";
}

double readreal(const std::string& text) {
  const auto value = parse_real(text, true);
  if (!value || !std::isfinite(*value)) throw BrokenSave("not a number: " + quoted(text));
  return *value;
}

int32_t readint(const std::string& text) {
  const auto value = parse_int32(text);
  if (!value) throw BrokenSave("not a whole number: " + quoted(text));
  return *value;
}

bool readboolean(const std::string& text) {
  if (equals_nocase(text, "true")) return true;
  if (equals_nocase(text, "false")) return false;
  // The written "-1" and "0" arrive here, as does text that is neither word nor number, which
  // throws.
  return readint(text) != 0;
}

void outofrange(const std::string& text) {
  throw BrokenSave("value out of range: " + quoted(text));
}

std::vector<std::string> splitfields(const std::string& line) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t sep = line.find(';', start);
    parts.push_back(line.substr(start, sep == std::string::npos ? std::string::npos : sep - start));
    if (sep == std::string::npos) return parts;
    start = sep + 1;
  }
}

std::vector<std::string> fitfields(const std::vector<std::string>& parts,
                                   const std::vector<bool>& freetext) {
  const size_t fixed = freetext.size();
  const size_t freecount = static_cast<size_t>(std::count(freetext.begin(), freetext.end(), true));
  // Without a free-text field the surplus is 0 and extra parts are dropped.
  const size_t surplus = parts.size() > fixed && freecount > 0 ? parts.size() - fixed : 0;
  std::vector<std::string> fields;
  size_t next = 0;
  size_t freeseen = 0;
  // A short line ends the loop early, so fewer than `fixed` fields can come back; callers fill the
  // gap.
  for (size_t i = 0; i < fixed && next < parts.size(); ++i) {
    std::string field = parts[next++];
    // With two free-text fields and a surplus of 3, the first takes 1 extra part and the second 2.
    if (freetext[i]) {
      // The later free-text fields take the remainder of an uneven share.
      size_t extra = surplus / freecount + (freeseen >= freecount - surplus % freecount ? 1 : 0);
      ++freeseen;
      for (; extra > 0 && next < parts.size(); --extra) field += ";" + parts[next++];
    }
    fields.push_back(trim_blanks(field));
  }
  return fields;
}

}  // namespace quillo
