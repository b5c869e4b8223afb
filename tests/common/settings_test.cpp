/*
 * Checks reading and writing "key = value" lines in real files of a temporary folder, and finding
 * folders from path and user-dirs text. A read takes the last line of a key, so a write changes
 * each line of that key, or appends one where there is none. A missing file or key reads as "-1".
 */
#include "common/settings.hpp"

#include <gtest/gtest.h>

#include "common/files.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillo {
namespace {

// Keys match whole and by case. One character after the equals sign is dropped as the separator
// whatever it is, so "=25" reads as 5, and a key with nothing behind it reads as empty, not as
// "-1".
TEST(Settings, ReadsTheLastMatchingLine) {
  TempFolder dir;
  const struct {
    const char* file;
    const char* key;
    const char* value;
  } cases[] = {
      {"Screenmode = 2\r\nScreenmode = 3\r\n", "Screenmode", "3"},
      {"Screenmode =25\r\n", "Screenmode", "5"},
      {"Screenmodes = 2\r\n", "Screenmode", "-1"},
      {"screenmode = 2\r\n", "Screenmode", "-1"},
      {"key = \r\n", "key", ""},
      {"a = 1\nb = two words\n", "b", "two words"},
  };
  for (const auto& c : cases) {
    dir.write("config.cfg", c.file);
    EXPECT_EQ(readsetting("config.cfg", dir.path(), c.key), c.value) << c.file;
  }
  EXPECT_EQ(readsetting("missing.cfg", dir.path(), "Screenmode"), "-1");
}

TEST(Settings, WritesEveryMatchingLineOrAppends) {
  TempFolder dir;
  dir.write("config.cfg", "Screenmode = 2\r\nDevice = 0\r\nScreenmode = 3\r\n");
  EXPECT_TRUE(writesetting("config.cfg", dir.path(), "Screenmode", "1"));
  EXPECT_EQ(read_file(dir.path() / "config.cfg"),
            "Screenmode = 1\r\nDevice = 0\r\nScreenmode = 1\r\n");
  EXPECT_TRUE(writesetting("config.cfg", dir.path(), "V-Sync", "1"));
  EXPECT_EQ(readsetting("config.cfg", dir.path(), "V-Sync"), "1");

  EXPECT_TRUE(writesetting("new.sav", dir.path(), "name", "text"));
  EXPECT_EQ(read_file(dir.path() / "new.sav"), "name = text\r\n");
}

TEST(Settings, RefusesLineBreaksAndKeepsTheOldFileOnFailure) {
  TempFolder dir;
  dir.write("nums.sav", "a = 1\r\n");
  EXPECT_FALSE(writesetting("nums.sav", dir.path(), "a", "2\r\nb = 3"));
  EXPECT_FALSE(writesetting("nums.sav", dir.path(), "a\nb", "2"));
  // A folder under the temporary file's name makes the write fail before the old file is replaced.
  std::filesystem::create_directory(dir.path() / "nums.sav.tmp");
  EXPECT_THROW(writesetting("nums.sav", dir.path(), "a", "2"), std::runtime_error);
  EXPECT_EQ(read_file(dir.path() / "nums.sav"), "a = 1\r\n");
}

TEST(Settings, ParentFolder) {
  EXPECT_EQ(parentfolder("/home/me/game/quilloengine"), "/home/me/game");
  EXPECT_EQ(parentfolder("quilloengine"), "");
}

// $HOME in the quoted value is replaced by the home passed in, and without a documents line the
// answer is empty.
TEST(Settings, DocumentsFolderFromUserDirs) {
  EXPECT_EQ(documents_from_user_dirs("# c\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", "/home/me"),
            "/home/me/Dokumente");
  EXPECT_EQ(documents_from_user_dirs("XDG_MUSIC_DIR=\"$HOME/Music\"\n", "/home/me"), "");
}

}  // namespace
}  // namespace quillo
