#pragma once
// The fields of the saved-game lines. Each line is described once, as the
// list of its fields in order; the writer and the reader both walk that
// list, so a field is never listed twice.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "common/text.hpp"

namespace quillo {

// A saved game that cannot be read; the reader refuses the whole file.
class BrokenSave : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class Form : uint8_t {
  integer,     // decimal
  unsigned32,  // decimal, the unsigned 32-bit value
  boolean,     // "-1" true, "0" false
  yesno,       // "yes", "no"
  real,        // general format, "." ("," also read)
  rounded,     // a real written rounded half to even
  text,        // as it stands
  freetext,    // as it stands; may hold ";", so surplus fields rejoin into it
  writeonly,   // written; the record's reader handles the field itself
};

// What reading an empty field does: convert it like any other (an error for
// a number) or keep the value already held.
enum class Empty : uint8_t { convert, keep };

// Inclusive bounds an integer read must keep, within those of its type.
struct Range {
  int64_t lo = std::numeric_limits<int64_t>::min();
  int64_t hi = std::numeric_limits<int64_t>::max();
};

// Conversions of single values. The readers throw BrokenSave.
std::string savereal(double value);  // never "INF" or "NAN": those write 0
std::string saverounded(double value);
double readreal(const std::string& text);
int32_t readint(const std::string& text);  // read wide, low 32 bits kept
bool readboolean(const std::string& text);
[[noreturn]] void outofrange(const std::string& text);

// The raw ";"-separated fields of a line, blanks kept.
std::vector<std::string> splitfields(const std::string& line);

// The fields of a line that has `fixed` fields: surplus fields are joined
// back (with ";") into the free-text fields, shared out evenly with the
// later ones taking the remainder; every field then has its blanks trimmed.
std::vector<std::string> fitfields(const std::vector<std::string>& parts,
                                   const std::vector<bool>& freetext);

template <class V>
std::string formatvalue(const V& value, Form form) {
  if constexpr (std::is_same_v<V, std::string>) {
    return value;
  } else if constexpr (std::is_same_v<V, bool>) {
    if (form == Form::yesno) return value ? "yes" : "no";
    return value ? "-1" : "0";
  } else if constexpr (std::is_floating_point_v<V>) {
    return form == Form::rounded ? saverounded(value) : savereal(value);
  } else {
    if (form == Form::unsigned32) return std::to_string(static_cast<uint32_t>(value));
    // A colour in a field not marked unsigned is written with its sign.
    if constexpr (std::is_same_v<V, uint32_t>) return std::to_string(static_cast<int32_t>(value));
    return std::to_string(static_cast<int64_t>(value));
  }
}

template <class V>
void parsevalue(V& value, const std::string& text, Form form, Range range) {
  if constexpr (std::is_same_v<V, std::string>) {
    value = text;
  } else if constexpr (std::is_same_v<V, bool>) {
    value = form == Form::yesno ? text == "yes" : readboolean(text);
  } else if constexpr (std::is_floating_point_v<V>) {
    const double real = readreal(text);
    if (real > std::numeric_limits<V>::max() || real < std::numeric_limits<V>::lowest())
      outofrange(text);
    value = static_cast<V>(real);
  } else {
    const int64_t number = readint(text);
    if constexpr (std::is_same_v<V, uint32_t>) {
      value =
          static_cast<uint32_t>(static_cast<int32_t>(number));  // unsigned fields come back whole
    } else {
      const int64_t lo = std::max<int64_t>(range.lo, std::numeric_limits<V>::min());
      const int64_t hi = std::min<int64_t>(range.hi, std::numeric_limits<V>::max());
      if (number < lo || number > hi) outofrange(text);
      value = static_cast<V>(number);
    }
  }
}

template <class R>
struct SaveField {
  Form form;
  std::function<std::string(const R&)> write;
  std::function<void(R&, const std::string&)> read;
};

// The fields of one line of a record of type R, in order.
template <class R>
class Line {
 public:
  // A member of R (or of a base of R).
  template <class B, class V>
  Line& add(V B::*member, Form form, Empty empty = Empty::convert, Range range = {}) {
    return push(
        [member](auto& r) -> auto& { return r.*member; }, form, empty, range);
  }
  // A part of a member (a point's coordinate, a record's field).
  template <class B, class S, class V>
  Line& add(S B::*member, V S::*part, Form form, Empty empty = Empty::convert, Range range = {}) {
    return push(
        [ member, part ](auto& r) -> auto& { return (r.*member).*part; }, form, empty, range);
  }
  // An entry of a small array member.
  template <class B, class T>
  Line& add(T B::*member, int index, Form form, Empty empty = Empty::convert, Range range = {}) {
    return push(
        [ member, index ](auto& r) -> auto& { return (r.*member)[index]; }, form, empty, range);
  }

  size_t size() const { return fields_.size(); }

  // The fields joined by ";".
  std::string write(const R& record) const {
    std::string line;
    for (size_t i = 0; i < fields_.size(); ++i) {
      if (i > 0) line += ';';
      line += fields_[i].write(record);
    }
    return line;
  }

  // Reads the line's raw fields (those after its tag and key) into the
  // record; fields beyond the end of the line read as empty. The fields as
  // read, for the record reader's own look at them.
  std::vector<std::string> read(R& record, const std::vector<std::string>& parts) const {
    std::vector<bool> freetext;
    for (const auto& field : fields_) freetext.push_back(field.form == Form::freetext);
    std::vector<std::string> texts = fitfields(parts, freetext);
    texts.resize(fields_.size());
    for (size_t i = 0; i < fields_.size(); ++i) fields_[i].read(record, texts[i]);
    return texts;
  }

 private:
  template <class Access>
  Line& push(Access access, Form form, Empty empty, Range range) {
    SaveField<R> field{form, [access, form](const R& r) { return formatvalue(access(r), form); },
                       [access, form, empty, range](R& r, const std::string& text) {
                         if (form == Form::writeonly || (text.empty() && empty == Empty::keep))
                           return;
                         parsevalue(access(r), text, form, range);
                       }};
    fields_.push_back(std::move(field));
    return *this;
  }

  std::vector<SaveField<R>> fields_;
};

// Lines that follow each other, one record's body.
template <class R>
using Lines = std::vector<Line<R>>;

}  // namespace quillo
