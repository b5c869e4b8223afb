#pragma once
// libzip's error record as an owned value; only the archive layer's own
// sources include this header.

#include <zip.h>

#include <string>

namespace quillo {

struct ZipError {
  zip_error_t error;

  ZipError() { zip_error_init(&error); }
  explicit ZipError(int code) { zip_error_init_with_code(&error, code); }
  ~ZipError() { zip_error_fini(&error); }
  ZipError(const ZipError&) = delete;
  ZipError& operator=(const ZipError&) = delete;

  std::string text() { return zip_error_strerror(&error); }
};

}  // namespace quillo
