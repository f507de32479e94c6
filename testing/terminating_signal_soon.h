#pragma once

#include <chrono>

namespace blotbook::testing {

// A terminating signal that arrives a moment after the instance is made, as the host's
// blocking calls see it: an alarm, handled without SA_RESTART so that it interrupts them,
// stands for SIGTERM, and the host looks for it, and for its wake descriptor (a self-pipe the
// alarm writes to), here while the instance lives.
class TerminatingSignalSoon {
 public:
  explicit TerminatingSignalSoon(std::chrono::microseconds delay = std::chrono::milliseconds{100});
  ~TerminatingSignalSoon();
  TerminatingSignalSoon(const TerminatingSignalSoon&) = delete;
  TerminatingSignalSoon& operator=(const TerminatingSignalSoon&) = delete;
};

}  // namespace blotbook::testing
