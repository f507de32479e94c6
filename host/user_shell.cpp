#include "host/user_shell.h"

#include <csignal>
#include <cstdlib>
#include <string>

#include "host/child_process.h"
#include "host/signals_ignored.h"

namespace blotbook::host {
namespace {

// The user's command interpreter: $SHELL, else /bin/sh.
std::string interactive_shell() {
  const char* shell = std::getenv("SHELL");
  return shell != nullptr && *shell != '\0' ? shell : "/bin/sh";
}

}  // namespace

bool UserShell::run_interactive() {
  // INT and QUIT ignored while it runs, as a shell does while a command runs.
  const SignalsIgnored ignored{SIGINT, SIGQUIT};
  const std::string program = interactive_shell();
  const StartedChild shell = start_child(program, {program});
  if (shell.process < 0) return false;
  wait_for_child(shell.process);
  return !shell.exec_failed;
}

}  // namespace blotbook::host
