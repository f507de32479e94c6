#include "host/user_shell.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

#include "host/signals_ignored.h"

namespace blotbook::host {
namespace {

[[noreturn]] void exec_in_child(const std::string& program, int failure_pipe) {
  for (const int signal_number : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ}) {
    std::signal(signal_number, SIG_DFL);
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
  // Tell the parent why, through the pipe that exec would have closed.
  const int error = errno;
  [[maybe_unused]] const auto written = write(failure_pipe, &error, sizeof error);
  _exit(127);
}

// The user's command interpreter: $SHELL, else /bin/sh.
std::string interactive_shell() {
  const char* shell = std::getenv("SHELL");
  return shell != nullptr && *shell != '\0' ? shell : "/bin/sh";
}

// Runs a program on the terminal with no arguments and waits until it ends; false when
// it could not be started.
bool run_on_terminal(const std::string& program) {
  int failure_pipe[2];
  if (pipe2(failure_pipe, O_CLOEXEC) < 0) return false;
  // INT and QUIT ignored while it runs, as a shell does while a command runs.
  const SignalsIgnored ignored{SIGINT, SIGQUIT};
  const pid_t process = fork();
  if (process < 0) {
    close(failure_pipe[0]);
    close(failure_pipe[1]);
    return false;
  }
  if (process == 0) exec_in_child(program, failure_pipe[1]);
  close(failure_pipe[1]);
  int error = 0;
  ssize_t got;
  do {
    got = read(failure_pipe[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  close(failure_pipe[0]);
  int status = 0;
  while (waitpid(process, &status, 0) < 0 && errno == EINTR) {
  }
  return got == 0;
}

}  // namespace

bool UserShell::run_interactive() {
  return run_on_terminal(interactive_shell());
}

}  // namespace blotbook::host
