#pragma once
// Read access to zip archives: the game data archive (read in memory) and
// the media archives (members extracted into the temporary game folder).
//
// Member names are raw bytes in the player's code page and are found
// ignoring ASCII case through one sorted index built when the archive is
// opened. Extraction is flat: a member is written into the target folder
// under its lower-cased name, and a member whose name holds a path or a
// drive is refused, so nothing is ever written outside that folder.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/codepage.hpp"

namespace quillo {

// An archive that cannot be opened, or a member that cannot be read (wrong
// or missing password, damaged data). The message names the archive and
// the member.
class ArchiveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ArchiveMember {
  std::string name;  // raw bytes as stored
  std::uint64_t size = 0;        // stated, inflated
  std::uint64_t compressed = 0;  // stated, as stored
  bool encrypted = false;
};

struct ExtractResult {
  std::vector<std::filesystem::path> written;  // files written, in order
  std::vector<std::string> missing;            // names asked for that the archive lacks
  std::vector<std::string> refused;            // member names that are no plain file name
  std::vector<std::string> messages;           // one console line per refused or failed member
};

// Where a member lands when extracted into `folder`: its lower-cased name,
// converted from the code page to UTF-8 like every file name.
std::filesystem::path extracted_path(const std::filesystem::path& folder, std::string_view member,
                                     const Codepage& cp);

// One open archive. Not shared between threads.
class Archive {
 public:
  // Throws ArchiveError when the file is missing or is no zip archive.
  static Archive open_file(const std::filesystem::path& file);
  // The archive held in `bytes`; `label` names it in messages.
  static Archive open_memory(std::string bytes, std::string label);

  Archive(Archive&&) noexcept;
  Archive& operator=(Archive&&) noexcept;
  ~Archive();

  // The traditional PKWARE password for encrypted members (bytes, no NUL);
  // plain members read as before.
  void set_password(const std::string& bytes);

  const std::vector<ArchiveMember>& members() const;
  // Index into members() of the first member whose name equals `name`
  // ignoring ASCII case.
  std::optional<std::size_t> find(std::string_view name) const;

  // The member's bytes; nothing when the archive has no such member.
  // Throws ArchiveError when the member cannot be read.
  std::optional<std::string> read(std::string_view name) const;

  // The size of the buffer a member is read into at first: its stated
  // size, as far as the stored data could hold it.
  std::size_t buffer_size(std::size_t index) const;
  // Reads member `index` into `data` as `read` does, in the room `data`
  // already has when that is enough. With `arrived`, the bytes come in
  // pieces: once `data` has its final size (its stated size, as far as that
  // is trusted), `arrived(n)` is told after each piece that the first n
  // bytes are there, and ends the reading early by returning false. Throws
  // ArchiveError as `read` does, also after pieces arrived.
  void read_in_pieces(std::size_t index, std::string& data, const std::function<bool(std::size_t)>& arrived) const;

  // Extracts the named members (each found ignoring case) into `folder`,
  // creating it when missing and replacing files of the same name. Each
  // file gets its name only once it is written whole (ExtractFolder), so a
  // failure leaves no half file; a member that fails is reported and the
  // others go on. The files are scratch copies: nothing waits for the disk.
  ExtractResult extract(const std::vector<std::string>& names, const std::filesystem::path& folder,
                        const Codepage& cp) const;
  // Every member; entries that are folders are skipped.
  ExtractResult extract_all(const std::filesystem::path& folder, const Codepage& cp) const;
  // Every member whose name starts with `prefix` ignoring case.
  ExtractResult extract_prefix(std::string_view prefix, const std::filesystem::path& folder,
                               const Codepage& cp) const;

  // What `extract` takes, in its order: the members of `names`, the names
  // it lacks going to `missing`; and what `extract_prefix` takes.
  std::vector<std::size_t> chosen(const std::vector<std::string>& names, std::vector<std::string>& missing) const;
  std::vector<std::size_t> chosen_prefix(std::string_view prefix) const;
  // Extracts the chosen members [first, last) as `extract` does, adding to
  // `result`; stops early when `stop` says so.
  void extract_chosen(const std::vector<std::size_t>& chosen, std::size_t first, std::size_t last,
                      const std::filesystem::path& folder, const Codepage& cp, ExtractResult& result,
                      const std::function<bool()>& stop = {}) const;

  // Extracting the member `name` alone, without writing it: its bytes, or
  // the console line extracting it would give (its name is no plain file
  // name, it cannot be read). Neither when the archive lacks it.
  struct Fetched {
    std::optional<std::string> bytes;
    std::optional<std::string> message;
  };
  Fetched fetch(std::string_view name) const;

 private:
  struct Impl;
  explicit Archive(std::unique_ptr<Impl> impl);
  std::string read_member(std::size_t index) const;
  std::string refused_message(const std::string& name) const;

  std::unique_ptr<Impl> impl_;
};

}  // namespace quillo
