#pragma once
// One archive member inflating on a thread of its own while its bytes are
// taken from the front, so that reading a large member and making use of it
// overlap. Nothing else may use the archive until the stream is finished or
// gone.

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/archive/archive.hpp"

namespace quillo {

class MemberStream {
 public:
  // Starts inflating member `index` of `archive`, which must outlive the
  // stream.
  MemberStream(const Archive& archive, std::size_t index);
  // Stops the inflating, if it still runs, and waits for its thread.
  ~MemberStream();
  MemberStream(const MemberStream&) = delete;
  MemberStream& operator=(const MemberStream&) = delete;

  // The member's size as the archive states it.
  std::size_t size() const { return size_; }

  // The bytes that have arrived, once there are at least `end` of them or
  // no more will come. Throws the ArchiveError of a member that could not
  // be read before `end` bytes came.
  std::string_view waitfor(std::size_t end);

  // Waits for the whole member; throws the ArchiveError of a member that
  // could not be read whole (damaged data is found at its end).
  void finish();

 private:
  void inflate(const Archive& archive, std::size_t index);

  const std::size_t size_;
  std::string data_;  // written by the thread; read through bytes_
  std::mutex mutex_;
  std::condition_variable moved_;
  const char* bytes_ = nullptr;  // data_'s bytes, once it will not move
  std::size_t ready_ = 0;        // how many of them may be read
  bool ended_ = false;
  bool stopping_ = false;
  std::exception_ptr failure_;
  std::thread thread_;
};

}  // namespace quillo
