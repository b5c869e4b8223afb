#include "engine/state/gamedata_reader.hpp"

#include "engine/state/gamedata_layout.hpp"

namespace quillo {

namespace {

void showloading(Mainvars& vars, LoadReport& report, std::string text) {
  vars.loadingtext = std::move(text);
  if (report.repaint) report.repaint();
}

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
  report.objectcount = readgame002(vars, required(gamedat, layout::game002), cp);

  showloading(vars, report, "Reading scripts...");
  report.scriptcount = readgame003(vars, required(gamedat, layout::game003));

  showloading(vars, report, "Reading languages...");
  const auto languages = optional(gamedat, layout::game004);
  readgame004(vars, languages ? std::optional<std::string_view>(*languages) : std::nullopt);

  if (const auto password = optional(gamedat, layout::game005))
    media.set_password(readgame005(*password, passworddivisors()));

  readgame006(vars, required(gamedat, layout::game006));
}

}  // namespace quillo
