/*
 * Draws the built-in menu or its question box from filled rectangles, frames, lines and texts in
 * font 1. drawbuiltinmenu works out the colours, the text alpha and the line height once, as a
 * MenuLook, and hands it to one of two drawers, so both share one look. The drawers paint back to
 * front, veil, box, frames and then texts, and the later shapes rely on lying over the earlier
 * ones.
 */
#include "engine/render/builtin_menu_drawing.hpp"

#include <string>

#include "engine/render/bitmap_text.hpp"

namespace quillo {

namespace {

constexpr std::uint32_t shade = 0x101010;

// menulook fills this by position, so the order of the members must match the order of the values
// there.
struct MenuLook {
  std::uint32_t veil;       // the full-screen grey
  std::uint32_t box;        // fills
  std::uint32_t button;     // button fills: a shade lighter than the box
  std::uint32_t frame;      // frames and lines
  std::uint32_t outer;      // the outer frame: a shade darker, never below black
  std::uint32_t text;       // a window-system colour
  std::uint32_t highlight;  // the text colour halved as one number
  std::uint8_t alpha;       // of the texts
  int fh;                   // line height of font 1
};

// An alpha colour (alpha in the top byte) with a drawing colour's RGB.
std::uint32_t withalpha(std::int32_t alphacolour, std::uint32_t rgb) {
  // The mask on rgb keeps a carry out of the top channel, which menuboxcolor + shade can give,
  // from changing the alpha.
  return (static_cast<std::uint32_t>(alphacolour) & 0xFF000000) | (rgb & 0xFFFFFF);
}

MenuLook menulook(const Mainvars& vars) {
  // The grey darkens as the texts fade in: text alpha 0 gives 255, text alpha 255 gives 255 - 127
  // = 128. Multiplying by 0x010101 copies it into all three channels, so 128 becomes 0x808080.
  const std::uint32_t grey = 255u - (vars.menutextalpha >> 1);
  const std::uint32_t frame = vars.menuframecolor & 0xFFFFFF;
  // Without font 1 the line height is 0 and the texts draw nothing, but the boxes are still drawn.
  const Rfont* font1 = bitmapfont(vars, 1);
  return {
      withalpha(vars.menuboxalpha, grey * 0x010101),
      withalpha(vars.menuboxalpha, vars.menuboxcolor),
      withalpha(vars.menuboxalpha, vars.menuboxcolor + shade),
      withalpha(vars.menuframealpha, frame),
      withalpha(vars.menuframealpha, frame < shade ? 0 : frame - shade),
      vars.menutextcolor,
      vars.menutextcolor >> 1,
      vars.menutextalpha,
      font1 ? font1->patheight : 0,
  };
}

void label(const Mainvars& vars, const Graphics& graphics, const MenuLook& look, std::string_view text, double x,
           double y, bool highlighted) {
  drawtext(vars, graphics, text, highlighted ? look.highlight : look.text, 1, x, y, look.alpha, 0);
}

void hline(Canvas& canvas, int left, int right, int y, std::uint32_t argb) {
  canvas.line({float(left), float(y)}, {float(right), float(y)}, argb, Blend::normal);
}

void drawconfirm(const Mainvars& vars, const Graphics& graphics, const MenuLook& look) {
  Canvas& canvas = *graphics.canvas;
  const int w = vars.screenwidth, h = vars.screenheight, fh = look.fh;
  const int tw = textwidth(vars, graphics, "Really?", 1);
  const int tw2 = textwidth(vars, graphics, "(y/n)", 1);
  fill_rect(canvas, 0, 0, w, h, look.veil, Blend::normal);
  const float left = w / 2 - tw / 2 - 10, top = h / 2 - fh - 3;
  fill_rect(canvas, left, top, tw + 20, fh * 2 + 6, look.box, Blend::normal);
  frame_rect(canvas, left, top, tw + 20, fh * 2 + 6, look.frame, Blend::normal);
  label(vars, graphics, look, "Really?", w / 2 - tw / 2, h / 2 - fh, false);
  label(vars, graphics, look, "(y/n)", w / 2 - tw2 / 2, h / 2 - 3, false);
}

// A line centred between the box's sides.
void centredlabel(const Mainvars& vars, const Graphics& graphics, const MenuLook& look, const std::string& text,
                  int y, bool highlighted) {
  const int x = (vars.menuright - vars.menuleft) / 2 + vars.menuleft - textwidth(vars, graphics, text, 1) / 2;
  label(vars, graphics, look, text, x, y, highlighted);
}

// Any other speed gives an empty name, which leaves just the caption in the menu.
std::string speedname(int textspeed) {
  switch (textspeed) {
    case 2: return "Fast";
    case 3: return "Normal";
    case 4: return "Slow";
    default: return {};
  }
}

void drawmenu(const Mainvars& vars, const Graphics& graphics, const MenuLook& look) {
  Canvas& canvas = *graphics.canvas;
  const int fh = look.fh;
  const int left = vars.menuleft, right = vars.menuright, top = vars.menutop, bottom = vars.menubottom;
  const int margin = vars.menumargin, slotright = left + vars.menuslotwidth + margin;
  fill_rect(canvas, 0, 0, vars.screenwidth, vars.screenheight, look.veil, Blend::normal);
  fill_rect(canvas, left - 2, top, right - left + 4, bottom - top, look.box, Blend::normal);
  frame_rect(canvas, left - 3, top, right - left + 6, bottom - top, look.outer, Blend::normal);
  frame_rect(canvas, left, top + 3, right - left, bottom - top - 6, look.frame, Blend::normal);
  frame_rect(canvas, left, top + 3, vars.menuslotwidth + margin, fh * 10 + 10, look.frame, Blend::normal);

  for (int k = 1; k <= 10; ++k) {
    const bool selected = k == vars.saveslot;
    const std::string name = vars.savenames[k] + (selected ? "<" : "");
    label(vars, graphics, look, name, left + 5, (k - 1) * (fh + 1) + top + 3, selected);
    // Slot 10 needs no line, as the slot frame closes it. With fh 20 the first line lies at top +
    // 21 and the text of slot 2 starts 3 pixels below it, at top + 24.
    if (k <= 9) hline(canvas, left, slotright, top + k * (fh + 1), look.frame);
  }

  const struct {
    int row;
    const char* item;
    const char* text;
  } buttons[] = {{1, "load", "LOAD"}, {3, "save", "SAVE"}, {6, "new", "NEW"}, {8, "quit", "QUIT"}};
  const int buttonleft = right - vars.menubuttonwidth - margin;
  for (const auto& b : buttons) {
    const int y = top + fh * b.row;
    fill_rect(canvas, buttonleft, y, vars.menubuttonwidth + margin / 2, fh + 10, look.button, Blend::normal);
    frame_rect(canvas, buttonleft, y, vars.menubuttonwidth + margin / 2, fh + 10, look.frame, Blend::normal);
    // This is the button's centre less half the text: with right 600, margin 8 and a button width
    // of 100 the fill runs from 492 to 596, and the centre comes out as 600 + 2 - 50 - 8 = 544.
    const int x = right + margin / 4 - vars.menubuttonwidth / 2 - margin - textwidth(vars, graphics, b.text, 1) / 2;
    label(vars, graphics, look, b.text, x, y + 5, vars.menuitem == b.item);
  }

  hline(canvas, left, right, bottom - fh * 2, look.frame);
  centredlabel(vars, graphics, look, "Textspeed : " + speedname(vars.textspeed), bottom - (fh * 3 + 3),
               vars.menuitem == "textspeed");
  if (vars.menutextonoff)
    centredlabel(vars, graphics, look, vars.textenabled ? "Text : ON" : "Text : OFF", bottom - fh * 2 + 2,
                 vars.menuitem == "textonoff");
}

}  // namespace

void drawbuiltinmenu(const Mainvars& vars, const Graphics& graphics) {
  if (!graphics.canvas) return;
  const MenuLook look = menulook(vars);
  // The question goes before the open menu, and is drawn even when menuopen is false.
  if (vars.menuconfirm)
    drawconfirm(vars, graphics, look);
  else if (vars.menuopen)
    drawmenu(vars, graphics, look);
}

}  // namespace quillo
