/*
 * Delivers a pretend SIGTERM through a one-shot alarm: the handler records the signal and writes a
 * byte to a pipe, and the host polls both through two callbacks. The state is file-wide, since a
 * handler receives no object, so only one instance may live at a time.
 */
#include "testing/terminating_signal_soon.h"

#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <stdexcept>

#include "host/terminating_signal.h"

namespace blotbook::testing {
namespace {

volatile std::sig_atomic_t arrived_signal = 0;
int wake_pipe[2] = {-1, -1};
struct sigaction previous_action {};

// The number is stored before the byte is written, so whoever the pipe wakes already finds it.
void note_alarm(int) {
  arrived_signal = SIGTERM;
  const int saved_errno = errno;
  const char byte = 1;
  [[maybe_unused]] const auto written = write(wake_pipe[1], &byte, 1);
  errno = saved_errno;
}

int arrived() {
  return arrived_signal;
}

int wake_descriptor() {
  return wake_pipe[0];
}

// The interval stays zero, so the timer fires once; a zero delay disarms it.
void set_timer(std::chrono::microseconds delay) {
  itimerval timer{};
  timer.it_value.tv_sec = static_cast<time_t>(delay.count() / 1'000'000);
  timer.it_value.tv_usec = static_cast<suseconds_t>(delay.count() % 1'000'000);
  setitimer(ITIMER_REAL, &timer, nullptr);
}

}  // namespace

TerminatingSignalSoon::TerminatingSignalSoon(std::chrono::microseconds delay) {
  if (pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) < 0) throw std::runtime_error("pipe failed");
  arrived_signal = 0;
  struct sigaction action {};
  action.sa_handler = note_alarm;
  sigemptyset(&action.sa_mask);
  sigaction(SIGALRM, &action, &previous_action);
  host::look_for_terminating_signal_in(&arrived, &wake_descriptor);
  // A timer of no time would be none.
  set_timer(std::max(delay, std::chrono::microseconds{1}));
}

TerminatingSignalSoon::~TerminatingSignalSoon() {
  // Disarmed first: an alarm after the old action is restored would by default end the process.
  set_timer(std::chrono::microseconds{0});
  host::look_for_terminating_signal_in(nullptr);
  sigaction(SIGALRM, &previous_action, nullptr);
  for (int& end : wake_pipe) {
    close(end);
    end = -1;
  }
}

}  // namespace blotbook::testing
