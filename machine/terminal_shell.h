#pragma once

#include <string>

namespace blotbook::machine {

// The user's command interpreter: $SHELL, else /bin/sh.
std::string interactive_shell();

// Runs a program on the terminal with no arguments and waits until it ends. Meanwhile
// INT and QUIT are ignored here: a Ctrl-C typed to it is its own. False when it could
// not be started.
bool run_on_terminal(const std::string& program);

}  // namespace blotbook::machine
