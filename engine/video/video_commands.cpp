#include "engine/video/video_commands.hpp"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "common/files.hpp"
#include "common/numbers.hpp"
#include "common/text.hpp"
#include "engine/script/dispatch.hpp"
#include "engine/state/console.hpp"
#include "engine/state/media_lists.hpp"
#include "engine/video/video_screen.hpp"

namespace quillo {

namespace {

// The file of the video list's entry `name` in the temporary game folder,
// extracted from data/movie.dat the first time; nothing (with a console
// line) for a name the list lacks or a file that cannot be had.
std::optional<std::filesystem::path> videofile(Mainvars& m, Services& s, const std::string& name) {
  const int k = mediaentry(m.moviemedia, m.moviemedia.name.hi(), name);
  if (k == 0) {
    konsolefault(m, "Video not in the video list: " + name);
    return std::nullopt;
  }
  const std::string member = mediamember(m.moviemedia, k);
  std::optional<std::filesystem::path> file;
  if (is_safe_component(member)) {
    const std::string utf8 = to_utf8(member, s.cp);
    file = find_nocase(m.tempfolder, utf8);
    if (!file) {
      extractmedia(m, s.archives, s.cp, "movie.dat", {member});
      file = find_nocase(m.tempfolder, utf8);
    }
  }
  if (!file) konsolefault(m, "Video file not found: " + member);
  return file;
}

// The longest a video is taken to run, in seconds. No game's video runs a
// day; a file that states more is damaged or hostile, and its length held
// here keeps the script's wait and the countdown in ticks within range.
constexpr double longestvideo = 24 * 60 * 60;

Flow playavicommand(Mainvars& m, Services& s, const Statement& st) {
  if (m.cutmode.incutscene && m.cutmode.jumpover) return Flow::next;
  if (m.videotime > 0) stopavi(m, s);
  const std::string name = lowercase(st.field(1));
  m.videorect = m.viewport;
  m.videopos = {m.viewport.Left, m.viewport.Top};
  // The picture shows only once the video plays: a name that finds nothing
  // leaves the game on screen.
  const std::optional<std::filesystem::path> file = videofile(m, s, name);
  if (!file) return Flow::next;
  VideoPlayer& player = *s.video.player;
  if (!player.open(file->string())) {
    konsolefault(m, "Video cannot be played: " + name + ": " + player.error());
    return Flow::next;
  }
  const double length = player.duration();
  const int seconds = roundint(length > 0 ? std::min(length, longestvideo) : 0) + 1;
  if (lowercase(st.field(2)) == "true") runscriptline(m, s, "wait (" + std::to_string(seconds) + ")");
  m.videotime = seconds * 50;
  return Flow::next;
}

Flow stopavicommand(Mainvars& m, Services& s, const Statement&) {
  stopavi(m, s);
  return Flow::next;
}

}  // namespace

void registervideocommands(CommandTable& table) {
  setcommand(table, Command::playavi, playavicommand);
  setcommand(table, Command::stopavi, stopavicommand);
}

void stopavi(Mainvars& m, Services& s) {
  if (m.videotime <= 0) return;
  s.video.player->stop();
  m.videotime = 0;
}

void countvideo(Mainvars& m, Services& s) {
  if (m.videotime > 0) m.videotime -= 1;
  if (m.videotime == 1) stopavi(m, s);
}

}  // namespace quillo
