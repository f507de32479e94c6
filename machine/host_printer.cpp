/*
 * Sends printed bytes to a file or to the standard input of a shell command, as the setting
 * chooses. write() opens the destination when none is open and gathers bytes in pending_ until a
 * block is full; finish() sends the rest, closes, and reports how the command ended. descriptor_
 * and command_process_ are negative while nothing is open or running, and close_destination()
 * resets both, so a later write() opens anew.
 */
#include "machine/host_printer.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "machine/errors.h"
#include "machine/signals_ignored.h"

namespace blotbook::machine {
namespace {

const char* device_error_of_write(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return out_of_paper;
    case EAGAIN:
    case ETIMEDOUT:
      return device_timeout;
    default:
      return device_io_error;
  }
}

// The shell's statuses for a command it could not find or not run.
bool command_not_started(int status) {
  return WIFEXITED(status) && (WEXITSTATUS(status) == 126 || WEXITSTATUS(status) == 127);
}

// Waits again when a signal interrupts it. -1 means no status could be had, which
// close_destination() reports as an I/O error.
int wait_for(pid_t process) {
  int status = 0;
  while (waitpid(process, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

}  // namespace

HostPrinter::HostPrinter(std::optional<std::string> setting,
                         const std::filesystem::path& directory) {
  if (setting && !setting->empty() && setting->front() == '|') {
    command_ = setting->substr(1);
  } else if (setting && !setting->empty()) {
    path_ = *setting;
  } else {
    path_ = directory / spool_file_name;
  }
}

HostPrinter::~HostPrinter() {
  // Pending bytes are not sent here and a command's failure is not reported; finish() does both.
  close_destination();
}

std::optional<std::string> HostPrinter::setting_from_environment() {
  const char* value = std::getenv("BLOTBOOK_PRINTER");
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

void HostPrinter::write(std::string_view bytes) {
  if (descriptor_ < 0) open_destination();
  pending_.append(bytes);
  if (pending_.size() >= block_bytes) send_pending();
}

void HostPrinter::send_pending() {
  std::string_view bytes = pending_;
  // A command that ended early gives EPIPE instead of killing the program.
  const SignalsIgnored sigpipe_ignored{SIGPIPE};
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // Saved before close_destination(), whose calls can change errno.
      const int error = written < 0 ? errno : EIO;
      pending_.clear();
      const auto command_failure = close_destination();
      throw FatalError(command_failure == device_fault ? device_fault
                                                       : device_error_of_write(error));
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  pending_.clear();
}

void HostPrinter::finish() {
  if (descriptor_ < 0) return;
  send_pending();
  // Closed here rather than in close_destination(), which ignores the result. A command also sees
  // its end of input now.
  const bool closed = ::close(descriptor_) == 0;
  descriptor_ = -1;
  if (const auto command_failure = close_destination()) throw FatalError(*command_failure);
  if (!closed) throw FatalError(device_io_error);
}

void HostPrinter::open_destination() {
  if (command_) {
    start_command();
    return;
  }
  // Non-blocking only while opening, so a FIFO with no reader fails instead of hanging.
  descriptor_ = ::open(path_.c_str(),
                       O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  if (descriptor_ < 0) throw FatalError(device_fault);
  // Later writes must block: left non-blocking, a full FIFO would fail with EAGAIN.
  const int flags = fcntl(descriptor_, F_GETFL);
  if (flags < 0 || fcntl(descriptor_, F_SETFL, flags & ~O_NONBLOCK) < 0) {
    close_destination();
    throw FatalError(device_fault);
  }
}

void HostPrinter::start_command() {
  // The shell would succeed at a blank command, and the listing would be lost unnoticed.
  if (command_->find_first_not_of(" \t") == std::string::npos) throw FatalError(device_fault);
  int pipe_ends[2];
  // Close-on-exec keeps the command from inheriting the write end, which would hold its own input
  // open. The copies dup2 makes do not carry the flag.
  if (pipe2(pipe_ends, O_CLOEXEC) < 0) throw FatalError(device_fault);
  const pid_t process = fork();
  if (process < 0) {
    ::close(pipe_ends[0]);
    ::close(pipe_ends[1]);
    throw FatalError(device_fault);
  }
  if (process == 0) {
    // The command reads the listing; what it prints would land on the program's screen.
    const int null_device = ::open("/dev/null", O_WRONLY);
    dup2(pipe_ends[0], STDIN_FILENO);
    if (null_device >= 0) {
      dup2(null_device, STDOUT_FILENO);
      dup2(null_device, STDERR_FILENO);
      if (null_device > STDERR_FILENO) ::close(null_device);
    }
    // Ignored signals stay ignored across exec and the signal mask is inherited, so both are reset
    // for the command.
    for (const int signal_number : {SIGPIPE, SIGXFSZ, SIGINT, SIGQUIT, SIGTERM, SIGHUP}) {
      std::signal(signal_number, SIG_DFL);
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execl("/bin/sh", "sh", "-c", command_->c_str(), static_cast<char*>(nullptr));
    // Reached only when exec failed; command_not_started() recognizes 127. _exit leaves the
    // parent's exit handlers and buffered output alone.
    _exit(127);
  }
  ::close(pipe_ends[0]);
  descriptor_ = pipe_ends[1];
  command_process_ = process;
}

std::optional<std::string> HostPrinter::close_destination() {
  // Closed before the wait: a command that reads to the end of its input would otherwise never
  // finish.
  if (descriptor_ >= 0) {
    ::close(descriptor_);
    descriptor_ = -1;
  }
  if (command_process_ < 0) return std::nullopt;
  const int status = wait_for(command_process_);
  command_process_ = -1;
  if (command_not_started(status)) return device_fault;
  if (status < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return device_io_error;
  return std::nullopt;
}

}  // namespace blotbook::machine
