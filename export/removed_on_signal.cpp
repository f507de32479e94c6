#include "export/removed_on_signal.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "machine/errors.h"

namespace blotbook::exporter {
namespace {

constexpr std::array<int, 4> ending_signals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

std::array<char, PATH_MAX> removed_path{};
volatile sig_atomic_t armed = 0;
// While a wait may end on a signal: the signal noted, and the pipe that wakes the wait.
volatile sig_atomic_t noting = 0;
volatile sig_atomic_t noted_signal = 0;
std::array<int, 2> wake_pipe{-1, -1};

extern "C" void remove_and_end(int signal_number) {
  if (armed) ::unlink(removed_path.data());
  if (noting) {
    if (noted_signal == 0) noted_signal = signal_number;
    const int saved_errno = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(wake_pipe[1], &byte, 1);
    errno = saved_errno;
    return;
  }
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

void install_handlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (const int signal_number : ending_signals) {
    struct sigaction current {};
    ::sigaction(signal_number, nullptr, &current);
    // A signal the caller ignores stays ignored (nohup, a background job).
    if (current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = remove_and_end;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal_number, &action, nullptr);
  }
}

// The handlers' state changed with the signals held off, so that none sees half of it.
template <typename Change>
void with_signals_blocked(Change change) {
  sigset_t blocked, previous;
  sigemptyset(&blocked);
  for (const int signal_number : ending_signals) sigaddset(&blocked, signal_number);
  ::sigprocmask(SIG_BLOCK, &blocked, &previous);
  change();
  ::sigprocmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace

void removed_on_signal(const char* path) {
  with_signals_blocked([path] {
    armed = 0;
    if (path != nullptr && std::strlen(path) < removed_path.size()) {
      std::strcpy(removed_path.data(), path);
      armed = 1;
      install_handlers();
    }
  });
}

SignalsEndingWaits::SignalsEndingWaits() {
  if (::pipe2(wake_pipe.data(), O_CLOEXEC | O_NONBLOCK) < 0)
    throw std::runtime_error("pipe failed");
  with_signals_blocked([] {
    noted_signal = 0;
    noting = 1;
    install_handlers();
  });
}

SignalsEndingWaits::~SignalsEndingWaits() {
  int arrived = 0;
  with_signals_blocked([&arrived] {
    noting = 0;
    arrived = noted_signal;
  });
  for (int& end : wake_pipe) {
    ::close(end);
    end = -1;
  }
  if (arrived != 0) end_by_signal(arrived);
}

machine::OutsideWait SignalsEndingWaits::wait(std::function<void(bool)> show_waiting) const {
  machine::OutsideWait wait;
  wait.descriptors = {wake_pipe[0]};
  wait.check = [] {
    if (noted_signal != 0) throw machine::Interrupted(noted_signal);
  };
  wait.show_waiting = std::move(show_waiting);
  return wait;
}

void end_by_signal(int signal_number) {
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

}  // namespace blotbook::exporter
