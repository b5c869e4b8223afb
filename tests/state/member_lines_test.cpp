#include "engine/state/member_lines.hpp"

#include <gtest/gtest.h>

#include "common/text.hpp"
#include "platform/archive/member_stream.hpp"
#include "platform/archive/zip_writer.hpp"

namespace quillo {
namespace {

TEST(MemberLines, LinesOfEveryLengthAroundAWord) {
  // Lines of 0 to 19 characters put the line ends at every place within the
  // eight-character words the reader tests; CR LF, LF and a last line
  // without an end all count.
  std::string text;
  for (int length = 0; length < 20; ++length)
    text += std::string(static_cast<size_t>(length), 'a' + length % 26) + (length % 3 ? "\n" : "\r\n");
  for (const std::string& ending : {std::string(), std::string("tail"), std::string(37, 'z')}) {
    const std::string member = text + ending;
    const std::vector<std::string> expected = split_lines(member);
    MemberLines in("game.002", member);
    std::vector<std::string> lines;
    while (!in.atend()) lines.emplace_back(in.next("a line"));
    EXPECT_EQ(lines, expected) << ending;
    EXPECT_EQ(in.lineno(), static_cast<int>(expected.size()));
    EXPECT_THROW(in.next("one more line"), GameDataError);
  }
}

TEST(MemberLines, LongLinesAmongShortOnes) {
  // Lines as long as a walk map between short ones, ends at every distance
  // from each other; a member of one long line without an end counts too.
  std::string text;
  int count = 0;
  for (size_t length : {0, 1, 63, 64, 65, 127, 128, 129, 200, 5000, 2, 3, 191, 192, 193, 0, 40000}) {
    ++count;
    text += std::string(length, static_cast<char>('a' + count % 26)) + (count % 2 ? "\n" : "\r\n");
  }
  for (const std::string& member : {text, text + std::string(300, 'w'), std::string(300, 'w')}) {
    const std::vector<std::string> expected = split_lines(member);
    MemberLines in("game.002", member);
    std::vector<std::string> lines;
    while (!in.atend()) lines.emplace_back(in.next("a line"));
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(in.lineno(), static_cast<int>(expected.size()));
  }
}

TEST(MemberLines, AMemberStillArrivingGivesTheLinesOfTheWhole) {
  // Far larger than one piece of the stream, with lines of every length
  // around the reader's blocks and long lines across the pieces' ends.
  std::string text;
  for (int round = 0; round < 400; ++round) {
    for (size_t length : {0, 1, 7, 8, 9, 63, 64, 65, 129, 1000}) text += std::string(length, 'a') + "\n";
    text += std::string(static_cast<size_t>(round % 7 ? 3 : 4000), 'w') + "\r\n";
  }
  text += std::string(700000, 'm') + "\n" + text + "tail";
  const Archive archive = Archive::open_memory(zip_archive({{"game.002", text}}), "game.dat");
  MemberStream stream(archive, 0);
  MemberLines in("game.002", stream);
  std::vector<std::string> lines;
  while (!in.atend()) lines.emplace_back(in.next("a line"));
  EXPECT_EQ(lines, split_lines(text));
  stream.finish();
}

TEST(MemberLines, StrictIntegers) {
  const struct {
    const char* text;
    std::optional<int32_t> value;
  } cases[] = {{"0", 0},
               {"-0", 0},
               {" 12 ", 12},
               {"+5", 5},
               {"999999999", 999999999},
               {"-999999999", -999999999},
               {"2147483647", 2147483647},
               {"-2147483648", INT32_MIN},
               {"2147483648", std::nullopt},
               {"", std::nullopt},
               {"-", std::nullopt},
               {"1a", std::nullopt},
               {"12345678z", std::nullopt},
               {"zzzzzzzzz", std::nullopt},
               {"1 2", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(strictinteger(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace quillo
