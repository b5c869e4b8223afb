/*
 * Draws what lies over the scene: dialogue choices, the rooms shown on top, texts, the built-in
 * menu and the cursor. renderinterface calls the layers back to front once per frame, and the
 * layers decide from the game state whether they show. Room, item and cursor pictures are drawn
 * only if already loaded; the dialogue background alone is loaded on demand, which is why the
 * choice layers take the image cache. Besides drawing, drawactionline leaves the composed line in
 * `actiontext`.
 */
#include "engine/render/interface.hpp"

#include <algorithm>
#include <string>

#include "common/numbers.hpp"
#include "engine/render/bitmap_text.hpp"
#include "engine/render/builtin_menu_drawing.hpp"
#include "engine/render/choice_places.hpp"
#include "engine/render/developer_overlay.hpp"
#include "engine/render/quads.hpp"
#include "engine/render/sprites.hpp"

namespace quillo {

namespace {

constexpr std::uint32_t opaque_white = 0xFFFFFFFF;
// Also the highest cursor number, the upper end of the 1..10 clamps below.
constexpr int busycursor = 10;

// A colour of the dialogue rows with the alpha of an alpha colour, for
// drawing. The loader already turned the game's window-system colours into
// drawing colours.
std::uint32_t drawcolour(std::uint32_t alphacolour, std::uint32_t colour) {
  // Alpha colour 0x80000000 with colour 0x0000FF00 gives 0x8000FF00; a top byte in `colour` is
  // dropped.
  return (alphacolour & 0xFF000000) | (colour & 0xFFFFFF);
}

// The product of two 0..255 values is scaled back: 128 and 128 give 16384 / 255 = 64. Clamping
// comes before the cast, which would otherwise wrap out-of-range values.
std::uint8_t faded(int fadebyte, int alpha) { return static_cast<std::uint8_t>(std::clamp(fadebyte * alpha / 255, 0, 255)); }

bool dialogueshown(const Mainvars& vars) { return vars.textmode.intextscene; }

// Corners are the outermost pixels inside the rectangle: left 10 and width 5 draw at x 10 and 14,
// so neighbouring frames do not overlap.
void frame(Canvas& canvas, double left, double top, double width, double height, std::uint32_t argb) {
  const Point2 a{float(left), float(top)}, b{float(left + width - 1), float(top)},
      c{float(left + width - 1), float(top + height - 1)}, d{float(left), float(top + height - 1)};
  canvas.line(a, b, argb, Blend::normal);
  canvas.line(b, c, argb, Blend::normal);
  canvas.line(c, d, argb, Blend::normal);
  canvas.line(d, a, argb, Blend::normal);
}

// A picture of an interface room, only when it is loaded.
void drawloaded(const Mainvars& vars, const Graphics& graphics, const char* prefix, const std::string& name,
                double left, double top, std::uint32_t argb) {
  if (const Rimg* image = slotimage(vars, loadedimage(vars, prefix, name)))
    drawimage(graphics, *image, rect_quad(left, top, image->width, image->height), argb, Blend::normal);
}

// The current frame picture of the item of that name, stretched onto the
// square, only when it is loaded.
void drawitem(const Mainvars& vars, const Graphics& graphics, const RItem& item, double left, double top,
              double side, std::uint32_t argb) {
  if (const std::string* picture = itempicture(item))
    if (const Rimg* image = slotimage(vars, loadedimage(vars, "ite", *picture)))
      drawimage(graphics, *image, quadrect(left, top, left + side, top + side), argb, Blend::normal);
}

const RItem* itemofname(const Mainvars& vars, const std::string& name) {
  // An empty name matches nothing, else it would find the first unnamed item. With duplicate names
  // the first item wins.
  for (const RItem& item : vars.items)
    if (!name.empty() && item.name == name) return &item;
  return nullptr;
}

void drawobjects(Mainvars& vars, const Graphics& graphics, int number) {
  const Rroom& room = vars.rooms[number];
  // The clamp keeps a wrong maxobj inside the object table, and a negative one draws nothing.
  // Higher numbers are drawn later, over lower ones.
  for (int n = 1; n <= std::clamp(room.maxobj, 0, room.objekt.hi()); ++n) {
    const Rroomobj& o = room.objekt[n];
    if (!o.instance.empty() && o.zustand > 0) drawobject(vars, graphics, n, number);
  }
}

// The shown text lines bound as `binded` (and, for 1, to the room named
// `bindto`), moved by (dx, dy), their fade scaled by `alpha`.
void drawboundtexts(const Mainvars& vars, const Graphics& graphics, int binded, const std::string& bindto,
                    double dx, double dy, int alpha) {
  // The callers pass 0 for lines placed on the screen itself, 1 for a subroom matched by name, 2
  // for the menu room, 3 for the any-room and 4 for the task bar. `bindto` is ignored for values
  // other than 1.
  for (const RTextline& line : vars.textlines) {
    if (line.binded != binded || !line.zeigen || line.showntext.empty()) continue;
    if (binded == 1 && line.bindtext != bindto) continue;
    drawtext(vars, graphics, line.showntext, line.farbe, line.fontnum, line.pos.x + dx, line.pos.y + dy,
             faded(line.fadebyte, alpha), line.align);
  }
}

// --- 1: dialogue choices ---

struct ChoiceLook {
  std::uint32_t alpha = 0;  // the fills' alpha colour
  Blend blend = Blend::normal;
  // False leaves rows and cells without a coloured ground, so the highlight fill is missing too.
  bool fills = true;
};

ChoiceLook choicelook(const Mainvars& vars) {
  // Mode 2 halves the fade alpha, so 200 becomes 100; the other modes take the alpha byte of the
  // fade colour as it is. Mode 3 adds its fills to the scene, and modes from 4 up have none.
  const std::uint32_t alpha =
      vars.textscenebg == 2 ? alphatocolor(vars.textscenefadealpha >> 1) : vars.textscenefadecolor & 0xFF000000;
  return {alpha, vars.textscenebg == 3 ? Blend::add : Blend::normal, vars.textscenebg < 4};
}

void drawbackground(Mainvars& vars, const Graphics& graphics, ImageCache& images, double left, double top,
                    double width, double height) {
  // Loads the picture on first use. If there is none, nothing is drawn here, and the callers still
  // leave out the fills and frames it stands in for.
  const int slot = getimage(vars, graphics, images, "tex", vars.textmode.bgimage, true);
  if (const Rimg* image = slotimage(vars, slot))
    drawimage(graphics, *image, quadrect(left, top, left + width, top + height),
              drawcolour(vars.textscenefadecolor, 0xFFFFFF), Blend::normal);
}

void drawtextrows(Mainvars& vars, const Graphics& graphics, ImageCache& images) {
  Canvas& canvas = *graphics.canvas;
  const Rtextmode& tm = vars.textmode;
  const ChoiceLook look = choicelook(vars);
  const TextChoiceBox box = textchoicebox(vars);
  const double x = box.x;
  const double bottom = box.bottom;
  const double width = box.width;
  const int lh = box.lh;
  const std::uint32_t framecolour = drawcolour(vars.textscenefadecolor, vars.textsceneframecolor);
  // The picture covers `rowcount` rows however many choices are shown, while the frame of style 3
  // below fits the shown ones.
  if (tm.use_bgimage) drawbackground(vars, graphics, images, x, bottom - tm.rowcount * lh, width, tm.rowcount * lh);
  const std::vector<int> rows = choiceplaces(vars);
  const int shown = static_cast<int>(rows.size());
  for (int place = 1; place <= shown; ++place) {
    const int row = rows[place - 1];
    const std::string& entry = vars.rowtexts[row];
    // Places count upwards from the bottom edge: with bottom 480 and row height 20, place 1 starts
    // at 460 and place 2 at 440.
    const double top = bottom - lh * place;
    // `mouseover` holds an index into `rowtexts`, not a place on the screen, so it is compared
    // with `row`.
    const bool over = row == tm.mouseover;
    if (!tm.use_bgimage) {
      if (look.fills)
        fill_rect(canvas, x, top, width, lh,
                  drawcolour(look.alpha, over ? vars.textscenehighlight : vars.textscenecolor), look.blend);
      // Style 1 frames each row and style 2 draws just its top line; style 3 waits until after the
      // loop, so that later fills cannot cover it.
      if (vars.textsceneframe == 1) frame(canvas, x, top, width, lh, framecolour);
      if (vars.textsceneframe == 2) canvas.line({float(x), float(top)}, {float(x + width - 1), float(top)}, framecolour, Blend::normal);
    }
    // Over a background picture there is no fill to change, so the row under the mouse is marked
    // by brighter text instead.
    const std::uint32_t colour =
        over && tm.use_bgimage ? brighter(vars.textscenetextcolor) : vars.textscenetextcolor;
    // The first character of an entry is not part of the shown text. The entry must not be empty,
    // since substr(1) would throw.
    drawtext(vars, graphics, entry.substr(1), colour, vars.textfont, x + 5, top, vars.textscenefadealpha, 0);
  }
  if (vars.textsceneframe == 3 && !tm.use_bgimage) {
    // Two frames, the second one pixel further in, make a border two pixels thick.
    frame(canvas, x, bottom - lh * shown, width, lh * shown, framecolour);
    frame(canvas, x + 1, bottom - lh * shown + 1, width - 2, lh * shown - 2, framecolour);
  }
}

void drawitemrows(Mainvars& vars, const Graphics& graphics, ImageCache& images) {
  Canvas& canvas = *graphics.canvas;
  const Rtextmode& tm = vars.textmode;
  const ChoiceLook look = choicelook(vars);
  // `e` is the side of an item cell, `h` the margin around cells and `l` the bottom edge of the
  // box, from which heights are measured upwards.
  const double e = tm.itemsize;
  const double h = vars.screenwidth == 320 ? 5 : 10;
  const double x = tm.x;
  // A `y` below 1 puts the box at the bottom of the screen; otherwise `y` is its top. With y 100,
  // h 10 and e 50, l is 170 and the box starts at 170 - 20 - 50 = 100.
  const double l = tm.y < 1 ? vars.screenheight : tm.y + 2 * h + e;
  const double width = tm.width < 1 ? vars.screenwidth : tm.width;
  const std::uint32_t framecolour = drawcolour(vars.textscenefadecolor, vars.textsceneframecolor);
  if (tm.use_bgimage) {
    drawbackground(vars, graphics, images, x, l - 2 * h - e, width, 2 * h + e);
  } else {
    if (look.fills) fill_rect(canvas, x, l - 2 * h - e, width, 2 * h + e, drawcolour(look.alpha, vars.textscenecolor), look.blend);
    // Styles below 4 frame the box, but only those below 3 frame the cells as well, so style 3
    // draws the outer border alone.
    if (vars.textsceneframe < 4) {
      frame(canvas, x, l - 2 * h - e, width, 2 * h + e, framecolour);
      frame(canvas, x + 1, l - 2 * h - e + 1, width - 2, 2 * h + e - 2, framecolour);
    }
  }
  const std::vector<int> rows = choiceplaces(vars);
  for (int cell = 1; cell <= static_cast<int>(rows.size()); ++cell) {
    const int row = rows[cell - 1];
    const std::string& entry = vars.rowtexts[row];
    // With x 0, h 10 and e 50 the cells start at 10, 70 and 130.
    const double left = x + h + (cell - 1) * (e + h);
    const double top = l - e - h;
    // Unlike text rows, cells are filled over a background picture too, which keeps the highlight
    // visible there. Without a picture this blends on top of the box's own fill.
    if (look.fills)
      fill_rect(canvas, left, top, e, e,
                drawcolour(look.alpha, row == tm.mouseover ? vars.textscenehighlight : vars.textscenecolor), look.blend);
    if (!tm.use_bgimage && vars.textsceneframe < 3) frame(canvas, left, top, e, e, framecolour);
    // The entry without its first character names the item; a name no item has leaves the cell
    // empty.
    if (const RItem* item = itemofname(vars, entry.substr(1)))
      drawitem(vars, graphics, *item, left, top, e, drawcolour(vars.textscenefadecolor, 0xFFFFFF));
  }
}

void drawchoices(Mainvars& vars, const Graphics& graphics, ImageCache& images) {
  const Rtextmode& tm = vars.textmode;
  // Phase 3 keeps the choices on screen until the fade position has come down to 0.
  const bool shown = tm.phase == 2 || (tm.phase == 3 && vars.textscenefadepos > 0);
  if (!dialogueshown(vars) || !shown || vars.menuroomopen) return;
  if (vars.textsceneitems)
    drawitemrows(vars, graphics, images);
  else
    drawtextrows(vars, graphics, images);
}

// --- 2 to 5: the rooms over the scene ---

void drawsubroom(Mainvars& vars, const Graphics& graphics) {
  const Rroom* room = vars.rooms.get(vars.subroom);
  if (!vars.subroomshown || vars.subroomalpha == 0 || !room) return;
  const std::uint32_t colour = drawcolour(alphatocolor(vars.subroomalpha), vars.subroomcolor);
  // The same shift, wx - position.x and -position.y, places the main picture here and the bound
  // texts below, so they stay together as the room moves.
  drawloaded(vars, graphics, "sub", room->mainimage, room->wx - room->position.x, -room->position.y, colour);
  drawobjects(vars, graphics, vars.subroom);
  if (room->has_itemmap)
    drawinventory(vars, graphics, vars.focuschar, vars.subroom, 0, 0, 0, vars.subroomalpha, colour, 0);
  const double dx = room->wx - room->position.x;
  const double dy = -room->position.y;
  // The menu room may be shown as subroom or as coin; whichever bears its name draws the lines
  // bound as 2.
  if (room->name == vars.menuroomname) drawboundtexts(vars, graphics, 2, {}, dx, dy, vars.subroomalpha);
  drawboundtexts(vars, graphics, 1, room->name, dx, dy, vars.subroomalpha);
}

bool hidden(const Mainvars& vars) { return vars.cutmode.incutscene && vars.hideinterface; }

void drawtaskbar(Mainvars& vars, const Graphics& graphics) {
  const Rroom* room = vars.rooms.get(vars.taskbarroom);
  if (hidden(vars) || dialogueshown(vars) || !vars.taskbarshown || vars.menuopen || vars.menuroomopen || !room)
    return;
  const double dx = room->wx - room->position.x;
  // With screen height 480, taskbary 80, offset 0 and position.y 0 the bar starts at 400; a
  // growing offset moves it down.
  const double dy = vars.screenheight + vars.taskbaroffset - vars.taskbary - room->position.y;
  // `taskbaralpha` is already an alpha colour, of which the top byte counts. Inventory and texts
  // take the plain value `barroomalpha` instead.
  const std::uint32_t colour = (static_cast<std::uint32_t>(vars.taskbaralpha) & 0xFF000000) | 0xFFFFFF;
  drawloaded(vars, graphics, "tas", room->mainimage, dx, dy, colour);
  drawobjects(vars, graphics, vars.taskbarroom);
  if (room->has_itemmap)
    drawinventory(vars, graphics, vars.focuschar, vars.taskbarroom, vars.taskbary, 0, 0, vars.barroomalpha,
                  colour, vars.taskbaroffset);
  drawboundtexts(vars, graphics, 4, {}, dx, dy, vars.barroomalpha);
}

void drawanyroom(Mainvars& vars, const Graphics& graphics) {
  const Rroom* room = vars.rooms.get(vars.anyroom);
  // An any-room name that names no room draws nothing.
  if (vars.anyroomname.empty() || !room || hidden(vars) || dialogueshown(vars) || vars.menuroomopen) return;
  // No main picture is drawn for this room, just its objects and texts.
  drawobjects(vars, graphics, vars.anyroom);
  drawboundtexts(vars, graphics, 3, {}, room->wx - room->position.x, -room->position.y, vars.barroomalpha);
}

void drawcoin(Mainvars& vars, const Graphics& graphics) {
  const Rroom* room = vars.rooms.get(vars.coinroom);
  if (!vars.coinshown || vars.coinalpha == 0 || !room) return;
  // The tint and the alpha go into one colour for the picture and the inventory, while the bound
  // texts keep their own colour and are merely faded by `coinalpha`.
  const std::uint32_t colour = drawcolour(alphatocolor(vars.coinalpha), vars.coincolor);
  drawloaded(vars, graphics, "coi", room->mainimage, vars.coinpos.x, vars.coinpos.y, colour);
  drawobjects(vars, graphics, vars.coinroom);
  if (room->has_itemmap)
    drawinventory(vars, graphics, vars.focuschar, vars.coinroom, 0, vars.coinpos.y, vars.coinpos.x, vars.coinalpha,
                  colour, 0);
  if (room->name == vars.menuroomname)
    drawboundtexts(vars, graphics, 2, {}, -room->position.x, -room->position.y, vars.coinalpha);
}

// --- 6 to 11: texts ---

void drawtextentry(const Mainvars& vars, const Graphics& graphics) {
  const Entertextstuff& entry = vars.entertext;
  if (!entry.active) return;
  if (!entry.showntext.empty())
    drawtext(vars, graphics, entry.showntext, entry.color, entry.font, entry.pos.x, entry.pos.y, 255, 0);
  const int t = vars.tickcount;
  // The cursor blinks by the tick count: shown below 14 and from 26 to 37, hidden from 14 to 25
  // and above 37.
  if (t < 14 || (t >= 26 && t <= 37)) {
    // The cursor stands after the characters typed before it, never beyond the text.
    const size_t typed = static_cast<size_t>(std::clamp(entry.startpos + entry.cursorpos, 0, int(entry.showntext.size())));
    // Measuring the text before the cursor, not counting characters, keeps it in place with glyphs
    // of different widths.
    const int x = entry.pos.x + textwidth(vars, graphics, entry.showntext.substr(0, typed), entry.font);
    drawtext(vars, graphics, "_", entry.color, entry.font, x, entry.pos.y, 255, 0);
  }
}

void drawactionline(Mainvars& vars, const Graphics& graphics) {
  // Cleared before the early return, so that no line of an earlier frame remains during cutscenes,
  // dialogues and fades.
  vars.actiontext.clear();
  if (vars.fadestate != FadeState::voll || vars.cutmode.incutscene || dialogueshown(vars)) return;
  // The first character of `infotext` is a marker, which drawhovertext tests, and not part of the
  // name.
  const std::string thing = vars.infotext.size() > 1 ? vars.infotext.substr(1) : std::string();
  std::string line = vars.currentcommand.empty() ? vars.nocommandtext + " " : std::string();
  // Column 1 is compared with the command and column 2 is its wording; a later match replaces an
  // earlier one. Wording "Open" and infotext "1door" make "Open door". A command not in the table
  // leaves the thing alone.
  for (const Rcommand& command : vars.commandtable)
    if (!vars.currentcommand.empty() && command[1] == vars.currentcommand) line = command[2] + " ";
  line += thing;
  // A set `actionline` replaces the whole line, the thing included; `linktext` replaces just the
  // command part.
  if (!vars.actionline.empty())
    line = vars.actionline;
  else if (!vars.linktext.empty())
    line = vars.linktext + thing;
  const Rfont* font1 = bitmapfont(vars, 1);
  const int fh = font1 ? font1->patheight : 0;
  const bool barnamed = vars.taskbarshown && !vars.taskbarname.empty();
  // The line sits against the inner edge of the task bar, or at the screen edge when no named bar
  // is shown. For a bar at the bottom, height 480, font height 16, taskbary 80, bar offset 0 and
  // text offset 4 give 480 - 16 - 80 - 4 = 380; without the bar it is 460.
  int y = 0;
  if (vars.taskbartop)
    y = (barnamed ? vars.taskbarbasey + vars.taskbaroffset : 0) + vars.actiontextoffset;
  else
    y = (barnamed ? vars.screenheight + vars.taskbaroffset - fh - vars.taskbary : vars.screenheight - fh) -
        vars.actiontextoffset;
  // Stored before the test below, so the composed line is available even when it is not drawn.
  vars.actiontext = line;
  if (!vars.useactiontext || !vars.actiontextshown || vars.menuopen || vars.menuroomopen) return;
  const int width = textwidth(vars, graphics, line, 1);
  drawtext(vars, graphics, line, vars.infotextcolor, 1, vars.screenwidth / 2 - width / 2, y, 255, 0);
}

void drawspeech(Mainvars& vars, const Graphics& graphics) {
  const Rroom* room = vars.rooms.get(vars.currentroom);
  if (!room || !vars.textenabled) return;
  for (int n = 1; n <= activeroomchars; ++n) {
    const Rroomchar& c = vars.roomchars[n];
    const Rcharacter* d = vars.characters.get(c.sourcenum);
    // Characters speak here only while they are in the current room and have speaking time left;
    // the room is compared by name.
    if (c.instance.empty() || c.iswhere != room->name || c.speaktime <= 0 || !d) continue;
    // An action without a middle point counts as (0, 0), which puts the text at the character's
    // own position.
    const TPoint middle = d->middle.get(c.aktion) ? d->middle[c.aktion] : TPoint{};
    // Widened to 64 bits before adding, so that extreme positions cannot overflow an int.
    const int64_t x = int64_t{roundint(c.position.x - c.walkpixel.x)} + room->wx - room->position.x;
    // The second term brings the text down to a shrunken character: with middle.y 100 and zoom 0.6
    // it is raised by 100 and lowered by 40, ending 60 above the position.
    const int64_t y = int64_t{roundint(c.position.y - middle.y - c.walkpixel.y)} +
                      roundint(middle.y * (1 - c.zoom)) - room->position.y;
    drawtextblock(vars, graphics, c.speaktext, x, y, d->textcolor, c.speakfont, c.fadetime, "center");
  }
}

void drawoffspeech(Mainvars& vars, const Graphics& graphics) {
  // Switching texts off hides voiced lines only; a line without voice still appears, as it could
  // not be followed otherwise.
  if (vars.offspeechtime <= 0 || (!vars.textenabled && vars.offspeechvoiced)) return;
  int64_t x = vars.offspeechx;
  int64_t y = vars.offspeechy;
  const Rroom* room = vars.rooms.get(vars.currentroom);
  // A relative place moves with the room. With no room, or while the fade state is `leer`, the
  // coordinates are taken as screen coordinates.
  if (vars.offspeechrelative && room && vars.fadestate != FadeState::leer) {
    x += room->wx - room->position.x;
    y -= room->position.y;
  }
  drawtextblock(vars, graphics, vars.offspeechtext, x, y, vars.offtextcolor, vars.offspeechfont, vars.offspeechfade,
                vars.offspeechalign);
}

// The cursor drawn now: busy while the room is not fully shown, the
// plain one during a dialogue.
int showncursor(const Mainvars& vars) {
  // Tested before the fade state, so a dialogue shows cursor 1 even while the room is not fully
  // shown.
  if (dialogueshown(vars)) return 1;
  if (vars.fadestate != FadeState::voll) return busycursor;
  return std::clamp(vars.mouse.currentbefehl, 1, 10);
}

void drawhovertext(Mainvars& vars, const Graphics& graphics) {
  if (vars.cutmode.incutscene || vars.fadestate != FadeState::voll || vars.menuopen) return;
  // Only an infotext marked with '1' gets a text at the cursor.
  if (vars.infotext.empty() || vars.infotext[0] != '1') return;
  const std::string text = vars.infotext.substr(1);
  const TPoint place = hovertextplace(vars, textwidth(vars, graphics, text, 1));
  drawtext(vars, graphics, text, vars.infotextcolor, 1, place.x, place.y, 255, 0);
}

// --- 13: the cursor ---

void drawcursor(Mainvars& vars, const Graphics& graphics) {
  if (vars.cutmode.incutscene || vars.entertext.active) return;
  // An open menu or its confirmation shows the cursor even if the game has hidden it, but a slide
  // in progress hides it in any case.
  if (!(vars.mousevisible || vars.menuopen || vars.menuconfirm) || !(vars.slideoffset == TPoint{})) return;
  const std::optional<TPoint> at = [&]() -> std::optional<TPoint> {
    const TRect& v = vars.viewport;
    const double w = v.Right - v.Left, h = v.Bottom - v.Top;
    // Without an area there is no scale; this also keeps the divisions below from dividing by
    // zero.
    if (w <= 0 || h <= 0 || vars.screenwidth <= 0 || vars.screenheight <= 0) return std::nullopt;
    // Window position to game pixels: with the viewport at 100, 1280 wide, and a screen 640 wide,
    // cursorpos.x 740 gives (740 - 100) / 2 = 320.
    return TPoint{roundint((vars.cursorpos.x - v.Left) / (w / vars.screenwidth)),
                  roundint((vars.cursorpos.y - v.Top) / (h / vars.screenheight))};
  }();
  if (!at) return;
  const Rmouse& mouse = vars.mouse;
  const int c = showncursor(vars);
  // Shifted by the click point, so that this point of the picture, not its corner, lies at the
  // mouse position.
  const double left = at->x - mouse.clickpoint[c].x;
  const double top = at->y - mouse.clickpoint[c].y;
  // A cursor with no frame at this position draws no picture, but the linked item below is still
  // drawn.
  const std::string* name = mouse.frame[c].get(mouse.ani_pos[c]);
  if (name)
    if (const Rimg* image = slotimage(vars, loadedimage(vars, "mou", *name)))
      drawimage(graphics, *image, rect_quad(left, top, 32, 32), opaque_white, Blend::normal);
  // The linked item hangs on the cursor at the offset set for that cursor number, drawn afterwards
  // and so on top of it.
  const RItem* item = vars.items.get(vars.linkitem);
  if (vars.linkitem > 0 && item && vars.showlinkitem && !vars.menuopen) {
    const int s = vars.screenwidth == 320 ? 25 : 50;
    drawitem(vars, graphics, *item, left + mouse.itempoint[c].x, top + mouse.itempoint[c].y, s, opaque_white);
  }
}

}  // namespace

std::uint32_t brighter(std::uint32_t colour) {
  std::uint32_t result = 0;
  // Adds 0x20 to each of the three colour bytes, stopping at 0xFF so that none carries into the
  // next: 0xF01080 becomes 0xFF30A0. The result has alpha 0, so the caller must supply the alpha
  // separately.
  for (int shift = 0; shift <= 16; shift += 8)
    result |= std::min<std::uint32_t>(((colour >> shift) & 0xFF) + 0x20, 0xFF) << shift;
  return result;
}

TPoint hovertextplace(const Mainvars& vars, int width) {
  const int cursor = dialogueshown(vars) ? 1 : std::clamp(vars.mouse.currentbefehl, 1, 10);
  const TPoint click = vars.mouse.clickpoint[cursor];
  const int left = vars.mousepos.x - click.x;
  const int top = vars.mousepos.y - click.y;
  const Rfont* font1 = bitmapfont(vars, 1);
  // Centred on the left edge of the cursor picture, then pushed back inside the screen: with left
  // 630, width 100 and screen width 640, x goes from 580 to 540. A text wider than the screen gets
  // a negative x, as the right edge is corrected last.
  int x = std::max(left - width / 2, 0);
  if (x + width > vars.screenwidth) x = vars.screenwidth - width;
  return {x, top - (font1 ? font1->patheight : 0)};
}

void renderinterface(Mainvars& vars, const Graphics& graphics, ImageCache& images, int framerate) {
  // The layers use the canvas without testing it again, so this test has to come first.
  if (vars.gamestate != GameState::ingame || !graphics.canvas) return;
  drawchoices(vars, graphics, images);
  drawsubroom(vars, graphics);
  drawtaskbar(vars, graphics);
  drawanyroom(vars, graphics);
  drawcoin(vars, graphics);
  // Lines bound to nothing come after the rooms, so they lie over them, unmoved and with their own
  // fade.
  drawboundtexts(vars, graphics, 0, {}, 0, 0, 255);
  drawtextentry(vars, graphics);
  drawactionline(vars, graphics);
  drawspeech(vars, graphics);
  drawoffspeech(vars, graphics);
  drawhovertext(vars, graphics);
  drawbuiltinmenu(vars, graphics);
  // Drawn after the menu, so the cursor stays visible over it; only the developer overlay comes
  // later.
  drawcursor(vars, graphics);
  drawdeveloperoverlay(vars, graphics, framerate);
}

}  // namespace quillo
