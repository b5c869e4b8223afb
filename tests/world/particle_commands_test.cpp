/*
 * Runs the particle and animation statements and checks the settings they store. For particles
 * these are the fields of particleset, which a separate step function later acts on. For
 * animations, playanimation picks pictures out of a zip archive by the start of their name,
 * unpacks them to the temp folder, loads them into free gameimages slots and lists those slots in
 * m.movie. The tests write that archive first, since its content decides what is found.
 */
#include "engine/world/particle_commands.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/files.hpp"
#include "engine/script/dispatch.hpp"
#include "engine/world/world_commands.hpp"
#include "platform/archive/zip_writer.hpp"
#include "tests/support/console_lines.hpp"
#include "tests/support/pictures.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/support/test_services.hpp"

namespace quillo {
namespace {

namespace fs = std::filesystem;

// A 640 x 480 game with the particle object "leaf" (object 2, two states
// with pictures, the third without), a program folder whose gfx.dat the
// test writes, and a recording canvas.
class ParticleCommands : public testing::Test {
 protected:
  ParticleCommands() {
    registerworldcommands(host.commands);
    host.usecanvas();
    m.screenwidth = 640;
    m.screenheight = 480;
    m.programfolder = (root.path() / "program").string();
    m.tempfolder = (root.path() / "temp").string();
    fs::create_directories(m.tempfolder);
    // An id of -1 marks a free picture slot; the animation can only load into slots marked so.
    for (Rimg& image : m.gameimages) image.id = -1;
    m.movie.images.fill(-1);
    // Takes number 1, so that an objnum of 2 shows the lookup by name really found the leaf.
    m.objects[1].name = "rock";
    Robj& leaf = m.objects[2];
    leaf.name = "leaf";
    leaf.frame.write(1).write(1).image1 = "leaf-a";
    leaf.frame.write(2).write(1).image1 = "leaf-b";
    // Only image1 counts as a state's picture. With image2 alone this state is left out and
    // statecount is 2.
    leaf.frame.write(3).write(1).image2 = "leaf-c";
  }

  void run(const std::string& statement) { runscriptline(m, s, statement); }

  // A PNG `width` pixels wide, as bytes.
  std::string png(int width) const {
    const fs::path file = root.path() / "scratch.png";
    write_png(file, width, 4, 0xFF40A040);
    return read_file(file).value();
  }

  void writegfx(const std::vector<ZipMember>& members) {
    write_zip_archive(root.path() / "program" / "data" / "gfx.dat", members);
  }

  // The key of each frame of the animation loaded, in order.
  std::vector<std::string> frames() const {
    std::vector<std::string> names;
    for (int k = 1; k <= m.movie.count; ++k) names.push_back(m.gameimages[m.movie.images[k]].name);
    return names;
  }

  // Declared first and so destroyed last, after everything that may use files in it. In the same
  // way m and set refer into owner and must follow it.
  TempFolder root;
  TestServices host;
  Services& s = host.services;
  std::unique_ptr<Mainvars> owner = std::make_unique<Mainvars>();
  Mainvars& m = *owner;
  Rparticleset& set = m.particleset;
};

// The third field is a density from 1 to 151, stored as the interval 151 - density: 101 gives 50,
// 0 counts as 1 and gives 150, and 200 counts as 151 and gives 0. Speed is at least 1, and a
// rotation of -10 becomes 1 although 0 is kept. The direction is speed times sine and cosine of
// the rotation, so 0 degrees points down the screen and 90 to the right.
TEST_F(ParticleCommands, SetparticlesTakesItsFieldsWithinTheirLimits) {
  struct Case {
    const char* line;
    int speed, interval, rotation, spin, size;
    double dirx, diry;
  };
  const Case cases[] = {
      {"setparticles (leaf; 3; 151; 0; 5; 20)", 3, 0, 0, 5, 20, 0, 3},
      {"setparticles (leaf; 2; 0; 90; 0; 0)", 2, 150, 90, 0, 0, 2, 0},
      {"setparticles (leaf; 2; 200; 270; 0; 0)", 2, 0, 270, 0, 0, -2, 0},
      {"setparticles (leaf; 0; 101; -10; 0; 0)", 1, 50, 1, 0, 0, std::sin(M_PI / 180), std::cos(M_PI / 180)},
      {"setparticles (LEAF; -4; 1; 180; -3; 7)", 1, 150, 180, -3, 7, std::sin(M_PI), -1},
  };
  for (const Case& c : cases) {
    set = Rparticleset{};
    run(c.line);
    EXPECT_EQ(set.objnum, 2) << c.line;
    EXPECT_EQ(set.speed, c.speed) << c.line;
    EXPECT_EQ(set.interval, c.interval) << c.line;
    EXPECT_EQ(set.rotation, c.rotation) << c.line;
    EXPECT_EQ(set.spin, c.spin) << c.line;
    EXPECT_EQ(set.size, c.size) << c.line;
    EXPECT_DOUBLE_EQ(set.dirx, c.dirx) << c.line;
    // The cosine of 90 degrees in floating point is a tiny number, not 0, so this exact comparison
    // needs the sideways directions to be handled apart.
    EXPECT_EQ(set.diry, c.diry) << c.line;  // exactly 0 sideways
    EXPECT_EQ(set.statecount, 2) << c.line;
  }
}

TEST_F(ParticleCommands, SetparticlesNumbersCountFromThePresentSettings) {
  run("setparticles (leaf; 2; 51; 10; 4; 10)");  // interval 100
  // Relative fields work on the values as a script sees them. The interval of 100 is density 51,
  // so +5 gives 56 and an interval of 151 - 56 = 95, not 105.
  run("setparticles (leaf; +1; +5; -5; *2; +10)");
  EXPECT_EQ(set.speed, 3);
  EXPECT_EQ(set.interval, 95) << "density 51 + 5";
  EXPECT_EQ(set.rotation, 5);
  EXPECT_EQ(set.spin, 8);
  EXPECT_EQ(set.size, 20);
  // 151 less this number does not fit in 32 bits, so working out the present density must not
  // overflow.
  set.interval = INT32_MIN;  // as a damaged save may leave it
  run("setparticles (leaf; 2; +0; 0; 0; 0)");
  EXPECT_GE(set.interval, 0);
  EXPECT_LE(set.interval, 150);
}

// dirx and diry are the wind asked for, windx and windy the wind now blowing. The first setup has
// no earlier wind and sets both; later ones change only the goal, so that the wind can turn
// gradually.
TEST_F(ParticleCommands, ASecondSetUpKeepsThePresentWind) {
  run("setparticles (leaf; 2; 100; 0; 0; 0)");
  EXPECT_DOUBLE_EQ(set.windy, 2);
  run("setparticles (leaf; 4; 100; 90; 0; 0)");
  EXPECT_DOUBLE_EQ(set.dirx, 4);
  EXPECT_EQ(set.diry, 0);
  EXPECT_DOUBLE_EQ(set.windx, 0);
  EXPECT_DOUBLE_EQ(set.windy, 2);
}

TEST_F(ParticleCommands, AnUnknownOrEmptyObjectSwitchesTheParticlesOff) {
  for (const char* line : {"setparticles (nix; 2; 100; 0; 0; 0)", "setparticles (; 2; 100; 0; 0; 0)"}) {
    run("setparticles (leaf; 2; 100; 0; 0; 0)");
    run("startparticles ()");
    // Without this the checks for "off" below would also pass if the particles had never started.
    ASSERT_TRUE(set.active);
    run(line);
    EXPECT_EQ(set.objnum, -1) << line;
    EXPECT_EQ(set.speed, -1) << line;
    EXPECT_FALSE(set.active) << line;
    EXPECT_EQ(set.statecount, 0) << line;
  }
}

TEST_F(ParticleCommands, StartAndStop) {
  run("startparticles (fast)");
  EXPECT_FALSE(set.active) << "no particle object yet";
  EXPECT_EQ(m.particletime, 0);
  run("setparticles (leaf; 2; 100; 0; 0; 0)");
  run("startparticles ()");
  EXPECT_TRUE(set.active);
  EXPECT_EQ(m.particletime, 0);
  run("startparticles (Fast)");
  // The number of steps the next particle step runs ahead, so that the screen is filled from the
  // start.
  EXPECT_EQ(m.particletime, 500);
  // A particle put in by hand: a plain stop only ends the supply, and "fast" also removes those in
  // flight.
  m.particles[7].active = true;
  run("stopparticles ()");
  EXPECT_FALSE(set.active);
  EXPECT_TRUE(m.particles[7].active) << "flies on";
  run("stopparticles (fast)");
  EXPECT_FALSE(m.particles[7].active);
}

TEST_F(ParticleCommands, ParticleviewTakesTheFourLayersOnly) {
  struct Case {
    const char* word;
    int layer;
  };
  for (const Case c : {Case{"front", 1}, Case{"behindfront", 2}, Case{"BehindMiddle", 3}, Case{"back", 4},
                       Case{"2", 2}, Case{"12", 9}, Case{"0", 9}, Case{"5", 9}, Case{"x", 9}, Case{"", 9}}) {
    // No layer has number 9, so finding it again means the word was ignored.
    set.layer = 9;
    run(std::string("particleview (") + c.word + ")");
    EXPECT_EQ(set.layer, c.layer) << c.word;
  }
}

TEST_F(ParticleCommands, EnablefxshapeTakesTrueOnly) {
  for (const auto& [word, on] : {std::pair{"true", true}, {"TRUE", true}, {"false", false}, {"1", false}}) {
    // Starts from the opposite value, so "false" and "1" must really switch the flag off.
    m.fxshapesenabled = !on;
    run(std::string("enablefxshape (") + word + ")");
    EXPECT_EQ(m.fxshapesenabled, on) << word;
  }
}

// Frames stored out of order, among other pictures.
class PlayAnimation : public ParticleCommands {
 protected:
  PlayAnimation() {
    writegfx({{"spin03.png", png(3)},
              {"other.png", png(9)},
              {"SPIN01.PNG", png(1)},
              {"spin02.png", png(2)},
              {"spinner.png", png(7)}});
  }
};

TEST_F(PlayAnimation, FramesLoadSortedByName) {
  run("playanimation (spin0; 10)");
  // The prefix leaves out "spinner.png", and names are compared and stored in lower case. Archive
  // order plays no part.
  EXPECT_EQ(frames(), (std::vector<std::string>{"ani_spin01.png", "ani_spin02.png", "ani_spin03.png"}));
  EXPECT_EQ(m.movie.name, "spin0");
  EXPECT_TRUE(m.movie.active);
  EXPECT_EQ(m.movie.anipos, 1);
  // Just above one half, so it rounds to picture 1; a backwards run starts likewise at 3.49, just
  // below the half above picture 3.
  EXPECT_DOUBLE_EQ(m.movie.anistep, 0.51);
  EXPECT_EQ(m.movie.display, (TRect{0, 0, 640, 480}));
  EXPECT_TRUE(fs::exists(fs::path(m.tempfolder) / "ani" / "spin02.png"));
  EXPECT_FALSE(fs::exists(fs::path(m.tempfolder) / "ani" / "other.png"));
}

TEST_F(PlayAnimation, TheRateSetsDirectionAndStep) {
  struct Case {
    const char* fps;
    int expected;
    bool backwards;
  };
  // The sign gives the direction and the size the rate: 0 or nothing means 12, and above 50 means
  // 50. With 50 ticks a second, the step is rate / 50 pictures a tick.
  for (const Case c : {Case{"-25", 25, true}, Case{"0", 12, false}, Case{"", 12, false}, Case{"80", 50, false},
                       Case{"-80", 50, true}, Case{"5", 5, false}}) {
    run(std::string("playanimation (spin0; ") + c.fps + ")");
    EXPECT_EQ(m.movie.fps, c.expected) << c.fps;
    EXPECT_DOUBLE_EQ(m.movie.step, c.expected / 50.0) << c.fps;
    EXPECT_EQ(m.movie.backwards, c.backwards) << c.fps;
    EXPECT_EQ(m.movie.anipos, c.backwards ? 3 : 1) << c.fps;
    EXPECT_DOUBLE_EQ(m.movie.anistep, c.backwards ? 3.49 : 0.51) << c.fps;
    EXPECT_EQ(m.movie.count, 3) << "the one before is stopped";
  }
}

// "wait" may stand in place of the first coordinate or of the bottom one; a bottom it replaces
// falls back to the screen height.
TEST_F(PlayAnimation, WaitInFieldThreeOrSixHoldsTheStream) {
  struct Case {
    const char* line;
    TRect display;
  };
  const Case cases[] = {
      {"playanimation (spin0; -25; wait)", {0, 0, 640, 480}},
      {"playanimation (spin0; -25; 10; 20; 110; wait)", {10, 20, 110, 480}},
      {"playanimation (spin0; -25; 10; 20; 110; 220)", {10, 20, 110, 220}},
  };
  for (const Case& c : cases) {
    m.cutwait = 0;
    run(c.line);
    EXPECT_EQ(m.movie.display, c.display) << c.line;
    // The wait is pictures divided by step, 3 / 0.5 = 6. Only the case with a bottom of 220 has no
    // "wait".
    EXPECT_EQ(m.cutwait, c.display.Bottom == 220 ? 0 : 6) << c.line << ": 3 frames at half a frame a tick";
  }
  m.infunction = true;
  m.functionslot = 4;
  run("playanimation (spin0; 10; wait)");
  // 3 pictures at 10 / 50 = 0.2 a tick take 15 ticks, and the function that started the animation
  // waits, as with walks.
  EXPECT_EQ(m.functions[4].warten, 15);
  EXPECT_TRUE(m.movie.active);
}

TEST_F(PlayAnimation, HostileNamesDoNothing) {
  run("playanimation (spin0; 10)");
  const std::vector<std::string> before = frames();
  // These names are refused before the running animation is stopped, while a usable name that
  // matches nothing does stop it. An empty prefix would match every picture in the archive.
  for (const char* name : {"", "..", "../spin", "sp..in", "a/b", "a\\b", "c:spin", "*", "spin?", "spin*"}) {
    run(std::string("playanimation (") + name + "; 10)");
    EXPECT_EQ(frames(), before) << name;
    EXPECT_TRUE(m.movie.active) << name;
  }
  EXPECT_FALSE(fs::exists(fs::path(m.tempfolder) / "ani" / "other.png"));
  EXPECT_TRUE(consolehas(m, "Animation name refused"));
}

TEST_F(PlayAnimation, ANameWithoutPicturesLeavesNothingLoaded) {
  run("playanimation (spin0; 10)");
  run("playanimation (nothing; 10)");
  EXPECT_EQ(m.movie.count, 0);
  EXPECT_EQ(m.movie.name, "");
  EXPECT_FALSE(m.movie.active);
}

TEST_F(PlayAnimation, StopanimationFreesThePictures) {
  run("playanimation (spin0; 10)");
  // Read before the stop, which overwrites the list entry; the check below it guards its use as an
  // index.
  const int slot = m.movie.images[2];
  ASSERT_GT(slot, 0);
  run("stopanimation ()");
  EXPECT_FALSE(m.movie.active);
  EXPECT_EQ(m.movie.count, 0);
  EXPECT_EQ(m.movie.images[2], -1);
  EXPECT_EQ(m.gameimages[slot].id, -1);
  EXPECT_EQ(m.gameimages[slot].name, "");
}

TEST_F(PlayAnimation, NothingStartsWhileACutsceneIsSkipped) {
  m.cutmode.incutscene = true;
  m.cutmode.jumpover = true;
  // While skipping, the wait must be left out along with the pictures, or the stream would be held
  // for an animation that never plays.
  run("playanimation (spin0; 10; wait)");
  EXPECT_EQ(m.movie.count, 0);
  EXPECT_EQ(m.cutwait, 0);
}

TEST_F(ParticleCommands, AnAnimationShowsAtMostFiveHundredPictures) {
  std::vector<ZipMember> members;
  const std::string picture = png(1);
  for (int k = 502; k >= 1; --k) {
    // Pads to three digits: 7 gives "1007" and then "007", so that sorting by name is also sorting
    // by number.
    const std::string number = std::to_string(1000 + k).substr(1);
    members.push_back({"many" + number + ".png", picture});
  }
  writegfx(members);
  run("playanimation (many; 50)");
  EXPECT_EQ(m.movie.count, 500);
  // The members were stored from 502 down, so this last name shows that the list was sorted first
  // and cut to 500 afterwards.
  EXPECT_EQ(frames().back(), "ani_many500.png");
  EXPECT_TRUE(consolehas(m, "has 502 pictures; the first 500 are shown"));
}

}  // namespace
}  // namespace quillo
