#include "common/game_title.hpp"

#include <gtest/gtest.h>

namespace quillo {
namespace {

TEST(GameTitleTest, TheTitleBecomesAFolderName) {
  const std::string letters254(254, 'a');
  struct Case {
    std::string title;
    std::string folder;
  };
  const Case cases[] = {
      {"My Game: Act 2?", "My Game Act 2"},
      {"Space: The Game", "Space The Game"},
      {"a\"*/:<>?\\|b", "ab"},
      {"???", ""},
      {"", ""},
      {".", ""},
      {"..", ""},
      {"...", ""},
      {" . .", ""},
      {"..x", "..x"},
      {"Tab\there\x7f", "Tabhere"},
      {"Caf\xe9", "Caf\xc3\xa9"},  // code page 1252 to UTF-8
      {std::string(300, 'a'), std::string(255, 'a')},
      // A character whose UTF-8 bytes would pass the limit is left out whole.
      {letters254 + "\xe9" + "b", letters254},
      {letters254 + "b\xe9", letters254 + "b"},
  };
  for (const Case& c : cases) EXPECT_EQ(cleantitle(c.title, codepage(1252)), c.folder) << c.title;
}

}  // namespace
}  // namespace quillo
