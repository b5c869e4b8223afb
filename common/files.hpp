#pragma once
// File helpers: whole-file writes that never leave half a file, and the
// case-insensitive lookup for names that come from game data or scripts.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace quillo {

// Whether a whole-file write waits until its bytes are on the disk:
// `durable` for what must outlive a crash (saves, built games), `scratch`
// for copies a run makes again when they are lost (media extracted into the
// temporary game folder), which would otherwise wait on the disk file by file.
enum class FileSync { durable, scratch };

// Writes bytes to a temporary file beside `file`, flushes it (when
// `durable`) and renames it over `file`; creates missing parent folders. On
// failure the old file is untouched and std::runtime_error names the file
// and the reason.
void write_file_atomic(const std::filesystem::path& file, std::string_view bytes,
                       FileSync sync = FileSync::durable);

// Reads a whole file; nothing when it cannot be opened or read.
std::optional<std::string> read_file(const std::filesystem::path& file);

// Reads a text file as lines (split_lines); nothing when the file cannot be
// opened.
std::optional<std::vector<std::string>> read_lines(const std::filesystem::path& file);

// Writes lines with CR LF ends through a temporary file renamed over the
// old one. Throws std::runtime_error naming the file when it fails.
void write_lines(const std::filesystem::path& file, const std::vector<std::string>& lines);

// True for a single name component that outside input may use: not empty,
// not "." or "..", no "/", "\", ":" (drive letters) and no wildcard.
bool is_safe_component(std::string_view name);

// Finds `relative` (components separated by "/") below `folder`, each
// component matched ignoring ASCII case. Refuses names that could leave the
// folder. The found path, or nothing.
std::optional<std::filesystem::path> find_nocase(const std::filesystem::path& folder,
                                                 std::string_view relative);

// The names of the entries directly in `folder`; none when it cannot be
// read.
std::unordered_set<std::string> folder_entries(const std::filesystem::path& folder);

}  // namespace quillo
