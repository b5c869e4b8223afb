/*
 * Appends plain decimal numbers without padding: font 12 is "font.0012" and its page 3
 * "font12.pn3".
 */
#include "engine/state/font_files.hpp"

namespace quillo {

std::string fontarchivename(int n) { return "font.00" + std::to_string(n); }
std::string fontmetricsname(int n) { return "fontdata.00" + std::to_string(n); }
std::string fontpagename(int n, int k) { return "font" + std::to_string(n) + ".pn" + std::to_string(k); }

}  // namespace quillo
