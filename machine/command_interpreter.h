#pragma once

namespace blotbook::machine {

// The command interpreter at its prompt.
class CommandInterpreter {
 public:
  virtual ~CommandInterpreter() = default;
  // Runs it interactively until it ends; false when it could not be started.
  virtual bool run_interactive() = 0;
};

}  // namespace blotbook::machine
