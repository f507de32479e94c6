#pragma once

#include <array>
#include <csignal>
#include <functional>

#include "machine/outside_wait.h"

namespace blotbook::host {

// The signals that end a program: each is only noted while a wait may end on it.
inline constexpr std::array ending_signals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// While an instance lives, SIGINT, SIGTERM, SIGHUP and SIGQUIT are only noted (one the
// program ignores stays ignored), and the wait it gives ends on them: its descriptor becomes
// readable and its check throws machine::Interrupted, and the host's blocking calls
// (terminating_signal.h) see them too. For a program with no terminal machine
// to note them (blotbook --setup, blotexport). The actions before it come back as it ends, and a
// signal noted and never thrown then takes its course. One instance at a time.
class SignalsEndingWait {
 public:
  // Throws machine::FatalError when it has no pipe to wake the wait with.
  SignalsEndingWait();
  ~SignalsEndingWait();
  SignalsEndingWait(const SignalsEndingWait&) = delete;
  SignalsEndingWait& operator=(const SignalsEndingWait&) = delete;

  // The wait on a server that ends so, with `show_waiting` as its note.
  machine::OutsideWait wait(std::function<void(bool)> show_waiting) const;
};

// Ends the program by the signal, as its own action does (also from a signal handler).
void end_by_signal(int signal_number);

}  // namespace blotbook::host
