#pragma once

#include <cstdint>

namespace blotbook::machine {

struct Date {
  int year = 1991;
  int month = 3;
  int day = 15;
};

// The machine's clock: the time of day and the date.
class Clock {
 public:
  virtual ~Clock() = default;
  // Time of day, milliseconds since midnight.
  virtual std::int64_t milliseconds_since_midnight() = 0;
  virtual Date today() = 0;
};

}  // namespace blotbook::machine
