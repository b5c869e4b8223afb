#pragma once
// Extracting many members of one archive file on worker threads. Each task
// borrows a handle on the archive and extracts one run of the members in
// turn; the result, gathered in the runs' order, is what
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
#include "platform/archive/archive_handles.hpp"

namespace quillo {

// Opening an archive of many members costs as much as reading many of
// them: one archive is read through this many handles at most.
inline constexpr int handles_per_archive = 4;

// The worker threads and the archive handles their tasks share; the
// workers end before the handles close.
struct ArchiveReaders {
  // `atend`: what each worker runs as it ends.
  explicit ArchiveReaders(std::function<void()> atend = {}) : workers(0, std::move(atend)) {}

  ArchiveHandles handles;
  Workers workers;
};

class PendingExtract {
 public:
  // Starts extracting `names` (every member when nothing) into `folder`.
  PendingExtract(ArchiveReaders& readers, ArchiveFile archive, std::optional<std::vector<std::string>> names,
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
