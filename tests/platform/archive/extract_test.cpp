/*
 * Builds small zip archives in memory, extracts them into temporary folders and checks the files
 * on disk along with the returned ExtractResult. The naming rule under test is that a member lands
 * directly in the target folder, under a lower-case name decoded from the code page passed in. A
 * member that is absent, refused or failing must be reported while the others still come out.
 * files_below lists the folder afterwards, so a leftover file fails a test just as a lost one
 * does.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "common/files.hpp"
#include "platform/archive/archive.hpp"
#include "platform/archive/zip_writer.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillo {
namespace {
namespace fs = std::filesystem;

// Every file below `folder`, as a sorted list of relative paths.
std::vector<std::string> files_below(const fs::path& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_directory()) found.push_back(fs::relative(entry.path(), folder).string());
  }
  std::sort(found.begin(), found.end());
  return found;
}

const Codepage& cp1252 = codepage(1252);

TEST(Extract, AllMembersFlatUnderLowerCaseNames) {
  TempFolder dir;
  Archive archive = Archive::open_memory(
      zip_archive({{"Music1.OGG", "one"}, {"folder/", ""}, {"\xC4RGER.wav", "two"}, {"Locked.Txt", "three", true}},
                  "pw"),
      "music.dat");
  archive.set_password("pw");
  ExtractResult result = archive.extract_all(dir.path() / "music", cp1252);

  // Only the ASCII letters are lowered: byte C4 is a capital A umlaut in code page 1252 and stays
  // capital as UTF-8 C3 84, while RGER becomes rger.
  EXPECT_EQ(files_below(dir.path()),
            (std::vector<std::string>{"music/locked.txt", "music/music1.ogg", "music/\xC3\x84rger.wav"}));
  EXPECT_EQ(read_file(dir.path() / "music/\xC3\x84rger.wav"), "two");
  EXPECT_EQ(read_file(dir.path() / "music/locked.txt"), "three");
  // Four members went in; the directory entry folder/ counts neither as written nor as refused.
  EXPECT_EQ(result.written.size(), 3u);
  EXPECT_TRUE(result.missing.empty());
  EXPECT_TRUE(result.refused.empty());
  EXPECT_TRUE(result.messages.empty());
  EXPECT_EQ(extracted_path(dir.path(), "\xC4RGER.wav", cp1252), dir.path() / "\xC3\x84rger.wav");
}

TEST(Extract, NamedMembersAndPrefixes) {
  const Archive archive = Archive::open_memory(
      zip_archive({{"Walk1.png", "1"}, {"WALK2.png", "2"}, {"talk.png", "3"}, {"walk.txt", "4"}}), "gfx.dat");
  const struct {
    std::vector<std::string> names;  // empty: the prefix "walk" instead
    std::vector<std::string> files;
    std::vector<std::string> missing;
  } cases[] = {
      {{"TALK.PNG", "walk1.PNG", "nope.png"}, {"talk.png", "walk1.png"}, {"nope.png"}},
      {{}, {"walk.txt", "walk1.png", "walk2.png"}, {}},
  };
  for (const auto& c : cases) {
    TempFolder dir;
    // Case is ignored both for the prefix, which finds WALK2.png, and for the names asked for; a
    // name that matches nothing comes back in `missing`.
    ExtractResult result = c.names.empty() ? archive.extract_prefix("walk", dir.path(), cp1252)
                                           : archive.extract(c.names, dir.path(), cp1252);
    EXPECT_EQ(files_below(dir.path()), c.files);
    EXPECT_EQ(result.missing, c.missing);
  }
}

TEST(Extract, RefusesNamesThatLeaveTheFolder) {
  // The form of a name decides, not where it would end up: sub/x would stay inside the target, yet
  // it is refused like ../x.
  const char* unsafe[] = {"../x", "/x", "a\\..\\b", "c:x", "sub/x", "..\\x", ".."};
  for (const char* name : unsafe) {
    TempFolder dir;
    // The target lies one level down, so a file written to its parent by ../x would show up in the
    // listing of dir.
    fs::path target = dir.path() / "game";
    Archive archive = Archive::open_memory(zip_archive({{name, "evil"}, {"ok.txt", "fine"}}), "gfx.dat");
    for (const ExtractResult& result :
         {archive.extract_all(target, cp1252), archive.extract({name, "ok.txt"}, target, cp1252)}) {
      EXPECT_EQ(result.refused, std::vector<std::string>{name});
      ASSERT_EQ(result.messages.size(), 1u) << name;
      EXPECT_NE(result.messages[0].find(name), std::string::npos) << result.messages[0];
      EXPECT_EQ(result.written, std::vector<fs::path>{target / "ok.txt"});
    }
    EXPECT_EQ(files_below(dir.path()), std::vector<std::string>{"game/ok.txt"}) << name;
  }
}

TEST(Extract, FailedMemberLeavesNoFileAndTheOthersGoOn) {
  TempFolder dir;
  // Sits where LOCKED.TXT would land: a failed member must leave the older file's contents alone.
  dir.write("locked.txt", "old");
  Archive archive = Archive::open_memory(
      zip_archive({{"LOCKED.TXT", "new", true}, {"plain.txt", "ok"}}, "right"), "sfx.dat");
  archive.set_password("wrong");
  ExtractResult result = archive.extract_all(dir.path(), cp1252);

  ASSERT_EQ(result.messages.size(), 1u);
  EXPECT_NE(result.messages[0].find("LOCKED.TXT"), std::string::npos) << result.messages[0];
  EXPECT_TRUE(result.refused.empty());
  EXPECT_EQ(files_below(dir.path()), (std::vector<std::string>{"locked.txt", "plain.txt"}));
  EXPECT_EQ(read_file(dir.path() / "locked.txt"), "old");
}

TEST(Extract, AReplacedFileIsWholeAndItsReaderKeepsTheOld) {
  TempFolder dir;
  dir.write("song.ogg", "old");
  dir.write("song.ogg.tmp", "left by a crash");
  // Opened before extraction and read after it: the old text can only appear if the new data came
  // as a separate file put in place of this one, not written into it.
  std::ifstream reader(dir.path() / "song.ogg", std::ios::binary);
  const Archive archive =
      Archive::open_memory(zip_archive({{"SONG.OGG", "new"}, {"Fresh.ogg", "fresh"}}), "music.dat");
  ExtractResult result = archive.extract_all(dir.path(), cp1252);

  EXPECT_TRUE(result.messages.empty());
  // `written` follows the order of the archive, unlike the sorted listing below.
  EXPECT_EQ(result.written, (std::vector<fs::path>{dir.path() / "song.ogg", dir.path() / "fresh.ogg"}));
  EXPECT_EQ(files_below(dir.path()), (std::vector<std::string>{"fresh.ogg", "song.ogg"}));
  EXPECT_EQ(read_file(dir.path() / "song.ogg"), "new");
  EXPECT_EQ(read_file(dir.path() / "fresh.ogg"), "fresh");
  std::string kept;
  reader >> kept;
  EXPECT_EQ(kept, "old");
}

TEST(Extract, AFolderThatCannotBeMadeIsReportedForEachMember) {
  TempFolder dir;
  dir.write("game", "a file where the folder belongs");
  const Archive archive = Archive::open_memory(zip_archive({{"a.png", "a"}, {"b.png", "b"}}), "gfx.dat");
  ExtractResult result = archive.extract_all(dir.path() / "game", cp1252);

  EXPECT_TRUE(result.written.empty());
  // One message per member, although both fail for the same reason.
  ASSERT_EQ(result.messages.size(), 2u);
  EXPECT_NE(result.messages[0].find("game"), std::string::npos) << result.messages[0];
  EXPECT_EQ(read_file(dir.path() / "game"), "a file where the folder belongs");
}

}  // namespace
}  // namespace quillo
