/*
 * Turns the arguments of "starteffect" and "stopeffect" into settings in Mainvars: mostly fields
 * of Reffects, plus the lightning slots and the `antialias` flag. Both commands take the effect's
 * name from field 1 and look it up in tables that tie a name to member pointers or to a starter
 * function; effects that don't fit the tables have code of their own. Some starts also switch off
 * effects that cannot run beside them, while a stop mostly clears the switch and leaves the
 * settings. registereffectcommands must have run before runscriptline can reach either command.
 */
#include "engine/script/effect_commands.hpp"

#include <algorithm>
#include <string_view>

#include "common/numbers.hpp"
#include "common/text.hpp"
#include "engine/script/arguments.hpp"
#include "engine/state/effect_shapes.hpp"

namespace quillo {

namespace {

constexpr int maxsegments = 20;
constexpr int maxinterval = 10;

// The effects of the bloom family, by kind 1..5.
constexpr std::string_view bloomkinds[] = {"bloom", "emboss", "whoosh", "hell", "bright"};

// The kind 1..5 of a bloom-family name; 0 for any other name.
int bloomkind(std::string_view name) {
  const auto found = std::find(std::begin(bloomkinds), std::end(bloomkinds), name);
  // The place in `bloomkinds` plus one is the number stored as the kind: "whoosh" at index 2 gives
  // 3. Reordering the list would change the numbers.
  return found == std::end(bloomkinds) ? 0 : static_cast<int>(found - std::begin(bloomkinds)) + 1;
}

// A strength in percent as an alpha colour: the percent kept within 0..100,
// Round(percent x 2.54) in the top byte.
uint32_t percentalpha(int percent) {
  // The clamp keeps the product within 0..254, so it fits the top byte: 50 gives 127, hence
  // 0x7F000000, and 100 gives 254, hence 0xFE000000.
  return static_cast<uint32_t>(roundint(std::clamp(percent, 0, 100) * 2.54)) << 24;
}

// Number field n, where 0 (also an empty field) stands for `otherwise`.
int numberor(Mainvars& m, Services& s, const Statement& st, int n, int otherwise) {
  const int value = numberfield(m, s.clock, st.field(n));
  // A strength of 0 can therefore not be asked for: "fog; 0" gets the 50 percent of its row.
  return value == 0 ? otherwise : value;
}

// The field is taken as it stands in the statement, only lower-cased, so `word` must be given in
// lower case.
bool fieldis(const Statement& st, int n, std::string_view word) { return lowercase(st.field(n)) == word; }

// Milliseconds as written in field n (empty: `otherwise`) as ticks, at
// least one.
int flashticks(const Statement& st, int n, int otherwise) {
  const std::string text = st.field(n);
  // Integer division drops the remainder: 200 gives 10 ticks, 50 gives 2, and 10 gives 0, raised
  // to 1.
  return std::max((text.empty() ? otherwise : integertext(text)) / 20, 1);
}

// "lightning; n; x1; y1; x2; y2; red; green; blue; segments; jag; interval":
// the ends, colour and shape only when x1 is given; a bolt always takes a
// new shape and shows.
void startlightning(Mainvars& m, Services& s, const Statement& st) {
  // A slot number without a bolt ends the start here, before the other fields are read.
  Rlightning* bolt = m.lightnings.get(integerfield(m, s.clock, st.field(2)));
  if (!bolt) return;
  // "lightning; 2" alone restarts bolt 2 with the ends, colour and shape settings it already has.
  // Once x1 is given, all the other fields are read as well; an empty interval then counts as 0
  // and becomes 1.
  if (!st.field(3).empty()) {
    const auto number = [&](int n) { return numberfield(m, s.clock, st.field(n)); };
    const auto lowbyte = [&](int n) {
      // Keeps the low eight bits instead of clamping, so 256 becomes 0 and -1 becomes 255, and no
      // component spills into its neighbour.
      return static_cast<uint32_t>(integerfield(m, s.clock, st.field(n))) & 0xFF;
    };
    bolt->x1 = number(3);
    bolt->y1 = number(4);
    bolt->x2 = number(5);
    bolt->y2 = number(6);
    // Red goes in the lowest byte: red 255, green 128 and blue 0 make 0x000080FF.
    bolt->color = lowbyte(7) | lowbyte(8) << 8 | lowbyte(9) << 16;
    bolt->segments = std::min(number(10), maxsegments);
    bolt->jag = std::max(number(11), 0);
    bolt->interval = std::clamp(number(12), 1, maxinterval);
  }
  // Runs after the settings, because the new shape is made from the bolt they were written to. The
  // copy below replaces what `oldpoints` held of an earlier shape, so both begin equal.
  lightningpoints(*bolt, s.random);
  bolt->oldpoints = bolt->points;
  bolt->active = true;
}

// The effects that show at a strength in percent, reached from 0 at once
// or, with "fade", by the tick: "name; percent; fade".
struct StrengthEffect {
  std::string_view name;
  bool Reffects::*on;
  uint32_t Reffects::*target;
  uint32_t Reffects::*alpha;
  bool Reffects::*fade;
  int percent;  // when none (or 0) is given
};

// The member pointers let startstrength and stopeffectcommand treat all rows with the same code,
// so starting and stopping another effect of this sort takes only a row.
constexpr StrengthEffect strengtheffects[] = {
    {"fog", &Reffects::fogon, &Reffects::fogtarget, &Reffects::fogalpha, &Reffects::fogfade, 50},
    {"noise", &Reffects::noiseon, &Reffects::noisetarget, &Reffects::noisealpha, &Reffects::noisefade, 10},
    {"colornoise", &Reffects::colornoiseon, &Reffects::colornoisetarget, &Reffects::colornoisealpha,
     &Reffects::colornoisefade, 10},
};

void startstrength(Mainvars& m, Services& s, const Statement& st, const StrengthEffect& effect) {
  Reffects& fx = m.effects;
  fx.*effect.on = true;
  // "noise" without a number takes its row's 10 percent: 25.4 rounds to 25, so the target is
  // 0x19000000.
  fx.*effect.target = percentalpha(numberor(m, s, st, 2, effect.percent));
  // Set back to 0 even when the effect is already on, so a repeated start begins again from
  // nothing.
  fx.*effect.alpha = 0;
  fx.*effect.fade = fieldis(st, 3, "fade");
}

void startscanlines(Mainvars& m, Services& s, const Statement& st) {
  m.effects.scanlineson = true;
  m.effects.scanlinesalpha = percentalpha(numberor(m, s, st, 2, 25));
}

void startmonitor(Mainvars& m, Services& s, const Statement& st) {
  m.effects.monitoron = true;
  // Written straight to the alpha, with no target or fade; the default 34 gives 86, hence
  // 0x56000000.
  m.effects.monitoralpha = percentalpha(numberor(m, s, st, 2, 34));
  // A screen 600 high begins at -150.
  m.effects.monitoroffset = -(m.screenheight / 4);
}

void startsuper8(Mainvars& m, Services&, const Statement&) { m.effects.super8on = true; }

void startslowmotion(Mainvars& m, Services& s, const Statement& st) {
  Reffects& fx = m.effects;
  fx.slowmotionon = true;
  // The range keeps the target below the 255 at which `slowmotionvalue` starts: 40 gives 102, 20
  // gives 51 and is raised to 88, and 100 gives 255 and is lowered to 254.
  fx.slowmotiontarget = std::clamp(roundint(numberor(m, s, st, 2, 50) * 2.55), 88, 254);
  fx.slowmotionvalue = 255;
  fx.slowmotionfade = fieldis(st, 3, "fade");
}

void startflip(Mainvars& m, Services&, const Statement&) { m.effects.flip = true; }
void startmirror(Mainvars& m, Services&, const Statement&) { m.effects.mirror = true; }

void startpixelate(Mainvars& m, Services& s, const Statement& st, bool smooth) {
  m.effects.pixelateon = true;
  // An empty field counts as 0 and becomes level 1. Pixelate and blur share this level and the
  // switch, so the later start replaces the earlier, and only `antialias` tells them apart.
  m.effects.pixelatelevel = std::clamp(numberfield(m, s.clock, st.field(2)), 1, 3);
  m.antialias = smooth;
}

// This overload and startblur have the signature of Starter, so `effectstarts` picks this one for
// "pixelate" and not the one with `smooth`.
void startpixelate(Mainvars& m, Services& s, const Statement& st) { startpixelate(m, s, st, false); }
void startblur(Mainvars& m, Services& s, const Statement& st) { startpixelate(m, s, st, true); }

void startbloom(Mainvars& m, Services& s, const Statement& st, int kind) {
  Reffects& fx = m.effects;
  fx.bloomon = true;
  // Bloom and motion blur exclude each other; startmotionblur clears `bloomon` in turn.
  fx.motionbluron = false;
  // The clamped number goes into the top byte as it is, without percentalpha's scaling, so the
  // default 17 gives 0x11000000.
  fx.bloomtarget = static_cast<uint32_t>(std::clamp(numberor(m, s, st, 2, 17), 1, 50)) << 24;
  fx.bloomvalue = 0;
  fx.bloomfade = fieldis(st, 3, "fade");
  fx.bloomrising = true;
  fx.bloomkind = kind;
}

void startwarpspeed(Mainvars& m, Services& s, const Statement& st) {
  Reffects& fx = m.effects;
  // Heat, warp speed and underwater exclude one another: each start clears the switches of the
  // other two.
  fx.heaton = false;
  fx.underwateron = false;
  fx.warpspeedon = true;
  fx.warpspeedalpha = numberor(m, s, st, 2, 62);
}

void startheateffect(Mainvars& m, Services& s, const Statement& st) {
  Reffects& fx = m.effects;
  fx.heaton = true;
  fx.warpspeedon = false;
  fx.underwateron = false;
  // Heat takes no strength, so "fade" stands in field 2 rather than 3.
  fx.heatfade = fieldis(st, 2, "fade");
  startheat(fx, m.screenheight, s.random);
}

void startmotionblur(Mainvars& m, Services& s, const Statement& st) {
  Reffects& fx = m.effects;
  fx.motionbluron = true;
  fx.bloomon = false;
  fx.bloomvalue = 0;
  // Ends pixelate and blur, but leaves `antialias` as they set it. The reverse does not hold:
  // starting either of them leaves motion blur on.
  fx.pixelateon = false;
  fx.motionblurcolor = static_cast<uint32_t>(std::clamp(numberor(m, s, st, 2, 30), 1, 50)) << 24;
  fx.motionblurslot = 1;
  fx.motionblurage = 0;
  fx.motionblurgrab = false;
}

void startdrugged(Mainvars& m, Services& s, const Statement& st) {
  Reffects& fx = m.effects;
  fx.druggedon = true;
  fx.druggedstrength = std::clamp(numberor(m, s, st, 2, 100), 10, 500);
  // Corners and targets are reset so that a restart carries nothing over from the earlier run.
  fx.druggedcorners.fill({});
  fx.druggedtargets.fill({});
  fx.druggedrest = false;
}

void startzoom(Mainvars& m, Services& s, const Statement& st) {
  Reffects& fx = m.effects;
  fx.zoomon = true;
  fx.zoomx = numberfield(m, s.clock, st.field(2));
  fx.zoomy = numberfield(m, s.clock, st.field(3));
  // Rounds to an even number, towards zero: 151 becomes 150.
  fx.zoomtarget = numberfield(m, s.clock, st.field(4)) / 2 * 2;
  const std::string fade = lowercase(st.field(5));
  // Both "fade" and "fadeslow" turn the fade on; only the exact word "fadeslow" makes it slow.
  fx.zoomfade = fade.starts_with("fade");
  fx.zoomslow = fade == "fadeslow";
  fx.zoomvalue = 100;
}

void startunderwater(Mainvars& m, Services&, const Statement&) {
  Reffects& fx = m.effects;
  fx.underwateron = true;
  fx.heaton = false;
  fx.warpspeedon = false;
  fx.underwaterscroll = 1;
}

void startclassicdark(Mainvars& m, Services&, const Statement&) { m.effects.classicdark = true; }

// "whiteflash; in; out": the lengths in milliseconds as written.
void startwhiteflash(Mainvars& m, Services&, const Statement& st) {
  Reffects& fx = m.effects;
  fx.whiteflashon = true;
  fx.whiteflashalpha = 0;
  fx.whiteflashstep = 0;
  fx.whiteflashin = flashticks(st, 2, 200);
  fx.whiteflashout = flashticks(st, 3, 400);
}

using Starter = void (*)(Mainvars&, Services&, const Statement&);

struct EffectStart {
  std::string_view name;
  Starter start;
};

constexpr EffectStart effectstarts[] = {
    {"lightning", startlightning},
    {"scanlines", startscanlines},
    {"monitor", startmonitor},
    {"super8", startsuper8},
    {"slowmotion", startslowmotion},
    {"flip", startflip},
    {"mirror", startmirror},
    {"pixelate", startpixelate},
    {"blur", startblur},
    {"warpspeed", startwarpspeed},
    {"heat", startheateffect},
    {"motionblur", startmotionblur},
    {"drugged", startdrugged},
    {"zoom", startzoom},
    {"underwater", startunderwater},
    {"classicdark", startclassicdark},
    {"whiteflash", startwhiteflash},
};

// The other effects whose switch alone stopeffect turns off, as it does
// for the strength effects.
struct EffectSwitch {
  std::string_view name;
  bool Reffects::*on;
};

// Names missing here, such as "blur" or "drugged", need more than a switch cleared and are handled
// in stopeffectcommand.
constexpr EffectSwitch effectswitches[] = {
    {"whiteflash", &Reffects::whiteflashon},
    {"scanlines", &Reffects::scanlineson},
    {"monitor", &Reffects::monitoron},
    {"super8", &Reffects::super8on},
    {"slowmotion", &Reffects::slowmotionon},
    {"flip", &Reffects::flip},
    {"classicdark", &Reffects::classicdark},
    {"mirror", &Reffects::mirror},
    {"zoom", &Reffects::zoomon},
    {"motionblur", &Reffects::motionbluron},
    {"heat", &Reffects::heaton},
    {"warpspeed", &Reffects::warpspeedon},
    {"underwater", &Reffects::underwateron},
};

// The negative picture is named by the whole argument as written.
bool namesnegative(const Statement& st) { return st.argument == "negative" || st.argument == "negativ"; }

// "lightning; n" stops bolt n; without a number every bolt stops.
void stoplightning(Mainvars& m, Services& s, const Statement& st) {
  // A number that names no bolt stops none, because the return follows either way; only a field
  // that is not a number reaches the loop over all bolts.
  if (const auto n = parse_int32(expandedfield(m, s.clock, st.field(2)))) {
    if (Rlightning* bolt = m.lightnings.get(*n)) bolt->active = false;
    return;
  }
  for (Rlightning& bolt : m.lightnings) bolt.active = false;
}

}  // namespace

Flow starteffectcommand(Mainvars& m, Services& s, const Statement& st) {
  const std::string name = expandedname(m, s.clock, st.field(1));
  // The tables are searched one after the other and to the end, so a name standing in two of them
  // would start both effects. A name found nowhere changes nothing and raises no error.
  for (const StrengthEffect& effect : strengtheffects)
    if (effect.name == name) startstrength(m, s, st, effect);
  for (const EffectStart& effect : effectstarts)
    if (effect.name == name) effect.start(m, s, st);
  if (const int kind = bloomkind(name)) startbloom(m, s, st, kind);
  // Tests the whole argument, not field 1, so "negative; 50" does not switch it on.
  if (namesnegative(st)) m.effects.negative = true;
  return Flow::next;
}

Flow stopeffectcommand(Mainvars& m, Services& s, const Statement& st) {
  const std::string name = expandedname(m, s.clock, st.field(1));
  const bool all = name == "all";
  Reffects& fx = m.effects;
  if (name == "lightning") stoplightning(m, s, st);
  if (all)
    for (Rlightning& bolt : m.lightnings) bolt.active = false;
  for (const StrengthEffect& effect : strengtheffects)
    if (all || effect.name == name) fx.*effect.on = false;
  for (const EffectSwitch& effect : effectswitches)
    if (all || effect.name == name) fx.*effect.on = false;
  // Each of the two restores the smoothing its start changed.
  if (all || name == "pixelate") {
    // Pixelate and blur share this switch, so either name stops whichever runs. With "all",
    // exactly one of the two tests on `defaultantialias` holds, and `antialias` ends equal to the
    // default.
    fx.pixelateon = false;
    if (m.defaultantialias) m.antialias = true;
  }
  if (all || name == "blur") {
    fx.pixelateon = false;
    if (!m.defaultantialias) m.antialias = false;
  }
  if (all || name == "drugged") {
    fx.druggedon = false;
    // Only the targets go back to their initial values; `druggedcorners` keeps what it holds.
    fx.druggedtargets.fill({});
  }
  // One switch serves the whole family, so "hell" also stops a running "whoosh".
  if (all || bloomkind(name) != 0) fx.bloomon = false;
  if (namesnegative(st) || st.argument == "all") fx.negative = false;
  return Flow::next;
}

void registereffectcommands(CommandTable& table) {
  setcommand(table, Command::starteffect, starteffectcommand);
  setcommand(table, Command::stopeffect, stopeffectcommand);
}

}  // namespace quillo
