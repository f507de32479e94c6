/*
 * Sets the listed signals to SIG_IGN for the length of a scope: the constructor saves each old
 * action as it replaces it, and the destructor puts them back. Signal actions belong to the whole
 * process, so other threads are affected too.
 */
#pragma once

#include <csignal>
#include <initializer_list>
#include <utility>
#include <vector>

namespace blotbook::host {

// Signals ignored while an instance lives; their previous actions come back after it.
class SignalsIgnored {
 public:
  explicit SignalsIgnored(std::initializer_list<int> signal_numbers) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (const int signal_number : signal_numbers) {
      struct sigaction previous {};
      sigaction(signal_number, &ignore, &previous);
      previous_.emplace_back(signal_number, previous);
    }
  }
  ~SignalsIgnored() {
    for (const auto& [signal_number, previous] : previous_) {
      sigaction(signal_number, &previous, nullptr);
    }
  }
  // A copy would restore the saved actions a second time.
  SignalsIgnored(const SignalsIgnored&) = delete;
  SignalsIgnored& operator=(const SignalsIgnored&) = delete;

 private:
  std::vector<std::pair<int, struct sigaction>> previous_;
};

}  // namespace blotbook::host
