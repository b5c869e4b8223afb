/*
 * Loads game.dat into the game state member by member, in the order of their numbers, and
 * announces the steps through the loading text. The first member can stop the run by refusing the
 * version; readgameelements then takes the rest, pulling game.002 through a stream and the others
 * as whole strings. Archive errors come out as GameDataError, except in peekpassword, which turns
 * them into an empty result.
 */
#include "engine/state/gamedata_reader.hpp"

#include "engine/state/gamedata_layout.hpp"
#include "platform/archive/member_stream.hpp"

namespace quillo {

namespace {

void showloading(Mainvars& vars, LoadReport& report, std::string text) {
  vars.loadingtext = std::move(text);
  if (report.repaint) report.repaint();
}

// Nothing means the member is not in the archive; a damaged one throws, so callers can tell the
// two cases apart.
std::optional<std::string> optional(const Archive& gamedat, std::string_view name) {
  try {
    return gamedat.read(name);
  } catch (const ArchiveError& damaged) {
    throw GameDataError(damaged.what());
  }
}

std::string required(const Archive& gamedat, std::string_view name) {
  auto bytes = optional(gamedat, name);
  if (!bytes) throw GameDataError("game.dat has no member " + std::string(name));
  return std::move(*bytes);
}

// Reads game.002 as it inflates: the largest member is taken line by line
// while the rest of it is still arriving. Damaged data is reported as
// reading the member whole would, before any fault the lines show.
int streamgame002(Mainvars& vars, const Archive& gamedat, const Codepage& cp) {
  const auto index = gamedat.find(layout::game002);
  if (!index) throw GameDataError("game.dat has no member " + std::string(layout::game002));
  try {
    MemberStream stream(gamedat, *index);
    int objects;
    try {
      MemberLines in(std::string(layout::game002), stream);
      objects = readgame002(vars, in, cp);
    } catch (const GameDataError&) {
      // Reading on to the end lets damage further along surface first: an ArchiveError thrown here
      // replaces the line fault and is converted below.
      stream.finish();
      throw;
    }
    // Covers what lies behind the last line taken, too, so damage there still fails the load.
    stream.finish();
    return objects;
  } catch (const ArchiveError& damaged) {
    throw GameDataError(damaged.what());
  }
}

}  // namespace

bool opengamedata(Mainvars& vars, const Archive& gamedat, LoadReport& report) {
  showloading(vars, report, "Initializing engine...");
  showloading(vars, report, "Opening game.dat...");
  return readgame001(vars, required(gamedat, layout::game001));
}

std::optional<std::string> peekpassword(const Archive& gamedat) {
  try {
    if (const auto password = gamedat.read(layout::game005)) return readgame005(*password, passworddivisors());
  } catch (const std::exception&) {
    // Reported when game.005 is read in its turn.
  }
  return std::nullopt;
}

bool readgamedata(Mainvars& vars, const Archive& gamedat, ArchiveSession& media, const Codepage& cp,
                  LoadReport& report) {
  if (!opengamedata(vars, gamedat, report)) return false;
  readgameelements(vars, gamedat, media, cp, report);
  return true;
}

void readgameelements(Mainvars& vars, const Archive& gamedat, ArchiveSession& media, const Codepage& cp,
                      LoadReport& report) {
  showloading(vars, report, "Reading game elements...");
  report.objectcount = streamgame002(vars, gamedat, cp);

  showloading(vars, report, "Reading scripts...");
  report.scriptcount = readgame003(vars, required(gamedat, layout::game003));

  showloading(vars, report, "Reading languages...");
  const auto languages = optional(gamedat, layout::game004);
  // The view points into `languages`, which has to stay alive until readgame004 returns.
  readgame004(vars, languages ? std::optional<std::string_view>(*languages) : std::nullopt);

  // Without game.005 the session's password is left as it was.
  if (const auto password = optional(gamedat, layout::game005))
    media.set_password(readgame005(*password, passworddivisors()));

  readgame006(vars, required(gamedat, layout::game006));
}

}  // namespace quillo
