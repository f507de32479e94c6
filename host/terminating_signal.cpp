/*
 * Holds the two functions through which blocking calls learn of a terminating signal, so these
 * calls need not know who handles it. Until they are set, the answers are 0 and -1.
 */
#include "host/terminating_signal.h"

#include <atomic>

#include "machine/errors.h"

namespace blotbook::host {
namespace {

std::atomic<int (*)()> arrived_signal{nullptr};
std::atomic<int (*)()> signal_wake_descriptor{nullptr};

}  // namespace

void look_for_terminating_signal_in(int (*arrived)(), int (*wake_descriptor)()) {
  arrived_signal = arrived;
  signal_wake_descriptor = wake_descriptor;
}

int terminating_signal() {
  // Loaded once, so the pointer tested is the one called even if it is reset in between.
  const auto arrived = arrived_signal.load();
  return arrived != nullptr ? arrived() : 0;
}

int terminating_signal_wake_descriptor() {
  const auto wake_descriptor = signal_wake_descriptor.load();
  return wake_descriptor != nullptr ? wake_descriptor() : -1;
}

void throw_if_terminated() {
  if (const int signal_number = terminating_signal()) throw machine::Interrupted(signal_number);
}

}  // namespace blotbook::host
