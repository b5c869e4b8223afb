/*
 * Builds a zip archive in memory with libzip: members are queued from the caller's buffers,
 * zip_close compresses and writes them into a memory source, and that source is read back as a
 * string. Handles own each libzip object until libzip takes it over, so a throw on the way frees
 * what is still held. Saving to disk starts only once the whole string exists, so a failed build
 * leaves the file alone.
 */
#include "platform/archive/zip_writer.hpp"

#include <zip.h>

#include <memory>

#include "common/files.hpp"
#include "platform/archive/archive.hpp"
#include "platform/archive/zip_error.hpp"

namespace quillo {

namespace {

struct SourceRelease {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};
struct ZipDiscard {
  void operator()(zip_t* zip) const { zip_discard(zip); }
};
using SourceHandle = std::unique_ptr<zip_source_t, SourceRelease>;
using ZipHandle = std::unique_ptr<zip_t, ZipDiscard>;

[[noreturn]] void fail(const std::string& why) { throw ArchiveError("Cannot write zip archive: " + why); }

void add_member(zip_t* zip, const ZipMember& member, const std::string& password) {
  // The 0 keeps ownership of the bytes with the caller: libzip does not copy them and reads them
  // in zip_close, so `members` must stay unchanged until then.
  SourceHandle data(zip_source_buffer(zip, member.bytes.data(), member.bytes.size(), 0));
  if (!data) fail(zip_strerror(zip));
  // libzip takes the source over only on success, so the handle lets go after the index check.
  zip_int64_t index = zip_file_add(zip, member.name.c_str(), data.get(), ZIP_FL_ENC_CP437);
  if (index < 0) fail(member.name + ": " + zip_strerror(zip));
  data.release();  // the archive owns it now
  if (!member.encrypted) return;
  if (password.empty()) fail(member.name + ": encrypted without a password");
  if (zip_file_set_encryption(zip, static_cast<zip_uint64_t>(index), ZIP_EM_TRAD_PKWARE, password.c_str()) != 0) {
    fail(member.name + ": " + zip_strerror(zip));
  }
}

// The bytes libzip wrote into an in-memory source.
std::string source_bytes(zip_source_t* source) {
  zip_stat_t st;
  if (zip_source_stat(source, &st) != 0 || zip_source_open(source) != 0) {
    fail(zip_error_strerror(zip_source_error(source)));
  }
  std::string bytes(static_cast<std::size_t>(st.size), '\0');
  zip_int64_t got = zip_source_read(source, bytes.data(), st.size);
  zip_source_close(source);
  if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) fail("short read of the written archive");
  return bytes;
}

}  // namespace

std::string zip_archive(const std::vector<ZipMember>& members, std::string_view password) {
  // libzip removes an archive left without members instead of writing it;
  // an empty archive is its end record alone.
  if (members.empty()) return std::string("PK\x05\x06", 4) + std::string(18, '\0');
  ZipError error;
  SourceHandle target(zip_source_buffer_create(nullptr, 0, 0, &error.error));
  if (!target) fail(error.text());
  ZipHandle zip(zip_open_from_source(target.get(), ZIP_TRUNCATE, &error.error));
  if (!zip) fail(error.text());
  // Opening took over the handle's reference; this adds a second, so archive and handle each free
  // their own.
  zip_source_keep(target.get());  // stays ours after the archive is closed

  std::string pass(password);
  for (const ZipMember& member : members) add_member(zip.get(), member, pass);
  // A failed zip_close leaves the archive open, so the handle still has to discard it.
  if (zip_close(zip.get()) != 0) fail(zip_strerror(zip.get()));
  zip.release();  // closed and freed by zip_close
  return source_bytes(target.get());
}

void write_zip_archive(const std::filesystem::path& file, const std::vector<ZipMember>& members,
                       std::string_view password) {
  write_file_atomic(file, zip_archive(members, password));
}

}  // namespace quillo
