/*
 * Checks reading zip archives, whole members at a time or as a stream, and writing them. Archives
 * are built with the zip writer, mostly in memory, then opened as they are or after some bytes
 * have been changed. Two helpers turn a whole read and a streamed read into either the bytes or
 * the error text, so the tests can demand that both ways give the same result for good and damaged
 * members alike.
 */
#include "platform/archive/archive.hpp"

#include <gtest/gtest.h>

#include "platform/archive/member_stream.hpp"
#include "platform/archive/zip_writer.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillo {
namespace {

// Bytes that do not compress away, so reads cross several chunks.
std::string noise(std::size_t size) {
  // A linear congruential generator with a fixed start value, so equal sizes give equal bytes and
  // a test can call this again for the expected content. The top byte is used because the low bits
  // of such a generator repeat after short periods.
  std::string bytes(size, '\0');
  std::uint32_t x = 12345;
  for (char& b : bytes) {
    x = x * 1103515245u + 12345u;
    b = static_cast<char>(x >> 24);
  }
  return bytes;
}

// A true third field marks a member as encrypted. The last entry gives its length of 3 because a
// string built from the bare literal would end at the zero byte.
const std::vector<ZipMember> mixed = {
    {"game.001", "3.6\r\nline\r\n"},
    {"empty.txt", ""},
    {"big.bin", noise(300000)},
    {"Secret.TXT", "hidden text", true},
    {"secret-empty", "", true},
    {"\xE4rger.wav", std::string("a\0b", 3)},
};

TEST(Archive, ReadsPlainAndEncryptedMembersFromFileAndMemory) {
  TempFolder dir;
  write_zip_archive(dir.path() / "mixed.dat", mixed, "pass\xE9word");
  std::vector<Archive> opened;
  opened.push_back(Archive::open_file(dir.path() / "mixed.dat"));
  opened.push_back(Archive::open_memory(zip_archive(mixed, "pass\xE9word"), "mixed.dat"));
  for (Archive& archive : opened) {
    archive.set_password("pass\xE9word");
    ASSERT_EQ(archive.members().size(), mixed.size());
    for (std::size_t i = 0; i < mixed.size(); ++i) {
      const ArchiveMember& m = archive.members()[i];
      EXPECT_EQ(m.name, mixed[i].name);
      EXPECT_EQ(m.size, mixed[i].bytes.size());
      EXPECT_EQ(m.encrypted, mixed[i].encrypted);
      EXPECT_EQ(archive.read(mixed[i].name), mixed[i].bytes) << mixed[i].name;
    }
  }
}

TEST(Archive, FindsNamesIgnoringAsciiCaseOnly) {
  Archive archive = Archive::open_memory(
      zip_archive({{"Game.001", "a"}, {"ROOM.PNG", "b"}, {"\xE4pfel.png", "c"}, {"Pic.png", "d"},
                   {"PIC.PNG", "e"}}),
      "gfx.dat");
  // An empty index means no match. The bytes E4 and C4 differ by 0x20, just as ASCII letters of
  // two cases do, yet must not match, while E4 followed by PFEL.PNG still finds the third member.
  const struct {
    const char* name;
    std::optional<std::size_t> index;
  } cases[] = {
      {"game.001", 0},      {"GAME.001", 0},        {"room.png", 1},
      {"\xE4PFEL.PNG", 2},  {"\xC4pfel.png", {}},   {"pic.png", 3},  // first of two equal names
      {"room", {}},         {"room.png ", {}},      {"", {}},
      {"missing.png", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(archive.find(c.name), c.index) << c.name;
  EXPECT_EQ(archive.read("pIC.png"), "d");
  EXPECT_EQ(archive.read("nothing.txt"), std::nullopt);
}

TEST(Archive, WrongOrMissingPasswordIsAnError) {
  Archive archive = Archive::open_memory(
      zip_archive({{"plain.txt", "open"}, {"locked.txt", noise(5000), true}}, "right"), "sfx.dat");
  EXPECT_THROW(archive.read("locked.txt"), ArchiveError);
  // A failed read leaves the archive usable, so the same object goes on to read the plain member
  // and, with the right password, the locked one.
  archive.set_password("wrong");
  EXPECT_THROW(archive.read("locked.txt"), ArchiveError);
  EXPECT_EQ(archive.read("plain.txt"), "open");
  archive.set_password("right");
  EXPECT_EQ(archive.read("locked.txt"), noise(5000));
}

TEST(Archive, DamagedArchivesAreErrors) {
  const std::string good = zip_archive({{"a.bin", noise(20000)}, {"b.txt", "bee"}});
  std::string flipped = good;
  // These bytes lie inside the data of a.bin, past its short header and far before b.txt and the
  // directory. The archive therefore still opens, and only reading a.bin fails.
  for (std::size_t i = 100; i < 200; ++i) flipped[i] = static_cast<char>(~flipped[i]);

  const struct {
    const char* what;
    std::string bytes;
  } unopenable[] = {
      {"no zip", "hello, world"},
      {"cut in half", good.substr(0, good.size() / 2)},
      {"end record cut", good.substr(0, good.size() - 10)},
  };
  TempFolder dir;
  for (const auto& c : unopenable) {
    EXPECT_THROW(Archive::open_memory(c.bytes, "bad.dat"), ArchiveError) << c.what;
    dir.write("bad.dat", c.bytes);
    EXPECT_THROW(Archive::open_file(dir.path() / "bad.dat"), ArchiveError) << c.what;
  }
  EXPECT_THROW(Archive::open_file(dir.path() / "missing.dat"), ArchiveError);

  Archive damaged = Archive::open_memory(flipped, "bad.dat");
  EXPECT_THROW(damaged.read("a.bin"), ArchiveError);
  EXPECT_EQ(damaged.read("b.txt"), "bee");
}

// The archive with `size` written as the uncompressed size of member
// `name`, in its local header and in the central directory.
std::string withstatedsize(std::string bytes, const std::string& name, std::uint32_t size) {
  // Offsets count from the signature: the size sits at 22 and the name at 30 in a local header, at
  // 24 and 46 in a central directory entry.
  const struct {
    const char* signature;
    std::size_t sizeat, nameat;
  } headers[] = {{"PK\x03\x04", 22, 30}, {"PK\x01\x02", 24, 46}};
  for (const auto& h : headers) {
    for (std::size_t at = bytes.find(h.signature); at != std::string::npos; at = bytes.find(h.signature, at + 4)) {
      // Skips the headers of other members, so only the named one gets a new size.
      if (bytes.compare(at + h.nameat, name.size(), name) != 0) continue;
      // Zip stores numbers with the lowest byte first: 20001 is 0x4E21 and is written as 21 4E 00
      // 00.
      for (int k = 0; k < 4; ++k) bytes[at + h.sizeat + k] = static_cast<char>(size >> (8 * k));
    }
  }
  return bytes;
}

TEST(Archive, AMemberWhoseDataDisagreesWithItsStatedSizeIsRefused) {
  const std::string good = zip_archive({{"a.bin", noise(20000)}, {"b.txt", "bee"}});
  // Data that inflates past its size, that ends short of it, and a size
  // far beyond any buffer that would be trusted to it.
  for (std::uint32_t stated : {19999u, 20001u, 0x7FFFFFF0u}) {
    const Archive archive = Archive::open_memory(withstatedsize(good, "a.bin", stated), "bad.dat");
    // Makes sure the changed size was really taken in, so that the error below comes from the
    // mismatch.
    ASSERT_EQ(archive.members()[0].size, stated);
    EXPECT_THROW(archive.read("a.bin"), ArchiveError) << stated;
    EXPECT_EQ(archive.read("b.txt"), "bee") << stated;
  }
}

// What reading the member whole says of it: its bytes, or its error.
std::string wholeread(const Archive& archive, const std::string& name) {
  try {
    // The name must exist in the archive, since the empty result for an unknown name is not
    // checked here.
    return *archive.read(name);
  } catch (const ArchiveError& error) {
    return error.what();
  }
}

// What a stream of the member gives: its bytes once finished, or its error.
std::string streamed(const Archive& archive, const std::string& name) {
  MemberStream stream(archive, *archive.find(name));
  try {
    stream.finish();
    // Copied into a string because the stream behind the view ends with this function.
    return std::string(stream.waitfor(stream.size()));
  } catch (const ArchiveError& error) {
    return error.what();
  }
}

TEST(MemberStream, ArrivesInPiecesAsAWholeReadGivesIt) {
  const std::string big = noise(1500000);
  const Archive archive =
      Archive::open_memory(zip_archive({{"big.bin", big}, {"small.txt", "bee"}, {"empty", ""}}), "game.dat");
  MemberStream stream(archive, 0);
  ASSERT_EQ(stream.size(), big.size());
  for (std::size_t end : {std::size_t{0}, std::size_t{1}, std::size_t{600000}, big.size() - 1, big.size()}) {
    const std::string_view arrived = stream.waitfor(end);
    // More bytes than asked for may have arrived, so the comparison covers whatever is there and
    // not just the first `end` bytes.
    ASSERT_GE(arrived.size(), end);
    EXPECT_EQ(arrived, std::string_view(big).substr(0, arrived.size())) << end;
  }
  stream.finish();
  for (const char* name : {"big.bin", "small.txt", "empty"}) EXPECT_EQ(streamed(archive, name), wholeread(archive, name));
  // A stream left early stops inflating.
  MemberStream left(archive, 0);
  // Waits for one byte of 1500000, then lets the stream go out of scope. The archive was declared
  // earlier, so it outlives the stream.
  left.waitfor(1);
}

TEST(MemberStream, ADamagedMemberFailsAsAWholeReadDoes) {
  // Data damaged after several pieces, and stated sizes the data does not
  // have.
  std::string flipped = zip_archive({{"a.bin", noise(2000000)}, {"b.txt", "bee"}});
  // Noise hardly shrinks, so this offset is still within the data of a.bin, about three quarters
  // in, and b.txt stays intact.
  for (std::size_t i = 1500000; i < 1500100; ++i) flipped[i] = static_cast<char>(~flipped[i]);
  std::vector<std::string> damaged = {flipped};
  const std::string good = zip_archive({{"a.bin", noise(20000)}, {"b.txt", "bee"}});
  for (std::uint32_t stated : {19999u, 20001u, 0x7FFFFFF0u}) damaged.push_back(withstatedsize(good, "a.bin", stated));
  for (const std::string& bytes : damaged) {
    const Archive archive = Archive::open_memory(bytes, "bad.dat");
    const std::string error = wholeread(archive, "a.bin");
    // Without this check, two reads that both succeeded would also compare equal below.
    ASSERT_TRUE(error.starts_with("Cannot read a.bin from bad.dat: ")) << error;
    EXPECT_EQ(streamed(archive, "a.bin"), error);
    EXPECT_EQ(streamed(archive, "b.txt"), "bee");
  }
}

TEST(ZipWriter, WritesAnEmptyArchive) {
  EXPECT_TRUE(Archive::open_memory(zip_archive({}), "movie.dat").members().empty());
}

TEST(ZipWriter, RefusesWhatItCannotWrite) {
  // An encrypted member needs a password, and none is given here.
  EXPECT_THROW(zip_archive({{"a.txt", "x", true}}), ArchiveError);
  // Only an exact repeat of a name is refused; names that differ in case, such as Pic.png and
  // PIC.PNG above, can be written together.
  EXPECT_THROW(zip_archive({{"a.txt", "x"}, {"a.txt", "y"}}), ArchiveError);
}

}  // namespace
}  // namespace quillo
