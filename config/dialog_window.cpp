/*
 * Builds the settings dialog from a filled Gameconfig and keeps the two in step. The constructor
 * lays out the widgets with the stored choices selected, and from then on each handler copies its
 * widget's value straight into config_. Nothing reaches the disk until the window closes: the Save
 * button triggers the window's own callback, so it and the window's close button share closed(),
 * which calls FormClose and hides the window. The screen mode also decides whether the display
 * list can be used.
 */
#include "config/dialog_window.hpp"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Tooltip.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include <exception>
#include <string_view>

#include "config/header_picture.hpp"

namespace quillo {

namespace {

// DejaVu Sans stands in for the dialog's Windows font.
constexpr Fl_Font dialogfont = FL_FREE_FONT;
constexpr Fl_Font boldfont = FL_FREE_FONT + 1;
constexpr Fl_Fontsize textsize = 11;
constexpr Fl_Fontsize buttonsize = 19;
constexpr int textheight = 13;

const Fl_Color silver = fl_rgb_color(192, 192, 192);
const Fl_Color buttonshadow = fl_rgb_color(160, 160, 160);

constexpr int formwidth = 494;
constexpr int formheight = 366;
constexpr PictureSize headersize{494, 105};

void usedialogfonts() {
  // The first character of an FLTK font name is its style: a blank for plain, B for bold.
  Fl::set_font(dialogfont, " DejaVu Sans");
  Fl::set_font(boldfont, "BDejaVu Sans");
  Fl_Tooltip::font(dialogfont);
  Fl_Tooltip::size(textsize);
}

// Menu entries take "&" as the mark of a shortcut and "@" as the start of a
// symbol; doubled, each stands for itself.
std::string literal(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '&' || c == '@') out += c;
    out += c;
  }
  return out;
}

void boldlabel(Fl_Widget* widget, Fl_Fontsize size = textsize) {
  widget->labelfont(boldfont);
  widget->labelsize(size);
}

Fl_Choice* droplist(int x, int y, int w, int h, const std::vector<std::string>& entries, int chosen) {
  auto* list = new Fl_Choice(x, y, w, h);
  list->box(FL_DOWN_BOX);
  list->color(FL_WHITE);
  list->textfont(boldfont);
  list->textsize(textsize);
  // Row i must stay entries[i], because the handlers store the row number as an index into the
  // same list. Replacing each "-" before the next add() also keeps entries with equal names apart,
  // since add() reuses a row whose text it already finds.
  for (size_t i = 0; i < entries.size(); ++i) {
    // add() reads "/" as a submenu; replace() takes the text as it is.
    list->add("-");
    list->replace(static_cast<int>(i), literal(entries[i]).c_str());
  }
  list->value(chosen);
  return list;
}

}  // namespace

// A framed group of radio buttons with its caption on the frame's top
// edge, one button a row, the rows spread over the group's height.
class RadioGroup : public Fl_Group {
 public:
  // The caption takes the top 13 pixels and the rows share the rest, with half of the remainder
  // put above them. For h = 105 there are 87 pixels: five items get 17 each and start at 15, three
  // get 29 each and start at 14. The items must not be empty, as the height is divided by their
  // count.
  RadioGroup(int x, int y, int w, int h, const char* caption, const std::vector<std::string>& items,
             int chosen, Fl_Callback* pick, void* data)
      : Fl_Group(x, y, w, h) {
    copy_label(caption);
    boldlabel(this);
    color(buttonshadow);
    align(FL_ALIGN_INSIDE | FL_ALIGN_TOP_LEFT);
    const int count = static_cast<int>(items.size());
    const int rows = h - textheight - 5;
    const int rowheight = rows / count;
    const int top = textheight + 1 + rows % count / 2;
    for (int i = 0; i < count; ++i) {
      auto* button = new Fl_Round_Button(x + 8, y + top + i * rowheight, w - 10, rowheight);
      // FLTK clears the other radio buttons of the same parent when one is picked, so each
      // RadioGroup keeps its own choice.
      button->type(FL_RADIO_BUTTON);
      button->copy_label(items[static_cast<size_t>(i)].c_str());
      boldlabel(button);
      button->value(i == chosen);
      button->callback(pick, data);
    }
    // The Fl_Group constructor made this group the current parent; end() hands that back, so
    // widgets made next do not land among the buttons.
    end();
  }

  // The buttons are the group's only children and were added in item order, so the child index is
  // the item index. With none set the first item counts as chosen.
  int value() const {
    for (int i = 0; i < children(); ++i) {
      if (static_cast<const Fl_Button*>(child(i))->value()) return i;
    }
    return 0;
  }

 protected:
  void draw() override {
    // When only a button changed, the frame and caption are still on screen and draw_children()
    // repaints what is needed.
    if (damage() & ~FL_DAMAGE_CHILD) {
      fl_color(color());
      fl_rectf(x(), y(), w(), h());
      fl_font(labelfont(), labelsize());
      // The frame starts at half the caption's height, so its top edge runs behind the middle of
      // the text.
      const int middle = textheight / 2;
      fl_draw_box(FL_ENGRAVED_FRAME, x(), y() + middle, w(), h() - middle, color());
      fl_color(color());
      // Wipes the piece of the frame's edge under the caption, with two pixels to spare on either
      // side, before the text is drawn over it.
      fl_rectf(x() + 6, y(), static_cast<int>(fl_width(label())) + 4, textheight);
      fl_color(active_r() ? labelcolor() : fl_inactive(labelcolor()));
      fl_draw(label(), x() + 8, y() + textheight - fl_descent());
    }
    draw_children();
  }
};

Tgameconfig::Tgameconfig(Gameconfig& config)
    : Fl_Double_Window(formwidth, formheight), config_(config) {
  usedialogfonts();
  copy_label(config.caption.c_str());
  color(FL_BLACK);
  int sx, sy, sw, sh;
  Fl::screen_xywh(sx, sy, sw, sh, 0);
  // Centred within the screen's own origin: at 0,0 with 1920 by 1080 pixels the window goes to
  // 713,357.
  position(sx + (sw - formwidth) / 2, sy + (sh - formheight) / 2);
  callback([](Fl_Widget* w, void*) {
    // A plain window closes on Esc; the dialog closes only as a window does.
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
    static_cast<Tgameconfig*>(w)->closed();
  });

  auto* Image1 = new Fl_Box(0, 0, headersize.width, headersize.height);
  // The box does not own its image, so header_ keeps it for the life of the window. A null picture
  // leaves the area black, the window's colour.
  header_ = loadheaderpicture(config.pictures, headersize);
  Image1->image(header_.get());

  auto* Panel1 = new Fl_Group(0, headersize.height, formwidth, formheight - headersize.height);
  Panel1->box(FL_FLAT_BOX);
  Panel1->color(silver);
  // FLTK places children relative to the window and not to their group, hence px and py in the
  // positions below.
  const int px = 96, py = Panel1->y() + 6;
  auto* mainpanel = new Fl_Group(px, py, 297, 251);
  mainpanel->box(FL_EMBOSSED_BOX);
  mainpanel->color(buttonshadow);

  rg_mode_ = new RadioGroup(px + 16, py + 8, 121, 105, "Screen Mode :", config.modes,
                            config.screenmode, call<&Tgameconfig::rg_modeClick>, this);
  const std::vector<std::string> devices(graphicsdevices.begin(), graphicsdevices.end());
  rg_device_ = new RadioGroup(px + 159, py + 8, 121, 105, "API :", devices, config.device,
                              call<&Tgameconfig::rg_deviceClick>, this);
  rg_device_->tooltip("Should work on most systems.");

  Label1_ = new Fl_Box(px + 119, py + 119, 80, textheight, "Display :");
  Label1_->align(FL_ALIGN_INSIDE | FL_ALIGN_TOP_LEFT);
  boldlabel(Label1_);

  ch_vsync_ = new Fl_Check_Button(px + 25, py + 132, 65, 17, "V-Sync");
  boldlabel(ch_vsync_);
  ch_vsync_->value(config.vsync);
  ch_vsync_->callback(call<&Tgameconfig::ch_vsyncClick>, this);

  screenbox_ = droplist(px + 112, py + 134, 169, 21, config.screens, config.monitor);
  screenbox_->callback(call<&Tgameconfig::screenboxChange>, this);

  auto* Label2 = new Fl_Box(px + 25, py + 161, 120, textheight, "Sounddevice :");
  Label2->align(FL_ALIGN_INSIDE | FL_ALIGN_TOP_LEFT);
  boldlabel(Label2);

  std::vector<std::string> sounds;
  for (const SoundEntry& entry : config.sounds) sounds.push_back(entry.name);
  soundbox_ = droplist(px + 16, py + 175, 265, 21, sounds, config.sound);
  soundbox_->callback(call<&Tgameconfig::soundboxChange>, this);

  // Button1 is taken by the X headers.
  auto* savebutton = new Fl_Button(px + 96, py + 202, 89, 42, "Save");
  boldlabel(savebutton, buttonsize);
  savebutton->callback(call<&Tgameconfig::Button1Click>, this);

  mainpanel->end();
  Panel1->end();
  end();
  // Comes last because it uses Label1_ and screenbox_; it puts them in the state that fits the
  // stored mode.
  rg_modeClick();
}

Tgameconfig::~Tgameconfig() = default;

void Tgameconfig::rg_modeClick() {
  // Stored first, since displaychoice reads the mode from config_.
  config_.screenmode = rg_mode_->value();
  if (displaychoice(config_)) {
    Label1_->activate();
    screenbox_->activate();
  } else {
    Label1_->deactivate();
    screenbox_->deactivate();
  }
}

void Tgameconfig::rg_deviceClick() { config_.device = rg_device_->value(); }
void Tgameconfig::ch_vsyncClick() { config_.vsync = ch_vsync_->value() != 0; }
void Tgameconfig::screenboxChange() { config_.monitor = screenbox_->value(); }
// A row of config_.sounds, not a device number; FormClose turns it into one.
void Tgameconfig::soundboxChange() { config_.sound = soundbox_->value(); }

// Saving is the close's: the button only closes.
void Tgameconfig::Button1Click() { do_callback(); }

// A failed write is shown to the user and the window still closes; saved_ then stays false, which
// is how the caller can tell.
void Tgameconfig::closed() {
  try {
    FormClose(config_);
    saved_ = true;
  } catch (const std::exception& e) {
    fl_message_title("quilloconfig");
    // The message goes in as an argument, so a percent sign in a path is not read as a format.
    fl_alert("%s", e.what());
  }
  hide();
}

}  // namespace quillo
