/*
 * Signal handlers here do little more than set flags in file-level state, which ordinary code
 * reads through TerminalSignals when it is ready to act. The constructor opens the pipe and
 * installs the handlers, saving each action it replaces; the destructor puts those actions back.
 * Crash signals are handled on the spot, from a text and modes copied beforehand by
 * prepare_crash_reset, since a crashing program cannot be relied on to build them.
 */
#include "terminal/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

namespace blotbook::terminal {
namespace {

constexpr std::array terminating_signals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::array crash_signals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// A file-size limit then fails the write (EFBIG, a full disk) instead of killing the program.
constexpr std::array ignored_signals = {SIGXFSZ};

// State the handlers reach; only async-signal-safe things happen with it.
volatile std::sig_atomic_t arrived_signal = 0;
volatile std::sig_atomic_t stop_requested = 0;
int wake_pipe[2] = {-1, -1};
char crash_reset[512];
std::size_t crash_reset_length = 0;
termios crash_modes;
volatile std::sig_atomic_t crash_modes_saved = 0;
// Indexed by signal number; install fills an entry, and the crash handler and the destructor read
// it.
struct sigaction previous_actions[NSIG];

// Only the first signal is kept: SIGINT followed by SIGTERM still reads as SIGINT. errno is put
// back because the write may change it just before the interrupted code reads it.
void note_signal(int signal_number) {
  if (arrived_signal == 0) arrived_signal = signal_number;
  const int saved_errno = errno;
  const char byte = 1;
  [[maybe_unused]] const auto written = write(wake_pipe[1], &byte, 1);
  errno = saved_errno;
}

void note_stop(int) {
  stop_requested = 1;
  const int saved_errno = errno;
  const char byte = 1;
  [[maybe_unused]] const auto written = write(wake_pipe[1], &byte, 1);
  errno = saved_errno;
}

// Before prepare_crash_reset has run, the length and the saved flag are 0, so no text is written
// and the modes stay as they are.
void reset_terminal_and_crash(int signal_number) {
  [[maybe_unused]] const auto written = write(STDOUT_FILENO, crash_reset, crash_reset_length);
  if (crash_modes_saved) tcsetattr(STDIN_FILENO, TCSANOW, &crash_modes);
  // The signal is blocked until this handler returns; then the previous action takes it.
  sigaction(signal_number, &previous_actions[signal_number], nullptr);
  raise(signal_number);
}

// A terminating signal interrupts a blocked call (no SA_RESTART), which then sees it and ends
// the program; the others let the call go on.
void install(int signal_number, void (*handler)(int), int flags = SA_RESTART) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal_number, &action, &previous_actions[signal_number]);
}

}  // namespace

// The pipe comes first: a handler may write to it as soon as it is installed, and a failure throws
// with no signal action changed yet.
TerminalSignals::TerminalSignals() {
  if (pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) < 0) throw std::runtime_error("pipe failed");
  arrived_signal = 0;
  crash_reset_length = 0;
  crash_modes_saved = 0;
  for (const int signal_number : terminating_signals) install(signal_number, note_signal, 0);
  for (const int signal_number : crash_signals) install(signal_number, reset_terminal_and_crash);
  for (const int signal_number : ignored_signals) install(signal_number, SIG_IGN);
  stop_requested = 0;
  install(SIGTSTP, note_stop);
}

// The handlers go before the pipe is closed, so none can write to a closed or reused descriptor.
TerminalSignals::~TerminalSignals() {
  for (const int signal_number : terminating_signals) {
    sigaction(signal_number, &previous_actions[signal_number], nullptr);
  }
  for (const int signal_number : crash_signals) {
    sigaction(signal_number, &previous_actions[signal_number], nullptr);
  }
  for (const int signal_number : ignored_signals) {
    sigaction(signal_number, &previous_actions[signal_number], nullptr);
  }
  sigaction(SIGTSTP, &previous_actions[SIGTSTP], nullptr);
  close(wake_pipe[0]);
  close(wake_pipe[1]);
  wake_pipe[0] = wake_pipe[1] = -1;
}

int TerminalSignals::wake_descriptor() {
  return wake_pipe[0];
}

int TerminalSignals::arrived() {
  return arrived_signal;
}

// Clearing the flag makes several stops between two calls count as one.
bool TerminalSignals::take_stop_request() {
  if (stop_requested == 0) return false;
  stop_requested = 0;
  return true;
}

// With note_stop still installed the signal would only be noted, so the default action stands in
// around the kill. The handler is kept in a local, leaving previous_actions for the destructor.
void TerminalSignals::stop_process() {
  struct sigaction own {};
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, &own);
  kill(0, SIGTSTP);
  sigaction(SIGTSTP, &own, nullptr);
  stop_requested = 0;
}

// Text beyond 512 bytes is cut off. The flag is set last, so a crash midway never applies
// half-copied modes.
void TerminalSignals::prepare_crash_reset(const std::string& reset_text, const termios& modes) {
  crash_reset_length = std::min(reset_text.size(), sizeof crash_reset);
  std::memcpy(crash_reset, reset_text.data(), crash_reset_length);
  crash_modes = modes;
  crash_modes_saved = 1;
}

}  // namespace blotbook::terminal
