#pragma once
// Setting files ("key = value" lines) and the user's folders, shared by the
// engine and the configuration program.

#include <filesystem>
#include <string>
#include <string_view>

namespace quillo {

// The value of the last line that starts with key + " =", taken from two
// characters after the "="; "-1" when the file or the key is missing.
std::string readsetting(std::string_view filename, const std::filesystem::path& folder,
                        std::string_view key);

// Replaces every line of the key (or appends one) and writes the file
// through a temporary file renamed over it. A key or value holding a line
// break is refused (false). Throws std::runtime_error when the write fails;
// the old file is then untouched.
bool writesetting(std::string_view filename, const std::filesystem::path& folder,
                  std::string_view key, std::string_view value);

// The path up to its last "/", or the empty text when it has none.
std::string parentfolder(std::string_view path);

enum class SpecialFolder { personal };

// The user's Documents folder: XDG_DOCUMENTS_DIR from the environment or
// from user-dirs.dirs, else ~/Documents. Empty when there is no home.
std::string specialfolder(SpecialFolder which);

// The Documents entry of a user-dirs.dirs text with $HOME expanded; empty
// when the text has none.
std::string documents_from_user_dirs(std::string_view user_dirs, std::string_view home);

}  // namespace quillo
