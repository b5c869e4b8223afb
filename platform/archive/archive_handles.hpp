#pragma once
// Archive handles shared by tasks on worker threads. Opening an archive of
// many members costs about as much as reading many of them (libzip reads
// the whole central directory and converts every member's time), so a task
// borrows a handle opened before when one is idle and gives it back when it
// is done; a handle is opened only when every one on its file is in use.

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/archive/archive.hpp"

namespace quillo {

// An archive file with the password its encrypted members are read with.
struct ArchiveFile {
  std::filesystem::path file;
  std::optional<std::string> password;

  // Opened on the calling thread. Throws ArchiveError as Archive::open_file.
  Archive open() const;
};

class ArchiveHandles {
 public:
  // A borrowed handle, given back when the lease ends.
  class Lease {
   public:
    Lease(ArchiveHandles& owner, std::filesystem::path file, Archive archive);
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    const Archive& operator*() const { return *archive_; }
    const Archive* operator->() const { return &*archive_; }

   private:
    ArchiveHandles& owner_;
    std::filesystem::path file_;
    std::optional<Archive> archive_;
  };

  // An idle handle on the file, or one opened now (outside the lock). Throws
  // ArchiveError as Archive::open_file.
  Lease borrow(const ArchiveFile& archive);
  // An idle handle on `file` taken for good, or nothing.
  std::optional<Archive> take(const std::filesystem::path& file);

 private:
  void giveback(const std::filesystem::path& file, Archive archive);

  std::mutex mutex_;
  std::map<std::filesystem::path, std::vector<Archive>> idle_;
};

}  // namespace quillo
