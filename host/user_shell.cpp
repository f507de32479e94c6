#include "host/user_shell.h"

#include <csignal>
#include <cstdlib>
#include <string>

#include "host/child_process.h"
#include "host/signals_ignored.h"
#include "host/terminating_signal.h"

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
  // A terminating signal hangs the shell up, as a closed terminal would, and ends the program.
  wait_for_child(shell.process, SIGHUP);
  throw_if_terminated();
  return !shell.exec_failed;
}

}  // namespace blotbook::host
