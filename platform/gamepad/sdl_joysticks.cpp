/*
 * Polls SDL for pads and translates them into JoyState. Each query first refreshes the slots,
 * closing pads that left and opening new ones, then reads the slot whose index is the pad number.
 * A device SDL knows as a game controller is read through its standard layout, another as a plain
 * joystick with its own axis and button order. If the subsystem did not start, queries answer
 * nothing.
 */
#include "platform/gamepad/sdl_joysticks.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

namespace quillo {

namespace {

namespace fs = std::filesystem;

// SDL's -32768..32767 as a position from joy_axis_min to joy_axis_max.
int32_t position(Sint16 value) { return value + joy_axis_centre; }

// The gamepad buttons by their bit in JoyState::buttons.
constexpr SDL_GameControllerButton padbuttons[] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
};

JoyState controllerstate(SDL_GameController* pad) {
  auto axis = [pad](SDL_GameControllerAxis a) { return SDL_GameControllerGetAxis(pad, a); };
  auto held = [pad](SDL_GameControllerButton b) {
    return SDL_GameControllerGetButton(pad, b) != 0;
  };
  JoyState state;
  // SDL gives the triggers as 0..32767 each; they share Z.
  const int32_t triggers =
      axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) - axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
  // Z starts from the centre: left trigger full gives 65535, right trigger full gives 1, and both
  // pressed equally cancel to 32768. Right stick Y comes before X because R precedes U in JoyAxis.
  state.axes = {position(axis(SDL_CONTROLLER_AXIS_LEFTX)),
                position(axis(SDL_CONTROLLER_AXIS_LEFTY)),
                joy_axis_centre + triggers,
                position(axis(SDL_CONTROLLER_AXIS_RIGHTY)),
                position(axis(SDL_CONTROLLER_AXIS_RIGHTX)),
                joy_axis_centre};
  for (uint32_t bit = 0; bit < std::size(padbuttons); ++bit) {
    if (held(padbuttons[bit])) state.buttons |= 1u << bit;
  }
  state.pov =
      povangle(held(SDL_CONTROLLER_BUTTON_DPAD_UP), held(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
               held(SDL_CONTROLLER_BUTTON_DPAD_LEFT), held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
  return state;
}

JoyState joystickstate(SDL_Joystick* stick) {
  JoyState state;
  // Axes the stick lacks keep the centre value from JoyState; axes past the sixth are ignored.
  const int axes = std::min(SDL_JoystickNumAxes(stick), static_cast<int>(state.axes.size()));
  for (int i = 0; i < axes; ++i) state.axes[i] = position(SDL_JoystickGetAxis(stick, i));
  // The button mask has 32 bits, and a shift by 32 or more would be undefined.
  const int buttons = std::min(SDL_JoystickNumButtons(stick), 32);
  for (int i = 0; i < buttons; ++i) {
    if (SDL_JoystickGetButton(stick, i)) state.buttons |= 1u << i;
  }
  // Only the first hat counts; without one the point of view stays centred.
  if (SDL_JoystickNumHats(stick) > 0) {
    const Uint8 hat = SDL_JoystickGetHat(stick, 0);
    state.pov =
        povangle(hat & SDL_HAT_UP, hat & SDL_HAT_DOWN, hat & SDL_HAT_LEFT, hat & SDL_HAT_RIGHT);
  }
  return state;
}

class SdlJoysticks final : public Joysticks {
 public:
  SdlJoysticks(const Codepage& cp, const fs::path& mappings) : cp_(cp) {
    // Set before the subsystem starts, so that pads keep reporting while the program's window is
    // not in focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    started_ = true;
    // State is polled in refresh, so SDL need not queue events for it.
    SDL_JoystickEventState(SDL_IGNORE);
    SDL_GameControllerEventState(SDL_IGNORE);
    // With the error code the file check does not throw; a missing file is skipped silently, and a
    // failed load is only reported.
    std::error_code error;
    if (fs::is_regular_file(mappings, error) &&
        SDL_GameControllerAddMappingsFromFile(mappings.c_str()) < 0) {
      std::fprintf(stderr, "Gamepad mappings %s: %s\n", mappings.c_str(), SDL_GetError());
    }
  }

  ~SdlJoysticks() override {
    // Pads are closed while the subsystem still runs; quitting it first would leave their handles
    // stale.
    for (Slot& slot : slots_) close(slot);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  SdlJoysticks(const SdlJoysticks&) = delete;
  SdlJoysticks& operator=(const SdlJoysticks&) = delete;

  std::optional<JoyState> query(unsigned pad) override {
    if (!started_) return std::nullopt;
    refresh();
    if (pad >= slots_.size() || !slots_[pad].stick) return std::nullopt;
    const Slot& slot = slots_[pad];
    JoyState state = slot.controller ? controllerstate(slot.controller) : joystickstate(slot.stick);
    state.name = name(slot);
    return state;
  }

 private:
  // An open pad; stick is null in a free slot.
  struct Slot {
    SDL_JoystickID id = -1;
    SDL_GameController* controller = nullptr;  // null when read as a plain joystick
    SDL_Joystick* stick = nullptr;
  };

  // Lets SDL read its devices, closes the pads that went away and opens
  // the ones that came.
  void refresh() {
    // With events ignored, SDL updates pad state only when asked, so this must precede the
    // attachment check and the reads.
    SDL_JoystickUpdate();
    for (Slot& slot : slots_) {
      if (slot.stick && !SDL_JoystickGetAttached(slot.stick)) close(slot);
    }
    for (int device = 0; device < SDL_NumJoysticks(); ++device) {
      const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
      // The instance id stays with a device while it is connected, unlike its index. A refused pad
      // is not retried on each query, but plugging it in again gives it a new id and another try.
      if (id < 0 || held(id) || std::ranges::find(refused_, id) != refused_.end()) continue;
      const Slot slot = open(device, id);
      if (!slot.stick) {
        refused_.push_back(id);
        continue;
      }
      // The lowest free slot is reused and the others do not move: if pad 0 of two leaves, pad 1
      // keeps its number and the next newcomer becomes pad 0.
      auto free = std::ranges::find(slots_, nullptr, &Slot::stick);
      if (free == slots_.end()) {
        slots_.push_back(slot);
      } else {
        *free = slot;
      }
    }
  }

  bool held(SDL_JoystickID id) const {
    return std::ranges::any_of(slots_, [id](const Slot& s) { return s.stick && s.id == id; });
  }

  static Slot open(int device, SDL_JoystickID id) {
    Slot slot{id};
    if (SDL_IsGameController(device)) {
      slot.controller = SDL_GameControllerOpen(device);
      // This stick belongs to the controller and must not be closed on its own.
      if (slot.controller) slot.stick = SDL_GameControllerGetJoystick(slot.controller);
    } else {
      slot.stick = SDL_JoystickOpen(device);
    }
    return slot;
  }

  // Closing a controller also releases its stick, so just one of the two calls is made. The reset
  // nulls stick, which marks the slot free for refresh.
  static void close(Slot& slot) {
    if (slot.controller) {
      SDL_GameControllerClose(slot.controller);
    } else if (slot.stick) {
      SDL_JoystickClose(slot.stick);
    }
    slot = {};
  }

  // Never empty: an empty name would read as no pad.
  std::string name(const Slot& slot) const {
    const char* utf8 =
        slot.controller ? SDL_GameControllerName(slot.controller) : SDL_JoystickName(slot.stick);
    // SDL may return a null name, which must not reach the conversion.
    std::string text = utf8 ? from_utf8(utf8, cp_) : std::string();
    return text.empty() ? "Gamepad" : text;
  }

  // Held by reference, so the code page must outlive this object.
  const Codepage& cp_;
  bool started_ = false;
  std::vector<Slot> slots_;              // by pad number
  std::vector<SDL_JoystickID> refused_;  // pads SDL could not open
};

}  // namespace

// Returns an object even when SDL fails to start. The mappings path is needed only during this
// call.
std::unique_ptr<Joysticks> open_sdl_joysticks(const Codepage& cp, const fs::path& mappings) {
  return std::make_unique<SdlJoysticks>(cp, mappings);
}

}  // namespace quillo
