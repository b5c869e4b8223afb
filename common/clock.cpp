#include "common/clock.hpp"

#include <time.h>

#include <chrono>
#include <cstdlib>

namespace quillo {

namespace {

class SystemClock : public Clock {
 public:
  LocalTime local_now() const override {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    return LocalTime{local.tm_year + 1900,
                     local.tm_mon + 1,
                     local.tm_mday,
                     local.tm_hour,
                     local.tm_min,
                     local.tm_sec,
                     static_cast<int32_t>(now.tv_nsec / 1000000)};
  }

  int64_t milliseconds() const override {
    using namespace std::chrono;
    return duration_cast<std::chrono::milliseconds>(steady_clock::now().time_since_epoch()).count();
  }
};

}  // namespace

const Clock& system_clock() {
  static const SystemClock clock;
  return clock;
}

void read_time_zone_once() {
  // The leading colon names a file, which the library reads as it reads
  // its default one, and finds the same zone (or UTC when there is none).
  setenv("TZ", ":/etc/localtime", 0);
}

}  // namespace quillo
