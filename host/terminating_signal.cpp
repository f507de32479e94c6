/*
 * Keeps one process-wide function pointer through which blocking calls ask whether a terminating
 * signal has arrived.
 */
#include "host/terminating_signal.h"

#include <atomic>

#include "machine/errors.h"

namespace blotbook::host {
namespace {

std::atomic<int (*)()> arrived_signal{nullptr};

}  // namespace

void look_for_terminating_signal_in(int (*arrived)()) {
  arrived_signal = arrived;
}

int terminating_signal() {
  // Loaded once, so the null test and the call use the same pointer.
  const auto arrived = arrived_signal.load();
  return arrived != nullptr ? arrived() : 0;
}

void throw_if_terminated() {
  if (const int signal_number = terminating_signal()) throw machine::Interrupted(signal_number);
}

}  // namespace blotbook::host
