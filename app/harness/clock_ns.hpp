#pragma once
// A clock's reading in nanoseconds, for the harness's timings (wall, boot and thread CPU clocks).
#include <time.h>

#include <cstdint>

namespace app {

inline int64_t ClockNs(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

}  // namespace app
