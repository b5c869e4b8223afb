/*
 * Resolves language codes and interface words in the language that vars.language selects. langtext
 * and langrow differ only in the list they hand to lookup, which parses the code and reads the
 * line. translatecommandwords goes by position in the command lists instead, so it must run again
 * after a language change, whereas codes follow the change at the next call.
 */
#include "engine/state/language.hpp"

#include <algorithm>
#include <stdexcept>

#include "common/text.hpp"
#include "engine/state/arithmetic.hpp"

namespace quillo {

namespace {

constexpr std::string_view codemark = "|#";

const RLang& currentlang(const TextVars& vars) {
  return vars.language == 0 ? vars.origlang : vars.langs[vars.language];
}

std::string lookup(const TextVars& vars, std::string_view text, TStringList RLang::*list) {
  if (!text.starts_with(codemark)) return std::string(text);
  // Up to five characters are taken, so "|#00012abc" gives 12 and "|#7" gives 7, while "|#" alone
  // throws.
  const std::string_view digits = text.substr(codemark.size(), 5);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
    throw ConversionError("'" + std::string(digits) + "' is not a valid integer value");
  // Five digits reach 99999 at most, so the sum cannot overflow.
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

// The entry of the current language at the place `own` has in the game's
// command list; `current` when it is not there.
std::string translated(const TextVars& vars, const std::string& own, const std::string& current) {
  const TStringList& words = vars.origlang.kommandos;
  const auto at = std::find_if(words.begin(), words.end(),
                               [&](const std::string& word) { return equals_nocase(word, own); });
  if (at == words.end()) return current;
  const TStringList& chosen = currentlang(vars).kommandos;
  const auto j = static_cast<size_t>(at - words.begin());
  // Languages are matched by position: a word at place 3 of the game's list becomes entry 3 here,
  // provided this list is that long.
  return j < chosen.size() ? chosen[j] : current;
}

}  // namespace

std::string langtext(const TextVars& vars, std::string_view text, LangKind kind) {
  // The enum value is the index, so kindlists and LangKind must change together.
  return lookup(vars, text, kindlists[static_cast<size_t>(kind)]);
}

std::string langrow(const TextVars& vars, std::string_view text) {
  return lookup(vars, text, &RLang::row);
}

// The search uses the original words, not those shown, so a second language change still finds
// them.
void translatecommandwords(TextVars& vars, Table<Rcommand>& commandtable) {
  vars.nocommandtext = translated(vars, vars.nocommandorig, vars.nocommandtext);
  vars.linkwordtext = translated(vars, vars.linkwordorig, vars.linkwordtext);
  vars.givewordtext = translated(vars, vars.givewordorig, vars.givewordtext);
  for (Rcommand& command : commandtable)
    if (!command[3].empty()) command[2] = translated(vars, command[3], command[2]);
}

}  // namespace quillo
