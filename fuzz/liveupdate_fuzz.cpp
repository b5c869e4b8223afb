// updatescript.txt from the authoring tool, applied to the demo game's
// state.

#include <cstddef>
#include <cstdint>

#include "engine/shell/live_update.hpp"
#include "fuzz/fuzz_state.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quillo;
  Mainvars& vars = reusedstate(demostate());
  applyupdate(vars, {reinterpret_cast<const char*>(data), size});
  return 0;
}
