/*
 * Builds a folder name from a title byte by byte, dropping refused bytes and converting the rest
 * to UTF-8.
 */
#include "common/game_title.hpp"

#include <string_view>

namespace quillo {

namespace {

constexpr std::string_view refusedinnames = "\"*/:<>?\\|";

}  // namespace

std::string cleantitle(const std::string& title, const Codepage& cp) {
  std::string folder;
  for (char c : title) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127 || refusedinnames.find(c) != std::string_view::npos) continue;
    const std::string character = to_utf8(std::string_view(&c, 1), cp);
    // The limit counts UTF-8 bytes: at 254, a two-byte letter ends the name.
    if (folder.size() + character.size() > longestfoldername) break;
    folder += character;
  }
  if (folder.find_first_not_of(". ") == std::string::npos) return {};
  return folder;
}

}  // namespace quillo
