#pragma once
// Files spoiled on purpose, for the tests of broken and hostile game
// folders: members added to archives under any name, sizes claimed in zip
// headers, pictures whose header claims a size, and the tree of files a
// run leaves. Header-only.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "common/files.hpp"
#include "platform/archive/archive.hpp"
#include "platform/archive/zip_writer.hpp"
#include "tests/support/loading_game.hpp"

namespace quillo {

// Every file below `root` with its size, by its path relative to `root`.
inline std::map<std::string, std::uintmax_t> filetree(const std::filesystem::path& root) {
  std::map<std::string, std::uintmax_t> files;
  std::error_code ec;
  for (std::filesystem::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_directory(ec)) files[std::filesystem::relative(it->path(), root).string()] = it->is_regular_file(ec) ? it->file_size(ec) : 0;
  }
  return files;
}

// The bytes of a file with `edit` applied, written back.
inline void editfile(const std::filesystem::path& file, const std::function<void(std::string&)>& edit) {
  std::string bytes = read_file(file).value();
  edit(bytes);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A 32-bit number into four bytes, least significant first (zip) or most
// significant first (PNG).
inline void put32(std::string& bytes, size_t at, std::uint32_t value) {
  for (int k = 0; k < 4; ++k) bytes[at + static_cast<size_t>(k)] = static_cast<char>(value >> (8 * k));
}

inline void put32be(std::string& bytes, size_t at, std::uint32_t value) {
  for (int k = 0; k < 4; ++k) bytes[at + static_cast<size_t>(k)] = static_cast<char>(value >> (24 - 8 * k));
}

// The stated uncompressed size of member `name`, in its local header and in
// the central directory, set to `size`.
inline void claimsize(std::string& zip, const std::string& name, std::uint32_t size) {
  for (const auto& [signature, sizeat, nameat] :
       {std::tuple{std::string("PK\3\4"), 22, 30}, std::tuple{std::string("PK\1\2"), 24, 46}}) {
    for (size_t at = zip.find(signature); at != std::string::npos; at = zip.find(signature, at + 1)) {
      if (zip.compare(at + static_cast<size_t>(nameat), name.size(), name) == 0) put32(zip, at + static_cast<size_t>(sizeat), size);
    }
  }
}

// The checksum of PNG chunks.
inline std::uint32_t crc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A PNG whose header claims width x height (its pixel data is that of a
// tiny picture).
inline std::string hugepng(std::uint32_t width, std::uint32_t height) {
  std::string png = pngbytes(2, 2, 0xFFFFFFFF);
  put32be(png, 16, width);
  put32be(png, 20, height);
  put32be(png, 29, crc32(std::string_view(png).substr(12, 17)));
  return png;
}

// The archive with member `name` added, or replaced when it has one.
inline void addmember(const std::filesystem::path& archive, const std::string& name, const std::string& bytes) {
  const Archive old = Archive::open_file(archive);
  std::vector<ZipMember> members;
  for (const ArchiveMember& m : old.members())
    if (m.name != name) members.push_back({m.name, old.read(m.name).value(), false});
  members.push_back({name, bytes, false});
  write_zip_archive(archive, members);
}

}  // namespace quillo
