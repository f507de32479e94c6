#pragma once

#include <string_view>

#include "machine/machine.h"

namespace blotbook::recordbook {

// Runs BLOTBOOK on a machine: start-up, then the menu loop until Quit. Returns the exit
// status: 0 after Quit; 1 after the fatal error stop, whose message is left on the
// screen once the data file is closed. Interrupted and ScriptExhausted pass through,
// the data file closed on the way.
int run_blotbook(machine::Machine& machine, std::string_view command_line);

}  // namespace blotbook::recordbook
