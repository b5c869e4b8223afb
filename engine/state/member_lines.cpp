/*
 * Splits a member into lines and converts their values, finding line ends a block at a time. next
 * takes each end from the mask newlines_; when that is empty, moveblock has arrive wait for more
 * bytes and newlinemask build a new mask. Positions are offsets, so they stay right when a stream
 * replaces text_ with a longer view. The number readers stop the load through fail, where where()
 * names the line read last.
 */
#include "engine/state/member_lines.hpp"

#include <bit>
#include <cstring>
#include <limits>

#include "common/numbers.hpp"
#include "common/text.hpp"
#include "engine/state/console.hpp"
#include "platform/archive/member_stream.hpp"

namespace quillo {

// Position 0 wraps to the largest size_t and so gives an empty result, as does any position past
// the end.
std::string_view fromposition(std::string_view line, int position) {
  const size_t start = static_cast<size_t>(position - 1);
  return start < line.size() ? line.substr(start) : std::string_view{};
}

char charat(std::string_view line, int position) {
  const size_t at = static_cast<size_t>(position - 1);
  return at < line.size() ? line[at] : '\0';
}

// For "//Room" the text starts at position 6 + 2 = 8, past the separator.
std::string_view sectiontext(std::string_view line, std::string_view word) {
  return fromposition(line, static_cast<int>(word.size()) + 2);
}

std::string sectionname(std::string_view line, std::string_view word) {
  return lowercase(sectiontext(line, word));
}

// Up to nine digits cannot overflow and take the short way; longer or padded texts are
// range-checked, so "2147483648" gives nothing.
std::optional<int32_t> strictinteger(std::string_view text) {
  if (int32_t value; plaininteger(text, value)) return value;
  const auto value = parse_int(trim_blanks_view(text));
  if (!value || *value < std::numeric_limits<int32_t>::min() ||
      *value > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(*value);
}

uint64_t MemberLines::newlinemask(std::string_view text, size_t at) {
  const std::string_view block = text.substr(at, blocksize);
  uint64_t mask = 0;
  // A short last block goes character by character, since eight-byte reads would run past its end.
  if (block.size() < blocksize) {
    for (size_t i = 0; i < block.size(); ++i) mask |= uint64_t{block[i] == '\n'} << i;
    return mask;
  }
  constexpr uint64_t ones = 0x0101010101010101u;
  constexpr uint64_t lows = ones * 0x7Fu;
  constexpr uint64_t newlines = ones * static_cast<uint8_t>('\n');
  // Each byte of `collect` holds 2^(7 - k) at byte k: multiplied by one bit a
  // byte, it gathers the eight bits into its top byte, in order, without a
  // carry between them.
  constexpr uint64_t collect = 0x0102040810204080u;
  for (size_t word = 0; word < blocksize / 8; ++word) {
    uint64_t bytes;
    std::memcpy(&bytes, block.data() + 8 * word, sizeof bytes);
    // The first character in the lowest byte.
    if constexpr (std::endian::native == std::endian::big) bytes = __builtin_bswap64(bytes);
    const uint64_t x = bytes ^ newlines;  // a zero byte where a newline is
    // The high bit of each zero byte, exactly: no carry crosses a byte.
    const uint64_t zeros = ~(((x & lows) + lows) | x | lows);
    // A newline at byte 2 of word 1 gives 4 after the shift by 56, then bit 8 + 2 = 10 of the
    // mask.
    mask |= (((zeros >> 7) * collect) >> 56) << (8 * word);
  }
  return mask;
}

// Waits at once for the first block, and keeps a pointer to the stream, which must outlive the
// reader.
MemberLines::MemberLines(std::string member, MemberStream& stream)
    : member_(std::move(member)), size_(stream.size()), stream_(&stream) {
  newlines_ = blocknewlines();
}

void MemberLines::arrive(size_t end) {
  // Capped at size_, so that a last block shorter than 64 never waits for bytes beyond the member.
  if (stream_ && text_.size() < std::min(end, size_)) text_ = stream_->waitfor(std::min(end, size_));
}

uint64_t MemberLines::blocknewlines() {
  arrive(block_ + blocksize);
  return newlinemask(text_, block_);
}

// Called only once every line end of the present block is passed, or they would be lost.
bool MemberLines::moveblock() {
  block_ += blocksize;
  if (block_ >= size_) return false;
  newlines_ = blocknewlines();
  if (newlines_ != 0) return true;
  // A whole block without a line end: the line is a long one (a walk map),
  // whose end is searched for at once in what has arrived.
  size_t from = block_ + blocksize;
  const void* found = nullptr;
  while (!found && from < size_) {
    arrive(from + 1);
    found = std::memchr(text_.data() + from, '\n', text_.size() - from);
    // All that had arrived has been searched, so the next round waits for at least one new byte
    // and reads none twice.
    from = text_.size();
  }
  if (!found) return false;
  // The block now starts at the newline itself, not at a multiple of 64: one found at 500 becomes
  // bit 0 of a block from 500.
  block_ = static_cast<size_t>(static_cast<const char*>(found) - text_.data());
  newlines_ = blocknewlines();
  return true;
}

void MemberLines::ended(std::string_view expected) {
  line_ = line_ + 1;
  throw GameDataError(where() + "expected " + std::string(expected) + ", but the member ends");
}

void MemberLines::skip(int count, std::string_view expected) {
  for (int i = 0; i < count; ++i) next(expected);
}

int32_t MemberLines::anyinteger(std::string_view piece, std::string_view expected) const {
  if (const auto value = strictinteger(piece)) return *value;
  fail(std::string(expected) + " (a whole number)", piece);
}

int32_t MemberLines::bounded(int32_t value, int32_t low, int32_t high, std::string_view expected) const {
  if (value < low || value > high)
    fail(std::string(expected) + " from " + std::to_string(low) + " to " + std::to_string(high), std::to_string(value));
  return value;
}

void MemberLines::fail(std::string_view expected, std::string_view found) const {
  throw GameDataError(where() + "expected " + std::string(expected) + ", found \"" +
                      std::string(found) + "\"");
}

std::string MemberLines::where() const {
  return member_ + ", line " + std::to_string(line_) + ": ";
}

void consolenote(ShellVars& vars, const MemberLines& in, std::string_view text) {
  konsolefault(vars, in.where() + std::string(text));
}

void toomany(ShellVars& vars, const MemberLines& in, int bound, std::string_view what) {
  consolenote(vars, in, "more than " + std::to_string(bound) + " " + std::string(what) + "; the rest is ignored.");
}

}  // namespace quillo
