#include "engine/sound/speech.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "common/numbers.hpp"
#include "common/text.hpp"
#include "engine/script/arguments.hpp"
#include "engine/script/context.hpp"
#include "engine/sound/sound_loading.hpp"
#include "engine/sound/sound_presets.hpp"
#include "engine/sound/sound_streams.hpp"
#include "engine/state/language.hpp"
#include "engine/state/slot_lookups.hpp"

namespace quillo {

namespace {

constexpr int voicechannel = 0;  // loadsound's channels 0..20 load into the voice ring
constexpr int ticksasecond = 50;

// A text time kept at 1 tick at least: the tick counts only positive times
// down, so a smaller one would hold a waiting stream for good.
int32_t texttime(int64_t ticks) {
  return static_cast<int32_t>(std::clamp<int64_t>(ticks, 1, std::numeric_limits<int32_t>::max()));
}

// The voice's length in ticks; negative when it cannot be told.
int64_t voiceticks(const Mixer& mixer, AudioHandle decoder) {
  const int64_t bytes = mixer.length_bytes(decoder);
  if (bytes < 0) return -1;
  return roundint(mixer.bytes_to_seconds(decoder, bytes) * ticksasecond);
}

// Plays the voice loadsound put in `slot` from its start.
void playvoice(Mainvars& m, Services& s, int slot, const std::string& effect) {
  const AudioHandle stream = m.speechstreams[slot];
  s.mixer.set_position(m.speechdecoders[slot], 0);
  resettail(s.sound, stream);
  const std::string field = lowercase(effect);
  applypreset(m, s.mixer, stream, m.speechfx[slot], choosepreset(m, field == "dontwait" ? "" : field));
  s.mixer.set_volume(stream, static_cast<float>(m.speechvolume / 100.0));
  s.mixer.play(stream, true);
  m.speechplaying = true;
}

// A voice field: the language's voice for a code, references replaced,
// lower-cased.
std::string voicename(Mainvars& m, Services& s, const std::string& field, LangKind kind) {
  return expandedname(m, s.clock, langtext(m, field, kind));
}

// The running stream waits out the text, unless one of the `fields` is
// "dontwait" or the statement comes from a plain event block.
void waitfortext(Mainvars& m, const Statement& statement, std::initializer_list<int> fields, int32_t time) {
  for (int n : fields)
    if (statement.field(n) == "dontwait") return;
  if (waitcontext(m)) waitcounter(m) = time;
}

// A narrator coordinate: the field in cells, relative to the cell the last
// narrator text stood in, back in pixels.
int32_t narratorpixels(Mainvars& m, Services& s, const std::string& field, int32_t pixels, double cellsize) {
  const double here = cellsize > 0 ? std::trunc(pixels / cellsize) : 0;
  return roundint(numberfrom(m, s.clock, field, here) * cellsize);
}

}  // namespace

SpokenLine sayline(Mainvars& m, Services& s, const std::string& text, int font, const std::string& voice,
                   const std::string& effect, int previous) {
  const int64_t fades = 2 * int64_t{fontfading(m, font)};
  const int slot = voice.empty() || voice == "dontwait"
                       ? 0
                       : loadsound(m, s.sound, voice, voicechannel, s.timer.speed());
  if (slot == 0) return {texttime(fades + int64_t{m.textspeed} * static_cast<int64_t>(text.size()) + 50), 0};
  const int32_t time = texttime(voiceticks(s.mixer, m.speechdecoders[slot]) + fades + 15);
  if (const uint32_t* old = m.speechdecoders.get(previous)) s.mixer.stop(*old);
  playvoice(m, s, slot, effect);
  return {time, slot};
}

void stoptalking(Mainvars& m, Mixer& mixer) {
  for (int n = 1; n <= activeroomchars; ++n)
    if (!m.roomchars[n].instance.empty()) m.roomchars[n].speaktime = 0;
  m.offspeechtime = 0;
  for (int k = m.speechstreams.lo(); k <= m.speechstreams.hi(); ++k) mixer.stop(m.speechstreams[k]);
  for (int k = 1; k <= 40; ++k) mixer.stop(m.soundstreams[k]);
}

void skipline(Mainvars& m, Mixer& mixer) {
  stoptalking(m, mixer);
  if (m.cutwait != -1 && m.menuitem != "new") m.cutwait = 0;
  for (int r = 1; r <= m.rooms.hi(); ++r) {
    Rroom& room = m.rooms[r];
    if (room.name.empty()) continue;
    for (int n = 1; n <= room.objekt.stored(); ++n) {
      Rroomobj& o = *room.objekt.edit(n);
      if (!o.instance.empty()) o.position = {float(o.sollpos.x), float(o.sollpos.y)};
    }
  }
}

Flow speechcommand(Mainvars& m, Services& s, const Statement& statement) {
  if (m.cutmode.skipping()) return Flow::next;
  Rroomchar* c = m.roomchars.get(scriptroomchar(m, expandedname(m, s.clock, statement.field(1))));
  if (!c) return Flow::next;
  const Rcharacter* definition = m.characters.get(c->sourcenum);
  const int ownfont = definition && definition->defaultfont != 0 ? definition->defaultfont : 1;
  c->speakfont = c->usefont != -1 ? c->usefont : ownfont;
  c->speaktext = expandedfield(m, s.clock, langtext(m, statement.field(2), LangKind::speech));
  const std::string voice = voicename(m, s, statement.field(3), LangKind::voicespeech);
  const SpokenLine line = sayline(m, s, c->speaktext, c->speakfont, voice, statement.field(4), c->lastspeech);
  c->speaktime = line.time;
  if (line.slot != 0) c->lastspeech = line.slot;
  c->fadetime = 0;
  waitfortext(m, statement, {3, 4, 5}, line.time);
  return Flow::next;
}

Flow offspeechcommand(Mainvars& m, Services& s, const Statement& statement) {
  // Before a room is shown there is no room cell size: the plain one serves.
  const Rroom* room = m.rooms.get(m.currentroom);
  const double cellsize = room ? roomcellsize(m, *room) : m.cellsize;
  if (m.cutmode.skipping()) return Flow::next;
  m.offspeechx = narratorpixels(m, s, statement.field(1), m.offspeechx, cellsize);
  m.offspeechy = narratorpixels(m, s, statement.field(2), m.offspeechy, cellsize);
  m.offspeechtext = expandedfield(m, s.clock, langtext(m, statement.field(3), LangKind::offspeech));
  m.offspeechfont = m.textfont;
  const std::string voice = voicename(m, s, statement.field(4), LangKind::voiceoffspeech);
  const SpokenLine line =
      sayline(m, s, m.offspeechtext, m.offspeechfont, voice, statement.field(5), m.offspeechslot);
  m.offspeechtime = line.time;
  m.offspeechvoiced = line.slot != 0;
  if (line.slot != 0) m.offspeechslot = line.slot;
  m.offspeechfade = 0;
  waitfortext(m, statement, {4, 5}, line.time);
  return Flow::next;
}

}  // namespace quillo
