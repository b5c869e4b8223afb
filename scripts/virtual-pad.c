/* A gamepad for trying the engine on a machine without one (and without
 * /dev/uinput): preloaded into quilloengine, it plugs in one of SDL's
 * virtual joysticks the first time the engine reads its pads, and before
 * every read sets the pad from a text file of three numbers: the left
 * stick's x and y (-32768..32767) and the held buttons as bits (1 A, 2 B).
 * A missing or unreadable file leaves the pad as it stands.
 *
 *   cc -shared -fPIC -o virtual-pad.so scripts/virtual-pad.c \
 *      $(pkg-config --cflags sdl2) -ldl
 *   echo "0 0 0" > /tmp/pad
 *   VIRTUAL_PAD=/tmp/pad LD_PRELOAD=$PWD/virtual-pad.so quilloengine
 *   echo "32767 0 0" > /tmp/pad   # the cursor runs right
 */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>

static SDL_Joystick* pad;
static int tried;

static void setpad(void) {
  const char* path = getenv("VIRTUAL_PAD");
  FILE* file = path ? fopen(path, "r") : NULL;
  if (!file) return;
  int x = 0, y = 0, buttons = 0;
  if (fscanf(file, "%d %d %d", &x, &y, &buttons) == 3) {
    SDL_JoystickSetVirtualAxis(pad, 0, (Sint16)x);
    SDL_JoystickSetVirtualAxis(pad, 1, (Sint16)y);
    for (int b = 0; b < 2; ++b) SDL_JoystickSetVirtualButton(pad, b, (buttons >> b) & 1);
  }
  fclose(file);
}

void SDL_JoystickUpdate(void) {
  static void (*update)(void);
  if (!update) update = (void (*)(void))dlsym(RTLD_NEXT, "SDL_JoystickUpdate");
  if (!tried) {
    tried = 1;
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 1);
    if (device >= 0) pad = SDL_JoystickOpen(device);
    if (!pad) fprintf(stderr, "virtual-pad: %s\n", SDL_GetError());
  }
  if (pad) setpad();
  update();
}
