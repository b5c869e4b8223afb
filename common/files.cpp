/*
 * Reads and writes whole files and resolves outside names below a folder. Writing goes through
 * write_file_atomic, which fills a ".tmp" neighbour, renames it over the target and throws on
 * failure. The readers give an empty optional for a file they cannot open, and find_nocase passes
 * each component through is_safe_component before it looks on the disk.
 */
#include "common/files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "common/text.hpp"

namespace quillo {
namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const fs::path& file, const char* what, int err) {
  throw std::runtime_error("Cannot " + std::string(what) + " " + file.string() + ": " +
                           std::strerror(err));
}

}  // namespace

void write_file_atomic(const fs::path& file, std::string_view bytes, FileSync sync) {
  std::error_code ec;
  // The error is dropped on purpose: if the folder is still missing, the open below fails and
  // reports it.
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  fs::path temp = file;
  // The temporary file sits in the target's own folder because rename replaces a file in one step
  // only within a file system.
  temp += ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) fail(file, "write", errno);
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Saved first, as close and unlink may overwrite errno.
      int err = errno;
      ::close(fd);
      ::unlink(temp.c_str());
      fail(file, "write", err);
    }
    // write may take fewer bytes than offered; the loop goes on from where it stopped.
    done += static_cast<size_t>(n);
  }
  // A durable write must reach the disk before the rename, or a crash could leave the final name
  // on incomplete data. The result of close counts too, since some file systems report a failed
  // write only there.
  if ((sync == FileSync::durable && ::fsync(fd) != 0) || ::close(fd) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    fail(file, "write", err);
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    fail(file, "replace", err);
  }
}

std::optional<std::string> read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // A read that fails past the open (a folder in the file's place, a disk
  // error) throws from inside the stream buffer.
  try {
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    return std::nullopt;
  }
}

std::optional<std::vector<std::string>> read_lines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return split_lines(bytes);
}

void write_lines(const fs::path& file, const std::vector<std::string>& lines) {
  write_file_atomic(file, join_lines(lines));
}

bool is_safe_component(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("/\\:*?") == std::string_view::npos;
}

std::optional<fs::path> find_nocase(const fs::path& folder, std::string_view relative) {
  fs::path current = folder;
  size_t start = 0;
  while (true) {
    size_t end = relative.find('/', start);
    std::string_view part = relative.substr(start, end == std::string_view::npos ? relative.npos : end - start);
    // An empty part is refused as well, so a leading, doubled or trailing "/" makes the whole
    // lookup fail.
    if (!is_safe_component(part)) return std::nullopt;
    std::error_code ec;
    // Extracted files are named in lower case: try that spelling before
    // reading the whole folder.
    fs::path exact = current / std::string(part);
    fs::path lower = current / lowercase(part);
    if (fs::exists(exact, ec)) {
      current = exact;
    } else if (fs::exists(lower, ec)) {
      current = lower;
    } else {
      std::optional<fs::path> found;
      // Reached for mixed-case names on the disk. If several entries differ only in case, the
      // first one the folder lists is taken, and that order is unspecified. The error code form
      // makes an unreadable folder end the loop instead of throwing.
      for (fs::directory_iterator it(current, ec), last; !ec && it != last; it.increment(ec)) {
        if (equals_nocase(it->path().filename().string(), part)) {
          found = it->path();
          break;
        }
      }
      if (!found) return std::nullopt;
      current = *found;
    }
    if (end == std::string_view::npos) return current;
    start = end + 1;
  }
}

std::unordered_set<std::string> folder_entries(const fs::path& folder) {
  std::unordered_set<std::string> names;
  std::error_code ec;
  // An error midway ends the loop, and the names gathered so far are returned.
  for (fs::directory_iterator it(folder, ec), last; !ec && it != last; it.increment(ec))
    names.insert(it->path().filename().string());
  return names;
}

}  // namespace quillo
