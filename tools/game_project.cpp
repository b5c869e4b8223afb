#include "tools/game_project.hpp"

#include <algorithm>
#include <utility>

#include "common/text.hpp"
#include "engine/state/gamedata_layout.hpp"
#include "engine/state/script_text.hpp"
#include "tools/source_file.hpp"

namespace quillo {

namespace {

namespace fs = std::filesystem;

// The source files of a folder in name order; none when it is missing.
std::vector<fs::path> sourcefiles(const fs::path& folder) {
  std::vector<fs::path> files;
  if (!fs::is_directory(folder)) return files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::string elementname(const fs::path& file) { return lowercase(file.stem().string()); }

class Reader {
 public:
  explicit Reader(const fs::path& folder) : folder_(folder) {}

  GameProject read() {
    readmedia();
    readgame();
    for (const fs::path& file : sourcefiles(folder_ / "rooms")) readroom(readsource(file));
    for (const fs::path& file : sourcefiles(folder_ / "objects")) readobject(readsource(file));
    for (const fs::path& file : sourcefiles(folder_ / "characters")) readcharacter(readsource(file));
    for (const fs::path& file : sourcefiles(folder_ / "items")) readitem(readsource(file));
    for (const fs::path& file : sourcefiles(folder_ / "cutscenes")) readcutscene(readsource(file));
    checkstart();
    placetaskbar();
    return std::move(project_);
  }

 private:
  GameSource& game() { return project_.game; }

  void readmedia() {
    const SourceFile pictures = readsource(folder_ / "pictures.txt");
    for (const SourceField& field : pictures.fields) {
      pictures.plainname(field.line, field.key);
      ParsedPicture parsed = parsepicture(pictures.words(field, 1, 16));
      if (!parsed.error.empty()) pictures.fail(field.line, parsed.error);
      project_.pictures[field.key] = parsed.spec;
      game().images.push_back({field.key, field.key + ".png"});
    }
    readsounds("sounds.txt", project_.sounds, game().sounds);
    readsounds("music.txt", project_.music, game().music);
    readmovies();
  }

  void readmovies() {
    if (!fs::exists(folder_ / "movies.txt")) return;
    const SourceFile file = readsource(folder_ / "movies.txt");
    for (const SourceField& field : file.fields) {
      file.plainname(field.line, field.key);
      ParsedMovie parsed = parsemovie(file.words(field, 3, 64));
      if (!parsed.error.empty()) file.fail(field.line, parsed.error);
      for (std::string& shown : parsed.spec.pictures) {
        picture(file, field, shown);
        shown = lowercase(shown);
      }
      if (!parsed.spec.sound.empty()) {
        parsed.spec.sound = name(file, field, parsed.spec.sound);
        if (!project_.sounds.contains(parsed.spec.sound) && !project_.music.contains(parsed.spec.sound))
          file.fail(field.line, "no sound \"" + parsed.spec.sound + "\" in sounds.txt or music.txt");
      }
      project_.movies[field.key] = parsed.spec;
      game().movies.push_back({field.key, field.key + ".avi"});
    }
  }

  void readsounds(const char* name, std::map<std::string, SoundSource>& specs,
                  std::vector<MediaSource>& list) {
    if (!fs::exists(folder_ / name)) return;
    const SourceFile file = readsource(folder_ / name);
    for (const SourceField& field : file.fields) {
      file.plainname(field.line, field.key);
      ParsedSound parsed = parsesound(file.words(field, 1, 256));
      if (!parsed.error.empty()) file.fail(field.line, parsed.error);
      specs[field.key] = parsed.spec;
      list.push_back({field.key, field.key + ".wav"});
    }
  }

  // A "#RRGGBB" colour as the game keeps it: a window-system colour, blue
  // first.
  int32_t colour(const SourceFile& file, const SourceField& field, const std::string& word) {
    const auto argb = parsecolour(word);
    if (!argb) file.fail(field.line, "\"" + word + "\" is no #RRGGBB colour");
    return static_cast<int32_t>(swaprgb(*argb));
  }

  // The number (from 1) of `word` among `words`.
  int choice(const SourceFile& file, const SourceField& field, const std::string& word,
             std::initializer_list<std::string_view> words) {
    int n = 1;
    std::string listed;
    for (std::string_view w : words) {
      if (word == w) return n;
      listed += (n++ > 1 ? ", \"" : "\"") + std::string(w) + "\"";
    }
    file.fail(field.line, "\"" + word + "\" is none of " + listed);
  }

  // A name that the sources refer to: plain, lower-cased.
  std::string name(const SourceFile& file, const SourceField& field, const std::string& word) {
    file.plainname(field.line, word);
    return lowercase(word);
  }

  const PictureSource& picture(const SourceFile& file, const SourceField& field,
                             const std::string& word) {
    const auto found = project_.pictures.find(name(file, field, word));
    if (found == project_.pictures.end())
      file.fail(field.line, "no picture \"" + word + "\" in pictures.txt");
    return found->second;
  }

  Rroom& room(const SourceFile& file, const SourceField& field, const std::string& word) {
    const std::string wanted = name(file, field, word);
    for (RoomSource& source : game().rooms)
      if (source.room.name == wanted) return source.room;
    file.fail(field.line, "no room \"" + word + "\" in rooms/");
  }

  // The sounds a script plays: every known sound name that occurs in it.
  TStringList soundsof(const TStringList& script) {
    const std::string text = lowercase(join_lines(script));
    TStringList used;
    for (const auto& [sound, spec] : project_.sounds)
      if (text.find(sound) != std::string::npos) used.push_back(sound);
    return used;
  }

  void readgame() {
    const SourceFile file = readsource(folder_ / "game.txt");
    file.allow({"title", "size", "start", "font", "loading", "settings", "cursor", "command", "wheel",
                "gamepadmouse", "taskbar", "fadestyle", "password", "menu", "dialogue", "helditem"});
    SettingsSource& settings = game().settings;
    if (const SourceField* f = file.find("title")) project_.title = f->value;
    if (project_.title.empty()) file.fail(0, "the game needs a title");
    if (const SourceField* f = file.find("size")) {
      const auto words = file.words(*f, 2, 2);
      project_.width = file.integer(*f, words[0]);
      project_.height = file.integer(*f, words[1]);
    }
    if (const SourceField* f = file.find("start"))
      settings.startcutscene = name(file, *f, file.words(*f, 1, 1)[0]);
    if (const SourceField* f = file.find("font"))
      project_.fontsize = std::clamp(file.integer(*f, file.words(*f, 1, 1)[0]), 6, 64);
    for (auto [field, name] : {std::pair{"loading", &project_.loading},
                               std::pair{"settings", &project_.settings}}) {
      if (const SourceField* f = file.find(field)) {
        picture(file, *f, f->value);
        *name = lowercase(f->value);
      }
    }
    if (const SourceField* f = file.find("cursor")) {
      const std::string pic = lowercase(f->value);
      picture(file, *f, pic);
      // Cursor 1 (no command) and the busy cursor 10.
      for (int c : {1, 10}) {
        game().mouse.frame[c][1] = pic;
        game().mouse.animspeed[c] = 10;
      }
    }
    // Each command takes the next cursor from 2 on: its word, its cursor's
    // picture and the text the action line shows.
    for (const SourceField* f : file.all("command")) {
      const auto words = file.words(*f, 3, 20);
      const int cursor = 2 + static_cast<int>(game().commands.size());
      if (cursor > 9) file.fail(f->line, "a game has at most eight commands");
      const std::string pic = lowercase(words[1]);
      picture(file, *f, pic);
      game().mouse.frame[cursor][1] = pic;
      game().mouse.animspeed[cursor] = 10;
      game().mouse.commands[cursor] = cursor + 1;
      std::string text = words[2];
      for (size_t k = 3; k < words.size(); ++k) text += " " + words[k];
      game().commands.push_back({lowercase(words[0]), text});
    }
    readlooks(file);
    if (file.find("wheel")) settings.usewheel = true;
    // The first gamepad moves the cursor and clicks.
    if (file.find("gamepadmouse")) settings.flags[10] = '1';
    // taskbar: ROOM [slide] [auto]: the bar slides rather than jumps in and
    // out, and pops up by itself when the mouse reaches its edge.
    if (const SourceField* f = file.find("taskbar")) {
      const auto words = file.words(*f, 1, 3);
      settings.taskbarname = name(file, *f, words[0]);
      settings.flags[3] = '1';
      for (size_t k = 1; k < words.size(); ++k) {
        if (words[k] == "slide")
          settings.taskbarmode = 2;
        else if (words[k] == "auto")
          settings.flags[9] = '0';
        else
          file.fail(f->line, "a taskbar word is \"slide\" or \"auto\"");
      }
    }
    if (const SourceField* f = file.find("fadestyle"))
      settings.fadestyle = std::clamp(file.integer(*f, f->value), 0, 7);
    if (const SourceField* f = file.find("password")) {
      if (f->value.size() != layout::passwordgroups)
        file.fail(f->line, "the password has twenty characters");
      game().password = f->value;
    }
    game().fonts.push_back({});
  }

  // How the interface looks: the built-in menu, the dialogue rows and the
  // item in hand.
  void readlooks(const SourceFile& file) {
    SettingsSource& settings = game().settings;
    // menu: FRAME BOX TEXT [textswitch]; "textswitch" offers to turn the
    // texts off.
    if (const SourceField* f = file.find("menu")) {
      const auto words = file.words(*f, 3, 4);
      settings.menuframecolor = colour(file, *f, words[0]);
      settings.menuboxcolor = colour(file, *f, words[1]);
      settings.menutextcolor = colour(file, *f, words[2]);
      if (words.size() == 4 && choice(file, *f, words[3], {"textswitch"})) settings.flags[0] = '1';
    }
    // dialogue: FILL FRAMES FRAME ROW HIGHLIGHT TEXT: the rows filled solid,
    // half see-through, added or not at all; framed each, by a line above
    // each, as one block or not at all; then the colours.
    if (const SourceField* f = file.find("dialogue")) {
      const auto words = file.words(*f, 6, 6);
      settings.textscenebg = choice(file, *f, words[0], {"solid", "half", "add", "none"});
      settings.textsceneframe = choice(file, *f, words[1], {"rows", "lines", "block", "none"});
      settings.textsceneframecolor = colour(file, *f, words[2]);
      settings.textscenecolor = colour(file, *f, words[3]);
      settings.textscenehighlight = colour(file, *f, words[4]);
      settings.textscenetextcolor = colour(file, *f, words[5]);
    }
    // helditem: X Y: the item in hand drawn at the cursor, X Y from its
    // top-left corner.
    if (const SourceField* f = file.find("helditem")) {
      const auto words = file.words(*f, 2, 2);
      const TPoint at{file.integer(*f, words[0]), file.integer(*f, words[1])};
      for (int c = 1; c <= 10; ++c) game().mouse.itempoint[c] = at;
      settings.flags[1] = '1';
    }
  }

  void readroom(const SourceFile& file) {
    file.allow({"picture", "floor", "exit", "items", "light", "reflection", "mirror", "particlearea"});
    RoomSource source;
    Rroom& room = source.room;
    room.name = elementname(file.path);
    const SourceField* pic = file.find("picture");
    if (!pic) file.fail(0, "a room needs a picture");
    const PictureSource& spec = picture(file, *pic, pic->value);
    room.mainimage = lowercase(pic->value);
    room.width = spec.width;
    room.height = spec.height;
    // The depth lines stay at the top row: characters keep their full
    // size everywhere in the room.
    room.zoomfactor = 100;
    // light: R G B (0..255) tints everything drawn in the room; full light
    // unless given.
    const SourceField* light = file.find("light");
    const auto components = light ? file.words(*light, 3, 3) : std::vector<std::string>{};
    for (int k = 1; k <= 3; ++k) {
      room.light[k] = light ? file.integer(*light, components[static_cast<size_t>(k - 1)]) : 255;
      if (room.light[k] < 0 || room.light[k] > 255) file.fail(light->line, "a light component is 0..255");
    }
    // Coarse walk map, column by column, two characters a cell: blocked
    // unless a floor rectangle frees it; the second marks an exit script.
    std::vector<char> blocked(layout::coarsecolumns * layout::coarserows, '1');
    std::vector<char> scripted(blocked.size(), '0');
    const auto cell = [](int column, int row) {
      return static_cast<size_t>((column - 1) * layout::coarserows + row - 1);
    };
    const auto rectangle = [&](const SourceField& f, const std::vector<std::string>& words) {
      int c1 = file.integer(f, words[0]), r1 = file.integer(f, words[1]);
      int c2 = file.integer(f, words[2]), r2 = file.integer(f, words[3]);
      if (c1 < 1 || r1 < 1 || c2 > layout::coarsecolumns || r2 > layout::coarserows || c1 > c2 ||
          r1 > r2)
        file.fail(f.line, "cells run from 1 1 to 96 48, first corner first");
      return std::array<int, 4>{c1, r1, c2, r2};
    };
    for (const SourceField* f : file.all("floor")) {
      const auto r = rectangle(*f, file.words(*f, 4, 4));
      for (int c = r[0]; c <= r[2]; ++c)
        for (int w = r[1]; w <= r[3]; ++w) blocked[cell(c, w)] = '0';
    }
    for (const SourceField* f : file.all("exit")) {
      const auto words = file.words(*f, 5, 64);
      const auto r = rectangle(*f, words);
      const std::string statement = f->value.substr(f->value.find(words[4]));
      for (int c = r[0]; c <= r[2]; ++c)
        for (int w = r[1]; w <= r[3]; ++w) {
          scripted[cell(c, w)] = '1';
          game().cellscripts.push_back({room.name, c, w, false, {statement}});
        }
    }
    for (size_t k = 0; k < blocked.size(); ++k) source.walkmap += {blocked[k], scripted[k]};
    if (const SourceField* f = file.find("items")) {
      const auto words = file.words(*f, 4, 4);
      room.has_itemmap = true;
      room.itemmap = {file.integer(*f, words[0]), file.integer(*f, words[1]),
                      file.integer(*f, words[2]), file.integer(*f, words[3])};
    }
    readeffectareas(file, room);
    room.skript = file.script;
    room.exlist = soundsof(room.skript);
    game().rooms.push_back(std::move(source));
  }

  // Up to three effect areas of a room, in the order given. CORNERS are
  // four corners X Y of a quad in room pixels; STRENGTH (1..255) is how
  // strongly the area shows.
  //   reflection: STRENGTH CORNERS     a shiny floor: the characters upside down
  //   mirror: LINE DX DY STRENGTH CORNERS [centre]
  //                                    a wall mirror whose line is depth row LINE, its
  //                                    images shifted by DX DY; "centre" draws them toward
  //                                    the room's middle instead of shifting them by DX
  //   particlearea: CORNERS            particles vanish inside
  void readeffectareas(const SourceFile& file, Rroom& room) {
    int count = 0;
    for (const SourceField& f : file.fields) {
      const int style = f.key == "reflection" ? 0 : f.key == "mirror" ? 1 : f.key == "particlearea" ? 2 : -1;
      if (style == -1) continue;
      if (++count > 3) file.fail(f.line, "a room has at most three effect areas");
      const size_t lead = style == 0 ? 1 : style == 1 ? 4 : 0;
      const auto words = file.words(f, lead + 8, lead + (style == 1 ? 9 : 8));
      Rfxshape& shape = room.fxshape[count];
      shape.active = true;
      shape.style = style;
      shape.roomname = room.name;
      shape.strength = 255;
      shape.middle = 1;  // a mirror's line; the others have none
      for (int k = 1; k <= 4; ++k) {
        const size_t x = lead + 2 * static_cast<size_t>(k - 1);
        shape.ecken[k] = {file.integer(f, words[x]), file.integer(f, words[x + 1])};
      }
      if (lead > 0) {
        const int strength = file.integer(f, words[lead - 1]);
        if (strength < 1 || strength > 255) file.fail(f.line, "the strength is 1..255");
        shape.strength = static_cast<uint32_t>(strength);
      }
      if (style != 1) continue;
      shape.middle = file.integer(f, words[0]);
      if (shape.middle < 1 || shape.middle > 48) file.fail(f.line, "a mirror's line is a depth row 1..48");
      shape.mirrorview = {file.integer(f, words[1]), file.integer(f, words[2])};
      shape.useroompos = words.size() == lead + 9;
      if (shape.useroompos && words.back() != "centre")
        file.fail(f.line, "a mirror ends with its corners or \"centre\"");
    }
  }

  // "room: ROOM X Y [N]": the room, the position and an optional number.
  struct Placement {
    Rroom* room;
    int x;
    int y;
    std::optional<int> extra;
  };
  Placement placement(const SourceFile& file) {
    const SourceField* f = file.find("room");
    if (!f) file.fail(0, "\"room: ROOM X Y\" is missing");
    const auto words = file.words(*f, 3, 4);
    return {&room(file, *f, words[0]), file.integer(*f, words[1]), file.integer(*f, words[2]),
            words.size() == 4 ? std::optional<int>(file.integer(*f, words[3])) : std::nullopt};
  }

  void readobject(const SourceFile& file) {
    file.allow({"room", "state", "speed", "layer"});
    Robj obj;
    obj.name = elementname(file.path);
    for (const SourceField* f : file.all("state")) {
      const auto words = file.words(*f, 2, 31);
      const int s = file.integer(*f, words[0]);
      if (s < 1 || s > layout::objstates) file.fail(f->line, "states are 1..10");
      for (size_t k = 1; k < words.size(); ++k) {
        const PictureSource& spec = picture(file, *f, words[k]);
        obj.frame.write(s).write(static_cast<int>(k)).image1 = lowercase(words[k]);
        obj.width = std::max<uint16_t>(obj.width, static_cast<uint16_t>(spec.width));
        obj.height = std::max<uint16_t>(obj.height, static_cast<uint16_t>(spec.height));
      }
    }
    const SourceField* speed = file.find("speed");
    for (int s = 1; s <= layout::objstates; ++s)
      obj.animspeed[s] = static_cast<uint8_t>(speed ? std::clamp(file.integer(*speed, speed->value), 1, 255) : 8);
    // Without a room the object only lends its pictures (to particles).
    if (!file.find("room")) {
      game().objects.push_back(std::move(obj));
      return;
    }
    const Placement at = placement(file);
    Rroomobj placed;
    placed.instance = placed.source = obj.name;
    placed.position = {float(at.x), float(at.y)};
    placed.zustand = at.extra.value_or(1);
    placed.viewstyle = 1;
    if (const SourceField* f = file.find("layer"))
      placed.viewstyle = std::clamp(file.integer(*f, f->value), 0, 2);
    placed.middleplus = std::clamp((at.y + obj.height) * 96 / std::max(at.room->height, 1), 1, 96);
    placed.viewpoint = placed.middleplus / 2;
    placed.skript = file.script;
    placed.exlist = soundsof(placed.skript);
    at.room->objekt.write(++at.room->maxobj) = std::move(placed);
    game().objects.push_back(std::move(obj));
  }

  void readcharacter(const SourceFile& file) {
    // The animation sets a character file may give, with their numbers;
    // "take" is the gesture of picking something up.
    static const std::pair<const char*, int> sets[] = {
        {"stand-down", 1}, {"stand-up", 2}, {"stand-right", 3}, {"walk-down", 4},  {"walk-up", 5},
        {"walk-right", 6}, {"talk-down", 7}, {"talk-up", 8},    {"talk-right", 9}, {"take-down", 15},
        {"take-right", 16}};
    file.allow({"room", "speed", "colour", "font", "stand-down", "stand-up", "stand-right", "walk-down",
                "walk-up", "walk-right", "talk-down", "talk-up", "talk-right", "take-down", "take-right"});
    Rcharacter ch;
    ch.name = elementname(file.path);
    ch.textcolor = 0xFFFFFF;
    ch.walkspeed = 3;
    ch.defaultfont = 1;
    ch.charzoom = 100;
    if (const SourceField* f = file.find("speed")) ch.walkspeed = std::max(1, file.integer(*f, f->value));
    if (const SourceField* f = file.find("font")) ch.defaultfont = std::clamp(file.integer(*f, f->value), 1, 100);
    if (const SourceField* f = file.find("colour")) ch.textcolor = static_cast<uint32_t>(colour(file, *f, f->value));
    for (const auto& [word, a] : sets) {
      ch.animspeed[a] = 8;
      const SourceField* f = file.find(word);
      if (!f) continue;
      const auto words = file.words(*f, 1, 30);
      for (size_t k = 0; k < words.size(); ++k) {
        const PictureSource& spec = picture(file, *f, words[k]);
        ch.frame.write(a).write(static_cast<int>(k) + 1).image1 = lowercase(words[k]);
        ch.width[a] = static_cast<uint16_t>(spec.width);
        ch.height[a] = static_cast<uint16_t>(spec.height);
        ch.middle[a] = {spec.width / 2, spec.height};
      }
    }
    if (ch.frame[1][1].image1.empty()) file.fail(0, "a character needs \"stand-down\" pictures");
    const Placement at = placement(file);
    Rroomchar rc;
    rc.instance = rc.source = ch.name;
    rc.iswhere = at.room->name;
    rc.startdirection = static_cast<uint8_t>(std::clamp(at.extra.value_or(1), 1, 4));
    // The file gives the foot point; game.002 holds the top-left corner.
    const TPoint middle = ch.middle[rc.startdirection == 4 ? 3 : rc.startdirection];
    rc.position = {float(at.x - middle.x), float(at.y - middle.y)};
    rc.moveable = true;
    rc.charskript = file.script;
    rc.exlist = soundsof(rc.charskript);
    game().characters.push_back(std::move(ch));
    game().roomchars.push_back(std::move(rc));
  }

  void readitem(const SourceFile& file) {
    file.allow({"picture"});
    RItem item;
    item.name = elementname(file.path);
    const SourceField* f = file.find("picture");
    if (!f) file.fail(0, "an item needs a picture");
    picture(file, *f, f->value);
    item.frame.write(1).write(1)[1] = lowercase(f->value);
    for (int s = 1; s <= layout::itemstates; ++s) item.animspeed[s] = 8;
    item.skript = file.script;
    item.exlist = soundsof(item.skript);
    game().items.push_back(std::move(item));
  }

  void readcutscene(const SourceFile& file) {
    file.allow({});
    Rcutscene scene{elementname(file.path), file.script, {}};
    if (scene.skript.empty()) file.fail(0, "a cutscene needs a script");
    scene.exlist = soundsof(scene.skript);
    game().cutscenes.push_back(std::move(scene));
  }

  void checkstart() {
    const std::string& start = game().settings.startcutscene;
    if (start.empty()) return;
    for (const Rcutscene& scene : game().cutscenes)
      if (scene.name == start) return;
    throw BuildError(folder_ / "game.txt", 0, "no cutscene \"" + start + "\" in cutscenes/");
  }

  // The task bar room rests on the bottom edge of the screen: its edge
  // value is how far the bar reaches up (the engine draws it, hits it and
  // ends the floor at screen height less that).
  void placetaskbar() {
    SettingsSource& settings = game().settings;
    if (settings.taskbarname.empty()) return;
    for (const RoomSource& source : game().rooms)
      if (source.room.name == settings.taskbarname) {
        settings.taskbaredge = std::clamp(source.room.height, 0, 999);
        return;
      }
    throw BuildError(folder_ / "game.txt", 0, "no room \"" + settings.taskbarname + "\" in rooms/");
  }

  fs::path folder_;
  GameProject project_;
};

}  // namespace

GameProject readproject(const std::filesystem::path& folder) { return Reader(folder).read(); }

}  // namespace quillo
