/*
 * Turns a parsed project into the data folder a game runs from. writegamefolder renders pictures,
 * sounds and fonts in memory from their specs and packs them into archives, while movies pass
 * through a scratch file on disk. One password, taken from the project, decides for all the
 * archives whether their members are marked encrypted. buildgame puts the reading of the sources
 * in front.
 */
#include "tools/game_folder_writer.hpp"

#include "common/files.hpp"
#include "common/text.hpp"
#include "engine/state/font_files.hpp"
#include "engine/state/gamedata_writer.hpp"
#include "platform/archive/zip_writer.hpp"
#include "tools/glyphs.hpp"

namespace quillo {

namespace {

namespace fs = std::filesystem;

std::vector<ZipMember> members(const std::map<std::string, SoundSource>& sounds, bool encrypted) {
  std::vector<ZipMember> out;
  for (const auto& [name, spec] : sounds) out.push_back({name + ".wav", rendersound(spec), encrypted});
  return out;
}

// A second of silence.
std::string silence() { return rendersound({"tone", 1000, {0}}); }

// The file the video player opens to reset itself, and the game's videos.
std::vector<ZipMember> movies(const GameProject& project, const fs::path& data, bool encrypted) {
  std::vector<ZipMember> out{{"nil.wav", silence(), encrypted}};
  // writemovie works on a path, so each movie is written here, read back and removed before the
  // next one reuses the name.
  const fs::path scratch = data / "movie-scratch.avi";
  for (const auto& [name, movie] : project.movies) {
    std::vector<const PictureSource*> pictures;
    // The pointers refer into the project, which outlives the call; at() throws on an unknown
    // picture name.
    for (const std::string& picture : movie.pictures) pictures.push_back(&project.pictures.at(picture));
    const SoundSource* sound = nullptr;
    if (auto found = project.sounds.find(movie.sound); found != project.sounds.end()) sound = &found->second;
    // Looked up second, so music wins over a sound of the same name; a name found in neither
    // leaves the pointer null.
    if (auto found = project.music.find(movie.sound); found != project.music.end()) sound = &found->second;
    writemovie(scratch, movie, pictures, sound);
    out.push_back({name + ".avi", read_file(scratch).value_or(""), encrypted});
    fs::remove(scratch);
  }
  return out;
}

}  // namespace

// Expects names checked and lower-cased as readproject leaves them.
void writegamefolder(const GameProject& project, const fs::path& folder) {
  const fs::path data = folder / "data";
  // Comes first because movies() also puts its scratch file here.
  fs::create_directories(data);
  const std::string password = project.game.password.value_or("");
  // A missing and an empty password both mean no encryption.
  const bool encrypted = !password.empty();

  write_file_atomic(data / "game.nfo", join_lines({project.title, std::to_string(project.height),
                                                   std::to_string(project.width)}));
  write_file_atomic(data / "game.dat",
                    gamedatarchive(gamemembers(project.game, passworddivisors())));

  std::vector<ZipMember> gfx;
  for (const auto& [name, spec] : project.pictures) gfx.push_back({name + ".png", drawpicture(spec), encrypted});
  write_zip_archive(data / "gfx.dat", gfx, password);
  write_zip_archive(data / "sfx.dat", members(project.sounds, encrypted), password);
  write_zip_archive(data / "music.dat", members(project.music, encrypted), password);
  write_zip_archive(data / "movie.dat", movies(project, data, encrypted), password);

  // Every declared font is drawn alike.
  const BitmapFontFiles font = renderbitmapfont(defaultfontfile(), project.fontsize, project.fontpages);
  std::vector<ZipMember> fonts;
  for (int n = 1; n <= static_cast<int>(project.game.fonts.size()); ++n) {
    std::vector<ZipMember> inner{{fontmetricsname(n), font.metrics, encrypted}};
    for (int k = 1; k <= static_cast<int>(font.pages.size()); ++k)
      inner.push_back({fontpagename(n, k), font.pages[static_cast<size_t>(k - 1)], encrypted});
    // Each font is an archive inside fonts.dat, with the same password applied at both levels.
    fonts.push_back({fontarchivename(n), zip_archive(inner, password), encrypted});
  }
  write_zip_archive(data / "fonts.dat", fonts, password);

  // Multiplies before the integer division: size 20 gives 60 / 4 + 1 = 16.
  const SystemFontFiles system = rendersystemfont(defaultfontfile(), project.fontsize * 3 / 4 + 1);
  write_file_atomic(data / "font.png", system.png);
  write_file_atomic(data / "font.xml", system.xml);
  // A circle of radius 256 around (256, 256): at y = 256, x = 1 gives 255 * 255 and lies inside, x
  // = 0 gives exactly 256 * 256 and lies outside.
  write_file_atomic(data / "hole.png", pngbytes(512, 512, [](int x, int y) {
                      const int dx = x - 256, dy = y - 256;
                      return dx * dx + dy * dy < 256 * 256 ? 0x00000000u : 0xFF000000u;
                    }));
  for (auto [name, file] : {std::pair{&project.loading, "loading.png"},
                            std::pair{&project.settings, "settings.png"}}) {
    // An empty name means the project sets no such picture, and no file is written.
    if (!name->empty()) write_file_atomic(data / file, drawpicture(project.pictures.at(*name)));
  }
  write_file_atomic(data / "nil.dat", silence());
}

void buildgame(const fs::path& sources, const fs::path& folder) {
  writegamefolder(readproject(sources), folder);
}

}  // namespace quillo
