#pragma once
// The script's sound commands: sound effects ("playsound", "stopsound"),
// looping sounds ("loopsound", "loopstop"), the volumes ("soundvolume",
// "speechvolume"), the default effect preset ("setdsp"), sounds extracted
// ahead ("extractsound") and walking sounds ("setwalksound"); with the music
// commands of music.hpp and the spoken lines of speech.hpp.

#include "engine/script/services.hpp"

namespace quillo {

// Sets the handlers of the sound, music and speech commands.
void registersoundcommands(CommandTable& table);

}  // namespace quillo
