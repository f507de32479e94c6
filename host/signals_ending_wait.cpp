#include "host/signals_ending_wait.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <utility>

#include "host/terminating_signal.h"
#include "machine/errors.h"

namespace blotbook::host {
namespace {

// What the handler reaches; only async-signal-safe things happen with it.
volatile std::sig_atomic_t noted_signal = 0;
volatile std::sig_atomic_t thrown = 0;
std::array<int, 2> wake_pipe{-1, -1};
std::array<struct sigaction, ending_signals.size()> previous_actions{};

extern "C" void note_signal(int signal_number) {
  if (noted_signal == 0) noted_signal = signal_number;
  const int saved_errno = errno;
  const char byte = 1;
  [[maybe_unused]] const auto written = ::write(wake_pipe[1], &byte, 1);
  errno = saved_errno;
}

// What the host's blocking calls ask while an instance lives.
int noted() {
  return noted_signal;
}
int wake_end() {
  return wake_pipe[0];
}

}  // namespace

SignalsEndingWait::SignalsEndingWait() {
  if (::pipe2(wake_pipe.data(), O_CLOEXEC | O_NONBLOCK) != 0)
    throw machine::FatalError(machine::device_io_error,
                              "pipe2: " + std::string(std::strerror(errno)));
  noted_signal = 0;
  thrown = 0;
  for (std::size_t each = 0; each < ending_signals.size(); ++each) {
    ::sigaction(ending_signals[each], nullptr, &previous_actions[each]);
    // A signal the caller ignores stays ignored (nohup, a background job).
    if (previous_actions[each].sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    ::sigaction(ending_signals[each], &action, nullptr);
  }
  // The host's own waits (a child, a printer, a disk call) end on the same signals.
  look_for_terminating_signal_in(&noted, &wake_end);
}

SignalsEndingWait::~SignalsEndingWait() {
  look_for_terminating_signal_in(nullptr);
  for (std::size_t each = 0; each < ending_signals.size(); ++each)
    ::sigaction(ending_signals[each], &previous_actions[each], nullptr);
  for (int& end : wake_pipe) {
    ::close(end);
    end = -1;
  }
  if (noted_signal != 0 && thrown == 0) ::raise(noted_signal);
}

machine::OutsideWait SignalsEndingWait::wait(std::function<void(bool)> show_waiting) const {
  machine::OutsideWait wait;
  wait.descriptors = {wake_pipe[0]};
  wait.check = [] {
    if (noted_signal == 0) return;
    thrown = 1;
    throw machine::Interrupted(noted_signal);
  };
  wait.show_waiting = std::move(show_waiting);
  return wait;
}

void end_by_signal(int signal_number) {
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

}  // namespace blotbook::host
