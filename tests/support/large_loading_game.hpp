#pragma once
// A larger game for the loader, written in code into a program folder: many
// pictures, sounds and music files, pictures shared between frames, and the
// faults a game folder can carry (pictures and sounds listed but missing
// from their archive, damaged members, a picture that cannot be decoded, a
// walk sound nobody lists). Header-only.

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/hostile_files.hpp"
#include "tests/support/loading_game.hpp"

namespace quillo {

// The media of `largeloadinggame`: which listed names have a member, and
// which members are damaged or no picture.
struct LargeGameMedia {
  int pictures = 0;  // "pic1".."picN", each of its own size
  int sounds = 0;    // "snd1".."sndN"
  int music = 0;     // "mus1".."musN"
  std::string sound;  // the bytes of every sound file
};

// Spoils the compressed data of member `name` in the zip bytes, so that
// reading it fails its checksum or its inflating.
inline void damagemember(std::string& zip, const std::string& name) {
  for (size_t at = zip.find("PK\3\4"); at != std::string::npos; at = zip.find("PK\3\4", at + 1)) {
    const auto le16 = [&](size_t p) { return static_cast<unsigned char>(zip[p]) | static_cast<unsigned char>(zip[p + 1]) << 8; };
    const size_t namelength = le16(at + 26);
    if (zip.compare(at + 30, namelength, name) != 0) continue;
    const size_t data = at + 30 + namelength + le16(at + 28);
    for (size_t k = data + 2; k < data + 8; ++k) zip[k] = static_cast<char>(zip[k] ^ 0x5A);
    return;
  }
}

// `items` items of 3 states x 2 frames and two sounds each, 3 cursors of 5
// frames, a taskbar, a verb coin and an any-room of 4 objects each, 6 room
// characters with walk sounds (shared, taken from the items, unlisted,
// missing), two fonts of two pages, a start cutscene with sounds. Among the
// pictures "nofile" and among the sounds "nosound" are listed without a
// member; "broken" and "snd3" are damaged members, "garbage" is no picture.
inline GameFixture largeloadinggame(int items, LargeGameMedia& media) {
  GameFixture fixture;
  GameSource& g = fixture.game;
  media.pictures = 4 * items + 40;
  media.sounds = 2 * items + 10;
  media.music = 12;
  g.fonts = {FontSource{}, FontSource{}};
  for (int k = 1; k <= media.pictures; ++k)
    g.images.push_back({"pic" + std::to_string(k), "Pic" + std::to_string(k) + ".png"});
  for (const char* name : {"nofile", "broken", "garbage"}) g.images.push_back({name, std::string(name) + ".png"});
  for (int k = 1; k <= media.sounds; ++k) g.sounds.push_back({"snd" + std::to_string(k), "snd" + std::to_string(k) + ".wav"});
  g.sounds.push_back({"nosound", "nosound.wav"});
  for (int k = 1; k <= media.music; ++k) g.music.push_back({"mus" + std::to_string(k), "mus" + std::to_string(k) + ".ogg"});
  const auto pic = [&](int k) { return "pic" + std::to_string((k - 1) % media.pictures + 1); };
  const auto snd = [&](int k) { return "snd" + std::to_string((k - 1) % media.sounds + 1); };

  g.settings.use_bgimage = true;
  g.settings.bgimage = pic(2);
  overlaysettings(g.settings);
  for (int c = 1; c <= 3; ++c)
    for (int f = 1; f <= 5; ++f) g.mouse.frame[c][f] = pic((c - 1) * 5 + f);
  g.mouse.frame[2][3] = "garbage";
  g.mouse.frame[3][1] = "unlisted";

  // Each overlay room places 4 objects of its own; their frames share
  // pictures, and one frame in each room shows a missing one.
  const char* roomnames[] = {"hall", "bar", "coin"};
  for (int r = 0; r < 3; ++r) {
    RoomSource source;
    source.room.name = roomnames[r];
    source.room.mainimage = pic(20 + r);
    source.walkmap = walkmapart({"."});
    source.room.maxobj = 4;
    for (int o = 1; o <= 4; ++o) {
      Robj def;
      def.name = std::string(roomnames[r]) + "obj" + std::to_string(o);
      def.width = 10 + o;
      def.height = 8 + o;
      for (int s = 1; s <= 2; ++s)
        for (int f = 1; f <= 3; ++f) {
          Rframe& frame = def.frame.write(s).write(f);
          frame.image1 = pic(25 + r * 8 + o + f);
          frame.image2 = f == 3 ? std::string() : pic(25 + r * 8 + o + s);
        }
      if (o == 4) def.frame.write(2).write(3).image1 = r == 1 ? "broken" : "nofile";
      g.objects.push_back(def);
      Rroomobj& placed = source.room.objekt.write(o);
      placed.source = def.name;
      placed.instance = def.name + "_1";
      placed.position = {5.0f * o, 3.0f * o};
    }
    g.rooms.push_back(source);
  }

  for (int k = 1; k <= 6; ++k) {
    Rcharacter hero;
    hero.name = "char" + std::to_string(k);
    hero.charzoom = 70 + k;
    g.characters.push_back(hero);
    Rroomchar placed;
    placed.instance = "char" + std::to_string(k) + "_1";
    placed.source = hero.name;
    placed.iswhere = roomnames[k % 3];
    placed.position = {10.0f * k, 20.0f * k};
    placed.startdirection = 1;
    g.roomchars.push_back(placed);
  }
  g.characters[0].walksound_name = snd(media.sounds);    // a sound of its own
  g.characters[1].walksound_name = snd(media.sounds);    // shared with the first
  g.characters[2].walksound_name = snd(1);               // already taken by an item
  g.characters[3].walksound_name = "unlisted";           // in no sound list
  g.characters[4].walksound_name = "nosound";            // listed, no member
  g.characters[5].walksound_name = "SND" + std::to_string(media.sounds - 1);

  for (int i = 1; i <= items; ++i) {
    RItem item;
    item.name = "item" + std::to_string(i);
    for (int s = 1; s <= 3; ++s)
      for (int f = 1; f <= 2; ++f) item.frame.write(s).write(f)[1] = pic(40 + 4 * i + s + f);
    item.exlist = {snd(2 * i - 1), snd(2 * i)};
    g.items.push_back(item);
  }
  g.items[1].frame.write(1).write(1)[1] = "broken";
  g.items[2].frame.write(2).write(2)[1] = "garbage";
  g.items[3].frame.write(3).write(1)[1] = "nofile";
  g.items[4].exlist.push_back("nosound");
  g.items[5].exlist.push_back("unlisted");
  g.cutscenes = {{"intro", {"wait(1)"}, {snd(3), snd(4)}}};
  return fixture;
}

// Writes the program folder of `largeloadinggame`.
inline void write_large_loading_game(const std::filesystem::path& root, const GameFixture& fixture,
                                     const LargeGameMedia& media) {
  const std::filesystem::path data = root / "data";
  std::filesystem::create_directories(data);
  std::ofstream(data / "game.dat", std::ios::binary) << fixture.gamedat();

  std::vector<ZipMember> music;
  for (int k = 1; k <= media.music; ++k) music.push_back({"mus" + std::to_string(k) + ".ogg", "music " + std::to_string(k), false});
  std::string archive = zip_archive(music);
  damagemember(archive, "mus5.ogg");
  std::ofstream(data / "music.dat", std::ios::binary) << archive;

  std::vector<ZipMember> fonts;
  for (int n = 1; n <= 2; ++n) fonts.push_back({fontarchivename(n), fontarchive(n, 2), false});
  write_zip_archive(data / "fonts.dat", fonts);

  std::vector<ZipMember> pictures;
  for (int k = 1; k <= media.pictures; ++k)
    pictures.push_back({"Pic" + std::to_string(k) + ".png",
                        pngbytes(8 + k % 7, 4 + k % 5, 0xFF000000u | static_cast<std::uint32_t>(k * 40503u & 0xFFFFFFu)), false});
  pictures.push_back({"broken.png", pngbytes(12, 12, 0xFFFF0000), false});
  pictures.push_back({"garbage.png", "no picture at all", false});
  archive = zip_archive(pictures);
  damagemember(archive, "broken.png");
  std::ofstream(data / "gfx.dat", std::ios::binary) << archive;

  std::vector<ZipMember> sounds;
  for (int k = 1; k <= media.sounds; ++k) sounds.push_back({"snd" + std::to_string(k) + ".wav", media.sound, false});
  archive = zip_archive(sounds);
  damagemember(archive, "snd3.wav");
  std::ofstream(data / "sfx.dat", std::ios::binary) << archive;
}

}  // namespace quillo
