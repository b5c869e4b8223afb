// Script statements, one a line, run on the demo game's state with every
// command of the engine over the test services, as a stream runs them. An
// error a statement raises ends the input, as it ends a tick's script work.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>

#include "engine/script/dispatch.hpp"
#include "engine/shell/engine_commands.hpp"
#include "fuzz/fuzz_state.hpp"
#include "tests/support/test_services.hpp"

namespace {

quillo::TestServices& services() {
  static const std::unique_ptr<quillo::TestServices> ts = [] {
    auto made = std::make_unique<quillo::TestServices>();
    quillo::registerenginecommands(made->commands);
    return made;
  }();
  return *ts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quillo;
  constexpr int maxstatements = 16;
  TestServices& ts = services();
  Mainvars& m = reusedstate(demostate());
  std::string_view input(reinterpret_cast<const char*>(data), size);
  for (int k = 0; k < maxstatements && !input.empty(); ++k) {
    const size_t end = input.find('\n');
    const std::string_view statement = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    try {
      runscriptline(m, ts.services, statement);
    } catch (const std::exception&) {
      break;
    }
  }
  return 0;
}
