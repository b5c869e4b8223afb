/*
 * Caches opened archives by path and applies the password both to those already open and to each
 * one added later, so the password may be set before or after opening.
 */
#include "platform/archive/archive_session.hpp"

namespace quillo {

void ArchiveSession::set_password(std::string bytes) {
  password_ = std::move(bytes);
  for (auto& [file, archive] : archives_) archive.set_password(*password_);
}

Archive& ArchiveSession::open(const std::filesystem::path& file) {
  auto found = archives_.find(file);
  if (found != archives_.end()) return found->second;
  Archive archive = Archive::open_file(file);
  if (password_) archive.set_password(*password_);
  // Map entries do not move, so references returned earlier stay valid as archives are added.
  return archives_.emplace(file, std::move(archive)).first->second;
}

void ArchiveSession::adopt(const std::filesystem::path& file, Archive archive) {
  if (archives_.contains(file)) return;
  if (password_) archive.set_password(*password_);
  archives_.emplace(file, std::move(archive));
}

}  // namespace quillo
