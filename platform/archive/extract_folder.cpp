#include "platform/archive/extract_folder.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace quillo {

namespace fs = std::filesystem;

namespace {

// Writes all of `bytes` to `fd`; the error number, or 0.
int writeall(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<size_t>(n);
  }
  return 0;
}

}  // namespace

ExtractFolder::ExtractFolder(fs::path folder) : folder_(std::move(folder)) {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  fd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) {
    throw std::runtime_error("Cannot open folder " + folder_.string() + ": " + std::strerror(errno));
  }
}

ExtractFolder::~ExtractFolder() { ::close(fd_); }

void ExtractFolder::write(const std::string& name, std::string_view bytes) const {
  if (!writeunnamed(name, bytes)) writenamed(name, bytes);
}

bool ExtractFolder::writeunnamed(const std::string& name, std::string_view bytes) const {
  const int fd = ::openat(fd_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  if (const int err = writeall(fd, bytes)) {
    ::close(fd);
    fail(name, "write", err);
  }
  // The unnamed file is reached through its descriptor's entry in /proc.
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  bool linked = ::linkat(AT_FDCWD, self.c_str(), fd_, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
  if (!linked && errno == EEXIST) {
    const std::string temp = name + ".tmp";
    ::unlinkat(fd_, temp.c_str(), 0);
    if (::linkat(AT_FDCWD, self.c_str(), fd_, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      if (::renameat(fd_, temp.c_str(), fd_, name.c_str()) != 0) {
        const int err = errno;
        ::unlinkat(fd_, temp.c_str(), 0);
        ::close(fd);
        fail(name, "replace", err);
      }
      linked = true;
    }
  }
  ::close(fd);
  return linked;
}

void ExtractFolder::writenamed(const std::string& name, std::string_view bytes) const {
  const std::string temp = name + ".tmp";
  const int fd = ::openat(fd_, temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) fail(name, "write", errno);
  int err = writeall(fd, bytes);
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::renameat(fd_, temp.c_str(), fd_, name.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlinkat(fd_, temp.c_str(), 0);
    fail(name, "write", err);
  }
}

void ExtractFolder::fail(const std::string& name, const char* what, int err) const {
  throw std::runtime_error("Cannot " + std::string(what) + " " + (folder_ / name).string() + ": " +
                           std::strerror(err));
}

}  // namespace quillo
