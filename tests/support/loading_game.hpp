#pragma once
// A whole game for the loader, written in code into a program folder:
// data/game.dat from a GameSource, data/music.dat, data/fonts.dat with the
// game's fonts (inner archives with metrics and glyph pages), data/gfx.dat
// with a picture for every image entry, data/sfx.dat with a WAV for every
// sound entry.

#include <filesystem>
#include <string>
#include <vector>

#include "common/files.hpp"
#include "engine/state/font_files.hpp"
#include "platform/archive/zip_writer.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/pictures.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillo {

// A metrics file of a fixed-width font: `pages` pages of 16 x 6 cells of
// 8 x 10 pixels, every glyph advancing 8 and drawing 7.
inline std::string fixedmetrics(int pages) {
  std::vector<std::string> lines = {std::to_string(pages), "8", "10", "16", "6"};
  for (int b = 32; b <= 255; ++b) lines.push_back("8;7");
  return join_lines(lines);
}

// The bytes of a PNG file of one colour.
inline std::string pngbytes(int width, int height, std::uint32_t argb) {
  TempFolder scratch;
  write_png(scratch.path() / "p.png", width, height, argb);
  return read_file(scratch.path() / "p.png").value();
}

// The inner archive of font n with `pages` glyph pages.
inline std::string fontarchive(int n, int pages) {
  std::vector<ZipMember> members = {{fontmetricsname(n), fixedmetrics(pages), false}};
  for (int k = 1; k <= pages; ++k) members.push_back({fontpagename(n, k), pngbytes(128, 60, 0xFFFFFFFF), false});
  return zip_archive(members);
}

// The settings of a game with a start cutscene "intro", the task bar
// (the room "bar") shown, a verb coin (the room "Coin") and the any-room
// "hall".
inline void overlaysettings(SettingsSource& settings) {
  settings.startcutscene = "intro";
  settings.flags = "00010000010";  // the taskbar is shown
  settings.taskbarname = "bar";
  settings.usecoin = true;
  settings.popupcoinname = "Coin";
  settings.anyroomname = "hall";
}

// A small game with something for every step: a font, a cursor, a taskbar,
// a verb coin, an any-room, an item with a sound, a start cutscene with a
// sound and a character with a walk sound.
inline GameFixture loadinggame() {
  GameFixture fixture;
  GameSource& g = fixture.game;
  g.fonts = {FontSource{}};
  for (const char* name : {"cursor1", "item1", "hallpic", "barpic", "coinpic", "lamp"})
    g.images.push_back({name, std::string(name) + ".png"});
  g.sounds = {{"clink", "clink.wav"}, {"door", "door.wav"}, {"steps", "steps.wav"}};
  overlaysettings(g.settings);
  g.mouse.frame[1][1] = "cursor1";

  Robj lamp;
  lamp.name = "lamp";
  lamp.width = 16;
  lamp.height = 16;
  lamp.frame.write(1).write(1).image1 = "lamp";
  g.objects = {lamp};
  auto room = [](const std::string& name, const std::string& picture, bool withlamp) {
    RoomSource source;
    source.room.name = name;
    source.room.mainimage = picture;
    source.walkmap = walkmapart({"."});
    if (withlamp) {
      Rroomobj& object = source.room.objekt.write(1);
      object.source = "lamp";
      object.instance = "lamp1";
      object.position = {30, 5};
      source.room.maxobj = 1;
    }
    return source;
  };
  g.rooms = {room("hall", "hallpic", true), room("bar", "barpic", false), room("coin", "coinpic", true)};

  Rcharacter hero;
  hero.name = "hero";
  hero.walksound_name = "steps";
  hero.charzoom = 80;
  g.characters = {hero};
  Rroomchar placed;
  placed.instance = "hero1";
  placed.source = "hero";
  placed.iswhere = "hall";
  placed.position = {100, 200};
  placed.startdirection = 1;
  g.roomchars = {placed};

  RItem key;
  key.name = "key";
  key.frame.write(1).write(1)[1] = "item1";
  key.exlist = {"clink"};
  g.items = {key};
  g.cutscenes = {{"intro", {"wait(1)"}, {"door"}}};
  return fixture;
}

struct LoadingGameMedia {
  int fontpages = 1;                // pages of every font
  std::string sound;                // the bytes of every sound file
  std::vector<std::string> skip;    // archives not to write ("music.dat" ...)
};

inline void write_loading_game(const std::filesystem::path& root, const GameFixture& fixture,
                               const LoadingGameMedia& media) {
  const std::filesystem::path data = root / "data";
  std::filesystem::create_directories(data);
  auto wanted = [&](const std::string& name) {
    for (const std::string& s : media.skip)
      if (s == name) return false;
    return true;
  };
  std::ofstream(data / "game.dat", std::ios::binary) << fixture.gamedat();
  if (wanted("music.dat")) write_zip_archive(data / "music.dat", {{"theme.ogg", "music", false}});
  std::vector<ZipMember> fonts;
  for (size_t n = 1; n <= fixture.game.fonts.size(); ++n)
    fonts.push_back({fontarchivename(static_cast<int>(n)), fontarchive(static_cast<int>(n), media.fontpages), false});
  if (wanted("fonts.dat")) write_zip_archive(data / "fonts.dat", fonts);
  std::vector<ZipMember> pictures;
  for (const MediaSource& image : fixture.game.images)
    pictures.push_back({image.file, pngbytes(20, 10, 0xFF808080), false});
  if (wanted("gfx.dat")) write_zip_archive(data / "gfx.dat", pictures);
  std::vector<ZipMember> sounds;
  for (const MediaSource& sound : fixture.game.sounds) sounds.push_back({sound.file, media.sound, false});
  if (wanted("sfx.dat")) write_zip_archive(data / "sfx.dat", sounds);
}

}  // namespace quillo
