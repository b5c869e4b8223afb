/*
 * Attaches virtual joysticks to SDL, sets their buttons, axes and hats, and checks what the reader
 * makes of them through query, which takes a pad number and gives an empty result when no pad has
 * it. The fixture keeps an open SDL handle for each stick, through which the tests move it, apart
 * from the reader under test. No test asks SDL to update its joysticks, so reading has to bring in
 * the new values itself. The last test puts a TGamepad on top of the reader.
 */
#include "platform/gamepad/sdl_joysticks.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gamepad/gamepad.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillo {
namespace {

// Pads plugged in through SDL's virtual joysticks, read by the real reader.
class SdlJoysticksTest : public testing::Test {
 protected:
  // The tests expect the first virtual stick to be pad number 0, which a real joystick would
  // already have taken, so they are skipped then. TearDown still runs after a skip and balances
  // the SDL_InitSubSystem call.
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a real joystick is connected";
  }

  void TearDown() override {
    // The reader goes first, while the joystick subsystem it was opened on is still running, then
    // the fixture's own handles, and the subsystem last. Sticks detached during a test are still
    // in sticks_, because a handle has to be closed even after its device is gone.
    joysticks.reset();
    for (SDL_Joystick* stick : sticks_) SDL_JoystickClose(stick);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }

  void open(const std::filesystem::path& mappings = {}) {
    joysticks = open_sdl_joysticks(codepage(1252), mappings);
  }

  // A pad SDL knows as a game controller: its buttons and axes are SDL's
  // controller buttons and axes by number.
  SDL_Joystick* plugpad(const char* name) {
    // Zeroing the whole description leaves the optional callbacks null, and SDL refuses a
    // description whose version field is not set to its constant.
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = name;
    return hold(SDL_JoystickAttachVirtualEx(&desc));
  }

  // A joystick SDL has no mapping for.
  SDL_Joystick* plugstick(int axes, int buttons, int hats) {
    return hold(SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, axes, buttons, hats));
  }

  // SDL detaches by device index, and indexes shift as devices come and go, so the present index
  // is looked up from the instance id, which stays with the stick. The return type must be void,
  // as ASSERT_EQ and FAIL leave the function with a plain return.
  static void unplug(SDL_Joystick* stick) {
    const SDL_JoystickID id = SDL_JoystickInstanceID(stick);
    for (int device = 0; device < SDL_NumJoysticks(); ++device) {
      if (SDL_JoystickGetDeviceInstanceID(device) == id) {
        ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
        return;
      }
    }
    FAIL() << "no such joystick";
  }

  std::unique_ptr<Joysticks> joysticks;

 private:
  // Attaching gives only a device index, or a negative number on failure; the functions that set
  // virtual buttons and axes need an open handle. That handle belongs to sticks_ until TearDown,
  // so callers must not close it. The checks are EXPECT and not ASSERT because the function
  // returns a value.
  SDL_Joystick* hold(int device) {
    EXPECT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    EXPECT_NE(stick, nullptr) << SDL_GetError();
    sticks_.push_back(stick);
    return stick;
  }

  std::vector<SDL_Joystick*> sticks_;
};

TEST_F(SdlJoysticksTest, ControllerButtonsTakeTheScriptsNumbers) {
  open();
  SDL_Joystick* pad = plugpad("Virtual pad");
  const std::pair<SDL_GameControllerButton, uint32_t> cases[] = {
      {SDL_CONTROLLER_BUTTON_A, 1u << 0},
      {SDL_CONTROLLER_BUTTON_B, 1u << 1},
      {SDL_CONTROLLER_BUTTON_X, 1u << 2},
      {SDL_CONTROLLER_BUTTON_Y, 1u << 3},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1u << 4},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 1u << 5},
      {SDL_CONTROLLER_BUTTON_BACK, 1u << 6},
      {SDL_CONTROLLER_BUTTON_START, 1u << 7},
      {SDL_CONTROLLER_BUTTON_LEFTSTICK, 1u << 8},
      {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 1u << 9},
      // Buttons the scripts have no number for; the d-pad is the point of view.
      {SDL_CONTROLLER_BUTTON_GUIDE, 0},
      {SDL_CONTROLLER_BUTTON_MISC1, 0},
      {SDL_CONTROLLER_BUTTON_PADDLE1, 0},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, 0},
  };
  // Each button is released before the next is pressed, so the whole mask can be compared and a
  // stray bit from another button would show.
  for (const auto& [button, bits] : cases) {
    SDL_JoystickSetVirtualButton(pad, button, 1);
    const std::optional<JoyState> state = joysticks->query(0);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->name, "Virtual pad");
    EXPECT_EQ(state->buttons, bits) << SDL_GameControllerGetStringForButton(button);
    SDL_JoystickSetVirtualButton(pad, button, 0);
  }
}

TEST_F(SdlJoysticksTest, ControllerSticksTriggersAndDpad) {
  open();
  SDL_Joystick* pad = plugpad("Virtual pad");
  const std::optional<JoyState> rest = joysticks->query(0);
  ASSERT_TRUE(rest);
  EXPECT_EQ(rest->axes, joy_axes_centred);
  EXPECT_EQ(rest->pov, joy_pov_centred);

  struct AxisCase {
    SDL_GameControllerAxis axis;
    Sint16 value;
    JoyAxis reads;
    int32_t position;
  };
  // Stick values move up by 32768: 16384 reads 49152. Both triggers share Z and push it opposite
  // ways from the centre, so the left one fully pressed gives 32768 + 32767 = 65535 and the right
  // one 32768 - 32767 = 1.
  const AxisCase axes[] = {
      {SDL_CONTROLLER_AXIS_LEFTX, -32768, JoyAxis::X, 0},
      {SDL_CONTROLLER_AXIS_LEFTX, 32767, JoyAxis::X, 65535},
      {SDL_CONTROLLER_AXIS_LEFTY, 32767, JoyAxis::Y, 65535},  // down
      {SDL_CONTROLLER_AXIS_RIGHTY, -32768, JoyAxis::R, 0},
      {SDL_CONTROLLER_AXIS_RIGHTX, 16384, JoyAxis::U, 49152},
      {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, JoyAxis::Z, 65535},
      {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, JoyAxis::Z, 1},
  };
  for (const AxisCase& c : axes) {
    const bool trigger =
        c.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || c.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    SDL_JoystickSetVirtualAxis(pad, c.axis, c.value);
    // Only one axis differs from a state at rest, so the comparison also shows that the other axes
    // did not move.
    JoyState expected;
    expected.axes[static_cast<int>(c.reads)] = c.position;
    EXPECT_EQ(joysticks->query(0)->axes, expected.axes)
        << SDL_GameControllerGetStringForAxis(c.axis);
    // A trigger's raw axis rests at its lowest value and a stick's in the middle. Putting a
    // trigger back to 0 would leave it half pressed and shift Z in the next case.
    SDL_JoystickSetVirtualAxis(pad, c.axis, trigger ? -32768 : 0);
  }

  struct DpadCase {
    std::vector<SDL_GameControllerButton> held;
    int32_t pov;
  };
  const DpadCase dpad[] = {
      {{SDL_CONTROLLER_BUTTON_DPAD_UP}, 0},
      {{SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT}, 13500},
      {{SDL_CONTROLLER_BUTTON_DPAD_LEFT}, 27000},
      {{}, joy_pov_centred},
  };
  // The buttons of a case are held together for one query, then released; the last case holds none
  // and shows that the direction returns to centred.
  for (const DpadCase& c : dpad) {
    for (SDL_GameControllerButton b : c.held) SDL_JoystickSetVirtualButton(pad, b, 1);
    EXPECT_EQ(joysticks->query(0)->pov, c.pov);
    for (SDL_GameControllerButton b : c.held) SDL_JoystickSetVirtualButton(pad, b, 0);
  }
}

// Without a mapping a joystick is read as it is.
TEST_F(SdlJoysticksTest, UnmappedJoystickGivesItsRawAxesButtonsAndHat) {
  open();
  // There is more here than a JoyState holds: the seventh axis, button 35 and the second hat are
  // set below but must not show. Axis n is set to -32768 + 1000 * n, which reads as 1000 * n.
  SDL_Joystick* stick = plugstick(7, 40, 2);
  for (int axis = 0; axis < 7; ++axis)
    SDL_JoystickSetVirtualAxis(stick, axis, -32768 + 1000 * axis);
  SDL_JoystickSetVirtualButton(stick, 0, 1);
  SDL_JoystickSetVirtualButton(stick, 12, 1);
  SDL_JoystickSetVirtualButton(stick, 31, 1);
  SDL_JoystickSetVirtualButton(stick, 35, 1);
  SDL_JoystickSetVirtualHat(stick, 0, SDL_HAT_RIGHTDOWN);
  SDL_JoystickSetVirtualHat(stick, 1, SDL_HAT_UP);

  const std::optional<JoyState> state = joysticks->query(0);
  ASSERT_TRUE(state);
  EXPECT_EQ(state->axes, (JoyAxes{0, 1000, 2000, 3000, 4000, 5000}));
  EXPECT_EQ(state->buttons, 1u << 0 | 1u << 12 | 1u << 31);
  EXPECT_EQ(state->pov, 13500);
  EXPECT_FALSE(state->name.empty());
}

// The player's mapping file turns an unknown joystick into a gamepad.
TEST_F(SdlJoysticksTest, MappingFileMakesAJoystickAGamepad) {
  SDL_Joystick* stick = plugstick(2, 4, 0);
  // Mapping files give the GUID without the checksum of the name (bytes 2
  // and 3) and read only the lines for their platform.
  SDL_JoystickGUID id = SDL_JoystickGetGUID(stick);
  id.data[2] = id.data[3] = 0;
  // The GUID's 16 bytes become 32 hexadecimal digits, and one more place holds the terminator.
  char guid[33];
  SDL_JoystickGetGUIDString(id, guid, sizeof guid);
  TempFolder folder;
  const auto file =
      folder.write(std::string(padmappingfile),
                   std::string(guid) + ",Mapped pad,a:b3,b:b2,leftx:a1,lefty:a0,platform:Linux,\n");
  // The reader is opened after the stick is plugged in, because the mapping file has to name that
  // stick's GUID; a joystick already present must therefore get the mapping too.
  open(file);
  // The mapping crosses the numbers over, so raw reading would fail here: raw button 3 becomes A,
  // which is bit 0, and raw axis 1 becomes X, while Y follows the untouched raw axis 0.
  SDL_JoystickSetVirtualButton(stick, 3, 1);
  SDL_JoystickSetVirtualAxis(stick, 1, 32767);

  const std::optional<JoyState> state = joysticks->query(0);
  ASSERT_TRUE(state);
  EXPECT_EQ(state->name, "Mapped pad");
  EXPECT_EQ(state->buttons, 1u << 0);
  EXPECT_EQ(state->axis(JoyAxis::X), joy_axis_max);
  EXPECT_EQ(state->axis(JoyAxis::Y), joy_axis_centre);
}

// A pad keeps its number while others come and go; an unplugged pad's
// number goes to the next pad plugged in.
TEST_F(SdlJoysticksTest, PadsKeepTheirNumbersThroughHotPlug) {
  open();
  EXPECT_FALSE(joysticks->query(0));
  SDL_Joystick* first = plugpad("First");
  SDL_Joystick* second = plugpad("Second");
  ASSERT_TRUE(joysticks->query(1));
  EXPECT_EQ(joysticks->query(0)->name, "First");
  EXPECT_EQ(joysticks->query(1)->name, "Second");

  // The button is still held when the pad is unplugged, so the pad that takes over number 0 must
  // not inherit it.
  SDL_JoystickSetVirtualButton(first, SDL_CONTROLLER_BUTTON_A, 1);
  ASSERT_EQ(joysticks->query(0)->buttons, 1u);
  unplug(first);
  EXPECT_FALSE(joysticks->query(0));
  EXPECT_EQ(joysticks->query(1)->name, "Second");

  plugpad("First again");
  EXPECT_EQ(joysticks->query(0)->name, "First again");
  EXPECT_EQ(joysticks->query(0)->buttons, 0u);
  EXPECT_EQ(joysticks->query(1)->name, "Second");

  unplug(second);
  EXPECT_FALSE(joysticks->query(1));
  EXPECT_FALSE(joysticks->query(2));
}

// The reader over SDL: one pad held, the second number reads as no pad.
TEST_F(SdlJoysticksTest, ReaderSeesNoSecondPadWhileTheFirstIsPressed) {
  open();
  SDL_Joystick* pad = plugpad("Only pad");
  // This has to come before the TGamepad is made, as it calibrates then: the rest position becomes
  // 32768 + 4000 = 36768, and full right is only 65535 - 36768 = 28767 away from it.
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 4000);
  TGamepad gamepad(*joysticks);
  gamepad.SetDeadZone(0);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  gamepad.Update();
  EXPECT_EQ(gamepad.devicename(), "Only pad");
  EXPECT_TRUE(gamepad.GetButton(0));
  EXPECT_EQ(gamepad.POV(), (TPOVControl{.down = true, .right = true}));
  EXPECT_EQ(gamepad.X(), 878);  // Round(1000 / 32767 * (32767 - 4000)), from its calibrated rest

  gamepad.SetDeviceNr(1);
  gamepad.Update();
  EXPECT_EQ(gamepad.devicename(), "");
  EXPECT_FALSE(gamepad.GetButton(0));
  EXPECT_EQ(gamepad.POV(), TPOVControl{});
  EXPECT_EQ(gamepad.X(), 0);
}

}  // namespace
}  // namespace quillo
