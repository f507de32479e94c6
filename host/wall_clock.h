#pragma once

#include <cstdint>

#include "machine/clock.h"

namespace blotbook::host {

// The host's clock in local time.
class WallClock : public machine::Clock {
 public:
  std::int64_t milliseconds_since_midnight() override;
  machine::Date today() override;
};

}  // namespace blotbook::host
