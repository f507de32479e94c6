#include "host/host_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "host/child_process.h"
#include "host/descriptor_wait.h"
#include "host/signals_ignored.h"
#include "host/terminating_signal.h"
#include "machine/errors.h"
#include "text/visible_text.h"

namespace blotbook::host {
namespace {

const char* device_error_of_write(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return machine::out_of_paper;
    case EAGAIN:
    case ETIMEDOUT:
      return machine::device_timeout;
    default:
      return machine::device_io_error;
  }
}

// The shell's statuses for a command it could not find or not run.
bool command_not_started(int status) {
  return WIFEXITED(status) && (WEXITSTATUS(status) == 126 || WEXITSTATUS(status) == 127);
}

// The last line of a text, its controls shown as escapes, so it prints as one plain line.
std::string last_line(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  text.erase(0, text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
  return text::visible_text(text);
}

// The last line of what was written to a file, reading at most its last few kilobytes.
std::string last_line_of(std::FILE* file) {
  constexpr long tail_bytes = 4096;
  if (std::fseek(file, 0, SEEK_END) != 0) return {};
  const long size = std::ftell(file);
  if (size <= 0) return {};
  std::fseek(file, std::max(0L, size - tail_bytes), SEEK_SET);
  std::string text(static_cast<std::size_t>(std::min(size, tail_bytes)), '\0');
  text.resize(std::fread(text.data(), 1, text.size(), file));
  return last_line(std::move(text));
}

}  // namespace

HostPrinter::HostPrinter(std::optional<std::string> setting, const std::filesystem::path& directory,
                         machine::Disk& disk)
    : disk_(disk) {
  if (setting && !setting->empty() && setting->front() == '|') {
    command_ = setting->substr(1);
  } else if (setting && !setting->empty()) {
    path_ = *setting;
  } else {
    path_ = std::filesystem::absolute(directory / spool_file_name);
    spooling_ = true;
  }
}

std::string HostPrinter::destination() const {
  if (command_) return "the command " + *command_;
  return path_.string();
}

std::optional<std::filesystem::path> HostPrinter::spool_file_used() const {
  if (!spooled_) return std::nullopt;
  return path_;
}

HostPrinter::~HostPrinter() {
  close_destination();
}

std::optional<std::string> HostPrinter::setting_from_environment() {
  const char* value = std::getenv("BLOTBOOK_PRINTER");
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

void HostPrinter::write(std::string_view bytes) {
  if (descriptor_ < 0 && file_ < 0) open_destination();
  // A block as large as ours goes out as it is, without a copy.
  if (pending_.empty() && bytes.size() >= block_bytes) {
    send(bytes);
    return;
  }
  pending_.append(bytes);
  if (pending_.size() >= block_bytes) send_pending();
}

void HostPrinter::send_pending() {
  send(pending_);
  pending_.clear();
}

void HostPrinter::send(std::string_view bytes) {
  if (file_ < 0) {
    send_to_command(bytes);
    return;
  }
  const machine::DiskError error = disk_.append(file_, bytes);
  if (error == machine::DiskError::none) return;
  pending_.clear();
  close_destination();
  throw machine::FatalError(
      error == machine::DiskError::no_room ? machine::out_of_paper : machine::device_io_error,
      path_.string());
}

void HostPrinter::send_to_command(std::string_view bytes) {
  // A command that ended early gives EPIPE instead of killing the program.
  const SignalsIgnored sigpipe_ignored{SIGPIPE};
  while (!bytes.empty()) {
    // The pipe does not block: a command that stops reading holds the listing in a wait
    // that a terminating signal ends at any moment.
    if (wait_for_descriptor(descriptor_, POLLOUT) == DescriptorWait::terminated) {
      fail_command(EINTR);
    }
    const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written == 0 || (errno != EINTR && errno != EAGAIN)) {
      fail_command(written < 0 ? errno : EIO);
    }
  }
}

void HostPrinter::fail_command(int error) {
  pending_.clear();
  const auto command_failure = close_destination();
  throw_if_terminated();
  if (command_failure && command_failure->what() == std::string_view(machine::device_fault)) {
    throw *command_failure;
  }
  throw machine::FatalError(device_error_of_write(error),
                            command_failure ? command_failure->concerning() : std::string());
}

void HostPrinter::finish() {
  if (descriptor_ < 0 && file_ < 0) return;
  send_pending();
  const bool closed = descriptor_ < 0 || ::close(descriptor_) == 0;
  descriptor_ = -1;
  const auto command_failure = close_destination();
  throw_if_terminated();
  if (command_failure) throw *command_failure;
  if (!closed) throw machine::FatalError(machine::device_io_error);
}

void HostPrinter::open_destination() {
  if (command_) {
    start_command();
    return;
  }
  // The spool file is a file the program keeps; a destination the user names may be a device.
  const machine::Disk::Opened opened = disk_.open(
      path_, spooling_ ? machine::OpenMode::append : machine::OpenMode::append_or_device);
  if (opened.error == machine::DiskError::not_own ||
      opened.error == machine::DiskError::not_regular) {
    throw machine::FatalError(machine::message_of(opened.error), path_.string());
  }
  if (opened.error != machine::DiskError::none)
    throw machine::FatalError(machine::device_fault, path_.string());
  file_ = opened.handle;
  spooled_ = spooling_;
}

void HostPrinter::start_command() {
  if (command_->find_first_not_of(" \t") == std::string::npos)
    throw machine::FatalError(machine::device_fault);
  int pipe_ends[2];
  if (pipe2(pipe_ends, O_CLOEXEC) < 0) throw machine::FatalError(machine::device_fault);
  // A file, not a pipe: a command that says much cannot stall on it while it is fed.
  command_errors_ = std::tmpfile();
  if (command_errors_ != nullptr) fcntl(fileno(command_errors_), F_SETFD, FD_CLOEXEC);
  // The command reads the listing; what it prints would land on the program's screen.
  const int null_device = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  StandardDescriptors descriptors{pipe_ends[0]};
  if (null_device >= 0) {
    descriptors.output = null_device;
    descriptors.error = command_errors_ != nullptr ? fileno(command_errors_) : null_device;
  }
  // A shell that cannot be started ends with 127, which close_destination takes for
  // a command not found.
  // In a group of its own: ended on the way out, a pipeline ends whole.
  const StartedChild command =
      start_child("/bin/sh", {"sh", "-c", *command_}, descriptors, /*own_group=*/true);
  ::close(pipe_ends[0]);
  if (null_device >= 0) ::close(null_device);
  if (command.process < 0) {
    ::close(pipe_ends[1]);
    close_destination();
    throw machine::FatalError(machine::device_fault);
  }
  descriptor_ = pipe_ends[1];
  command_process_ = command.process;
  // Only the program's end: the command reads its own as it always does.
  fcntl(descriptor_, F_SETFL, fcntl(descriptor_, F_GETFL) | O_NONBLOCK);
}

std::optional<machine::FatalError> HostPrinter::close_destination() {
  if (file_ >= 0) {
    disk_.close(file_);
    file_ = -1;
  }
  if (descriptor_ >= 0) {
    ::close(descriptor_);
    descriptor_ = -1;
  }
  if (command_process_ < 0) return std::nullopt;
  const int status = wait_for_child(command_process_);
  command_process_ = -1;
  std::optional<machine::FatalError> failure;
  if (command_not_started(status)) {
    failure.emplace(machine::device_fault, command_failure(status));
  } else if (status < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    failure.emplace(machine::device_io_error, command_failure(status));
  }
  if (command_errors_ != nullptr) {
    std::fclose(command_errors_);
    command_errors_ = nullptr;
  }
  return failure;
}

std::string HostPrinter::command_failure(int status) {
  std::string text = "printer command \"" + *command_ + "\"";
  const std::string reason = command_errors_ != nullptr ? last_line_of(command_errors_) : "";
  if (!reason.empty()) return text + ": " + reason;
  if (status >= 0 && WIFEXITED(status)) {
    return text + " ended with status " + std::to_string(WEXITSTATUS(status));
  }
  if (status >= 0 && WIFSIGNALED(status)) {
    return text + " ended by signal " + std::to_string(WTERMSIG(status));
  }
  return text + " ended with a failure";
}

}  // namespace blotbook::host
