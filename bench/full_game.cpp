#include "bench/full_game.hpp"

#include "engine/render/game_fonts.hpp"
#include "tools/game_folder_writer.hpp"

namespace quillo {

namespace {

constexpr int mediacount = 15000;  // entries of each media list
constexpr int roomobjects = 200;

std::vector<MediaSource> medialist(const std::string& prefix, const std::string& extension) {
  std::vector<MediaSource> list;
  for (int k = 1; k <= mediacount; ++k)
    list.push_back({prefix + std::to_string(k), prefix + std::to_string(k) + extension});
  return list;
}

template <class Row>
void firstframes(Row& row, const std::string& name, int count) {
  for (int f = 1; f <= count; ++f) row.write(f).image1 = name + "_" + std::to_string(f);
}

// The n-th listed picture or sound of the maximum game; past the last the
// count starts again.
std::string listed(const std::string& prefix, int n) {
  return prefix + std::to_string((n - 1) % mediacount + 1);
}
std::string picture(int n) { return listed("img", n); }
std::string sound(int n) { return listed("snd", n); }

// The loader's picture budget in the maximum game: each of the groups it
// takes into image slots under its own prefix uses its own run of pictures,
// so that all of them together (15000, and the dialogue rows' picture)
// fit the 15100 slots.
constexpr int cursorpictures = 1;       // 10 cursors x 25 frames: pictures 1..250
constexpr int overlaypictures = 251;    // taskbar, coin and any-room: 1000 pictures each
constexpr int overlayrun = 1000;
constexpr int itempictures = 3251;      // the items: pictures 3251..15000
constexpr int itemrun = mediacount - itempictures + 1;
constexpr int itemsounds = 15;          // sounds named by each item: all 15000 together

// Overlay room `room` (1..3) places definitions of its own, and every frame
// of them shows two pictures of the room's run.
void filloverlayroom(GameSource& game, int room) {
  const int first = overlaypictures + (room - 1) * overlayrun;
  Rroom& placed = game.rooms[static_cast<size_t>(room - 1)].room;
  int next = 0;
  for (int o = 1; o <= roomobjects; ++o) {
    const int definition = (room - 1) * roomobjects + o;
    placed.objekt.write(o).source = "obj" + std::to_string(definition);
    Robj& def = game.objects[static_cast<size_t>(definition - 1)];
    for (int s = 1; s <= 10; ++s)
      for (int f = 1; f <= 30; ++f) {
        Rframe& frame = def.frame.write(s).write(f);
        frame.image1 = picture(first + next++ % overlayrun);
        frame.image2 = picture(first + next++ % overlayrun);
      }
  }
  placed.mainimage = picture(first);
}

// Pictures, sounds and music of every listed name: small but whole files.
void addmedia(GameProject& project) {
  for (int k = 1; k <= mediacount; ++k) {
    const auto colour = static_cast<std::uint32_t>(0xFF000000u | (k * 2654435761u & 0xFFFFFFu));
    project.pictures[picture(k)] = PictureSource{"fill", 16, 16, {colour}, {}};
    project.sounds[sound(k)] = SoundSource{"tone", 20, {220 + k % 880}};
    project.music[listed("mus", k)] = SoundSource{"tone", 20, {110 + k % 440}};
  }
}

}  // namespace

GameSource fullgame() {
  GameSource game;
  game.fonts.resize(100);
  for (int k = 1; k <= 1000; ++k) game.booleans.push_back({"flag" + std::to_string(k), k % 2 == 0});
  for (int k = 1; k <= 20; ++k) game.commands.push_back({"cmd" + std::to_string(k), "Command"});
  game.images = medialist("img", ".png");
  game.sounds = medialist("snd", ".wav");
  game.music = medialist("mus", ".ogg");
  game.movies = medialist("mov", ".mpeg");
  for (int k = 1; k <= 1000; ++k) {
    RItem item;
    item.name = "item" + std::to_string(k);
    for (int s = 1; s <= 10; ++s) item.frame.write(s).write(1)[1] = item.name;
    item.skript = {"on(use) { say(it works) }"};
    game.items.push_back(std::move(item));
  }
  for (int k = 1; k <= 3000; ++k) {
    Robj obj;
    obj.name = "obj" + std::to_string(k);
    for (int s = 1; s <= 10; ++s) firstframes(obj.frame.write(s), obj.name, 4);
    game.objects.push_back(std::move(obj));
  }
  for (int k = 1; k <= 300; ++k) {
    Rcharacter ch;
    ch.name = "char" + std::to_string(k);
    for (int a = 1; a <= 36; ++a) firstframes(ch.frame.write(a), ch.name, 8);
    Rroomchar rc;
    rc.instance = ch.name;
    rc.source = ch.name;
    rc.iswhere = "room1";
    rc.startdirection = 1;
    rc.charskript = {"on(talk) say(hello)"};
    game.characters.push_back(std::move(ch));
    game.roomchars.push_back(std::move(rc));
  }
  for (int k = 1; k <= 1000; ++k) {
    RoomSource source;
    source.room.name = "room" + std::to_string(k);
    source.room.maxobj = roomobjects;
    for (int o = 1; o <= roomobjects; ++o) {
      Rroomobj& obj = source.room.objekt.write(o);
      obj.instance = "o" + std::to_string(o);
      obj.source = "obj" + std::to_string(o);
      obj.zustand = 1;
    }
    source.room.skript = {"on(enter) (* arrive *) fadein()"};
    source.walkmap = std::string(36864, '0');
    game.rooms.push_back(std::move(source));
  }
  for (int k = 1; k <= 5000; ++k)
    game.cutscenes.push_back({"scene" + std::to_string(k), {"wait(1)", "say(done)"}, {"a.wav"}});
  game.password = std::string(20, 'k');
  return game;
}

void writemaxgame(const std::filesystem::path& folder) {
  GameProject project;
  project.title = "Maximum Game";
  project.fontpages = maxfontpages;
  project.game = fullgame();
  GameSource& game = project.game;
  SettingsSource& settings = game.settings;
  settings.use_bgimage = true;
  settings.bgimage = picture(1);
  settings.startcutscene = "scene1";
  settings.mainscriptname = "scene2";
  settings.flags = "00010000010";  // F4: the taskbar is shown
  settings.taskbarname = "room1";
  settings.usecoin = true;
  settings.popupcoinname = "room2";
  settings.anyroomname = "room3";
  for (int c = 1; c <= 10; ++c)
    for (int f = 1; f <= 25; ++f) game.mouse.frame[c][f] = picture(cursorpictures + (c - 1) * 25 + f - 1);
  for (int room = 1; room <= 3; ++room) filloverlayroom(game, room);
  int next = 0;
  for (size_t i = 0; i < game.items.size(); ++i) {
    RItem& item = game.items[i];
    for (int s = 1; s <= 10; ++s)
      for (int f = 1; f <= 25; ++f) item.frame.write(s).write(f)[1] = picture(itempictures + next++ % itemrun);
    item.exlist.clear();
    for (int k = 1; k <= itemsounds; ++k) item.exlist.push_back(sound(static_cast<int>(i) * itemsounds + k));
  }
  for (size_t k = 0; k < game.characters.size(); ++k)
    game.characters[k].walksound_name = sound(static_cast<int>(k) + 1);
  game.cutscenes[0].exlist = {sound(1)};
  // The music is extracted only; it is written as WAV.
  for (MediaSource& music : game.music) music.file = music.name + ".wav";
  addmedia(project);
  writegamefolder(project, folder);
}

}  // namespace quillo
