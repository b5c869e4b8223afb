#pragma once
// Writes zip archives: the game builder's data and media archives, and the
// fixtures of the tests.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quillo {

struct ZipMember {
  std::string name;  // stored as these raw bytes
  std::string bytes;
  bool encrypted = false;  // traditional PKWARE encryption with the archive's password
};

// The archive holding `members` in order, compressed. Throws ArchiveError
// when libzip refuses a member (a name given twice) or an encrypted member
// has no password.
std::string zip_archive(const std::vector<ZipMember>& members, std::string_view password = {});

// zip_archive written to `file` through a temporary file.
void write_zip_archive(const std::filesystem::path& file, const std::vector<ZipMember>& members,
                       std::string_view password = {});

}  // namespace quillo
