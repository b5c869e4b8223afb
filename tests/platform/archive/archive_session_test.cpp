/*
 * Checks a session that opens archives by path, keeps each one open for later calls and applies
 * one password to them all, whether they were opened before or after it was set.
 */
#include "platform/archive/archive_session.hpp"

#include <gtest/gtest.h>

#include "platform/archive/zip_writer.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillo {
namespace {

TEST(ArchiveSession, PasswordStaysSetForEveryArchive) {
  TempFolder dir;
  write_zip_archive(dir.path() / "gfx.dat", {{"a.png", "A", true}}, "key");
  write_zip_archive(dir.path() / "sfx.dat", {{"b.wav", "B", true}}, "key");
  ArchiveSession session;
  Archive& gfx = session.open(dir.path() / "gfx.dat");
  // Opening needs no password; only reading the encrypted member does.
  EXPECT_THROW(gfx.read("a.png"), ArchiveError);

  session.set_password("key");
  EXPECT_EQ(session.password(), "key");
  EXPECT_EQ(gfx.read("a.png"), "A");  // opened before the password was set
  EXPECT_EQ(session.open(dir.path() / "sfx.dat").read("b.wav"), "B");
}

TEST(ArchiveSession, OpensEachArchiveOnceAndRetriesFailures) {
  TempFolder dir;
  ArchiveSession session;
  EXPECT_THROW(session.open(dir.path() / "gfx.dat"), ArchiveError);
  // The failed open must not be remembered, so the same path works once the file exists.
  write_zip_archive(dir.path() / "gfx.dat", {{"a.png", "A"}});
  Archive& first = session.open(dir.path() / "gfx.dat");
  EXPECT_EQ(&session.open(dir.path() / "gfx.dat"), &first);
  EXPECT_EQ(first.read("A.PNG"), "A");
}

}  // namespace
}  // namespace quillo
