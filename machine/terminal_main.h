#pragma once

#include <functional>
#include <string_view>

#include "machine/machine.h"

namespace blotbook::machine {

// Runs a program on the terminal machine and gives back its exit status; the terminal is
// restored, with the last screen left on it, on every way out. A terminating signal or
// Ctrl-C gives 128 + the signal's number; the fatal error stop 1, and any other failure
// 70, each with its message, and what it concerns, as the last line on standard error.
int run_in_terminal(std::string_view program_name, const std::function<int(Machine&)>& program);

}  // namespace blotbook::machine
