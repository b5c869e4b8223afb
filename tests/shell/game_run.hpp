#pragma once
// A whole fixture game run in-process on a real canvas
// (SDL_VIDEODRIVER=offscreen): the game is written into a program folder and
// started up with a fixed clock.

#include <gtest/gtest.h>

#include "tests/platform/audio/audio_fixture.hpp"
#include "tests/support/engine_run.hpp"
#include "tests/support/game_folder.hpp"
#include "tests/support/loading_game.hpp"
#include "tests/support/pin_gl_libraries.hpp"

namespace quillo {

// The program folder of a fixture game, written before the engine starts.
struct WrittenGame {
  explicit WrittenGame(const GameFixture& fixture) {
    write_game_folder(program.path(), {});
    LoadingGameMedia media;
    media.sound = read_file(write_wav(scratch, "s.wav", sine(440, 0.1))).value();
    write_loading_game(program.path(), fixture, media);
  }

  TempFolder program, scratch;
};

struct GameRun : WrittenGame, EngineRun {
  explicit GameRun(const GameFixture& fixture) : WrittenGame(fixture), EngineRun(program.path()) {}
  ~GameRun() { pin_gl_libraries(); }

  bool reachplay() { return runtoplay(); }
};

}  // namespace quillo
