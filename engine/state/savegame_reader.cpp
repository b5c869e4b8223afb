#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/files.hpp"
#include "common/numbers.hpp"
#include "common/text.hpp"
#include "engine/state/console.hpp"
#include "engine/state/effect_shapes.hpp"
#include "engine/state/interface_settings.hpp"
#include "engine/state/language.hpp"
#include "engine/state/lookups.hpp"
#include "engine/state/save_records.hpp"
#include "engine/state/savegame.hpp"

namespace quillo {

namespace {

using Fields = std::vector<std::string>;

// Field i of a record (after its tag), blanks trimmed; empty beyond the end.
std::string key(const Fields& fields, size_t i) {
  return i < fields.size() ? trim_blanks(fields[i]) : std::string();
}

// The fields after the first n.
Fields after(const Fields& fields, size_t n) {
  return Fields(fields.begin() + static_cast<std::ptrdiff_t>(std::min(n, fields.size())),
                fields.end());
}

// An element found by a key; an empty key finds nothing.
int found(int index, const std::string& name) { return name.empty() ? -1 : index; }

// The slot of a removed object (its name cleared) of that definition; -1
// when there is none.
int removedslot(const Rroom& room, const std::string& source) {
  for (int k = room.objekt.lo(); k < room.objekt.lo() + room.objekt.stored(); ++k)
    if (room.objekt[k].instance.empty() && room.objekt[k].source == source) return k;
  return -1;
}

// The lines of a save file, taken one by one.
class SaveLines {
 public:
  explicit SaveLines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  bool atend() const { return next_ >= lines_.size(); }
  const std::string& take() {
    if (atend()) throw BrokenSave("the file ends early");
    return lines_[next_++];
  }
  size_t taken() const { return next_; }

 private:
  std::vector<std::string> lines_;
  size_t next_ = 0;
};

// Reads a whole save file into a state. A file it cannot read throws
// BrokenSave; the caller reads into a copy, so a half-read file is dropped.
// Script lines and platform settings are collected for after the read.
//
// A file must be whole to be read: besides the header and records that are
// not cut short, its records come in the writer's order, with the 1000 text
// lines, a room record for every room of the game, a character record for
// every room character, and the records from "x" to "4" once each, the file
// ending with them. A file cut short, or with lines lost in between, is so
// refused rather than read as far as it goes.
class SaveReader {
 public:
  SaveReader(Mainvars& m, Random& random, SaveLines& lines) : m_(m), random_(random), lines_(lines) {}

  void read() {
    clear();
    header();
    while (!lines_.atend()) record(lines_.take());
    whole();
  }

  std::vector<std::string> scriptlines;
  std::optional<double> timerspeed;
  std::optional<bool> antialias;

 private:
  using Handler = void (SaveReader::*)(const Fields&);

  // The running game's transient state goes before the file is applied.
  void clear() {
    for (Rroomchar& ch : m_.roomchars) {
      if (!ch.instance.empty()) ch.speaktime = 0;
      // Every stream's wait ends below, so no character may hold one.
      ch.dowait = ch.dowait2 = ch.dowait3 = ch.dowait4 = false;
      ch.dowait5.fill(false);
    }
    m_.cutwait = 0;
    m_.mainwait = 0;
    m_.streamcol[2] = 1;
    m_.streamcol[3] = 1;
    m_.loop1wait = 0;
    m_.loop2wait = 0;
    m_.actionblock.clear();
    m_.offspeechtime = 0;
    for (Rparticle& particle : m_.particles) particle.active = false;
    m_.cutmode.jumpover = false;
    m_.cutmode.lastmusic.clear();
    m_.cutmode.lastroom.clear();
    for (Rfunction& function : m_.functions) function.scriptname.clear();
    for (Rgameint& variable : m_.gameints) {
      variable.name.clear();
      variable.text.clear();
      variable.isstring = false;
      variable.wert = 0;
    }
    for (Rrecentnum& recent : m_.recentnums) recent.name = std::string(25, '-');
    for (RGroup& group : m_.groups) {
      group.name.clear();
      group.objs.fill({});
    }
  }

  void header() {
    readbody(headerlines(), m_);
    // A save of another game, or of a larger version of this one, may name
    // a room this game lacks: nothing could be shown.
    if (const Rroom* room = std::as_const(m_.rooms).get(m_.currentroom); m_.currentroom >= 1 && (!room || room->name.empty()))
      throw BrokenSave("the current room " + std::to_string(m_.currentroom) + " is not a room of this game");
    m_.savedfadestyle = m_.fadestyle;
    timers();
    readbody(textmodelines(), m_);
    m_.textmode.phase = 1;
    readinventories(m_.inventories, m_.inventorycounts);
  }

  // The saved timers come back packed into slots 1..n in their order.
  void timers() {
    m_.timerlines.reset();
    m_.timerticks.reset();
    for (int slot = 1;; ++slot) {
      const std::string statement = lines_.take();
      if (trim_blanks(statement) == "end") return;
      const int32_t ticks = readint(trim_blanks(lines_.take()));
      if (!m_.timerticks.valid(slot)) continue;
      m_.timerlines[slot] = statement;
      m_.timerticks[slot] = ticks;
    }
  }

  template <class Names, class Counts>
  void readinventories(Names& names, Counts& counts) {
    for (int k = 1; k <= 5; ++k) {
      names[k].clear();
      counts[k].Clear();
    }
    for (int k = 1;;) {
      const std::string& line = lines_.take();
      const std::string word = trim_blanks(line);
      if (word == "end") return;
      if (word == "next") {
        k = std::min(k + 1, 6);
        continue;
      }
      const Fields fields = splitfields(line);
      const std::string count = key(fields, 1);
      const int32_t number = count.empty() ? 1 : readint(count);
      if (k > 5) continue;  // lines after the fifth inventory are dropped
      names[k].push_back(key(fields, 0));
      counts[k].Add(number);
    }
  }

  template <class R>
  void readbody(const Lines<R>& body, R& record) {
    for (const Line<R>& line : body) line.read(record, splitfields(lines_.take()));
  }

  // The records in the order the writer emits them; from "x" (firstsingle)
  // on, once each.
  static constexpr int firstsingle = 10;
  static constexpr int lastrecord = 17;
  static const std::array<std::pair<const char*, Handler>, lastrecord + 1>& records() {
    static const std::array<std::pair<const char*, Handler>, lastrecord + 1> table{{
        {"t", &SaveReader::rows},     {"b", &SaveReader::boolean},   {"i", &SaveReader::variable},
        {"u", &SaveReader::function}, {"z", &SaveReader::text},      {"m", &SaveReader::item},
        {"r", &SaveReader::room},     {"o", &SaveReader::roomobj},   {"g", &SaveReader::group},
        {"c", &SaveReader::roomchar}, {"x", &SaveReader::particles}, {"f", &SaveReader::effects},
        {"1", &SaveReader::darkzoom}, {"2", &SaveReader::lightning}, {"l", &SaveReader::language},
        {"d", &SaveReader::runspeed}, {"3", &SaveReader::cursor},    {"4", &SaveReader::offspeech},
    }};
    return table;
  }
  static std::string quotedtag(int rank) { return std::string("\"") + records()[rank].first + "\""; }

  // A tag not in the list is skipped.
  void record(const std::string& line) {
    const Fields parts = splitfields(line);
    const std::string tag = trim_blanks(parts.front());
    for (int rank = 0; rank <= lastrecord; ++rank) {
      if (tag != records()[rank].first) continue;
      inorder(rank);
      return (this->*records()[rank].second)(after(parts, 1));
    }
  }

  void inorder(int rank) {
    const int single = reached_ < firstsingle ? firstsingle : reached_ + 1;
    if (rank < reached_ || (rank >= firstsingle && rank != single)) {
      throw BrokenSave("a " + quotedtag(rank) + " record where " +
                       (single <= lastrecord ? "the " + quotedtag(single) : std::string("no")) + " record belongs");
    }
    reached_ = rank;
  }

  // After the last line: what the writer always writes is all there.
  void whole() {
    if (reached_ != lastrecord) {
      throw BrokenSave("the file ends before its " + quotedtag(reached_ < firstsingle ? firstsingle : reached_ + 1) +
                       " record");
    }
    if (nexttext_ <= m_.textlines.hi())
      throw BrokenSave("the file holds " + std::to_string(nexttext_ - 1) + " of the " +
                       std::to_string(m_.textlines.hi()) + " text lines");
    for (const Rroom& room : m_.rooms)
      if (!room.name.empty() && !roomsread_.contains(room.name))
        throw BrokenSave("the file has no record of the room " + room.name);
    for (const Rroomchar& ch : m_.roomchars)
      if (!ch.instance.empty() && !charsread_.contains(ch.instance))
        throw BrokenSave("the file has no record of the character " + ch.instance);
  }

  // "t": the dialogue row states of a scene, nine level lines.
  void rows(const Fields& fields) {
    const std::string name = key(fields, 0);
    const int scene = found(cutsceneindex(m_, name), name);
    Rdialoguerows scratch;
    Rdialoguerows& levels = scene > 0 ? m_.textmode.rows[scene] : scratch;
    for (auto& level : levels) readlevel(level, lines_.take());
  }

  // "b": the boolean of that name, else the first free one, else dropped.
  void boolean(const Fields& fields) {
    RGamebool read;
    booleanline().read(read, fields);
    auto named = std::find_if(m_.gamebools.begin(), m_.gamebools.end(),
                              [&](const RGamebool& b) { return b.name == read.name; });
    if (named != m_.gamebools.end()) {
      named->checked = read.checked;
      return;
    }
    auto free = std::find_if(m_.gamebools.begin(), m_.gamebools.end(),
                             [](const RGamebool& b) { return b.name.empty(); });
    if (free != m_.gamebools.end()) *free = read;
  }

  // "i": into the first free variable.
  void variable(const Fields& fields) {
    Rgameint read;
    variableline().read(read, fields);
    auto free = std::find_if(m_.gameints.begin(), m_.gameints.end(),
                             [](const Rgameint& v) { return v.name.empty(); });
    if (free != m_.gameints.end()) *free = read;
  }

  // "u": a running function restarts from its first line.
  void function(const Fields& fields) {
    Rfunction read;
    functionline().read(read, fields);
    for (const Rfunction& function : m_.functions)
      if (function.scriptname == read.scriptname) return;
    int slot = m_.functions.lo();
    while (slot <= m_.functions.hi() && !m_.functions[slot].scriptname.empty()) ++slot;
    if (!m_.functions.valid(slot)) return;
    Rfunction& function = m_.functions[slot];
    const int script = cutsceneindex(m_, read.scriptname);
    if (script < 0) return;
    function.scriptname = read.scriptname;
    function.loopcount = read.loopcount;
    function.scriptpart = m_.cutscenes[script].skript;
    // Its wait may have been for a character that no longer holds the flag.
    function.warten = 0;
    m_.streamline[5 + slot] = 0;
    m_.streamcol[5 + slot] = 1;
  }

  // "z": text line k of 1..1000, each in turn.
  void text(const Fields& fields) {
    int32_t k = 0;
    parsevalue(k, key(fields, 0), Form::integer, {m_.textlines.lo(), m_.textlines.hi()});
    if (k != nexttext_)
      throw BrokenSave("text line " + std::to_string(k) + " where " + std::to_string(nexttext_) + " belongs");
    ++nexttext_;
    RTextline& line = m_.textlines[k];
    line.binded = 0;
    const Fields read = textline().read(line, after(fields, 1));
    if (read[textline_sollx].empty()) line.sollpos.x = roundint(line.pos.x);
    if (read[textline_sollx + 1].empty()) line.sollpos.y = roundint(line.pos.y);
    const std::string& align = read[textline_align];
    line.align = align == "1" ? 1 : align == "2" ? 2 : 0;
    if (read[textline_name].empty()) line.name = std::to_string(k);
    if (line.realtext.empty()) line.name.clear();
  }

  // "m": an item's state.
  void item(const Fields& fields) {
    const std::string name = key(fields, 0);
    const int k = found(itemindex(m_, name), name);
    RItem scratch;
    RItem& item = k > 0 ? m_.items[k] : scratch;
    itemline().read(item, fields);
    item.zustand_speicher.fill(0);
  }

  // "r": a room's view and light, then its walk map.
  void room(const Fields& fields) {
    const std::string name = key(fields, 0);
    const int k = found(roomindex(m_, name), name);
    roomsread_.insert(name);
    Rroom scratch;
    Rroom& room = k > 0 ? m_.rooms[k] : scratch;
    roomline().read(room, fields);
    readwalkmap(room.walkmap, lines_.take());
  }

  // "o": an object placed in a room, then its queue of states.
  void roomobj(const Fields& fields) {
    const std::string roomname = key(fields, 0);
    const std::string instance = key(fields, 1);
    const int k = found(roomindex(m_, roomname), roomname);
    Rroomobj scratch;
    Rroomobj* object = &scratch;
    if (k > 0) {
      Rroom& room = m_.rooms[k];
      int slot = found(roomobjindex(room, instance), instance);
      // An object removed since the save kept its slot and definition:
      // it comes back there.
      if (slot == -1 && !instance.empty()) slot = removedslot(room, instance);
      if (slot > 0) object = room.objekt.edit(slot);
    }
    roomobjline().read(*object, after(fields, 1));
    readobjectqueue(object->zustand_speicher, lines_.take());
  }

  // "g": group k of 1..25.
  void group(const Fields& fields) {
    int32_t k = 0;
    parsevalue(k, key(fields, 0), Form::integer, {m_.groups.lo(), m_.groups.hi()});
    groupline().read(m_.groups[k], after(fields, 1));
  }

  // "c": a room character, its queue of sets, its inventory position and
  // its five inventories.
  void roomchar(const Fields& fields) {
    const std::string instance = key(fields, 0);
    const int k = found(roomcharindex(m_, instance, m_.roomchars.hi()), instance);
    charsread_.insert(instance);
    Rroomchar scratch;
    Rroomchar& ch = k > 0 ? m_.roomchars[k] : scratch;
    const Fields read = roomcharline().read(ch, fields);
    if (ch.lookto != 999 && (ch.lookto < 0 || ch.lookto > 4)) outofrange(std::to_string(ch.lookto));
    ch.lookbackup.clear();
    if (read[roomchar_charzoom].empty())
      if (const Rcharacter* definition = m_.characters.get(ch.sourcenum))
        ch.charzoom_soll = definition->charzoom;
    if (k > 0 && !read[roomchar_walksound].empty())
      scriptlines.push_back("setwalksound (" + ch.instance + " ; " + read[roomchar_walksound] +
                            ")");
    ch.charzoom_ist = ch.charzoom_soll;
    ch.lastwalkto = {99, 99};
    settle(ch);
    readcharqueue(ch.zustandspeicher, lines_.take());
    ch.inventory_pos.fill(1);
    parsevalue(ch.inventory_pos[1], trim_blanks(lines_.take()), Form::integer, {0, INT32_MAX});
    readinventories(ch.inventory, ch.inventorycount);
  }

  // A loaded character stands as a placement leaves it: no step under way,
  // and the cell it stands in already seen, so its script does not run.
  void settle(Rroomchar& ch) const {
    ch.nextstep = {};
    ch.walkpixel = {};
    ch.walkrest = {};
    ch.lastpos = ch.walkto;
    const Rroom* room = m_.rooms.get(roomindex(m_, ch.iswhere));
    const double cellsize = room && room->doppelwalkmap ? m_.finecellsize : m_.cellsize;
    if (cellsize > 0)
      ch.lastpos = {cellof(ch.position.x, cellsize), cellof(ch.position.y, cellsize)};
  }

  // "x": the particle settings; the system is set up again by script.
  void particles(const Fields&) {
    Rparticleset& set = m_.particleset;
    readbody(particlelines(), set);
    std::string object;
    if (set.objnum == 0)
      object = "nix";
    else if (set.objnum >= 1 && set.objnum <= 2000)
      object = m_.objects[set.objnum].name;
    // A particle object the game lacks leaves the system off.
    if (!m_.objects.get(set.objnum)) {
      set.objnum = -1;
      set.active = false;
    }
    scriptlines.push_back("setparticles (" + object + ";" + std::to_string(set.speed) + ";" +
                          std::to_string(151 - static_cast<int64_t>(set.interval)) + ";" +
                          std::to_string(set.rotation) + ";" + std::to_string(set.spin) + ";" +
                          std::to_string(set.size) + ")");
  }

  // "f": the screen effects, then the work values that are not saved.
  void effects(const Fields&) {
    SavedEffects saved{m_.effects, 0, false};
    Reffects& fx = saved.effects;
    fx.motionbluron = false;
    fx.motionblurgrab = false;
    fx.negative = false;
    fx.warpspeedon = false;
    fx.warpspeedalpha = 60;
    lines_.take();  // the "-1" line
    readbody(effectlines(), saved);
    timerspeed = saved.timerspeed;
    antialias = saved.antialias;
    m_.effects = std::move(fx);
    rebuildeffects();
  }

  void rebuildeffects() {
    Reffects& fx = m_.effects;
    if (fx.super8on) {
      for (int k = 1; k <= 3; ++k) {
        fx.super8scratches[k] = m_.screenwidth > 0 ? random_.below(m_.screenwidth) : 0;
        fx.super8scratchspeed[k] = 0;
      }
      fx.super8flicker = 1;
      fx.super8flickerup = true;
      fx.super8dustcount = 5;
    }
    if (fx.heaton) startheat(fx, m_.screenheight, random_);
    if (fx.motionbluron) {
      fx.motionblurslot = 1;
      fx.motionblurage = 0;
      fx.motionblurgrab = false;
    }
    if (fx.underwateron) fx.underwaterscroll = 1;
    fx.druggedtargets.fill({});
    fx.druggedcorners.fill({});
    if (fx.druggedon) fx.druggedrest = false;
  }

  // "1": the classic darkness and the zoom.
  void darkzoom(const Fields&) { readbody(darkzoomlines(), m_.effects); }

  // "2": ten lightning lines.
  void lightning(const Fields&) {
    for (Rlightning& bolt : m_.lightnings) lightningline().read(bolt, splitfields(lines_.take()));
  }

  // "l": the language, and the command words taken again in it.
  void language(const Fields& fields) {
    languageline().read(m_, fields);
    translatecommandwords(m_, m_.commandtable);
  }

  // "d": the running speed.
  void runspeed(const Fields& fields) { runspeedline().read(m_, fields); }

  // "3": the cursor mode, and whether a right click cycles the cursors.
  void cursor(const Fields& fields) {
    Rmouse& mouse = m_.mouse;
    const std::string word = key(fields, 0);
    if (word == "cla" || word == "int" || word == "not" || word == "all") {
      mouse.intelligent = word == "int" || word == "all";
      mouse.donothing = word == "not" || word == "all";
    }
    setrightclick(m_);
  }

  // "4": the alignment of off-speech texts.
  void offspeech(const Fields& fields) {
    m_.offspeechrelative = true;
    offspeechline().read(m_, fields);
  }

  Mainvars& m_;
  Random& random_;
  SaveLines& lines_;
  // The last record read, by its place in `records`; -1 before the first.
  int reached_ = -1;
  int32_t nexttext_ = 1;
  std::set<std::string> roomsread_;
  std::set<std::string> charsread_;
};

}  // namespace

ReadResult<StagedGame> readsavegame(const Mainvars& m, Random& random, const std::filesystem::path& file) {
  auto text = read_lines(file);
  if (!text) return ReadResult<StagedGame>::failed("cannot open " + file.string());
  SaveLines lines(std::move(*text));
  ReadResult<StagedGame> result{StagedGame{m, {}, {}, {}}, {}};
  StagedGame& staged = *result;
  SaveReader reader(staged.state, random, lines);
  try {
    reader.read();
  } catch (const BrokenSave& broken) {
    return ReadResult<StagedGame>::failed(file.filename().string() + ", line " + std::to_string(lines.taken()) +
                                          ": " + broken.what());
  }
  staged.timerspeed = reader.timerspeed;
  staged.antialias = reader.antialias;
  staged.scriptlines = std::move(reader.scriptlines);
  return result;
}

}  // namespace quillo
