/*
 * Reads the system's real-time clock and converts it to local time.
 */
#include "host/wall_clock.h"

#include <ctime>

namespace blotbook::host {

std::int64_t WallClock::milliseconds_since_midnight() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  // For example, 13:01:02.5 gives ((13 * 60 + 1) * 60 + 2) * 1000 + 500 = 46,862,500.
  return ((local.tm_hour * 60LL + local.tm_min) * 60 + local.tm_sec) * 1000 + now.tv_nsec / 1000000;
}

machine::Date WallClock::today() {
  const std::time_t now = std::time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0.
  return machine::Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace blotbook::host
