/*
 * Turns script arguments with bracketed references into plain text or numbers. One scanner,
 * replace_references, cuts out the names and asks a callback for each value; expandvars and
 * expandinner differ in the callback and in whether names may nest. evalnumber expands in number
 * mode first and hands the result to the arithmetic evaluator.
 */
#include "engine/state/expandvars.hpp"

#include "common/text.hpp"
#include "engine/state/arithmetic.hpp"
#include "engine/state/builtin_values.hpp"
#include "engine/state/lookups.hpp"

namespace quillo {

namespace {

// Copies `text` with each reference replaced by value(name). With `nested`,
// a "[" inside a name opens an inner reference whose "]" stays in the name.
template <class Value>
std::string replace_references(std::string_view text, bool nested, Value value) {
  std::string result;
  std::string name;
  bool inref = false;
  bool ininner = false;
  for (char c : text) {
    if (!inref) {
      if (c == '[') {
        inref = true;
        name.clear();
      } else {
        result += c;
      }
    } else if (c == ']' && !ininner) {
      inref = false;
      result += value(name);
    } else {
      // For "[count[n]]" the name gathered is "count[n]": the first "]" only ends the inner
      // reference, the second closes the outer one.
      if (nested && c == '[') ininner = true;
      if (c == ']') ininner = false;
      name += c;
    }
  }
  return result;
}

struct Lookup {
  std::string value;
  bool mayempty = false;  // an empty value stays empty
};

// Built-ins first, then the game variables, then "empty".
Lookup lookup(const Mainvars& m, const Clock& clock, const std::string& name, BuiltinSet set,
              bool numbermode) {
  Lookup found{builtinvalue(m, clock, name, set, numbermode)};
  // A built-in that has no value now also gets here, so a game variable of the same name can
  // supply one.
  if (found.value.empty() && !name.empty()) {
    if (const Rgameint* var = m.gameints.get(gameintindex(m, name))) {
      if (var->isstring) {
        found = {var->text, true};
      } else {
        // Fixed notation in number mode, so the evaluator can read it.
        found.value = numbermode ? currentvalue_text(var->kommawert) : std::to_string(var->wert);
      }
    }
  }
  // Comes after the variable search, so a game variable called "empty" cannot replace it.
  if (name == "empty") found = {"", true};
  if (name == "actiontext" || name == "currentroom") found.mayempty = true;
  return found;
}

}  // namespace

std::string expandvars(const Mainvars& m, const Clock& clock, std::string_view text, bool numbermode) {
  std::string result = replace_references(text, true, [&](const std::string& raw) {
    std::string name = lowercase(raw);
    // With n at 3, "count[n]" becomes "count3" before the lookup.
    if (name.find('[') != std::string::npos) name = expandinner(m, clock, name, false);
    Lookup found = lookup(m, clock, name, BuiltinSet::full, numbermode);
    if (found.value.empty() && !found.mayempty) return std::string("0");
    return found.value;
  });
  // If "[score]+5" expands to "-3+5", it is returned as "~3+5".
  if (numbermode && text.starts_with('[') && result.starts_with('-')) result[0] = '~';
  return result;
}

std::string expandinner(const Mainvars& m, const Clock& clock, std::string_view text, bool numbermode) {
  return replace_references(text, false, [&](const std::string& raw) {
    return lookup(m, clock, lowercase(raw), BuiltinSet::inner, numbermode).value;
  });
}

std::string evalnumber(Mainvars& m, const Clock& clock, std::string_view text) {
  return evaluate_arithmetic(expandvars(m, clock, text, true), m.currentvalue, m.lastnumber);
}

}  // namespace quillo
