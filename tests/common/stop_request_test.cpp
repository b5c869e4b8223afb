/*
 * Raises real signals in the test process and checks that they become a stop request, then that
 * the earlier handlers return when the catching object goes out of scope.
 */
#include "common/stop_request.hpp"

#include <gtest/gtest.h>

#include <csignal>

namespace quillo {
namespace {

// The handler a signal has now.
void (*handlerof(int signal))(int) {
  struct sigaction now {};
  sigaction(signal, nullptr, &now);
  return now.sa_handler;
}

TEST(StopRequest, SigtermAndSigintMakeTheRequestWhileTheSignalsAreCaught) {
  const auto termbefore = handlerof(SIGTERM);
  const auto intbefore = handlerof(SIGINT);
  for (int signal : {SIGTERM, SIGINT}) {
    StopRequest stop;
    {
      StopSignals caught(stop);
      EXPECT_FALSE(stop.requested());
      // raise returns only after the handler has run, so the request can be checked at once.
      std::raise(signal);
      EXPECT_TRUE(stop.requested()) << signal;
      EXPECT_THROW(stopifrequested(stop), Stopped);
    }
    EXPECT_EQ(handlerof(SIGTERM), termbefore) << "the handlers before come back";
    EXPECT_EQ(handlerof(SIGINT), intbefore);
  }
}

}  // namespace
}  // namespace quillo
