/*
 * Steps text lines and the picture sequence by hand and checks their counters after a known number
 * of ticks. Fading, evaluating and animating are separate calls that share one Mainvars, so each
 * test runs just the step it is about.
 */
#include "engine/world/text_step.hpp"

#include <gtest/gtest.h>

#include "tests/support/command_hooks.hpp"
#include "tests/support/test_services.hpp"

namespace quillo {
namespace {

// One shown line in font 2, which fades over 10 ticks. ticks() runs the fading alone, so showntext
// is not filled by it.
struct TextWorld {
  Mainvars m;
  TestServices ts;
  RTextline& line = m.textlines[7];
  TextWorld() {
    m.gamefonts[2].fading = 10;
    line.fontnum = 2;
    line.realtext = "Hello";
    line.zeigen = true;
  }
  void ticks(int n) {
    for (int k = 0; k < n; ++k) fadetexts(m);
  }
};

TEST(TextStep, ALineFadesInOverItsFontsFadingAndOutAsLong) {
  TextWorld w;
  w.ticks(5);
  // Half of the 10 ticks gives 255 * 5 / 10 = 127.5, rounded up to 128.
  EXPECT_EQ(w.line.fadebyte, 128);
  w.ticks(5);
  EXPECT_EQ(w.line.fadebyte, 255);
  w.ticks(3);
  EXPECT_EQ(w.line.fadetime, 10);
  w.line.goesdown = true;
  w.ticks(9);
  EXPECT_TRUE(w.line.zeigen);
  w.ticks(1);
  EXPECT_EQ(w.line.fadebyte, 0);
  w.ticks(1);
  EXPECT_FALSE(w.line.zeigen);
}

// A font without fading shows its lines at once, and a line going down
// whose font lost its fading mid-fade hides at once.
TEST(TextStep, AFontWithoutFadingShowsAndHidesAtOnce) {
  TextWorld w;
  w.ticks(4);
  // The line is at 4 of 10 here; a fading of 0 has to count as finished, since it cannot serve as
  // a divisor.
  w.m.gamefonts[2].fading = 0;
  w.ticks(1);
  EXPECT_EQ(w.line.fadebyte, 255);
  w.line.goesdown = true;
  w.ticks(1);
  EXPECT_FALSE(w.line.zeigen);

  TextWorld nofont;
  nofont.line.fontnum = 0;
  nofont.ticks(1);
  EXPECT_EQ(nofont.line.fadebyte, 255);
}

TEST(TextStep, HalfTheLinesAreEvaluatedEachTick) {
  TextWorld w;
  Rgameint& score = w.m.gameints[1];
  score.name = "score";
  score.wert = 12;
  w.m.textlines[1].realtext = "Score [score]";
  w.m.textlines[600].realtext = "[score] points";
  // A call covers 500 lines from this position: 1 to 500 first, then from 501 on, after which it
  // returns to 1. A position out of range, such as 5000, starts again at 1 and so ends at 501.
  w.m.textevalpos = 1;
  evaluatetexts(w.m, w.ts.clock);
  EXPECT_EQ(w.m.textlines[1].showntext, "Score 12");
  EXPECT_TRUE(w.m.textlines[600].showntext.empty());
  EXPECT_EQ(w.m.textevalpos, 501);
  evaluatetexts(w.m, w.ts.clock);
  EXPECT_EQ(w.m.textlines[600].showntext, "12 points");
  EXPECT_EQ(w.m.textevalpos, 1);
  w.m.textevalpos = 5000;  // from a saved game
  evaluatetexts(w.m, w.ts.clock);
  EXPECT_EQ(w.m.textevalpos, 501);
}

TEST(TextStep, ThePictureSequenceStopsPastItsEnd) {
  TextWorld w;
  std::vector<std::string> ran;
  CommandHooks hooks(w.ts.commands);
  // The handler only records the statement and leaves the movie running, so later calls can reach
  // the other end.
  hooks.set(Command::stopanimation, [&](Mainvars&, Services&, const Statement& st) {
    ran.push_back(st.text);
    return Flow::next;
  });
  Rmovie& movie = w.m.movie;
  movie.active = true;
  movie.count = 3;
  movie.step = 0.5;
  movie.anistep = 1;
  // Four half steps lead from 1 to exactly 3, the last picture; the fifth gives 3.5 and stops the
  // sequence.
  for (int k = 0; k < 4; ++k) animatemovie(w.m, w.ts.services);
  EXPECT_EQ(movie.anipos, 3);
  EXPECT_TRUE(ran.empty());
  animatemovie(w.m, w.ts.services);
  EXPECT_EQ(ran, std::vector<std::string>{"stopanimation()"});
  movie.backwards = true;
  // Backwards, 1.5 goes to 1, which still counts as a picture, and then to 0.5, which is past the
  // start.
  movie.anistep = 1.5;
  animatemovie(w.m, w.ts.services);
  EXPECT_EQ(ran.size(), 1u);
  animatemovie(w.m, w.ts.services);
  EXPECT_EQ(ran.size(), 2u);
}

}  // namespace
}  // namespace quillo
