/*
 * Idle archives wait in lists keyed by path, under one mutex: borrowing pops one or opens another,
 * and the lease's destructor pushes it back.
 */
#include "platform/archive/archive_handles.hpp"

namespace quillo {

namespace fs = std::filesystem;

Archive ArchiveFile::open() const {
  Archive archive = Archive::open_file(file);
  if (password) archive.set_password(*password);
  return archive;
}

ArchiveHandles::Lease::Lease(ArchiveHandles& owner, fs::path file, Archive archive)
    : owner_(owner), file_(std::move(file)), archive_(std::move(archive)) {}

ArchiveHandles::Lease::~Lease() { owner_.giveback(file_, std::move(*archive_)); }

ArchiveHandles::Lease ArchiveHandles::borrow(const ArchiveFile& archive) {
  if (std::optional<Archive> idle = take(archive.file)) return Lease(*this, archive.file, std::move(*idle));
  // A lease can be neither copied nor moved; it is built directly in the caller's place, so each
  // borrow gives back once.
  return Lease(*this, archive.file, archive.open());
}

std::optional<Archive> ArchiveHandles::take(const fs::path& file) {
  std::lock_guard lock(mutex_);
  const auto found = idle_.find(file);
  // A path keeps its entry, with an empty list, while all its handles are out.
  if (found == idle_.end() || found->second.empty()) return std::nullopt;
  Archive archive = std::move(found->second.back());
  found->second.pop_back();
  return archive;
}

void ArchiveHandles::giveback(const fs::path& file, Archive archive) {
  std::lock_guard lock(mutex_);
  idle_[file].push_back(std::move(archive));
}

}  // namespace quillo
