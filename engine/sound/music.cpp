#include "engine/sound/music.hpp"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>

#include "common/files.hpp"
#include "common/numbers.hpp"
#include "common/text.hpp"
#include "engine/script/arguments.hpp"
#include "engine/script/script_step.hpp"
#include "engine/sound/sound_rings.hpp"
#include "engine/state/console.hpp"
#include "engine/state/media_lists.hpp"

namespace quillo {

namespace {

constexpr int pairA = 1;
constexpr int pairB = 2;
constexpr int onlyA = 1000;   // `musicfadetarget` with pair A audible
constexpr int onlyB = -1000;  // with pair B audible

// The step of each `fadespeed` level 1..15.
constexpr std::array<int, 15> fadesteps = {1, 2, 3, 4, 5, 6, 7, 8, 10, 15, 20, 25, 40, 100, 200};

// Sound files that play as a stream, and module music. "sm3" is how the
// music lists have always spelt the Scream Tracker kind; "s3m" is its
// real extension.
constexpr std::array<std::string_view, 5> streamkinds = {"wav", "mp3", "mp2", "mp1", "ogg"};
constexpr std::array<std::string_view, 7> modulekinds = {"it", "xm", "sm3", "s3m", "mo3", "mod", "umx"};

bool isoneof(std::string_view ext, auto kinds) { return std::find(kinds.begin(), kinds.end(), ext) != kinds.end(); }

bool skipping(const Mainvars& m) { return m.cutmode.incutscene && m.cutmode.jumpover; }

void freepair(AudioVars& v, Mixer& mixer, int p) {
  mixer.free(v.musicmodules[p]);
  mixer.free(v.musicstreams[p]);
  v.musicmodules[p] = 0;
  v.musicstreams[p] = 0;
}

void stoppair(const AudioVars& v, Mixer& mixer, int p) {
  mixer.stop(v.musicstreams[p]);
  mixer.stop(v.musicmodules[p]);
}

void setpairvolume(const AudioVars& v, Mixer& mixer, int p, int percent) {
  const auto volume = static_cast<float>(percent / 100.0);
  mixer.set_volume(v.musicstreams[p], volume);
  mixer.set_volume(v.musicmodules[p], volume);
}

// How a new piece starts: at the game's speed, silent (the tick fades it
// in), looping unless told not to, from an order of a module.
struct Start {
  double speed = 50;
  bool loop = true;
  int order = 0;
};

// Plays a stream or module made for pair `p` whose base rate is `freq`.
void startpair(Mixer& mixer, AudioHandle channel, float freq, const Start& start) {
  mixer.set_rate(channel, soundrate(freq, start.speed));
  mixer.set_volume(channel, 0);
  mixer.set_loop(channel, start.loop);
  if (start.order != 0) mixer.set_module_order(channel, start.order);
  mixer.play(channel, true);
}

float baserate(const Mixer& mixer, AudioHandle channel) {
  const std::optional<ChannelInfo> info = mixer.info(channel);
  return info ? static_cast<float>(info->rate) : 0.0f;
}

// Starts the music list's piece `name` in pair `p` (freed before). Names
// that are not in the list, files that are missing or of another kind, and
// files that cannot be played start nothing.
void startmusic(Mainvars& m, Services& s, int p, const std::string& name, const Start& start) {
  const int k = mediaentry(m.musicmedia, m.musicmediacount, name);
  if (k == 0) {
    konsolefault(m, "Music not in the music list: " + name);
    return;
  }
  const std::string member = mediamember(m.musicmedia, k);
  const std::string ext = mediaextension(m.musicmedia, k);
  std::optional<std::filesystem::path> file;
  if (is_safe_component(member)) file = find_nocase(std::filesystem::path(m.tempfolder) / "music", to_utf8(member, s.cp));
  if (!file) {
    konsolefault(m, "Music file not found: " + member);
    return;
  }
  AudioHandle channel = 0;
  if (isoneof(ext, streamkinds)) {
    channel = m.musicstreams[p] = s.mixer.open_file_stream(file->string());
    m.musicfreqs[p] = baserate(s.mixer, channel);
    startpair(s.mixer, channel, m.musicfreqs[p], {start.speed, start.loop, 0});
  } else if (isoneof(ext, modulekinds)) {
    channel = m.musicmodules[p] = s.mixer.load_module(file->string());
    m.modulefreqs[p] = baserate(s.mixer, channel);
    startpair(s.mixer, channel, m.modulefreqs[p], start);
  }
  if (channel == 0) konsolefault(m, "Music file cannot be played: " + member);
}

}  // namespace

Flow playmusiccommand(Mainvars& m, Services& s, const Statement& st) {
  if (skipping(m)) {
    m.cutmode.lastmusic = st.text;
    return Flow::next;
  }
  const std::string name = expandedname(m, s.clock, st.field(1));
  const std::string option = lowercase(st.field(2));
  if (name == m.currentmusic && (option.empty() || option == "true")) return Flow::next;
  const bool noloop = option == "noloop" || lowercase(st.field(3)) == "noloop";

  const int p = m.musicfadetarget == onlyB ? pairA : pairB;
  freepair(m, s.mixer, p);
  m.musicfadetarget = p == pairA ? onlyA : onlyB;
  // Only a number picks the order a module starts at; any other word is 0.
  const int order = parse_int32(option).value_or(0);
  startmusic(m, s, p, name, {s.timer.speed(), !noloop, order});
  m.currentmusic = name;
  return Flow::next;
}

Flow stopmusiccommand(Mainvars& m, Services& s, const Statement&) {
  m.cutmode.lastmusic.clear();
  m.currentmusic.clear();
  if (skipping(m)) {
    freepair(m, s.mixer, pairA);
    freepair(m, s.mixer, pairB);
  } else if (m.musicfadetarget == onlyB) {
    freepair(m, s.mixer, pairA);
    m.musicfadetarget = onlyA;
  } else if (m.musicfadetarget == onlyA) {
    freepair(m, s.mixer, pairB);
    m.musicfadetarget = onlyB;
  }
  return Flow::next;
}

Flow fadespeedcommand(Mainvars& m, Services& s, const Statement& st) {
  const std::string argument = expandedfield(m, s.clock, st.argument);
  const size_t n = argument.size();
  if (n >= 2 && lowercase(argument.substr(n - 2)) == "ms") {
    const int ms = integertext(argument.substr(0, n - 2));
    // A full cross-fade of 2000 steps takes that long, but never stands still.
    m.musicfadespeed = ms < 1 ? 2000 : std::max(1, roundint(2000 / (ms / 20.0)));
    return Flow::next;
  }
  const int level = integertext(argument);
  m.musicfadespeed = level >= 1 && level <= 15 ? fadesteps[static_cast<size_t>(level - 1)] : 0;
  return Flow::next;
}

Flow musicvolumecommand(Mainvars& m, Services& s, const Statement& st) {
  const int n = numberfield(m, s.clock, st.argument);
  if (n >= 0 && n <= 100) m.musicvolume = n * 10;
  return Flow::next;
}

namespace {

int damped(const AudioVars& v, int volume) { return roundint(volume * v.musicdamp); }

// Ducking never takes the music below 25 percent, nor raises it to that.
int floored(const AudioVars& v, int volume) {
  const int d = damped(v, volume);
  return d >= 25 ? d : std::min(volume, 25);
}

// A volume change re-applies both pairs: a finished cross-fade is moved a
// step off its end, so the fade below runs once more.
void nudgefade(AudioVars& v) {
  if (v.musicfadepos == onlyA) v.musicfadepos = onlyA - 1;
  if (v.musicfadepos == onlyB) v.musicfadepos = onlyB + 1;
}

void pairvolumes(AudioVars& v) {
  v.musicavol = roundint(roundint((v.musicfadepos + 1000) / 20.0) * v.musicvolumenow / 1000.0);
  v.musicbvol = roundint(-roundint((v.musicfadepos - 1000) / 20.0) * v.musicvolumenow / 1000.0);
}

// One step of the cross-fade toward its target. The pair fading in is
// damped in full, the one fading out keeps the floor; the one faded out
// stops once the target is reached.
void crossfade(AudioVars& v, Mixer& mixer) {
  const bool towarda = v.musicfadepos < v.musicfadetarget;
  v.musicfadepos += towarda ? v.musicfadespeed : -v.musicfadespeed;
  if (towarda ? v.musicfadepos >= v.musicfadetarget : v.musicfadepos <= v.musicfadetarget) {
    v.musicfadepos = v.musicfadetarget;
    stoppair(v, mixer, towarda ? pairB : pairA);
  }
  pairvolumes(v);
  v.musicavolout = towarda ? damped(v, v.musicavol) : floored(v, v.musicavol);
  v.musicbvolout = towarda ? floored(v, v.musicbvol) : damped(v, v.musicbvol);
  setpairvolume(v, mixer, pairA, v.musicavolout);
  setpairvolume(v, mixer, pairB, v.musicbvolout);
}

}  // namespace

void glidemusic(AudioVars& v, Mixer& mixer) {
  if (v.musicvolumenow < v.musicvolume) {
    v.musicvolumenow = std::min(v.musicvolumenow + v.musicfadespeed, v.musicvolume);
    nudgefade(v);
  } else if (v.musicvolumenow > v.musicvolume) {
    v.musicvolumenow = std::max(v.musicvolumenow - v.musicfadespeed, v.musicvolume);
    nudgefade(v);
  }

  if (v.musicfadepos != v.musicfadetarget) crossfade(v, mixer);

  // Changes of the ducking while no fade runs.
  if (damped(v, v.musicavol) != v.musicavolout) {
    v.musicavolout = floored(v, v.musicavol);
    setpairvolume(v, mixer, pairA, v.musicavolout);
  }
  if (damped(v, v.musicbvol) != v.musicbvolout) {
    v.musicbvolout = floored(v, v.musicbvol);
    setpairvolume(v, mixer, pairB, v.musicbvolout);
  }
}

void duckunderspeech(Mainvars& m) {
  constexpr double lowest = 0.28;
  if (!somebodyspeaks(m)) m.speechplaying = false;
  if (!m.duckmusic) return;
  if (m.speechplaying && m.musicdamp > lowest) {
    m.musicdamp -= 0.07;
    if (m.musicdamp < 0.3) m.musicdamp = lowest;
  } else if (!m.speechplaying && m.musicdamp < 1) {
    m.musicdamp = std::min(m.musicdamp + 0.004, 1.0);
  }
}

}  // namespace quillo
