#include "common/stop_request.hpp"

#include <csignal>
#include <iterator>

namespace quillo {

namespace {

constexpr int stopsignals[] = {SIGTERM, SIGINT};

// The handler takes no user data: the request it makes waits here.
std::atomic<StopRequest*> signalled{nullptr};
struct sigaction before[std::size(stopsignals)];

extern "C" void onstopsignal(int) {
  if (StopRequest* stop = signalled.load()) stop->request();
}

}  // namespace

StopSignals::StopSignals(StopRequest& stop) {
  signalled.store(&stop);
  struct sigaction action {};
  action.sa_handler = onstopsignal;
  sigemptyset(&action.sa_mask);
  // Calls the signal interrupts go on: the loop polls the request.
  action.sa_flags = SA_RESTART;
  for (size_t k = 0; k < std::size(stopsignals); ++k) sigaction(stopsignals[k], &action, &before[k]);
}

StopSignals::~StopSignals() {
  for (size_t k = 0; k < std::size(stopsignals); ++k) sigaction(stopsignals[k], &before[k], nullptr);
  signalled.store(nullptr);
}

}  // namespace quillo
