/*
 * Checks a pool of archive handles that are lent out under leases or taken from the pool for good.
 * The tests write an encrypted archive to a temporary folder, borrow it in successive scopes and
 * tell handles apart by address, which shows when an idle one is reused and when another is
 * opened.
 */
#include "platform/archive/archive_handles.hpp"

#include <gtest/gtest.h>

#include <set>

#include "platform/archive/zip_writer.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillo {
namespace {

// A handle is known by its member list, which moves with it.
const void* identity(const Archive& archive) { return &archive.members(); }

TEST(ArchiveHandles, AHandleGivenBackIsLentAgainAndOnlyABusyOneIsOpenedAnew) {
  TempFolder dir;
  write_zip_archive(dir.path() / "sfx.dat", {{"Door.wav", "creak", true}}, "key");
  const ArchiveFile sfx{dir.path() / "sfx.dat", "key"};
  ArchiveHandles handles;
  const void* first = nullptr;
  const void* second = nullptr;
  {
    const ArchiveHandles::Lease a = handles.borrow(sfx);
    first = identity(*a);
    EXPECT_EQ(a->read("door.wav"), "creak");
  }
  {
    const ArchiveHandles::Lease a = handles.borrow(sfx);
    // The lease a still holds the first handle here, so this borrow must come up with another.
    const ArchiveHandles::Lease b = handles.borrow(sfx);
    EXPECT_EQ(identity(*a), first);
    second = identity(*b);
    EXPECT_NE(second, first);
    EXPECT_EQ(b->read("DOOR.WAV"), "creak");
  }
  // Both are idle now, and taken for good one at a time.
  std::set<const void*> taken;
  for (int k = 0; k < 2; ++k) {
    std::optional<Archive> archive = handles.take(sfx.file);
    ASSERT_TRUE(archive);
    taken.insert(identity(*archive));
  }
  EXPECT_EQ(taken, (std::set<const void*>{first, second}));
  // Both handles have left the pool, so a third take finds nothing, as does one for a file never
  // borrowed.
  EXPECT_FALSE(handles.take(sfx.file));
  EXPECT_FALSE(handles.take(dir.path() / "gfx.dat"));
}

TEST(ArchiveHandles, AFileThatCannotBeOpenedThrowsAndLeavesNoHandle) {
  TempFolder dir;
  ArchiveHandles handles;
  const ArchiveFile missing{dir.path() / "gfx.dat", std::nullopt};
  EXPECT_THROW(handles.borrow(missing), ArchiveError);
  EXPECT_FALSE(handles.take(missing.file));
}

}  // namespace
}  // namespace quillo
