#pragma once

#include "machine/outside_wait.h"

namespace blotbook::exporter {

// Has the file at `path` removed when SIGINT, SIGTERM, SIGHUP or SIGQUIT ends the program,
// so an interrupted export leaves no part of itself behind; nullptr forgets it. One file at
// a time.
void removed_on_signal(const char* path);

// While an instance lives, those signals (the file above removed first) are only noted, and
// a wait on a server ends on them: it cancels its statement and throws machine::Interrupted.
// A signal noted and not yet acted on as the instance ends takes its course then. One
// instance at a time.
class SignalsEndingWaits {
 public:
  SignalsEndingWaits();
  ~SignalsEndingWaits();
  SignalsEndingWaits(const SignalsEndingWaits&) = delete;
  SignalsEndingWaits& operator=(const SignalsEndingWaits&) = delete;

  // The wait on a server that ends so, with `show_waiting` as its note.
  machine::OutsideWait wait(std::function<void(bool)> show_waiting) const;
};

// Ends the program by the signal, as its own action does; returns only if it is ignored.
void end_by_signal(int signal_number);

}  // namespace blotbook::exporter
