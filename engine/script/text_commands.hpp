#pragma once
// Words on the screen that nobody says: the named free text lines
// («textout», «textalign», «bindtext», «texthide», «hidealltext»,
// «showalltext»), the colours of the hover and narrator texts
// («infotextcolor», «offtextcolor»), the fonts («setfont») and the text
// input field («entertext»). The world step fades and evaluates the lines;
// the interface draws them.

#include "engine/script/services.hpp"

namespace quillo {

void registertextcommands(CommandTable& table);

}  // namespace quillo
