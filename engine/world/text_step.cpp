/*
 * Advances the movie's frame, expands variables again in a slice of the text lines and fades lines
 * in or out, one step per call, with all progress kept in Mainvars.
 */
#include "engine/world/text_step.hpp"

#include <algorithm>
#include <cmath>

#include "common/numbers.hpp"
#include "engine/script/dispatch.hpp"
#include "engine/state/expandvars.hpp"

namespace quillo {

namespace {

constexpr int linespertick = 500;

// Needs fading above 0, which fadetexts checks first; fading 5 with fadetime 2 gives 102.
uint8_t fadebyte(int fading, int fadetime) {
  return static_cast<uint8_t>(std::clamp(roundint(255.0 / fading * fadetime), 0, 255));
}

}  // namespace

void animatemovie(Mainvars& m, Services& s) {
  Rmovie& movie = m.movie;
  if (!movie.active || movie.count <= 0) return;
  movie.anistep += movie.backwards ? -movie.step : movie.step;
  movie.anipos = roundint(movie.anistep);
  // Positions run 1..count, so playing backwards ends below 1.
  const bool ended = movie.backwards ? movie.anipos < 1 : movie.anipos > movie.count;
  if (ended) runscriptline(m, s, "stopanimation()");
}

void evaluatetexts(Mainvars& m, const Clock& clock) {
  if (!m.textlines.valid(m.textevalpos)) m.textevalpos = m.textlines.lo();
  for (int n = 0; n < linespertick; ++n) {
    RTextline& line = m.textlines[m.textevalpos];
    if (!line.realtext.empty()) line.showntext = expandvars(m, clock, line.realtext, false);
    // The wrap spreads a table of over 500 lines across several calls; a shorter one is gone
    // through more than once per call.
    m.textevalpos = m.textevalpos == m.textlines.hi() ? m.textlines.lo() : m.textevalpos + 1;
  }
  if (m.entertext.active) m.entertext.showntext = expandvars(m, clock, m.entertext.displaytext, false);
}

void fadetexts(Mainvars& m) {
  for (RTextline& line : m.textlines) {
    const Rfont* font = m.gamefonts.get(line.fontnum);
    const int fading = font ? font->fading : 0;
    if (line.goesdown) {
      // A fading line is hidden on the call after its count reaches 0; without a fade it goes at
      // once.
      if (line.fadetime <= 0 || fading < 1) {
        line.zeigen = false;
      } else {
        --line.fadetime;
        line.fadebyte = fadebyte(fading, line.fadetime);
      }
    } else if (line.zeigen) {
      if (fading < 1) {
        line.fadebyte = 255;
      } else {
        line.fadetime = std::min(line.fadetime + 1, fading);
        line.fadebyte = fadebyte(fading, line.fadetime);
      }
    }
  }
}

}  // namespace quillo
