/*
 * Exercises the media list's name and endung columns, indexed from 1 to 15000, which take storage
 * only as far as the highest index written, and the lookups that search the names.
 */
#include "engine/state/media_list.hpp"

#include <gtest/gtest.h>

#include <iterator>
#include <stdexcept>

namespace quillo {
namespace {

TEST(MediaList, StorageReachesOnlyTheEntriesWritten) {
  Rmediaspeicher list;
  const Rmediaspeicher& read = list;
  EXPECT_EQ(read.name[15000], "");
  EXPECT_EQ(read.endung[15000], "");
  EXPECT_EQ(std::distance(read.name.begin(), read.name.end()), 0) << "reading gives no storage";
  EXPECT_EQ(list.endung.stored(), 0);

  list.name[3] = "Door";
  list.endung[3] = "png";
  // Writing index 3 alone stores slots 1 to 3; the skipped ones read as empty.
  EXPECT_EQ(std::distance(read.name.begin(), read.name.end()), 3);
  EXPECT_EQ(list.endung.stored(), 3);
  EXPECT_EQ(read.name[2], "");
  EXPECT_EQ(read.name[3], "Door");
  EXPECT_EQ(read.endung[3], "png");
  EXPECT_EQ(read.name[4], "");
}

TEST(MediaList, LookupsFollowTheWrites) {
  Rmediaspeicher list;
  list.name[2] = "Door";
  list.name[5] = "door";
  EXPECT_EQ(firstmedia(list, "DOOR"), 2);
  EXPECT_EQ(firstmediaexact(list, "door"), 5);
  // Overwriting a name must change the answers too: "door" moves on to slot 5 and "gate" is found
  // at 2.
  list.name[2] = "Gate";
  EXPECT_EQ(firstmedia(list, "door"), 5);
  EXPECT_EQ(firstmedia(list, "gate"), 2);
  EXPECT_EQ(firstmedia(list, ""), -1);
}

TEST(MediaList, IndexesOutsideTheBoundsAreRefused) {
  Rmediaspeicher list;
  for (int index : {0, 15001, -1}) {
    EXPECT_FALSE(list.name.valid(index)) << index;
    EXPECT_THROW(list.name[index], std::out_of_range) << index;
    // A refused write must throw before the column grows, so stored() is still 0 after the loop.
    EXPECT_THROW(list.endung[index] = "x", std::out_of_range) << index;
  }
  EXPECT_EQ(list.endung.stored(), 0);
}

}  // namespace
}  // namespace quillo
