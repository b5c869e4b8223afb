// game.001: format version, game fonts, settings, sound-effect presets,
// link words, boolean variables, commands and the media name lists.

#include <algorithm>
#include <array>

#include "common/numbers.hpp"
#include "common/text.hpp"
#include "engine/state/console.hpp"
#include "engine/state/font_files.hpp"
#include "engine/state/font_limits.hpp"
#include "engine/state/gamedata_layout.hpp"
#include "engine/state/gamedata_reader.hpp"
#include "engine/state/interface_settings.hpp"
#include "engine/state/script_text.hpp"

namespace quillo {

namespace {

// Called only once the version is accepted, so a refused file leaves these values alone. It leaves
// konsole.maxpos as it is; the konsoleadd call that follows in readgame001 recounts it.
void resetforgame(Mainvars& vars) {
  vars.konsole.active = false;
  vars.konsole.liste.clear();
  vars.konsole.zeile.clear();
  vars.konsole.pos = 0;
  vars.konsole.scrollpos = 0;
  for (auto& item : vars.items) item.name.clear();
  vars.origlang = RLang{};
  for (auto& lang : vars.langs) lang = RLang{};
}

// Needs the screen height to be set already. A height of 480 gives cells of 20 and fine cells of
// 10.0; at 200 the lower limits of 10 and 5.0 apply.
void setcellsizes(Mainvars& vars) {
  vars.cellsize = std::max(vars.screenheight / 24, 10);
  vars.finecellsize = std::max(vars.screenheight / 48.0, 5.0);
  vars.currentcellsize = vars.cellsize;
}

// Font lines up to the first line beginning with "GameFont".
void readfonts(Mainvars& vars, MemberLines& in) {
  vars.fontcount = 0;
  bool warned = false;
  for (;;) {
    const std::string_view line = in.next("a font line or the line \"GameFont\"");
    if (line.starts_with(layout::fontend)) return;
    // Beyond the table's end the loop goes on reading, so that the "GameFont" line is still found
    // and the following sections start at the right line. The surplus is noted once.
    Rfont* font = vars.gamefonts.get(vars.fontcount + 1);
    if (!font) {
      if (!warned) toomany(vars, in, vars.gamefonts.hi(), "fonts");
      warned = true;
      continue;
    }
    ++vars.fontcount;
    const std::string codepage = getfield(line, layout::fontcodepagefield);
    const std::string spacing = getfield(line, layout::fontspacingfield);
    int charset = codepage.empty() ? 0 : in.integer(codepage, "the font's code page");
    // An unknown code page falls back to 0, which also keeps the index into charsetnames in range.
    if (charset < 0 || charset >= static_cast<int>(charsetnames.size())) charset = 0;
    font->charset = charset;
    font->charsetname = charsetnames[static_cast<size_t>(charset)];
    // Divided by 20 as the other fade lengths are: 500 is stored as 25.
    font->fading = static_cast<int32_t>(
        round_div(in.integer(getfield(line, layout::fontfadefield), "the font's fade length"), 20));
    font->spacing = spacing.empty() ? 0 : in.integer(spacing, "the font's spacing");
    // Refused rather than clamped, unlike the code page, because text measuring relies on this
    // bound.
    if (font->spacing < -maxfontmetric || font->spacing > maxfontmetric)
      in.fail("a font spacing within -16384..16384", spacing);
    font->images.fill(-1);
  }
}

// Uses up exactly one line per call, whatever part of it is read.
int32_t integerfrom(MemberLines& in, int position, std::string_view expected) {
  return in.integer(fromposition(in.next(expected), position), expected);
}

// The product is formed in 64 bits before the division. A verb-coin offset y of 50 on a screen 600
// high gives 600 * 50 / 150 = 200.
int32_t roundpercent(int64_t value, int64_t scale, int64_t divisor) {
  return static_cast<int32_t>(round_div(value * scale, divisor));
}

// Flags are counted from 1, starting at layout::flagspos. Positions 5, 8 and 9 are not read.
void readflags(Mainvars& vars, std::string_view line) {
  auto flag = [&](int k) { return charat(line, layout::flagspos + k - 1); };
  vars.menutextonoff = flag(1) == '1';
  vars.showlinkitem = flag(2) == '1';
  vars.useactiontext = flag(3) == '1';
  vars.actiontextshown = vars.useactiontext;
  vars.taskbarshown = flag(4) == '1';
  vars.defaultantialias = false;
  vars.taskbartop = flag(6) == '1';
  vars.stackitems = flag(7) == '1';
  // The sense is reversed here: '0' switches it on.
  vars.autotaskbar = flag(10) == '0';
  vars.gamepadmouse = flag(11) == '1';
}

// The settings carry no keys; a line's meaning comes from its place alone. Each read moves on by
// one line, so adding, dropping or reordering a read shifts everything after it. Screen size and
// cell size must be set beforehand.
void readsettings(Mainvars& vars, MemberLines& in) {
  vars.textmode.use_bgimage = in.boolean("the background-picture switch of the dialogue rows");
  vars.textmode.bgimage = lowercase(in.next("the background picture of the dialogue rows"));
  vars.startcutscene =
      lowercase(fromposition(in.next("the start cutscene"), layout::startcutscenepos));
  vars.mainscriptname = lowercase(in.next("the main script's name"));
  vars.anyroomname = lowercase(in.next("the any-room's name"));

  // The range test must stand before the subtraction below, which turns the digit's character into
  // its number.
  const char fade = charat(in.next("the fade style"), layout::fadestylepos);
  if (fade < '0' || fade > '7') in.fail("a fade style 0..7 at position 16", std::string(1, fade));
  vars.fadestyle = fade - '0';

  // Has to precede the taskbar lines, which use taskbartop and may overrule taskbarshown.
  readflags(vars, in.next("the flag line"));
  vars.actiontextoffset = in.integer("the action-text offset");
  vars.menuisroom = in.boolean("the menu-room switch");
  vars.menuroomname = lowercase(in.next("the menu room's name"));

  const int32_t edge = in.integer(fromposition(in.next("the taskbar edge"), layout::taskbaredgepos)
                                      .substr(0, layout::taskbaredgewidth),
                                  "the taskbar edge");
  vars.taskbarbasey = edge;
  // For a taskbar at the top the edge is mirrored about the screen height: with a height of 600
  // and an edge of 560, the result is 640.
  vars.taskbary = vars.taskbartop ? 2 * vars.screenheight - edge : edge;
  vars.taskbaroffset = 0;
  vars.taskbarslide = 0;
  vars.taskbarpopup = true;

  vars.taskbarname = lowercase(fromposition(in.next("the taskbar's name"), layout::taskbarnamepos));
  // A taskbar without a name stays hidden even when its flag was '1'.
  if (vars.taskbarname.empty()) vars.taskbarshown = false;
  const char mode = charat(in.next("the taskbar mode"), layout::taskbarmodepos);
  vars.taskbarmode = in.integer(std::string(1, mode), "the taskbar mode");

  const std::string_view handles = in.next("the taskbar handle and cursor mode");
  // Anything but "hide" gives a handle one cell high, so setcellsizes must have run.
  vars.taskbarhandle = getfield(handles, 2) == "hide" ? 0 : vars.cellsize;
  const std::string cursormode = getfield(handles, 3);
  // The two modes exclude each other, and any value other than "1" or "2" leaves both off.
  vars.mouse.intelligent = cursormode == "1";
  vars.mouse.donothing = cursormode == "2";
  vars.mouse.instmouse = 0;
  vars.mouse.wheelisup = 0;
  vars.mouse.wheelisdown = 0;

  vars.mouse.usewheel = in.boolean("the mouse-wheel switch");
  vars.menufadeticks = static_cast<int32_t>(round_div(in.integer("the menu fade length"), 20));
  vars.textscenefadeticks =
      static_cast<int32_t>(round_div(in.integer("the dialogue-row fade length"), 20));

  // The test only writes a note; the number itself goes on unchanged to settaskbartransparency.
  const int32_t transparency = in.integer("the taskbar transparency");
  if (transparency < 0 || transparency > 100)
    consolenote(vars, in,
                "taskbar transparency " + std::to_string(transparency) + " taken as 0..100.");
  settaskbartransparency(vars, transparency);

  in.skip(1, "an unused setting line");
  // Frame and box colours pass through swaprgb, while the text colours here and below are stored
  // in the order they are read.
  vars.menuframecolor = swaprgb(
      static_cast<uint32_t>(integerfrom(in, layout::menuframecolorpos, "the menu frame colour")));
  vars.menuboxcolor = swaprgb(
      static_cast<uint32_t>(integerfrom(in, layout::menuboxcolorpos, "the menu box colour")));
  vars.menutextcolor =
      static_cast<uint32_t>(integerfrom(in, layout::menutextcolorpos, "the menu text colour"));

  const std::string_view colours =
      fromposition(in.next("the off-text and info-text colours"), layout::textcolorspos);
  vars.offtextcolor =
      static_cast<uint32_t>(in.integer(getfield(colours, 1), "the off-text colour"));
  const std::string info = getfield(colours, 2);
  // A line without a second colour gives white info text.
  vars.infotextcolor =
      info.empty() ? 0xFFFFFFu : static_cast<uint32_t>(in.integer(info, "the info-text colour"));

  vars.textscenebg = in.integer("the dialogue-row background");
  vars.textsceneframe = in.integer("the dialogue-row frame");
  vars.textsceneframecolor =
      swaprgb(static_cast<uint32_t>(in.integer("the dialogue-row frame colour")));
  vars.textscenecolor = swaprgb(static_cast<uint32_t>(in.integer("the dialogue-row colour")));
  vars.textscenehighlight =
      swaprgb(static_cast<uint32_t>(in.integer("the dialogue-row highlight colour")));
  vars.textscenetextcolor = static_cast<uint32_t>(in.integer("the dialogue-row text colour"));
  vars.textsceneitems = in.boolean("the dialogue-row items switch");
  vars.duckmusic = in.boolean("the music-ducking switch");
  vars.usecoin = in.boolean("the verb-coin switch");
  vars.coinrightclick = in.boolean("the verb-coin right-click switch");
  vars.popupcoinname = in.text("the verb coin's name");
  const int32_t coinfade = in.integer("the verb-coin fade length");
  // Values below 10, negative ones included, become 40; 10 itself is kept.
  vars.popupcoinfade = coinfade < 10 ? 40 : coinfade;
  vars.popupcoinoffy = roundpercent(vars.screenheight, in.integer("the verb-coin offset y"), 150);
  vars.popupcoinoffx = roundpercent(vars.screenwidth, in.integer("the verb-coin offset x"), 200);
}

// Presets have no end line: the counts in layout alone decide how many lines are consumed, so they
// must match the file exactly.
void readdsps(Mainvars& vars, MemberLines& in) {
  for (int n = 1; n <= layout::dspcount; ++n) {
    Rdsp& dsp = vars.dsps[n];
    const std::string_view head = in.next("a sound-effect preset");
    dsp.name = getfield(head, 3);
    dsp.typ = in.integer(getfield(head, 4), "the preset's effect type");
    for (int r = 1; r <= layout::dspvaluelines; ++r) {
      const std::string_view line = in.next("a line of preset values");
      for (int c = 1; c <= layout::dspvaluesperline; ++c)
        dsp.werte[layout::dspvaluesperline * (r - 1) + c] = static_cast<float>(
            in.integer(getfield(line, c), "a preset value") / double{layout::dspscale});
    }
  }
}

void readlinkwords(Mainvars& vars, MemberLines& in) {
  vars.linkwordtext = fromposition(in.next("the link word"), layout::linkwordpos);
  vars.givewordtext = fromposition(in.next("the give word"), layout::linkwordpos);
  vars.nocommandtext = fromposition(in.next("the no-command text"), layout::linkwordpos);
  // The copies hold the wording as loaded, so they must be taken after all three texts are read.
  vars.linkwordorig = vars.linkwordtext;
  vars.givewordorig = vars.givewordtext;
  vars.nocommandorig = vars.nocommandtext;
}

void readbooleans(Mainvars& vars, MemberLines& in) {
  int count = 0;
  for (;;) {
    const std::string_view line = in.next("a boolean variable or the line \"Commands :\"");
    if (line == layout::commandsline) return;
    RGamebool* entry = vars.gamebools.get(++count);
    // The count keeps rising past the end of the table, so the equality below holds once and gives
    // a single note however many lines are left over.
    if (!entry) {
      if (count == vars.gamebools.hi() + 1) toomany(vars, in, count - 1, "boolean variables");
      continue;
    }
    // The value is attached to the name: "door0" is door, false, and "door-1" is door, true. Hence
    // one character is cut for false and two otherwise. A line shorter than the cut gives an empty
    // name.
    const bool isfalse = !line.empty() && line.back() == '0';
    const size_t cut = isfalse ? 1 : 2;
    entry->name = lowercase(line.substr(0, line.size() >= cut ? line.size() - cut : 0));
    entry->checked = !isfalse;
  }
}

void readcommands(Mainvars& vars, MemberLines& in) {
  // Entries beyond the commands of this file are thus left with an empty third text.
  for (auto& command : vars.commandtable) command[3].clear();
  int count = 0;
  for (;;) {
    const std::string_view word = in.next("a command word or the line \"Mediapool :\"");
    // Tested only where a command word is due, so a command's text may equal the end line without
    // ending the list.
    if (word == layout::mediapoolline) return;
    // Read before the table check, so a surplus command still uses up both its lines and the pairs
    // stay in step.
    const std::string text = in.text("the command's text");
    Rcommand* command = vars.commandtable.get(++count);
    if (!command) {
      if (count == vars.commandtable.hi() + 1) toomany(vars, in, count - 1, "commands");
      continue;
    }
    (*command)[1] = lowercase(word);
    (*command)[2] = text;
    (*command)[3] = text;
  }
}

// Matches the whole line, and leaves the reader just after it.
void skipuntil(MemberLines& in, std::string_view endline) {
  const std::string expected = "the line \"" + std::string(endline) + "\"";
  while (in.next(expected) != endline) {
  }
}

// A text shorter than `count` is returned whole, in lower case.
std::string lastchars(std::string_view text, size_t count) {
  return lowercase(text.substr(text.size() > count ? text.size() - count : 0));
}

// How many characters count as the ending: `three` takes the last three, `videoname` takes four
// when the fourth from the end is not a dot. So "intro.mpeg" gives "mpeg" and "intro.avi" gives
// "avi".
enum class Extension { three, videoname };

// Pairs of name and file name up to `endline`, or to the end of the member
// when `endline` is empty. Returns the number of pairs.
int readmedia(Mainvars& vars, MemberLines& in, Rmediaspeicher& media, std::string_view endline,
              Extension extension) {
  const std::string expected = endline.empty()
                                   ? std::string("a media name")
                                   : "a media name or the line \"" + std::string(endline) + "\"";
  int count = 0;
  // Without an end line the list runs to the end of the member, so such a list must be the last
  // one read.
  while (!endline.empty() || !in.atend()) {
    const std::string_view name = in.next(expected);
    if (!endline.empty() && name == endline) break;
    const std::string_view file = in.next("the media file name");
    ++count;
    // Surplus pairs are read and dropped, to reach the end line, with one note for all of them.
    if (!media.name.valid(count)) {
      if (count == media.name.hi() + 1) toomany(vars, in, count - 1, "media names");
      continue;
    }
    media.name[count] = name;
    const bool four =
        extension == Extension::videoname && file.size() >= 4 && file[file.size() - 4] != '.';
    media.endung[count] = lastchars(file, four ? 4 : 3);
  }
  // The running count includes dropped pairs, so it is limited to the entries actually stored.
  return std::min(count, media.name.hi());
}

void readmedialists(Mainvars& vars, MemberLines& in) {
  // Two steps, so that an images line standing before the game pool line is passed over.
  skipuntil(in, layout::gamepoolline);
  skipuntil(in, layout::imagesline);
  // Each list's end line is the heading of the next, so the calls must follow the file's order.
  // The counts begin from a start value in layout, not from 0.
  vars.imagemediacount = layout::imagecountstart +
                         readmedia(vars, in, vars.imagemedia, layout::soundsline, Extension::three);
  vars.soundmediacount = layout::soundcountstart +
                         readmedia(vars, in, vars.soundmedia, layout::musicline, Extension::three);
  vars.musicmediacount += readmedia(vars, in, vars.musicmedia, layout::movieline, Extension::three);
  readmedia(vars, in, vars.moviemedia, {}, Extension::videoname);
}

}  // namespace

bool readgame001(Mainvars& vars, std::string_view member) {
  MemberLines in(std::string(layout::game001), member);
  const std::string version(in.next("the format version").substr(0, layout::versionlength));
  // Checked before anything else is changed: on a mismatch only versionrefused is set, and the
  // caller gets false.
  if (version != layout::version) {
    vars.versionrefused = true;
    return false;
  }
  // Must come before the console line below, as it empties the log and would wipe that line out.
  resetforgame(vars);
  konsoleadd(vars, engineconsoleline("Game.dat opened.. Fileversion : " + version + "."));
  in.skip(layout::unusedafterversion, "the lines after the version");
  // Placed ahead of readsettings, which takes the taskbar handle's height from the cell size.
  setcellsizes(vars);
  readfonts(vars, in);
  in.skip(layout::unusedafterfonts, "the lines after the fonts");
  readsettings(vars, in);
  readdsps(vars, in);
  readlinkwords(vars, in);
  in.skip(1, "the line before the boolean variables");
  readbooleans(vars, in);
  readcommands(vars, in);
  readmedialists(vars, in);
  return true;
}

}  // namespace quillo
