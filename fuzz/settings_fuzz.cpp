// The player's setting files, each given the same bytes: config.cfg read at
// start-up, saves.ini read by the built-in menu, and strings.sav and
// nums.sav read by «loadstring» and «loadnum» for the key of the file's
// first line and two fixed ones.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/input/builtin_menu.hpp"
#include "engine/script/dispatch.hpp"
#include "engine/shell/startup.hpp"
#include "fuzz/fuzz_state.hpp"
#include "tests/support/test_services.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quillo;
  static TestServices ts;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::filesystem::path game = fuzzfolder();
  const std::filesystem::path saves = game / "saves";
  std::filesystem::create_directories(saves);
  writebytes(game / "config.cfg", bytes);
  for (const char* name : {"saves.ini", "strings.sav", "nums.sav"}) writebytes(saves / name, bytes);

  Mainvars& m = reusedstate(blankstate());
  m.savefolder = game.string();
  m.screenwidth = 640;
  m.screenheight = 480;
  readconfig(m, m, game, false, 1);
  setgeometry(m, {{0, 0, 1920, 1080}});
  readsavenames(saves);

  const std::string firstkey(bytes.substr(0, bytes.find(" =")).substr(0, 64));
  for (const std::string& key : {firstkey, std::string("score"), std::string("name")}) {
    if (key.find_first_of("();\r\n") != std::string::npos) continue;
    runscriptline(m, ts.services, "loadnum (" + key + ")");
    runscriptline(m, ts.services, "loadstring (" + key + ")");
  }
  return 0;
}
