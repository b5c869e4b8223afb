// The demo's spoken lines: the hero's lines of the start cutscene hold it
// while their texts stand, and the owl, looked at, answers with a voice
// the builder made while its words appear above it.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/graphics.hpp"
#include "engine/script/dispatch.hpp"
#include "engine/script/event_blocks.hpp"
#include "engine/state/lookups.hpp"
#include "platform/audio/offline_audio_device.hpp"
#include "tests/platform/audio/audio_fixture.hpp"
#include "tests/shell/demo_run.hpp"
#include "tests/support/engine_run.hpp"

namespace quillo {
namespace {

class DemoSpeechTest : public DemoTest {
 protected:
  Rroomchar& character(const char* name) { return vars.roomchars[roomcharindex(vars, name, activeroomchars)]; }

  // Pixels the interface drew (not transparent) in a part of the screen,
  // as a frame with no tick after it draws them.
  long drawn(int left, int top, int right, int bottom) {
    TimerEvent(run.engine);
    Graphics& graphics = run.engine.services.graphics;
    const std::vector<std::uint32_t> pixels =
        graphics.canvas->read_pixels(rendertarget(graphics, shownpage(vars.interfacetarget, vars.renderpage)));
    long count = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) count += (pixels[y * vars.screenwidth + x] >> 24) != 0;
    return count;
  }
};

TEST_F(DemoSpeechTest, TheHerosLineHoldsTheStartCutsceneWhileItsTextStands) {
  Rroomchar& hero = character("hero");
  ASSERT_TRUE(play([&] { return hero.speaktime > 0; }));
  EXPECT_EQ(hero.speaktext, "Home is dark tonight. Where is my door key?");
  EXPECT_TRUE(vars.cutmode.incutscene);
  EXPECT_EQ(vars.cutwait, hero.speaktime) << "the cutscene waits as long as the text stands";
  EXPECT_FALSE(vars.speechplaying) << "a line without a voice";
  const TPoint target = hero.walkto;
  play([] { return false; }, hero.speaktime / 2);
  EXPECT_GT(vars.cutwait, 0);
  EXPECT_EQ(hero.walkto, target) << "the hero has not walked on yet";
}

TEST_F(DemoSpeechTest, TheOwlLookedAtAnswersAloudWithItsWordsAboveIt) {
  ASSERT_TRUE(play([&] { return shown("hall") && !vars.cutmode.incutscene && vars.eventqueue.empty(); }));
  Rroomchar& hero = character("hero");
  hero.iswhere = "garden";
  hero.position = {300, 420};
  hero.walkto = cellof(hero.position, vars.cellsize);
  runscriptline(vars, run.engine.services, "loadroom (garden)");
  ASSERT_TRUE(play([&] { return shown("garden"); }));
  // The night's music fades away, so the owl is heard alone.
  runscriptline(vars, run.engine.services, "stopmusic ()");
  play([] { return false; }, 100);

  OfflineAudioDevice device(run.engine.services.mixer);
  device.start();
  const auto listen = [&](int frames) {
    float loudest = 0;
    for (int k = 0; k < frames; ++k) {
      play([] { return false; }, 1);
      const auto out = device.render(882);
      loudest = std::max(loudest, peak(out, 0, 882));
    }
    return loudest;
  };
  EXPECT_LT(listen(10), 0.01f) << "silence before the owl speaks";
  // Above the owl, whose feet stand at (480, 380).
  const long before = drawn(380, 240, 600, 380);

  Rroomchar& owl = character("owl");
  findscriptblock(vars, owl.charskript, "look", false, "on");
  ASSERT_TRUE(play([&] { return owl.speaktime > 0; }, 10));
  EXPECT_EQ(owl.speaktext, "Hoo-hoo! Nothing escapes my eyes at night.");
  ASSERT_NE(owl.lastspeech, 0) << "the hoot plays";
  EXPECT_GT(owl.speaktime, 90) << "as long as the hoot (1.56 s) and the fades";
  EXPECT_GT(listen(40), 0.2f) << "the hoot is heard";
  EXPECT_GT(drawn(380, 240, 600, 380), before + 100) << "the words stand above the owl";

  for (int k = 0; k < 200 && owl.speaktime > 0; ++k) listen(1);
  EXPECT_EQ(owl.speaktime, 0);
  EXPECT_LT(listen(10), 0.01f) << "the hoot has ended with its text";
  EXPECT_TRUE(run.platform.messages.empty());
}

}  // namespace
}  // namespace quillo
