// game.004: the game's own texts and its further languages, nine lists each.

#include <array>

#include "engine/state/console.hpp"
#include "engine/state/gamedata_layout.hpp"
#include "engine/state/gamedata_reader.hpp"
#include "engine/state/script_text.hpp"

namespace quillo {

namespace {

using ListMember = TStringList RLang::*;

// The order is that of the lists in the member, and game004lines in the writer puts them out in
// the same one; moving an entry here alone would load texts into the wrong list.
constexpr std::array<ListMember, layout::languagelists> languagelists{
    &RLang::speech,         &RLang::voicespeech, &RLang::offspeech,
    &RLang::voiceoffspeech, &RLang::showinfo,    &RLang::textout,
    &RLang::setstring,      &RLang::row,         &RLang::kommandos};

// The lists whose lines lose a leading "*NEU*".
constexpr std::array<ListMember, 6> markedlists{&RLang::speech,    &RLang::offspeech,
                                                &RLang::showinfo,  &RLang::textout,
                                                &RLang::setstring, &RLang::row};

// A prefix test, because the line that ends a ninth list carries the next language's name behind
// the mark.
bool isend(std::string_view line) { return line.starts_with(layout::languageend); }

// The nine lists of one language. Returns the line that ended the ninth
// list, nothing when the member ended it.
std::optional<std::string_view> readlanguage(MemberLines& in, RLang& lang) {
  for (size_t k = 0; k < languagelists.size(); ++k) {
    TStringList& list = lang.*languagelists[k];
    const bool last = k + 1 == languagelists.size();
    for (;;) {
      // Just the ninth list may run to the end of the member; in an earlier one next() meets the
      // end and throws.
      if (last && in.atend()) return std::nullopt;
      const std::string_view line = in.next("a text line or the line \"*/*\"");
      if (isend(line)) {
        if (last) return line;
        break;
      }
      list.emplace_back(line);
    }
  }
  return std::nullopt;
}

void dropnewmarks(RLang& lang) {
  for (ListMember member : markedlists)
    for (std::string& line : lang.*member)
      if (line.starts_with(layout::newtextmark)) line.erase(0, layout::newtextmark.size());
}

}  // namespace

void readgame004(Mainvars& vars, std::optional<std::string_view> member) {
  if (member) {
    MemberLines in(std::string(layout::game004), *member);
    in.skip(1, "the first line");
    std::optional<std::string_view> end = readlanguage(in, vars.origlang);
    // A language is opened by the end line before it and needs at least one line after that, so an
    // end line closing the member adds none.
    for (int n = 1; end && !in.atend(); ++n) {
      RLang* lang = vars.langs.get(n);
      if (!lang) {
        toomany(vars, in, layout::maxlanguages, "languages");
        break;
      }
      lang->name = fromposition(getfield(*end, 1), layout::languagenamepos);
      end = readlanguage(in, *lang);
    }
  }
  dropnewmarks(vars.origlang);
  for (RLang& lang : vars.langs) dropnewmarks(lang);
}

}  // namespace quillo
