#pragma once

#include <functional>

#include "machine/outside_wait.h"

namespace blotbook::host {

// While an instance lives, SIGINT, SIGTERM, SIGHUP and SIGQUIT are only noted (one the
// program ignores stays ignored), and the wait it gives ends on them: its descriptor becomes
// readable and its check throws machine::Interrupted. For a program with no terminal machine
// to note them. The actions before it come back as it ends, and a signal noted and never
// thrown then takes its course. One instance at a time.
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

}  // namespace blotbook::host
