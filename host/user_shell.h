#pragma once

#include "machine/command_interpreter.h"

namespace blotbook::host {

// The user's command interpreter, $SHELL (else /bin/sh), run on the terminal with no
// arguments until it ends. Meanwhile INT and QUIT are ignored here: a Ctrl-C typed to it
// is its own.
class UserShell : public machine::CommandInterpreter {
 public:
  bool run_interactive() override;
};

}  // namespace blotbook::host
