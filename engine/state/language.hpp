#pragma once
// Language codes: a text "|#" followed by five digits stands for that line
// (counted from 0) of the current language's text list of its kind.

#include <string>
#include <string_view>

#include "engine/state/mouse_vars.hpp"
#include "engine/state/text_vars.hpp"

namespace quillo {

// The lists langtext serves.
enum class LangKind {
  speech,
  voicespeech,
  offspeech,
  voiceoffspeech,
  showinfo,
  textout,
  setstring
};

// The text itself when it does not begin with "|#"; otherwise line n of the
// list of `kind` in the current language (`language` 0 the game's own,
// n `langs[n]`), n read from characters 3 to 7; characters after them are
// ignored. Throws ConversionError when those characters are not digits and
// std::out_of_range when the line or the language does not exist.
std::string langtext(const TextVars& vars, std::string_view text, LangKind kind);

// The same for the dialogue rows (`row` lists).
std::string langrow(const TextVars& vars, std::string_view text);

// The interface words in the current language: `nocommandtext`,
// `linkwordtext`, `givewordtext` and the shown text of every command with a
// text of its own. Each word's own text is looked for in the game's command
// list (ignoring case); found at position j, the word becomes entry j of the
// current language's list. A word not found, or whose position the current
// list does not reach, keeps its present text.
void translatecommandwords(TextVars& vars, Table<Rcommand>& commandtable);

}  // namespace quillo
