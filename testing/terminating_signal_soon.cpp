/*
 * Imitates SIGTERM with a one-shot timer: its SIGALRM handler sets a flag that the host reads
 * through a function registered here, and since flag, timer and saved handler belong to the whole
 * process, instances must not overlap.
 */
#include "testing/terminating_signal_soon.h"

#include <sys/time.h>

#include <csignal>

#include "host/terminating_signal.h"

namespace blotbook::testing {
namespace {

volatile std::sig_atomic_t arrived_signal = 0;
struct sigaction previous_action {};

void note_alarm(int) {
  arrived_signal = SIGTERM;
}

int arrived() {
  return arrived_signal;
}

void set_timer(std::chrono::microseconds delay) {
  itimerval timer{};
  timer.it_value.tv_sec = static_cast<time_t>(delay.count() / 1'000'000);
  // tv_usec must stay below a million, hence the split: 1500 ms becomes 1 s and 500000 us.
  timer.it_value.tv_usec = static_cast<suseconds_t>(delay.count() % 1'000'000);
  setitimer(ITIMER_REAL, &timer, nullptr);
}

}  // namespace

TerminatingSignalSoon::TerminatingSignalSoon(std::chrono::milliseconds delay) {
  arrived_signal = 0;
  struct sigaction action {};
  action.sa_handler = note_alarm;
  sigemptyset(&action.sa_mask);
  sigaction(SIGALRM, &action, &previous_action);
  host::look_for_terminating_signal_in(&arrived);
  set_timer(delay);
}

TerminatingSignalSoon::~TerminatingSignalSoon() {
  // The timer is disarmed before the old handler returns, as a late SIGALRM under the default
  // action would end the process.
  set_timer(std::chrono::microseconds{0});
  host::look_for_terminating_signal_in(nullptr);
  sigaction(SIGALRM, &previous_action, nullptr);
}

}  // namespace blotbook::testing
