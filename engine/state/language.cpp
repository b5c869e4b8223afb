#include "engine/state/language.hpp"

#include <stdexcept>

#include "engine/state/arithmetic.hpp"

namespace quillo {

namespace {

constexpr std::string_view codemark = "|#";

const RLang& currentlang(const TextVars& vars) {
  return vars.language == 0 ? vars.origlang : vars.langs[vars.language];
}

std::string lookup(const TextVars& vars, std::string_view text, TStringList RLang::*list) {
  if (!text.starts_with(codemark)) return std::string(text);
  const std::string_view digits = text.substr(codemark.size(), 5);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
    throw ConversionError("'" + std::string(digits) + "' is not a valid integer value");
  size_t line = 0;
  for (char c : digits) line = line * 10 + static_cast<size_t>(c - '0');

  const TStringList& lines = currentlang(vars).*list;
  if (line >= lines.size())
    throw std::out_of_range("List index out of bounds (" + std::to_string(line) + ")");
  return lines[line];
}

// The list of each kind, in the order of LangKind.
constexpr TStringList RLang::*kindlists[] = {
    &RLang::speech,   &RLang::voicespeech, &RLang::offspeech, &RLang::voiceoffspeech,
    &RLang::showinfo, &RLang::textout,     &RLang::setstring};

}  // namespace

std::string langtext(const TextVars& vars, std::string_view text, LangKind kind) {
  return lookup(vars, text, kindlists[static_cast<size_t>(kind)]);
}

std::string langrow(const TextVars& vars, std::string_view text) {
  return lookup(vars, text, &RLang::row);
}

}  // namespace quillo
