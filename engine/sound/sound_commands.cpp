/*
 * Carries out the script's sound statements by changing the sound state in Mainvars and calling
 * the mixer. A handler expands the statement's fields, looks the name up in a ring's name table,
 * and has the file loaded if no slot holds it. The effect, the volume and playback follow on that
 * slot's channels. Handlers return Flow::next even when a name or number is unusable, so a bad
 * statement does not hold up the script. The table at the end also binds the music and speech
 * handlers.
 */
#include "engine/sound/sound_commands.hpp"

#include <algorithm>

#include "common/numbers.hpp"
#include "common/text.hpp"
#include "engine/script/arguments.hpp"
#include "engine/sound/music.hpp"
#include "engine/sound/sound_loading.hpp"
#include "engine/sound/sound_presets.hpp"
#include "engine/sound/sound_rings.hpp"
#include "engine/sound/speech.hpp"
#include "engine/state/console.hpp"
#include "engine/state/sound_files.hpp"

namespace quillo {

namespace {

// Walking sounds take the presets of the first three kinds only.
constexpr int walkpresetkinds = 3;

bool skipping(const Mainvars& m) { return m.cutmode.incutscene && m.cutmode.jumpover; }

// A sound's volume in percent scaled by `soundvolume`, as the mixer's 0..1.
float effectivevolume(const AudioVars& v, int volume) {
  // A volume of 80 under a `soundvolume` of 50 gives 40 percent, so 0.4. The script's volume field
  // is not range-checked before this, so the clamp is what keeps 250 or -5 within 0..1.
  const int percent = std::clamp(roundint(volume / 100.0 * v.soundvolume / 100.0 * 100.0), 0, 100);
  return static_cast<float>(percent / 100.0);
}

// The volume field of "playsound" and "loopsound": evaluated; empty is 100.
int volumefield(Mainvars& m, Services& s, const Statement& st) {
  const std::string field = st.field(2);
  return field.empty() ? 100 : numberfield(m, s.clock, field);
}

// The whole argument as a volume 0..100; nothing for a value outside.
std::optional<int> percentargument(Mainvars& m, Services& s, const Statement& st) {
  const int n = numberfield(m, s.clock, st.argument);
  if (n < 0 || n > 100) return std::nullopt;
  return n;
}

// The first slot 1..`last` of a ring holding a sound; 0 when none does.
int slotholding(const Table<std::string>& names, int last, const std::string& name) {
  // Unused slots have an empty name, so without the empty check an empty `name` would match one of
  // them.
  for (int k = 1; k <= last; ++k)
    if (!name.empty() && names[k] == name) return k;
  return 0;
}

// A sound still held by the ring is restarted in its own slot instead of being loaded again, so
// repeating it cuts the earlier run short.
Flow playsoundcommand(Mainvars& m, Services& s, const Statement& st) {
  if (skipping(m)) return Flow::next;
  const std::string name = expandedname(m, s.clock, st.field(1));
  int slot = slotholding(m.soundnames, 40, name);
  if (slot == 0) {
    slot = loadsound(m, s.sound, name, -1, s.timer.speed());
    if (slot == 0) return Flow::next;
    // loadsound cleared this slot's name; unless it is set here, the next "playsound" of the sound
    // would load it again.
    m.soundnames[slot] = name;
  }
  s.mixer.set_position(m.sounddecoders[slot], 0);
  resettail(s.sound, m.soundstreams[slot]);
  applypreset(m, s.mixer, m.soundstreams[slot], m.soundfx[slot], choosepreset(m, lowercase(st.field(3))));
  s.mixer.set_volume(m.soundstreams[slot], effectivevolume(m, volumefield(m, s, st)));
  s.mixer.play(m.soundstreams[slot], true);
  return Flow::next;
}

Flow stopsoundcommand(Mainvars& m, Services& s, const Statement& st) {
  if (skipping(m)) return Flow::next;
  const std::string name = expandedname(m, s.clock, st.field(1));
  // The decoder is stopped, not the output stream, which can then run out through its silence
  // tail. The name stays, so a later "playsound" reuses the slot.
  for (int k = 1; k <= 40; ++k)
    if (m.soundnames[k] == name) s.mixer.stop(m.sounddecoders[k]);
  return Flow::next;
}

// A sound that is already looping only gets the new volume: it is neither rewound nor given
// another preset.
Flow loopsoundcommand(Mainvars& m, Services& s, const Statement& st) {
  if (skipping(m)) return Flow::next;
  const std::string name = expandedname(m, s.clock, st.field(1));
  int slot = slotholding(m.loopnames, 10, name);
  const bool started = slot == 0;
  if (started) slot = loadsound(m, s.sound, name, m.loopslot + 20, s.timer.speed());
  if (slot == 0) return Flow::next;
  // The unscaled value is kept so that "soundvolume" can rescale the running loop: 60 plays at 0.3
  // under 50 and at 0.6 under 100.
  m.loopvolumes[slot] = volumefield(m, s, st);
  const AudioHandle stream = m.loopstreams[slot];
  const AudioHandle decoder = m.loopdecoders[slot];
  if (started) {
    s.mixer.set_position(decoder, 0);
    resettail(s.sound, stream);
    applypreset(m, s.mixer, stream, m.loopfx[slot], choosepreset(m, lowercase(st.field(3))));
  }
  s.mixer.set_volume(stream, effectivevolume(m, m.loopvolumes[slot]));
  s.mixer.set_loop(decoder, true);
  if (started) s.mixer.play(stream, true);
  return Flow::next;
}

// Works during a skipped cutscene too, unlike "loopsound". Clearing the name is what marks the
// loop as ended; its channels stay in the slot until loadsound reuses it.
Flow loopstopcommand(Mainvars& m, Services& s, const Statement& st) {
  const std::string name = expandedname(m, s.clock, st.argument);
  for (int k = m.loopnames.lo(); k <= m.loopnames.hi(); ++k) {
    if (m.loopnames[k] != name) continue;
    s.mixer.stop(m.loopdecoders[k]);
    m.loopnames[k].clear();
  }
  return Flow::next;
}

Flow soundvolumecommand(Mainvars& m, Services& s, const Statement& st) {
  const std::optional<int> n = percentargument(m, s, st);
  if (!n) return Flow::next;
  m.soundvolume = *n;
  // Loops are rescaled at once; sound effects already playing keep the volume they were started
  // with.
  for (int k = m.loopnames.lo(); k <= m.loopnames.hi(); ++k)
    if (!m.loopnames[k].empty()) s.mixer.set_volume(m.loopstreams[k], effectivevolume(m, m.loopvolumes[k]));
  return Flow::next;
}

Flow speechvolumecommand(Mainvars& m, Services& s, const Statement& st) {
  if (const std::optional<int> n = percentargument(m, s, st)) m.speechvolume = *n;
  return Flow::next;
}

Flow setdspcommand(Mainvars& m, Services& s, const Statement& st) {
  const std::string name = lowercase(st.argument);
  if (name == "off") {
    m.currentdsp = 0;
    return Flow::next;
  }
  // An unknown name yields the current preset again, so a misspelt statement leaves the setting as
  // it was.
  m.currentdsp = choosepreset(m, name);
  for (int k = 1; k <= activeroomchars; ++k) {
    Rroomchar& rc = m.roomchars[k];
    // A preset of kind 4 or 5 exceeds the limit passed here: the walk sound loses its old effect
    // and gets no new one.
    if (rc.walksound_on) applypreset(m, s.mixer, rc.walksound, rc.walksound_dsp, m.currentdsp, walkpresetkinds);
  }
  return Flow::next;
}

Flow extractsoundcommand(Mainvars& m, Services& s, const Statement& st) {
  std::vector<std::string> members;
  // Names are read from fields 1, 3, 4 and so on; field 2 is passed over. The first empty name
  // ends the list.
  for (int n = 1;; n = n == 1 ? 3 : n + 1) {
    const std::string name = expandedname(m, s.clock, st.field(n));
    if (name.empty()) break;
    if (std::optional<std::string> ext = soundextension(m, name)) {
      members.push_back(name + *ext);
    } else {
      konsolefault(m, "Sound not in the sound list: " + name);
    }
  }
  if (!members.empty()) extractfromsfx(m, s.archives, s.cp, members);
  return Flow::next;
}

Flow setwalksoundcommand(Mainvars& m, Services& s, const Statement& st) {
  const int slot = scriptroomchar(m, lowercase(st.field(1)));
  if (slot < 0) return Flow::next;
  Rroomchar& rc = m.roomchars[slot];
  rc.walksound_name = expandedname(m, s.clock, st.field(2));
  if (!loadwalksound(m, s.sound, rc)) {
    konsolefault(m, "Walking sound cannot be played: " + rc.walksound_name);
    return Flow::next;
  }
  applypreset(m, s.mixer, rc.walksound, rc.walksound_dsp, m.currentdsp, walkpresetkinds);
  // The rate as created becomes the base that followsoundspeed scales from later, so repeated
  // speed changes do not build on one another.
  if (const std::optional<ChannelInfo> info = s.mixer.info(rc.walksound)) rc.walksound_freq = static_cast<float>(info->rate);
  s.mixer.set_rate(rc.walksound, soundrate(rc.walksound_freq, s.timer.speed()));
  s.mixer.set_volume(rc.walksound, static_cast<float>(m.soundvolume / 100.0));
  rc.iswalking = false;
  return Flow::next;
}

}  // namespace

void registersoundcommands(CommandTable& table) {
  setcommand(table, Command::playsound, playsoundcommand);
  setcommand(table, Command::stopsound, stopsoundcommand);
  setcommand(table, Command::loopsound, loopsoundcommand);
  setcommand(table, Command::loopstop, loopstopcommand);
  setcommand(table, Command::soundvolume, soundvolumecommand);
  setcommand(table, Command::speechvolume, speechvolumecommand);
  setcommand(table, Command::setdsp, setdspcommand);
  setcommand(table, Command::extractsound, extractsoundcommand);
  setcommand(table, Command::setwalksound, setwalksoundcommand);
  setcommand(table, Command::playmusic, playmusiccommand);
  setcommand(table, Command::stopmusic, stopmusiccommand);
  setcommand(table, Command::fadespeed, fadespeedcommand);
  setcommand(table, Command::musicvolume, musicvolumecommand);
  setcommand(table, Command::speech, speechcommand);
  setcommand(table, Command::offspeech, offspeechcommand);
}

}  // namespace quillo
