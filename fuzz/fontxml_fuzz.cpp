// The system font's font.xml, then every byte of the code page measured
// with it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/system_font.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quillo;
  const Codepage& cp = codepage(1252);
  const std::optional<FontLayout> layout = parse_font_xml({reinterpret_cast<const char*>(data), size}, cp);
  if (!layout) return 0;
  std::string all;
  for (int b = 1; b <= 255; ++b) all += static_cast<char>(b);
  systemtextwidth(*layout, all, cp);
  return 0;
}
