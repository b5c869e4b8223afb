#pragma once
// EngineVars: everything the engine knows besides the world records, each
// field with its start value. A default-constructed EngineVars is the state
// at process start, before the game data is read.

#include "engine/state/audio_vars.hpp"
#include "engine/state/effects_vars.hpp"
#include "engine/state/input_vars.hpp"
#include "engine/state/mouse_vars.hpp"
#include "engine/state/overlay_vars.hpp"
#include "engine/state/room_vars.hpp"
#include "engine/state/screen_vars.hpp"
#include "engine/state/script_vars.hpp"
#include "engine/state/shell_vars.hpp"
#include "engine/state/text_vars.hpp"

namespace quillo {

struct EngineVars : ShellVars,
                    ScreenVars,
                    ScriptVars,
                    TextVars,
                    AudioVars,
                    EffectsVars,
                    RoomVars,
                    OverlayVars,
                    MouseVars,
                    InputVars {};

// Sizes the tables indexed by screen position for a game of width x height
// pixels: `fpsgraph` by column 1..width, `effects.heatrows` by row
// 0..height. Their entries start at 0.
void size_screen_tables(EngineVars& vars, int width, int height);

}  // namespace quillo
