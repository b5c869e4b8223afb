#pragma once
// The folder a batch of members is extracted into, kept open while the
// batch is written: files are made by their name in it, so no path is
// walked again for each one. A new file is written under its name and
// removed again when the write fails; where a file of that name exists, the
// new one is written beside it and renamed over it, so a reader of the old
// file keeps what it reads. The files are scratch copies: nothing waits for
// the disk.

#include <filesystem>
#include <string>
#include <string_view>

namespace quillo {

class ExtractFolder {
 public:
  // Opens the folder, creating it when missing. Throws std::runtime_error
  // naming the folder.
  explicit ExtractFolder(std::filesystem::path folder);
  ~ExtractFolder();
  ExtractFolder(const ExtractFolder&) = delete;
  ExtractFolder& operator=(const ExtractFolder&) = delete;

  // Writes `bytes` as the file `name` (a plain file name) in the folder,
  // replacing a file of that name. Throws std::runtime_error naming the
  // file; the folder then holds the old file or none.
  void write(const std::string& name, std::string_view bytes) const;

 private:
  // Writes a file of a name the folder does not hold yet; false when it
  // holds one.
  bool writenew(const std::string& name, std::string_view bytes) const;
  // Writes the file under a temporary name and renames it over `name`.
  void writenamed(const std::string& name, std::string_view bytes) const;
  [[noreturn]] void fail(const std::string& name, const char* what, int err) const;

  std::filesystem::path folder_;
  int fd_ = -1;
};

}  // namespace quillo
