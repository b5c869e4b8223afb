// Loading a game.dat with every table full: the whole read against merely
// inflating its members. Target: the whole load costs at most twice the
// inflate (LoadWholeGame's `ratio` counter at most 2).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/state/gamedata_layout.hpp"
#include "engine/state/gamedata_reader.hpp"
#include "engine/state/gamedata_writer.hpp"

namespace quillo {
namespace {

std::vector<MediaSource> medialist(const std::string& prefix, const std::string& extension) {
  std::vector<MediaSource> list;
  for (int k = 1; k <= 15000; ++k)
    list.push_back({prefix + std::to_string(k), prefix + std::to_string(k) + extension});
  return list;
}

template <class Row>
void firstframes(Row& row, const std::string& name, int count) {
  for (int f = 1; f <= count; ++f) row.write(f).image1 = name + "_" + std::to_string(f);
}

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
    game.characters.push_back(std::move(ch));
    Rroomchar rc;
    rc.instance = ch.name;
    rc.source = ch.name;
    rc.iswhere = "room1";
    rc.startdirection = 1;
    rc.charskript = {"on(talk) say(hello)"};
    game.roomchars.push_back(std::move(rc));
  }
  for (int k = 1; k <= 1000; ++k) {
    RoomSource source;
    source.room.name = "room" + std::to_string(k);
    source.room.maxobj = 200;
    for (int o = 1; o <= 200; ++o) {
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

const std::string& fullgamedat() {
  static const std::string bytes = gamedatarchive(gamemembers(fullgame(), defaultpassworddivisors));
  return bytes;
}

// Reads every member of game.dat into memory, as the load does, without
// parsing them.
void inflateall(const Archive& archive) {
  for (const ArchiveMember& member : archive.members())
    benchmark::DoNotOptimize(archive.read(member.name));
}

void InflateMembers(benchmark::State& state) {
  const Archive archive = Archive::open_memory(fullgamedat(), "game.dat");
  for (auto _ : state) inflateall(archive);
}

// The whole load. Each iteration also inflates the members, untimed, so that
// `ratio` (load time over inflate time) compares runs made side by side, which
// a busy machine slows alike.
void LoadWholeGame(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const Archive archive = Archive::open_memory(fullgamedat(), "game.dat");
  Clock::duration inflating{};
  Clock::duration loading{};
  for (auto _ : state) {
    state.PauseTiming();
    auto vars = std::make_unique<Mainvars>();
    vars->screenwidth = 640;
    vars->screenheight = 480;
    ArchiveSession media;
    LoadReport report;
    const Clock::time_point inflatestart = Clock::now();
    inflateall(archive);
    inflating += Clock::now() - inflatestart;
    state.ResumeTiming();
    const Clock::time_point loadstart = Clock::now();
    benchmark::DoNotOptimize(readgamedata(*vars, archive, media, report));
    loading += Clock::now() - loadstart;
    state.PauseTiming();
    vars.reset();
    state.ResumeTiming();
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["inflate_ms"] =
      std::chrono::duration<double, std::milli>(inflating).count() / iterations;
  state.counters["ratio"] = std::chrono::duration<double>(loading).count() /
                            std::chrono::duration<double>(inflating).count();
}

BENCHMARK(InflateMembers)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadWholeGame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillo
