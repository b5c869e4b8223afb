// Writes the seed corpus of every fuzz target into the folder given, one
// subfolder per target ("gamedata", "script" ...), from the demo game and
// the builder's fonts.

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "common/text.hpp"
#include "engine/script/dispatch.hpp"
#include "engine/state/savegame.hpp"
#include "fuzz/fuzz_state.hpp"
#include "tools/glyphs.hpp"

namespace quillo {
namespace {

namespace fs = std::filesystem;

// Seeds are numbered from 1 and a file of the same number is replaced. A shorter list leaves the
// extra files of an earlier run in place.
void writeseeds(const fs::path& folder, const std::vector<std::string>& seeds) {
  fs::create_directories(folder);
  for (size_t k = 0; k < seeds.size(); ++k) writebytes(folder / ("seed-" + std::to_string(k + 1)), seeds[k]);
}

// Packed in the form unpackmembers() takes apart: the whole demo, a game with nothing filled in,
// and a small one with one object, one cutscene and two languages, of which the first is given
// speech and the second a name.
std::vector<std::string> gamedataseeds(const GameSource& demo) {
  GameSource small;
  small.fonts.resize(1);
  small.objects.resize(1);
  small.objects[0].name = "a";
  small.cutscenes = {{"intro", {"wait(1)"}, {}}};
  small.languages = std::vector<RLang>(2);
  (*small.languages)[0].speech = {"*NEU*hello"};
  (*small.languages)[1].name = "Deutsch";
  small.password = "12345678901234567890";
  return {packmembers(gamemembers(demo, defaultpassworddivisors)),
          packmembers(gamemembers(GameSource{}, defaultpassworddivisors)),
          packmembers(gamemembers(small, defaultpassworddivisors))};
}

// Every statement of the demo's scripts, and each command word with three
// arguments.
std::vector<std::string> scriptseeds(const GameSource& demo) {
  std::string text;
  auto add = [&](const TStringList& lines) { text += join_lines(lines); };
  for (const Rcutscene& scene : demo.cutscenes) add(scene.skript);
  for (const RoomSource& room : demo.rooms) add(room.room.skript);
  for (const Rroomchar& character : demo.roomchars) add(character.charskript);
  for (const RItem& item : demo.items) add(item.skript);
  std::vector<std::string> seeds;
  // Matches a word and its brackets only when no bracket is nested inside: from "a (b (c))" it
  // takes "b (c)".
  const std::regex statement(R"([a-z_]+ ?\([^()]*\))");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), statement); it != std::sregex_iterator(); ++it) {
    const std::string found = it->str();
    // Drops matches that begin with "on" or "if", since a head such as "on (enter)" opens a block
    // and is no statement by itself. The test looks at the first two letters only.
    if (found.rfind("on", 0) != 0 && found.rfind("if", 0) != 0) seeds.push_back(found);
  }
  // Gives commands that the demo does not use a seed too.
  for (const CommandTest& test : commandtests) seeds.push_back(std::string(test.word) + " (1;2;3)");
  return seeds;
}

std::vector<std::string> liveupdateseeds(const GameSource& demo) {
  std::vector<std::string> seeds;
  const std::string body = "\r\non (enter) {\r\nwait (1)\r\n}\r\n";
  // The lists are tested first because front() of an empty vector is undefined. The name follows
  // the digits directly and ends at the line break that opens the body.
  if (!demo.cutscenes.empty()) seeds.push_back("0" + demo.cutscenes.front().name + body);
  if (!demo.items.empty()) seeds.push_back("1" + demo.items.front().name + body);
  if (!demo.rooms.empty()) {
    const std::string room = demo.rooms.front().room.name;
    seeds.push_back("8" + room + body);
    seeds.push_back("6001" + room + body);
    seeds.push_back("5010020" + room + body);
  }
  seeds.push_back("7001" + body);
  return seeds;
}

std::vector<std::string> saveseeds() {
  // A copy, so the changed score stays out of the state that demostate() shares.
  Mainvars played = demostate();
  if (Rgameint* score = played.gameints.get(1)) {
    score->name = "score";
    score->wert = 12;
  }
  return {savetext(demostate(), 1.0), savetext(played, 1.5)};
}

std::vector<std::string> settingseeds() {
  // The settings target writes one input into several files, so the seeds differ in shape: named
  // settings, keys with "score" given twice, and plain lines without a key. "score" and "name" are
  // also the fixed keys that target looks up.
  return {"V-Sync = 1\r\nScreenmode = 2\r\nMonitor = 1\r\nSounddevice = 0\r\nDevice = 1\r\n",
          "score = 12\r\nname = Ann\r\nscore = -3\r\n",
          "first\r\nsecond\r\nthird\r\nfourth\r\nfifth\r\nsixth\r\nseventh\r\neighth\r\nninth\r\ntenth\r\n"};
}

}  // namespace
}  // namespace quillo

int main(int argc, char** argv) {
  using namespace quillo;
  // Exactly one folder is needed; otherwise nothing is written and the exit code is 2.
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
    return 2;
  }
  const fs::path out = argv[1];
  const GameSource demo = demogame();
  const fs::path ttf = defaultfontfile();
  writeseeds(out / "gamedata", gamedataseeds(demo));
  writeseeds(out / "fontmetrics", {renderbitmapfont(ttf, 16, 1).metrics, renderbitmapfont(ttf, 12, 3).metrics});
  writeseeds(out / "fontxml", {rendersystemfont(ttf, 14).xml});
  writeseeds(out / "savegame", saveseeds());
  writeseeds(out / "settings", settingseeds());
  writeseeds(out / "script", scriptseeds(demo));
  writeseeds(out / "liveupdate", liveupdateseeds(demo));
  return 0;
}
