/*
 * Ties an exclusive flock to an open descriptor, so the lock lasts as long as fd_ stays open.
 */
#include "engine/shell/instance_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace quillo {

bool InstanceLock::take(const std::filesystem::path& file) {
  // An earlier descriptor of its own would block the new lock.
  release();
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // errno is read before close, which may overwrite it.
    busy_ = errno == EWOULDBLOCK;
    ::close(fd);
    return false;
  }
  fd_ = fd;
  busy_ = false;
  return true;
}

void InstanceLock::release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing drops the lock
  fd_ = -1;
}

std::filesystem::path instancelockfile(const std::filesystem::path& savefolder) {
  return savefolder / "instance.lock";
}

}  // namespace quillo
