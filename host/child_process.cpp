#include "host/child_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace blotbook::host {
namespace {

// Makes `descriptor` the child's `standard` one, open across exec.
void set_standard(int descriptor, int standard) {
  if (descriptor < 0) return;
  if (descriptor == standard) {
    fcntl(standard, F_SETFD, 0);
  } else {
    dup2(descriptor, standard);
  }
}

[[noreturn]] void exec_in_child(const char* path, char* const* arguments,
                                const StandardDescriptors& descriptors, int failure_pipe) {
  set_standard(descriptors.input, STDIN_FILENO);
  set_standard(descriptors.output, STDOUT_FILENO);
  set_standard(descriptors.error, STDERR_FILENO);
  for (const int signal_number : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ}) {
    std::signal(signal_number, SIG_DFL);
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  execv(path, arguments);
  // Tell the parent, through the pipe that exec would have closed.
  const char failed = 1;
  [[maybe_unused]] const auto written = write(failure_pipe, &failed, sizeof failed);
  _exit(127);
}

}  // namespace

StartedChild start_child(const std::string& path, const std::vector<std::string>& arguments,
                         const StandardDescriptors& descriptors) {
  // Built before the fork: the child only execs or ends.
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  int failure_pipe[2];
  if (pipe2(failure_pipe, O_CLOEXEC) < 0) return {};
  const pid_t process = fork();
  if (process == 0) exec_in_child(path.c_str(), argv.data(), descriptors, failure_pipe[1]);
  close(failure_pipe[1]);
  if (process < 0) {
    close(failure_pipe[0]);
    return {};
  }
  char failed = 0;
  ssize_t got;
  do {
    got = read(failure_pipe[0], &failed, sizeof failed);
  } while (got < 0 && errno == EINTR);
  close(failure_pipe[0]);
  return {process, got != 0};
}

int wait_for_child(pid_t process) {
  int status = 0;
  while (waitpid(process, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

}  // namespace blotbook::host
