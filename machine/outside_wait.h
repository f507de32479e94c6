#pragma once

#include <chrono>
#include <functional>
#include <vector>

namespace blotbook::machine {

// How the program waits on something outside it (a database server): what ends the wait
// besides the answer, how long the other side may stay silent, and how the user is told.
// Empty, the wait ends only on the answer or the silence.
struct OutsideWait {
  // Descriptors that become readable when `check` has something to look at: a terminating
  // signal's wake-up, the terminal's keys.
  std::vector<int> descriptors;
  // Throws Interrupted when the program is to end (a terminating signal, Ctrl-C typed);
  // otherwise returns, with keys typed meanwhile kept for later.
  std::function<void()> check;
  // Shows (true) or takes away (false) the note that the program waits.
  std::function<void(bool)> show_waiting;
  // How long the other side may send nothing before the wait is given up.
  std::chrono::milliseconds longest_silence{std::chrono::seconds{30}};
};

}  // namespace blotbook::machine
