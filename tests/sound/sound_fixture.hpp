#pragma once
// A game's sound set-up for the sound tests: a program folder with
// data/sfx.dat, a temporary game folder, the sound list of the state, the
// run's services with the sound commands, and their mixer rendered offline.

#include <memory>
#include <string>
#include <vector>

#include "common/files.hpp"
#include "engine/script/dispatch.hpp"
#include "engine/sound/sound_commands.hpp"
#include "engine/sound/sound_streams.hpp"
#include "engine/state/mainvars.hpp"
#include "platform/archive/zip_writer.hpp"
#include "tests/platform/audio/audio_fixture.hpp"
#include "tests/support/test_services.hpp"

namespace quillo {

struct SoundRig {
  TestServices doubles;
  Services& services = doubles.services;
  Mixer& mixer = services.mixer;
  OfflineAudioDevice device{mixer};
  TempFolder program, temp, scratch;
  ArchiveSession& archives = services.archives;
  std::unique_ptr<Mainvars> m = std::make_unique<Mainvars>();
  SoundSystem& sound = services.sound;

  SoundRig() {
    registersoundcommands(doubles.commands);
    device.start();
    m->programfolder = program.path().string();
    m->tempfolder = temp.path().string();
  }

  // Runs a statement as a script would.
  void run(std::string_view statement) { runscriptline(*m, services, statement); }

  // Adds `name` with extension `endung` to the sound list.
  void list(const std::string& name, const std::string& endung) {
    const int k = ++listed;
    m->soundmedia.name[k] = name;
    m->soundmedia.endung[k] = endung;
    m->soundmediacount = listed + 10;  // as game.001 counts them
  }

  // A WAV file's bytes.
  std::string wav(const Sound& s) {
    return read_file(write_wav(scratch, "sound.wav", s)).value();
  }

  // Writes data/sfx.dat holding `members`, encrypted with `password` when
  // one is given; the session reads it with that password.
  void write_sfx(const std::vector<ZipMember>& members, const std::string& password = "") {
    write_zip_archive(program.path() / "data" / "sfx.dat", members, password);
    if (!password.empty()) archives.set_password(password);
  }

  int listed = 0;
};

}  // namespace quillo
