#pragma once

#include <cstdint>

namespace blotbook::machine {

// The PC timer ticks 1193180 / 65536 times a second (18.2): its input clock divided down.
inline constexpr std::int64_t timer_input_hertz = 1193180;
inline constexpr std::int64_t timer_divisor = 65536;
inline constexpr double ticks_per_second = static_cast<double>(timer_input_hertz) / timer_divisor;
inline constexpr double seconds_per_tick = static_cast<double>(timer_divisor) / timer_input_hertz;

// The machine's clock counts the milliseconds of a day, and the tick count starts again at
// midnight.
inline constexpr std::int64_t day_milliseconds = 24LL * 3600 * 1000;

// BIOS tick count of a time of day.
constexpr std::uint32_t ticks_of(std::int64_t milliseconds_since_midnight) {
  return static_cast<std::uint32_t>(milliseconds_since_midnight * timer_input_hertz /
                                    timer_divisor / 1000);
}

// Length of a number of ticks in milliseconds, rounded up.
constexpr std::int64_t milliseconds_of_ticks(double ticks) {
  const double milliseconds =
      ticks * static_cast<double>(timer_divisor) * 1000.0 / static_cast<double>(timer_input_hertz);
  const auto whole = static_cast<std::int64_t>(milliseconds);
  return whole < milliseconds ? whole + 1 : whole;
}

}  // namespace blotbook::machine
