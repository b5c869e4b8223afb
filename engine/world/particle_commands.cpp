#include "engine/world/particle_commands.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/files.hpp"
#include "common/numbers.hpp"
#include "common/text.hpp"
#include "engine/render/image_cache.hpp"
#include "engine/render/image_slots.hpp"
#include "engine/script/arguments.hpp"
#include "engine/script/context.hpp"
#include "engine/state/console.hpp"
#include "engine/state/lookups.hpp"
#include "engine/world/room_pictures.hpp"

namespace quillo {

namespace {

constexpr int maxdensity = 151;  // a particle every tick; 1 is every 150th
constexpr int faststart = 500;   // particle steps run at once by a fast start
constexpr int defaultfps = 12;
constexpr int maxfps = 50;  // one frame a tick
constexpr int ticksasecond = 50;

// The number of the object's states that begin with a picture.
int picturestates(const Robj& definition) {
  int count = 0;
  for (int state = 1; state <= definition.frame.stored(); ++state)
    if (!definition.frame[state][1].image1.empty()) ++count;
  return count;
}

// The set wind of a rotation (degrees, 0 straight down) and a speed;
// sideways winds have no vertical part at all.
void setwind(Rparticleset& set, double degtorad) {
  const double angle = set.rotation * degtorad;
  set.dirx = std::sin(angle) * set.speed;
  set.diry = set.rotation == 90 || set.rotation == 270 ? 0 : std::cos(angle) * set.speed;
}

// object; speed; density 1..151; rotation; spin; size. Every number is
// relative to the present setting; the density to the present density.
Flow setparticlescommand(Mainvars& m, Services& s, const Statement& st) {
  Rparticleset& set = m.particleset;
  const std::string name = expandedname(m, s.clock, st.field(1));
  set.objnum = name.empty() ? -1 : objindex(m, name);
  const bool first = set.speed == -1;
  set.speed = std::max(numberfrom(m, s.clock, st.field(2), set.speed), 1);
  const double presentdensity = maxdensity - static_cast<double>(set.interval);
  const int density = std::clamp(numberfrom(m, s.clock, st.field(3), presentdensity), 1, maxdensity);
  set.interval = maxdensity - density;
  set.rotation = numberfrom(m, s.clock, st.field(4), set.rotation);
  if (set.rotation < 0) set.rotation = 1;
  set.spin = numberfrom(m, s.clock, st.field(5), set.spin);
  set.size = numberfrom(m, s.clock, st.field(6), set.size);
  set.spawncount = 0;
  set.statecount = 0;
  const Robj* definition = m.objects.get(set.objnum);
  if (definition) {
    std::vector<std::string> names;
    addobjectpictures(names, *definition);
    loadpictures(m, s.graphics, s.images, "par", names);
    set.statecount = picturestates(*definition);
  }
  setwind(set, m.degtorad);
  // Later set-ups leave the present wind for the tick to steer.
  if (first) {
    set.windx = set.dirx;
    set.windy = set.diry;
  }
  if (!definition) {
    set.speed = -1;
    set.active = false;
  }
  return Flow::next;
}

// A layer word or its digit: front 1, behindfront 2, behindmiddle 3, back 4.
Flow particleviewcommand(Mainvars& m, Services&, const Statement& st) {
  static constexpr std::string_view words[] = {"front", "behindfront", "behindmiddle", "back"};
  const std::string word = lowercase(st.field(1));
  for (int layer = 1; layer <= 4; ++layer)
    if (word == words[layer - 1] || word == std::to_string(layer)) m.particleset.layer = layer;
  return Flow::next;
}

Flow startparticlescommand(Mainvars& m, Services&, const Statement& st) {
  if (m.particleset.speed == -1) return Flow::next;
  m.particleset.active = true;
  if (lowercase(st.field(1)) == "fast") m.particletime = faststart;
  return Flow::next;
}

// Spawning stops; the particles present fly on, or vanish with "fast".
Flow stopparticlescommand(Mainvars& m, Services&, const Statement& st) {
  m.particleset.active = false;
  if (lowercase(st.field(1)) == "fast")
    for (Rparticle& particle : m.particles) particle.active = false;
  return Flow::next;
}

Flow enablefxshapecommand(Mainvars& m, Services&, const Statement& st) {
  m.fxshapesenabled = lowercase(st.field(1)) == "true";
  return Flow::next;
}

// Whether a script's animation name may select the members of gfx.dat that
// begin with it: not empty, no path, drive or wildcard in it.
bool animationname(std::string_view name) {
  return is_safe_component(name) && name.find("..") == std::string_view::npos;
}

// Stops the animation and frees its pictures.
void stopanimation(Mainvars& m, Services& s) {
  Rmovie& movie = m.movie;
  movie.active = false;
  movie.name.clear();
  movie.count = 0;
  for (int32_t& slot : movie.images) {
    if (slot == -1) continue;
    freeimage(m, s.graphics.canvas, slot);
    slot = -1;
  }
}

bool waitword(const std::string& field) { return lowercase(field) == "wait"; }

// Frames per second: 12 when not given or 0; a negative rate plays
// backwards; at most one frame a tick.
void setrate(Mainvars& m, Services& s, Rmovie& movie, const std::string& field) {
  const int64_t fps = field.empty() ? defaultfps : numberfield(m, s.clock, field);
  movie.backwards = fps < 0;
  movie.fps = static_cast<int>(std::min<int64_t>(std::llabs(fps), maxfps));
  if (movie.fps == 0) movie.fps = defaultfps;
  movie.step = static_cast<double>(movie.fps) / ticksasecond;
}

// The screen, or the left, top, width and height fields 3 to 6 give (the
// scene stretches the picture over that size); "wait" in field 3 or 6
// gives no number.
void setdisplay(Mainvars& m, Services& s, Rmovie& movie, const Statement& st) {
  movie.display = {0, 0, m.screenwidth, m.screenheight};
  int32_t* sides[] = {&movie.display.Left, &movie.display.Top, &movie.display.Right, &movie.display.Bottom};
  for (int n = 3; n <= 6; ++n) {
    const std::string field = st.field(n);
    if (field.empty() || waitword(field)) continue;
    int32_t& side = *sides[n - 3];
    side = numberfrom(m, s.clock, field, side);
  }
}

// The members of gfx.dat that begin with the name, extracted into the
// folder "ani" of the temporary game folder; the files, sorted by name.
std::vector<std::filesystem::path> animationfiles(Mainvars& m, Services& s, const std::string& name) {
  std::vector<std::filesystem::path> files;
  try {
    const Archive& gfx = s.archives.open(std::filesystem::path(m.programfolder) / "data" / "gfx.dat");
    ExtractResult result = gfx.extract_prefix(name, std::filesystem::path(m.tempfolder) / "ani", s.cp);
    for (const std::string& line : result.messages) konsolefault(m, line);
    files = std::move(result.written);
  } catch (const std::exception& e) {
    konsolefault(m, e.what());
  }
  std::sort(files.begin(), files.end(),
            [](const auto& a, const auto& b) { return a.filename() < b.filename(); });
  const int most = m.movie.images.hi();
  if (std::ssize(files) > most) {
    konsolefault(m, "Animation " + name + " has " + std::to_string(files.size()) + " pictures; the first " +
                        std::to_string(most) + " are shown.");
    files.resize(most);
  }
  return files;
}

// name; fps; [left or "wait"]; [top]; [right]; [bottom or "wait"].
Flow playanimationcommand(Mainvars& m, Services& s, const Statement& st) {
  if (m.cutmode.incutscene && m.cutmode.jumpover) return Flow::next;
  const std::string name = lowercase(st.field(1));
  if (!animationname(name)) {
    konsolefault(m, "Animation name refused: " + name);
    return Flow::next;
  }
  Rmovie& movie = m.movie;
  if (movie.count > 0) stopanimation(m, s);
  movie.name = name;
  setrate(m, s, movie, st.field(2));
  setdisplay(m, s, movie, st);
  for (const std::filesystem::path& file : animationfiles(m, s, name)) {
    if (!s.graphics.canvas) break;
    const int slot = loadimage(m, *s.graphics.canvas, "ani_" + file.filename().string(), file.string());
    if (slot == -1) continue;
    movie.count += 1;
    movie.images[movie.count] = slot;
  }
  if (movie.count == 0) {
    movie.name.clear();
    return Flow::next;
  }
  if (waitword(st.field(3)) || waitword(st.field(6))) waitcounter(m) = roundint(movie.count / movie.step);
  movie.anipos = movie.backwards ? movie.count : 1;
  movie.anistep = movie.backwards ? movie.count + 0.49 : 0.51;
  movie.active = true;
  return Flow::next;
}

Flow stopanimationcommand(Mainvars& m, Services& s, const Statement&) {
  stopanimation(m, s);
  return Flow::next;
}

}  // namespace

void registerparticlecommands(CommandTable& table) {
  setcommand(table, Command::setparticles, setparticlescommand);
  setcommand(table, Command::particleview, particleviewcommand);
  setcommand(table, Command::startparticles, startparticlescommand);
  setcommand(table, Command::stopparticles, stopparticlescommand);
  setcommand(table, Command::playanimation, playanimationcommand);
  setcommand(table, Command::stopanimation, stopanimationcommand);
  setcommand(table, Command::enablefxshape, enablefxshapecommand);
}

}  // namespace quillo
