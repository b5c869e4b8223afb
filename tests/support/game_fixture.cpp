/*
 * Helpers for tests that change a generated game as text before it is packed. Members are found by
 * name through one shared search, so editing a member and taking its bytes fail alike on an
 * unknown name.
 */
#include "tests/support/game_fixture.hpp"

#include <stdexcept>

#include "common/text.hpp"
#include "engine/state/gamedata_layout.hpp"
#include "platform/archive/zip_writer.hpp"

namespace quillo {

void setscreen(Mainvars& vars, int width, int height) {
  vars.screenwidth = width;
  vars.screenheight = height;
  size_screen_tables(vars, width, height);
}

namespace {

// The auto& result keeps the constness of the list, so one search serves both the editing and the
// reading caller.
template <class Members>
auto& findmember(Members& members, std::string_view name) {
  for (auto& m : members)
    if (m.name == name) return m;
  throw std::out_of_range("no member " + std::string(name));
}

}  // namespace

MemberText& member(std::vector<MemberText>& members, std::string_view name) {
  return findmember(members, name);
}

std::string memberbytes(const std::vector<MemberText>& members, std::string_view name) {
  return join_lines(findmember(members, name).lines);
}

size_t linestarting(const std::vector<std::string>& lines, std::string_view start) {
  for (size_t k = 0; k < lines.size(); ++k)
    if (lines[k].starts_with(start)) return k;
  throw std::out_of_range("no line starting with " + std::string(start));
}

std::string walkmapart(const std::vector<std::string>& rows, bool fine) {
  const size_t columns = fine ? Rwalkmap::columns : layout::coarsecolumns;
  const size_t height = fine ? Rwalkmap::rows : layout::coarserows;
  std::string line;
  // Columns form the outer loop, and each cell adds two digits, blocked then script: "s" gives 01
  // and "S" gives 11. A coarse line is thus 96 x 48 x 2 = 9216 characters.
  for (size_t x = 0; x < columns; ++x)
    for (size_t y = 0; y < height; ++y) {
      // Short or missing rows count as "#".
      const char c = y < rows.size() && x < rows[y].size() ? rows[y][x] : '#';
      line += (c == '#' || c == 'S') ? '1' : '0';
      line += (c == 's' || c == 'S') ? '1' : '0';
    }
  return line;
}

void writemediaarchive(const std::filesystem::path& file,
                       const std::vector<std::pair<std::string, std::string>>& files,
                       std::string_view password) {
  std::vector<ZipMember> members;
  for (const auto& [name, bytes] : files) members.push_back({name, bytes, !password.empty()});
  write_zip_archive(file, members, password);
}

}  // namespace quillo
