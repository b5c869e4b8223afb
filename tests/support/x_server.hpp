#pragma once
// An X server of a test's own (Xvfb), for programs that need a real window.

#include <sys/types.h>

#include <string>

namespace quillo {

// Starts Xvfb on a display number the server picks itself (so test runs
// started at the same time never race for one) and stops it when gone.
class XServer {
 public:
  XServer();
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // ":N", or empty when the server did not start.
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace quillo
