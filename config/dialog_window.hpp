#pragma once
// The dialog's widgets over a Gameconfig: they show its lists and choices,
// pass each choice into it at once, and every close of the window writes
// config.cfg.

#include <FL/Fl_Box.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_RGB_Image.H>

#include <memory>

#include "config/gameconfig.hpp"

namespace quillo {

class RadioGroup;

class Tgameconfig : public Fl_Double_Window {
 public:
  // The dialog centred on the main screen, showing `config`, which must
  // outlive it.
  explicit Tgameconfig(Gameconfig& config);
  ~Tgameconfig() override;

  // Whether the close wrote config.cfg.
  bool saved() const { return saved_; }

 private:
  // A widget callback that runs one of the handlers below.
  template <void (Tgameconfig::*handler)()>
  static void call(Fl_Widget*, void* self) {
    (static_cast<Tgameconfig*>(self)->*handler)();
  }

  void rg_modeClick();
  void rg_deviceClick();
  void ch_vsyncClick();
  void screenboxChange();
  void soundboxChange();
  void Button1Click();
  // Every close: the button, the window's close button, the window menu.
  void closed();

  Gameconfig& config_;
  std::unique_ptr<Fl_RGB_Image> header_;
  RadioGroup* rg_mode_ = nullptr;
  RadioGroup* rg_device_ = nullptr;
  Fl_Box* Label1_ = nullptr;
  Fl_Check_Button* ch_vsync_ = nullptr;
  Fl_Choice* screenbox_ = nullptr;
  Fl_Choice* soundbox_ = nullptr;
  bool saved_ = false;
};

}  // namespace quillo
