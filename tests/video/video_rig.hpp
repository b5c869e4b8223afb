#pragma once
// A game's video set-up for the video tests: a program folder whose
// data/movie.dat the test fills, a temporary game folder, the video list of
// the state, and the run's services with the video commands, their mixer
// rendered offline.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/files.hpp"
#include "engine/script/dispatch.hpp"
#include "engine/video/video_commands.hpp"
#include "platform/archive/zip_writer.hpp"
#include "platform/audio/offline_audio_device.hpp"
#include "platform/video/ffmpeg_video_player.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/support/test_services.hpp"
#include "tests/support/video_file.hpp"

namespace quillo {

// The test video: 1.2 s of 64 x 48 MJPEG pictures at 25 a second, each of
// one colour, with a tone of 441 Hz as 22050 Hz PCM, in AVI.
inline std::string testvideo() {
  TempFolder scratch;
  write_video_file(scratch.path() / "v.avi", {});
  return read_file(scratch.path() / "v.avi").value();
}

struct VideoRig {
  TestServices doubles;
  Services& services = doubles.services;
  OfflineAudioDevice device{services.mixer};
  TempFolder program, temp;
  std::unique_ptr<Mainvars> m = std::make_unique<Mainvars>();
  Mainvars& vars = *m;

  VideoRig() {
    registervideocommands(doubles.commands);
    device.start();
    vars.programfolder = program.path().string();
    vars.tempfolder = temp.path().string();
    vars.screenmode = 1;
    vars.viewport = {0, 0, 640, 480};
  }

  // From now on videos play through the ffmpeg player, their sound through
  // the mixer.
  FfmpegVideoPlayer& useffmpeg() {
    auto player = std::make_unique<FfmpegVideoPlayer>(&services.mixer);
    FfmpegVideoPlayer& made = *player;
    services.video.player = std::move(player);
    return made;
  }

  // Adds entry `name` with extension `endung` to the video list.
  void list(const std::string& name, const std::string& endung) {
    const int k = ++listed;
    vars.moviemedia.name[k] = name;
    vars.moviemedia.endung[k] = endung;
  }

  void write_movies(const std::vector<ZipMember>& members) {
    write_zip_archive(program.path() / "data" / "movie.dat", members);
  }

  void run(std::string_view statement) { runscriptline(vars, services, statement); }

  bool logged(const std::string& text) const {
    for (const std::string& line : vars.konsole.liste)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  int listed = 0;
};

}  // namespace quillo
