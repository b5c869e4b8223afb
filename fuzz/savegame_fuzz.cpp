// A save file read over the demo game's state, as loading a slot does. A
// file the reader refuses gives nothing and an error text; it never throws.

#include <cstddef>
#include <cstdint>

#include "engine/state/savegame.hpp"
#include "fuzz/fuzz_state.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quillo;
  static const std::filesystem::path file = fuzzfolder() / "saves" / "save.001";
  const Mainvars& state = demostate();
  writebytes(file, {reinterpret_cast<const char*>(data), size});
  Random random(7);
  readsavegame(state, random, file);
  return 0;
}
