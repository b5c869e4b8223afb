#pragma once
// The engine's archive access for a run: the media archives, each opened
// once and kept open with its lookup index, and the archive password, which
// stays set for every archive once the game data gave it.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/archive/archive.hpp"

namespace quillo {

class ArchiveSession {
 public:
  // From now on every archive, open or opened later, reads encrypted
  // members with this password.
  void set_password(std::string bytes);
  const std::optional<std::string>& password() const { return password_; }

  // The archive in `file` (an absolute path), opened on first use.
  // Throws ArchiveError when it cannot be opened; a later call tries again.
  Archive& open(const std::filesystem::path& file);
  // Takes `archive`, opened from `file` elsewhere (on another thread, which
  // is done with it), as the one open() gives, unless one is open already.
  void adopt(const std::filesystem::path& file, Archive archive);

 private:
  std::optional<std::string> password_;
  std::map<std::filesystem::path, Archive> archives_;
};

}  // namespace quillo
