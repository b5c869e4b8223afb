#pragma once
// One running instance per game: an exclusive lock on a file in the game's
// own folder, held until the engine ends. The system drops it when the
// process dies, so a crash never leaves the game locked.

#include <filesystem>

namespace quillo {

class InstanceLock {
 public:
  InstanceLock() = default;
  ~InstanceLock() { release(); }
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Takes the lock on the file (created when missing). False when another
  // process holds it or the file cannot be opened; busy() tells which.
  bool take(const std::filesystem::path& file);
  void release();

  bool held() const { return fd_ >= 0; }
  // Another instance holds the lock.
  bool busy() const { return busy_; }

 private:
  int fd_ = -1;
  bool busy_ = false;
};

// The lock file of a game's folder.
std::filesystem::path instancelockfile(const std::filesystem::path& savefolder);

}  // namespace quillo
