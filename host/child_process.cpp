#include "host/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <optional>

#include "host/descriptor_wait.h"

namespace blotbook::host {
namespace {

// How long a child asked to end may take before it is killed.
constexpr int ending_grace_milliseconds = 1000;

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
                                const StandardDescriptors& descriptors, bool own_group,
                                int failure_pipe) {
  if (own_group) setpgid(0, 0);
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

// How often a child that no descriptor watches is looked at (before Linux 5.3).
constexpr std::chrono::milliseconds unwatched_look_period{20};

// A descriptor that becomes readable when the child ends (-1 when the kernel gives none).
class ChildWatch {
 public:
  // By its system call: the C library's declaration of pidfd_open lacks C linkage.
  explicit ChildWatch(pid_t process)
      : descriptor_(static_cast<int>(syscall(SYS_pidfd_open, process, 0))) {}
  ~ChildWatch() {
    if (descriptor_ >= 0) close(descriptor_);
  }
  ChildWatch(const ChildWatch&) = delete;
  ChildWatch& operator=(const ChildWatch&) = delete;

  int descriptor() const { return descriptor_; }

 private:
  int descriptor_;
};

// Sleeps until the child ends or the grace time is over; a second signal cuts it short.
void await_end(pid_t process) {
  const ChildWatch watch(process);
  if (watch.descriptor() < 0) return;  // a child that cannot be watched is killed at once
  pollfd watched{watch.descriptor(), POLLIN, 0};
  poll(&watched, 1, ending_grace_milliseconds);
}

}  // namespace

StartedChild start_child(const std::string& path, const std::vector<std::string>& arguments,
                         const StandardDescriptors& descriptors, bool own_group) {
  // Built before the fork: the child only execs or ends.
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  int failure_pipe[2];
  if (pipe2(failure_pipe, O_CLOEXEC) < 0) return {};
  const pid_t process = fork();
  if (process == 0)
    exec_in_child(path.c_str(), argv.data(), descriptors, own_group, failure_pipe[1]);
  close(failure_pipe[1]);
  if (process < 0) {
    close(failure_pipe[0]);
    return {};
  }
  char failed = 0;
  ssize_t got;
  // Tried again after any signal: the exec or its failure comes at once.
  do {
    got = read(failure_pipe[0], &failed, sizeof failed);
  } while (got < 0 && errno == EINTR);
  close(failure_pipe[0]);
  return {process, got != 0};
}

int wait_for_child(pid_t process, int ending_signal) {
  // Not a blocking waitpid: a signal landing after the look at it and before the call would
  // be missed, and the wait go on until the child ends by itself.
  const ChildWatch watch(process);
  const std::optional<std::chrono::milliseconds> look_period =
      watch.descriptor() < 0 ? std::optional(unwatched_look_period) : std::nullopt;
  for (;;) {
    int status = 0;
    const pid_t ended = waitpid(process, &status, WNOHANG);
    if (ended == process) return status;
    if (ended < 0 && errno != EINTR) return -1;
    if (wait_for_descriptor(watch.descriptor(), POLLIN, look_period) ==
        DescriptorWait::terminated) {
      return end_child(process, ending_signal);
    }
  }
}

int end_child(pid_t process, int ending_signal) {
  int status = 0;
  if (waitpid(process, &status, WNOHANG) == process) return status;
  // Unreaped, the child keeps its process id and group id from being used again.
  const pid_t target = getpgid(process) == process ? -process : process;
  kill(target, ending_signal);
  await_end(process);
  kill(target, SIGKILL);
  while (waitpid(process, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

}  // namespace blotbook::host
