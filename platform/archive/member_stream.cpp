#include "platform/archive/member_stream.hpp"

namespace quillo {

namespace {

// An empty buffer with room for `size` bytes. Made here, on the calling
// thread, it is taken from that thread's memory as reading the member
// there would be, often memory already in use a moment ago; the inflating
// thread's own would be fresh pages, each a fault to take.
std::string room(std::size_t size) {
  std::string buffer;
  buffer.reserve(size);
  return buffer;
}

}  // namespace

MemberStream::MemberStream(const Archive& archive, std::size_t index)
    : size_(static_cast<std::size_t>(archive.members().at(index).size)),
      data_(room(archive.buffer_size(index))),
      thread_([this, &archive, index] { inflate(archive, index); }) {}

MemberStream::~MemberStream() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  if (thread_.joinable()) thread_.join();
}

void MemberStream::inflate(const Archive& archive, std::size_t index) {
  std::exception_ptr failure;
  try {
    archive.read_in_pieces(index, data_, [this](std::size_t done) {
      std::lock_guard lock(mutex_);
      bytes_ = data_.data();
      ready_ = done;
      moved_.notify_all();
      return !stopping_;
    });
  } catch (...) {
    failure = std::current_exception();
  }
  std::lock_guard lock(mutex_);
  if (!failure && !stopping_) {
    bytes_ = data_.data();
    ready_ = data_.size();
  }
  failure_ = failure;
  ended_ = true;
  moved_.notify_all();
}

std::string_view MemberStream::waitfor(std::size_t end) {
  std::unique_lock lock(mutex_);
  moved_.wait(lock, [&] { return ready_ >= end || ended_; });
  if (ready_ < end && failure_) std::rethrow_exception(failure_);
  return {bytes_, ready_};
}

void MemberStream::finish() {
  if (thread_.joinable()) thread_.join();
  if (failure_) std::rethrow_exception(failure_);
}

}  // namespace quillo
