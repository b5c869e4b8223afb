// game.001 to game.006 (packed as fuzz_state.hpp says) read into a fresh
// state in the loader's order. A refused member is a GameDataError, as the
// loader reports it; anything else that escapes is a fault.

#include <cstddef>
#include <cstdint>

#include "engine/state/member_lines.hpp"
#include "fuzz/fuzz_state.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quillo;
  Mainvars& vars = reusedstate(blankstate());
  try {
    readmembers(vars, unpackmembers({reinterpret_cast<const char*>(data), size}));
  } catch (const GameDataError&) {
  }
  return 0;
}
