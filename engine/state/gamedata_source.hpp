#pragma once
// A game as the game.dat writer takes it: the values of game.001 as the
// authoring side keeps them (milliseconds, percent, raw flag characters) and
// the world records for the elements of game.002 to game.006. Every field
// has a default, so a fixture states only what it needs.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/state/mainvars.hpp"

namespace quillo {

struct FontSource {
  std::string name = "font";
  std::optional<int> codepage;  // nothing = empty field
  int fade = 0;                 // milliseconds
  std::optional<int> spacing;   // nothing = empty field
};

// The setting lines of game.001 in their order.
struct SettingsSource {
  bool use_bgimage = false;
  std::string bgimage;
  std::string startcutscene;
  std::string mainscriptname;
  std::string anyroomname;
  int fadestyle = 1;
  std::string flags = "00000000010";  // F1..F11, one character each
  int actiontextoffset = 0;
  bool menuisroom = false;
  std::string menuroomname;
  int taskbaredge = 0;  // 0..999, three digits
  std::string taskbarname;
  int taskbarmode = 1;
  std::string taskbarhandle = "show";  // "hide" hides the handle
  std::string cursormode = "0";        // "1" intelligent, "2" do nothing
  bool usewheel = false;
  int menufade = 0;       // milliseconds
  int textscenefade = 0;  // milliseconds
  int transparency = 0;   // percent, taskbar and any-room
  int32_t menuframecolor = 0;
  int32_t menuboxcolor = 0;
  int32_t menutextcolor = 0;
  int32_t offtextcolor = 0;
  std::optional<int32_t> infotextcolor;  // nothing = empty field
  int32_t textscenebg = 2;
  int32_t textsceneframe = 1;
  int32_t textsceneframecolor = 0;
  int32_t textscenecolor = 0;
  int32_t textscenehighlight = 0;
  int32_t textscenetextcolor = 0;
  bool textsceneitems = false;
  bool duckmusic = false;
  bool usecoin = false;
  bool coinrightclick = false;
  std::string popupcoinname;
  int popupcoinfade = 0;  // milliseconds
  int popupcoinoffy = 0;
  int popupcoinoffx = 0;
};

struct CommandSource {
  std::string word;
  std::string text;
};

// A media entry: the name scripts use and the archive member's file name.
struct MediaSource {
  std::string name;
  std::string file;
};

// A room with the walk-map line of game.002 as written: two characters per
// cell, column by column ("1" blocked / "1" has a script).
struct RoomSource {
  Rroom room;
  std::string walkmap;
};

// The script of one walk-map cell; `wide` writes the "#" form with three
// digits per number.
struct CellScript {
  std::string room;
  int column = 1;
  int row = 1;
  bool wide = false;
  TStringList script;
};

// The order of the element sections in game.002.
enum class ElementKind { items, objects, characters, roomchars, rooms };

struct GameSource {
  std::string version = "3.6";
  std::vector<FontSource> fonts;
  SettingsSource settings;
  std::vector<Rdsp> dsps;  // up to 25; the rest are written blank
  std::string linkword = "with";
  std::string giveword = "to";
  std::string nocommand;
  std::vector<RGamebool> booleans;
  std::vector<CommandSource> commands;
  std::vector<MediaSource> images;
  std::vector<MediaSource> sounds;
  std::vector<MediaSource> music;
  std::vector<MediaSource> movies;

  Rmouse mouse;  // frames, commands, animspeed, click and item points
  std::vector<ElementKind> order{ElementKind::items, ElementKind::objects, ElementKind::characters,
                                 ElementKind::roomchars, ElementKind::rooms};
  std::vector<RItem> items;            // name, frames, animspeed; skript, exlist
  std::vector<Robj> objects;           // name, size, drawadd, frames, animspeed
  std::vector<Rcharacter> characters;  // the definition fields
  std::vector<Rroomchar> roomchars;    // instance, source, iswhere, top-left position,
                                       // startdirection, moveable; charskript, exlist
  std::vector<RoomSource> rooms;       // the room fields and objekt 1..maxobj; scripts, exlists
  std::vector<Rcutscene> cutscenes;    // name, skript, exlist
  std::vector<CellScript> cellscripts;

  // The game's own texts, then each further language (with its name);
  // nothing writes no game.004.
  std::optional<std::vector<RLang>> languages = std::vector<RLang>(1);
  // Twenty characters; nothing writes no game.005.
  std::optional<std::string> password;
};

}  // namespace quillo
