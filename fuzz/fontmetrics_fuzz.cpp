// A metrics file of fonts.dat ("fontdata.00" + N) read as font 1 of the
// game, then every glyph measured and placed as the text drawers do.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/bitmap_text.hpp"
#include "engine/render/game_fonts.hpp"
#include "engine/state/member_lines.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quillo;
  static EngineVars vars = [] {
    EngineVars v;
    v.fontcount = 1;
    v.screenwidth = 640;
    return v;
  }();
  static Graphics graphics = [] {
    Graphics g;
    g.cp = &codepage(1252);
    return g;
  }();
  Rfont& font = vars.gamefonts[1];
  font = Rfont{};
  try {
    readfontmetrics(font, {reinterpret_cast<const char*>(data), size}, fontmetricsname(1));
  } catch (const GameDataError&) {
    return 0;
  }
  std::string all;
  for (int b = 1; b <= 255; ++b) all += static_cast<char>(b);
  textwidth(vars, graphics, all, 1);
  for (int b = 0; b <= 255; ++b) glyphplace(font, static_cast<unsigned char>(b));
  blocklines(vars, graphics, all + " " + all, 1);
  return 0;
}
