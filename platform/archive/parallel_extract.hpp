#pragma once
// Extracting many members of one archive file on worker threads. Each task
// opens the archive with a handle of its own and extracts one run of the
// members in turn; the result, gathered in the runs' order, is what
// Archive::extract (or extract_all) gives on one thread, messages in the
// same order.

#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "common/codepage.hpp"
#include "common/workers.hpp"
#include "platform/archive/archive.hpp"

namespace quillo {

// Opening an archive of many members costs as much as reading many of
// them: one archive is read through this many handles at most.
inline constexpr int handles_per_archive = 4;

// An archive file with the password its encrypted members are read with.
struct ArchiveFile {
  std::filesystem::path file;
  std::optional<std::string> password;

  // Opened on the calling thread. Throws ArchiveError as Archive::open_file.
  Archive open() const;
};

class PendingExtract {
 public:
  // Starts extracting `names` (every member when nothing) into `folder`.
  PendingExtract(Workers& workers, ArchiveFile archive, std::optional<std::vector<std::string>> names,
                 std::filesystem::path folder, const Codepage& cp);
  PendingExtract(PendingExtract&&) = default;
  PendingExtract& operator=(PendingExtract&&) = default;
  // Waits for every task: the files are there, complete. Throws the error
  // of an archive that cannot be opened, as Archive::open_file.
  ExtractResult result();

 private:
  std::vector<std::future<ExtractResult>> runs_;
};

}  // namespace quillo
