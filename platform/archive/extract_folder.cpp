/*
 * Writes files through a descriptor of the target folder, against which the names are resolved. A
 * write first tries to create the file exclusively, and only when the name is taken goes through a
 * temporary file and a rename. On an error both ways remove what they made and then throw.
 */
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
      // A signal came before any byte was written, so the same range is tried again.
      if (errno == EINTR) continue;
      return errno;
    }
    // A write may take fewer bytes than asked: if 4 of 10 go, the next turn writes 6 from offset
    // 4.
    done += static_cast<size_t>(n);
  }
  return 0;
}

}  // namespace

ExtractFolder::ExtractFolder(fs::path folder) : folder_(std::move(folder)) {
  std::error_code ec;
  // The error is not looked at here: if no folder results, the open below fails and its errno
  // gives the reason.
  fs::create_directories(folder_, ec);
  fd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) {
    throw std::runtime_error("Cannot open folder " + folder_.string() + ": " + std::strerror(errno));
  }
}

ExtractFolder::~ExtractFolder() { ::close(fd_); }

void ExtractFolder::write(const std::string& name, std::string_view bytes) const {
  if (!writenew(name, bytes)) writenamed(name, bytes);
}

bool ExtractFolder::writenew(const std::string& name, std::string_view bytes) const {
  // O_EXCL makes the check and the creation one step, so an existing file is never truncated here.
  const int fd = ::openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (errno == EEXIST) return false;
    fail(name, "write", errno);
  }
  int err = writeall(fd, bytes);
  // Closing can report a failed write too; an earlier error is kept, being the first cause.
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) {
    ::unlinkat(fd_, name.c_str(), 0);
    fail(name, "write", err);
  }
  return true;
}

void ExtractFolder::writenamed(const std::string& name, std::string_view bytes) const {
  const std::string temp = name + ".tmp";
  const int fd = ::openat(fd_, temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) fail(name, "write", errno);
  int err = writeall(fd, bytes);
  if (::close(fd) != 0 && err == 0) err = errno;
  // Renamed only after the write and the close succeeded, so until then the old file stays whole
  // under its name.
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
