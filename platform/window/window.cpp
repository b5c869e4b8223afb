#include "platform/window/window.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>

#include "platform/window/displays.hpp"
#include "platform/window/video_system.hpp"
#include "platform/window/virtual_keys.hpp"

namespace quillo {

namespace {

[[noreturn]] void fail(const char* what) {
  throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

ShiftState shift_state(Uint16 mods, Uint32 buttons) {
  ShiftState s;
  s.shift = (mods & KMOD_SHIFT) != 0;
  s.alt = (mods & KMOD_ALT) != 0;
  s.ctrl = (mods & KMOD_CTRL) != 0;
  s.left = (buttons & SDL_BUTTON_LMASK) != 0;
  s.right = (buttons & SDL_BUTTON_RMASK) != 0;
  s.middle = (buttons & SDL_BUTTON_MMASK) != 0;
  return s;
}

std::string_view button_name(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return button_left;
    case SDL_BUTTON_RIGHT: return button_right;
    case SDL_BUTTON_MIDDLE: return button_middle;
    default: return {};
  }
}

void mouse_button(const SDL_MouseButtonEvent& e, WindowEvents& events) {
  Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
  if (e.type == SDL_MOUSEBUTTONDOWN) {
    buttons |= SDL_BUTTON(e.button);
  } else {
    buttons &= ~SDL_BUTTON(e.button);
  }
  ShiftState shift = shift_state(SDL_GetModState(), buttons);
  if (e.type == SDL_MOUSEBUTTONDOWN) {
    shift.double_click = e.clicks == 2;
    events.mousedown(button_name(e.button), shift, e.x, e.y);
  } else {
    events.mouseup(button_name(e.button), shift, e.x, e.y);
  }
}

void key(const SDL_KeyboardEvent& e, WindowEvents& events) {
  int code = virtual_key(e.keysym.sym);
  if (code == 0) return;
  if (e.type == SDL_KEYUP) {
    events.keyup(code);
    return;
  }
  events.keydown(code, shift_state(e.keysym.mod, SDL_GetMouseState(nullptr, nullptr)));
  // Text events carry no control characters; these three are typed too.
  if (code == vk::back || code == vk::return_key || code == vk::escape) {
    events.keypress(static_cast<unsigned char>(code));
  }
}

// X reports a request on a window that is no more (destroyed from outside,
// as a window manager or "xdotool windowclose" does) as an error whose
// default handler ends the process. The handler takes no user data, so what
// it learns waits here for the next pump.
std::atomic<bool> x_window_lost{false};
XErrorHandler x_other_errors = nullptr;

int on_x_error(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadDrawable) {
    x_window_lost = true;
    return 0;
  }
  return x_other_errors ? x_other_errors(display, error) : 0;
}

// A lost connection to the X server (the client killed, the server gone)
// cannot be survived: nothing more can be drawn or read. The program clears
// up its files and ends as a close ends it, without the shut-down of the
// video and sound systems, whose state died with the connection.
std::function<void()> x_connection_lost;

int on_x_io_error(Display*) {
  std::fprintf(stderr, "quilloengine: the connection to the display was lost\n");
  if (x_connection_lost) x_connection_lost();
  std::fflush(nullptr);
  std::_Exit(0);
}

// The X display of a window; null on other video drivers.
Display* x_display(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  return info.info.x11.display;
}

}  // namespace

Window::Window(const WindowSetup& setup, const Codepage& cp) : cp_(cp) {
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // The video window's pictures are scaled by the processor into its
  // surface. Left to itself SDL would show that surface through an OpenGL
  // renderer of its own: a second context, tens of megabytes on a software
  // OpenGL, kept for the whole run, to copy a picture the window system can
  // take as it is.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("video system");
  // A game running where no one sees it, until killed, is worse than none.
  const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  const char* driver = SDL_GetCurrentVideoDriver();
  if (unseen_video_driver(driver ? driver : "", requested ? requested : "")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error(no_display_message(std::getenv("DISPLAY")));
  }
  std::vector<DisplayInfo> list = displays();
  int index = setup.display >= 0 && setup.display < static_cast<int>(list.size()) ? setup.display : 0;
  display_ = list.empty() ? ScreenRect{0, 0, setup.game_width, setup.game_height} : list[index].bounds;

  std::string title = to_utf8(setup.title, cp_);
  Uint32 flags = SDL_WINDOW_OPENGL;
  ScreenRect area = display_;
  if (setup.scale > 0) {
    area = centred_window(display_, setup.game_width, setup.game_height, setup.scale);
  } else {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  main_ = SDL_CreateWindow(title.c_str(), area.left, area.top, area.width(), area.height(), flags);
  if (!main_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    fail("main window");
  }
  video_ = SDL_CreateWindow(title.c_str(), display_.left, display_.top, 582, 445,
                            SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN | SDL_WINDOW_SKIP_TASKBAR);
  if (!video_) {
    SDL_DestroyWindow(main_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    fail("video window");
  }
  if (x_display(main_)) {
    x_window_lost = false;
    XErrorHandler previous = XSetErrorHandler(on_x_error);
    if (previous != on_x_error) x_other_errors = previous;
    x_connection_lost = setup.connection_lost;
    XSetIOErrorHandler(on_x_io_error);
  }
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
  take_keyboard();
}

Window::~Window() {
  x_connection_lost = nullptr;
  Display* display = x_display(main_);
  SDL_StopTextInput();
  SDL_DestroyWindow(video_);
  SDL_DestroyWindow(main_);
  // The errors of destroying a window that is already gone arrive while
  // this handler still takes them; the video system's shut-down (here, or
  // when whoever else holds it open lets go) puts the default one back.
  if (display) XSync(display, False);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::client_width() const {
  int w = 0;
  SDL_GetWindowSize(main_, &w, nullptr);
  return w;
}

int Window::client_height() const {
  int h = 0;
  SDL_GetWindowSize(main_, nullptr, &h);
  return h;
}

bool Window::active() const { return (SDL_GetWindowFlags(main_) & SDL_WINDOW_INPUT_FOCUS) != 0; }

ScreenPoint Window::pointer() const {
  ScreenPoint at;
  if (SDL_GetMouseFocus() == main_) {
    SDL_GetMouseState(&at.x, &at.y);
    return at;
  }
  // Elsewhere on the desktop: from the window's place.
  int left = 0, top = 0;
  SDL_GetGlobalMouseState(&at.x, &at.y);
  SDL_GetWindowPosition(main_, &left, &top);
  return {at.x - left, at.y - top};
}

void Window::warp_pointer(ScreenPoint to) { SDL_WarpMouseInWindow(main_, to.x, to.y); }

void Window::pump(WindowEvents& events) {
  Uint32 main_id = SDL_GetWindowID(main_);
  SDL_Event e;
  if (x_window_lost.exchange(false)) events.windowlost();
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        events.closerequest();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE && e.window.windowID == main_id) {
          events.closerequest();
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.windowID == main_id) {
          events.mousemove(shift_state(SDL_GetModState(), e.motion.state), e.motion.x, e.motion.y);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.windowID == main_id) mouse_button(e.button, events);
        break;
      case SDL_MOUSEWHEEL: {
        if (e.wheel.windowID != main_id) break;
        int y = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        if (y > 0) events.mousewheelup();
        if (y < 0) events.mousewheeldown();
        break;
      }
      // Keys reach the game from either window, whichever has the focus.
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        key(e.key, events);
        break;
      case SDL_TEXTINPUT:
        for (char c : from_utf8(e.text.text, cp_)) events.keypress(static_cast<unsigned char>(c));
        break;
      default:
        break;
    }
  }
}

void Window::show_video(const ScreenRect& area) {
  SDL_SetWindowPosition(video_, area.left, area.top);
  SDL_SetWindowSize(video_, area.width(), area.height());
  SDL_ShowWindow(video_);
  SDL_RaiseWindow(video_);
}

void Window::hide_video() {
  SDL_HideWindow(video_);
  // Its surface, as large as the video showed, goes with the window's size:
  // one pixel holds a surface of one pixel until the next video.
  SDL_SetWindowSize(video_, 1, 1);
  SDL_GetWindowSurface(video_);
  // Keys go on reaching the game through the main window.
  take_keyboard();
}

void Window::take_keyboard() {
  SDL_RaiseWindow(main_);
  // Raising only asks a window manager for the focus; without one, the
  // keyboard stays with the window that had it, or with none once that is
  // hidden. So the main window takes the input focus itself.
  SDL_SetWindowInputFocus(main_);
}

void Window::draw_video(std::span<const std::uint32_t> argb, int width, int height) {
  if (width <= 0 || height <= 0 || argb.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) return;
  SDL_Surface* target = SDL_GetWindowSurface(video_);
  // SDL only reads the pixels: the surface is a view of them, never written.
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(argb.data()), width, height,
                                                            32, width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (target && picture) {
    SDL_BlitScaled(picture, nullptr, target, nullptr);
    SDL_UpdateWindowSurface(video_);
  }
  SDL_FreeSurface(picture);
}

}  // namespace quillo
