#include "export/removed_on_signal.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstring>

#include "host/signals_ending_wait.h"

namespace blotbook::exporter {
namespace {

std::array<char, PATH_MAX> removed_path{};
volatile sig_atomic_t armed = 0;

extern "C" void remove_and_end(int signal_number) {
  if (armed) ::unlink(removed_path.data());
  host::end_by_signal(signal_number);
}

void install_handlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (const int signal_number : host::ending_signals) {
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

}  // namespace

void removed_on_signal(const char* path) {
  // The name changes with the signals held off, so that the handler sees none of it half.
  sigset_t blocked, previous;
  sigemptyset(&blocked);
  for (const int signal_number : host::ending_signals) sigaddset(&blocked, signal_number);
  ::sigprocmask(SIG_BLOCK, &blocked, &previous);
  armed = 0;
  if (path != nullptr && std::strlen(path) < removed_path.size()) {
    std::strcpy(removed_path.data(), path);
    armed = 1;
    install_handlers();
  }
  ::sigprocmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace blotbook::exporter
