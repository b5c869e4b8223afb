/*
 * Builds the states and files that the fuzz targets start from. demostate() takes the game from
 * demogame(), packs its members, unpacks them again and reads them with readmembers(), the same
 * way a packed fuzz input is read. The shared states are built on first use and stay unchanged;
 * targets work on the copy from reusedstate(), whose one object is overwritten by each call.
 */
#include "fuzz/fuzz_state.hpp"

#include <fstream>

#include "common/text.hpp"
#include "engine/state/gamedata_reader.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/temp_folder.hpp"
#include "tools/game_project.hpp"

namespace quillo {

std::string packmembers(const std::vector<MemberText>& members) {
  std::string packed;
  for (size_t k = 0; k < packedmembers; ++k) {
    if (k > 0) packed += '\0';
    const std::string name = "game.00" + std::to_string(k + 1);
    for (const MemberText& member : members)
      if (member.name == name) packed += join_lines(member.lines);
  }
  return packed;
}

// The views point into `input`, whose bytes must outlive them. Too few NUL bytes leave the later
// members empty; text after a sixth one is dropped.
std::array<std::string_view, packedmembers> unpackmembers(std::string_view input) {
  std::array<std::string_view, packedmembers> members;
  for (std::string_view& member : members) {
    const size_t end = input.find('\0');
    member = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
  }
  return members;
}

void readmembers(Mainvars& vars, const std::array<std::string_view, packedmembers>& members) {
  setscreen(vars, 640, 480);
  // When game.001 is turned down by a false result, the other members are not read and `vars`
  // stays as far as it got.
  if (!readgame001(vars, members[0])) return;
  readgame002(vars, members[1], codepage(1252));
  readgame003(vars, members[2]);
  readgame004(vars, members[3].empty() ? std::nullopt : std::optional(members[3]));
  if (!members[4].empty()) readgame005(members[4], defaultpassworddivisors);
  readgame006(vars, members[5]);
}

GameSource demogame() {
  return readproject(std::filesystem::path(QUILLO_SOURCE_DIR) / "demo" / "game").game;
}

const Mainvars& demostate() {
  static const Mainvars state = [] {
    Mainvars vars;
    const std::string packed = packmembers(gamemembers(demogame(), defaultpassworddivisors));
    readmembers(vars, unpackmembers(packed));
    vars.programfolder = fuzzfolder().string();
    vars.savefolder = fuzzfolder().string();
    vars.tempfolder = (fuzzfolder() / "temp").string();
    std::filesystem::create_directories(fuzzfolder() / "saves");
    std::filesystem::create_directories(fuzzfolder() / "temp");
    return vars;
  }();
  return state;
}

Mainvars& reusedstate(const Mainvars& from) {
  static Mainvars kept;
  kept = from;
  return kept;
}

const Mainvars& blankstate() {
  static const Mainvars blank;
  return blank;
}

const std::filesystem::path& fuzzfolder() {
  static const TempFolder folder;
  return folder.path();
}

void writebytes(const std::filesystem::path& file, std::string_view bytes) {
  // The stream is a temporary that closes at the end of the statement, so the bytes are handed to
  // the file before a caller reads it.
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace quillo
