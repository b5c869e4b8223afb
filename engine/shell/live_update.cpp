/*
 * Polls the program folder for the authoring tool's two files and replaces one script list of the
 * running game in place. liveupdate decides whether an update file is settled and not yet applied,
 * applyupdate splits its text into a header line and a body, and the header's first character
 * picks the lookup that leads to replacescript. An update acts once: the file is deleted
 * afterwards, or its stamp is kept when that fails.
 */
#include "engine/shell/live_update.hpp"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "common/files.hpp"
#include "common/numbers.hpp"
#include "common/text.hpp"
#include "engine/state/console.hpp"
#include "engine/state/lookups.hpp"
#include "engine/state/script_lists.hpp"

namespace quillo {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view updatefile = "updatescript.txt";
constexpr size_t maxname = 999;  // the header's characters 2 to 1000
constexpr auto settling = std::chrono::milliseconds(200);

// The script's lines: every line of the text, a last line break ending no
// further line; one empty line when there is no text.
TStringList scriptlines(std::string_view text) {
  TStringList lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    // npos + 1 would wrap to 0 and read the last line again for ever, so that line empties the
    // text instead. "a\r\nb\n" gives the two lines a and b.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  if (lines.empty()) lines.emplace_back();
  return lines;
}

void replacescript(Mainvars& vars, std::string_view body, int kind, int index, int sub = 0, int row = 0) {
  TStringList* list = scriptlist(vars, kind, index, sub, row);
  // Callers pass a lookup's index on unchecked; a target without a list changes nothing.
  if (!list) return;
  *list = scriptlines(body);
  stripcomments(vars, kind, index, sub, row);
}

void received(Mainvars& vars, std::string_view what) {
  konsoleadd(vars, std::string(1, konsolemark) + "Script-Update received for " + std::string(what));
}

// The number in `text`, or nothing said on the console.
std::optional<int> headernumber(Mainvars& vars, std::string_view text) {
  const std::optional<int64_t> n = parse_int(text);
  if (!n) konsolefault(vars, std::string(updatefile) + ": \"" + std::string(text) + "\" is no number; the update is ignored.");
  // A number that does not fit an int is dropped without a console line, as the cast below would
  // alter it.
  if (!n || *n < INT32_MIN || *n > INT32_MAX) return std::nullopt;
  return static_cast<int>(*n);
}

void roomobjectupdate(Mainvars& vars, std::string_view target, std::string_view body) {
  received(vars, "Roomobject.");
  const std::optional<int> n = headernumber(vars, target.substr(0, 3));
  if (!n) return;
  // The number takes the first three characters: "123kitchen" means object 123 of the room
  // kitchen.
  const std::string_view roomname = target.size() > 3 ? target.substr(3) : std::string_view();
  for (int r = vars.rooms.lo(); r <= vars.rooms.hi(); ++r) {
    const Rroomobj* object = vars.rooms[r].objekt.get(*n);
    // The search goes on past a room of that name whose object is missing or has an empty
    // instance.
    if (vars.rooms[r].name != roomname || !object || object->instance.empty()) continue;
    replacescript(vars, body, 5, r, *n);
    return;
  }
}

void walkcellupdate(Mainvars& vars, std::string_view target, std::string_view body) {
  received(vars, "Walkmapscript.");
  const std::optional<int> column = headernumber(vars, target.substr(0, 3));
  // In "100200cellar" the column is 100, the row 200 and the room cellar. The min keeps substr
  // from throwing when the target is shorter than three characters.
  const std::optional<int> row = column ? headernumber(vars, target.substr(std::min<size_t>(3, target.size()), 3))
                                        : std::nullopt;
  if (!row) return;
  const int r = roomindex(vars, target.size() > 6 ? target.substr(6) : std::string_view());
  if (r == -1 || !Rwalkmap::valid(*column, *row)) return;
  Rwalkmap& walkmap = vars.rooms[r].walkmap;
  // An update can give a script to a cell that had none.
  if (!walkmap.get(*column, *row)->hasscript) {
    walkmap.edit(*column, *row)->hasscript = 1;
    walkmap.editscript(*column, *row)->clear();
  }
  replacescript(vars, body, 6, r, *column, *row);
}

}  // namespace

void applyupdate(Mainvars& vars, std::string_view text) {
  const size_t end = text.find('\n');
  std::string_view header = text.substr(0, end);
  if (!header.empty() && header.back() == '\r') header.remove_suffix(1);
  const std::string_view body = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  // An empty header has no kind character, and substr(1) on it would throw.
  if (header.empty()) return;
  const std::string target = lowercase(header.substr(1, maxname));
  // These digits are the file's own codes, not the list kinds replacescript takes: '8' is a room,
  // whose list kind is 1.
  switch (header[0]) {
    case '0':
      received(vars, "Script : " + target + ".");
      replacescript(vars, body, 2, cutsceneindex(vars, target));
      break;
    case '1':
      received(vars, "Item : " + target + ".");
      replacescript(vars, body, 3, itemindex(vars, target));
      break;
    case '8':
      received(vars, "Room : " + target + ".");
      replacescript(vars, body, 1, roomindex(vars, target));
      break;
    case '7': {
      received(vars, "Character : " + target + ".");
      const std::optional<int> n = headernumber(vars, target);
      const Rroomchar* character = n ? vars.roomchars.get(*n) : nullptr;
      if (character && !character->instance.empty()) replacescript(vars, body, 4, *n);
      break;
    }
    case '6':
      roomobjectupdate(vars, target, body);
      break;
    case '5':
      walkcellupdate(vars, target, body);
      break;
    default:
      break;
  }
}

void liveupdate(Mainvars& vars) {
  if (vars.tickcount != 10) return;
  const fs::path folder = vars.programfolder;
  std::error_code error;
  if (fs::exists(folder / "twowhales", error)) {
    // Deleted before the close is asked for, so the next start does not find it and end at once.
    fs::remove(folder / "twowhales", error);
    requestclose(vars);
  }
  const fs::path file = folder / updatefile;
  const fs::file_time_type changed = fs::last_write_time(file, error);
  if (error || changed > fs::file_time_type::clock::now() - settling) return;
  const FileStamp stamp{changed.time_since_epoch().count(), fs::file_size(file, error)};
  // A match in time and size is the update that could not be deleted; a file written anew gets
  // another stamp and is applied.
  if (vars.keptupdate == stamp) return;
  if (const std::optional<std::string> text = read_file(file)) {
    applyupdate(vars, *text);
  } else {
    konsolefault(vars, std::string(updatefile) + " could not be read; the update is ignored.");
  }
  if (fs::remove(file, error)) {
    vars.keptupdate.reset();
  } else {
    vars.keptupdate = stamp;
    konsolefault(vars, std::string(updatefile) + " could not be deleted; it is not applied again.");
  }
}

}  // namespace quillo
