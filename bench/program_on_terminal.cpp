/*
 * Starts a program on a pseudo-terminal and times its output from the parent's side. The waiting
 * methods all draw output through read_some, which appends it to output_ and stamps last_byte_.
 * wait_for searches everything since the start, so text that came earlier satisfies it at once.
 * answer_time takes the next bytes as the answer, so let the output fall quiet before calling it.
 */
#include "bench/program_on_terminal.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace blotbook::bench {

using std::chrono::milliseconds;

ProgramOnTerminal::ProgramOnTerminal(const std::filesystem::path& program,
                                     const std::filesystem::path& directory) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  started_ = Clock::now();
  pid_ = forkpty(&terminal_, nullptr, nullptr, &size);
  if (pid_ < 0) throw std::runtime_error("forkpty failed");
  if (pid_ == 0) {
    if (chdir(directory.c_str()) != 0) _exit(127);
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("BLOTBOOK_SOUND", "off", 1);
    // ncurses lets these variables override the terminal's own size, so inherited values could
    // undo the 80 x 25 set above.
    unsetenv("LINES");
    unsetenv("COLUMNS");
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    // _exit skips the exit handlers and stdio buffers the child copied from its parent.
    _exit(127);
  }
  last_byte_ = started_;
}

ProgramOnTerminal::~ProgramOnTerminal() {
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  close(terminal_);
}

bool ProgramOnTerminal::read_some(milliseconds wait) {
  pollfd watched{terminal_, POLLIN, 0};
  if (poll(&watched, 1, static_cast<int>(wait.count())) <= 0) return false;
  char buffer[65536];
  const ssize_t got = read(terminal_, buffer, sizeof buffer);
  if (got <= 0) throw std::runtime_error("the program left the terminal");
  last_byte_ = Clock::now();
  output_.append(buffer, static_cast<std::size_t>(got));
  return true;
}

bool ProgramOnTerminal::wait_for(std::string_view text, milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  while (output_.find(text) == std::string::npos) {
    // Rounded up, so that 0.4 ms left still polls for 1 ms instead of ending the wait early.
    const auto left = std::chrono::ceil<milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    read_some(left);
  }
  return true;
}

bool ProgramOnTerminal::wait_for_quiet(milliseconds quiet, milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  while (read_some(quiet)) {
    // Checked only after output came, so the call can outlast the limit by up to one quiet period.
    if (Clock::now() >= deadline) return false;
  }
  return true;
}

std::optional<Clock::duration> ProgramOnTerminal::answer_time(std::string_view typed,
                                                              milliseconds limit) {
  const auto typed_at = Clock::now();
  if (write(terminal_, typed.data(), typed.size()) != static_cast<ssize_t>(typed.size())) {
    return std::nullopt;
  }
  if (!read_some(limit)) return std::nullopt;
  return last_byte_ - typed_at;
}

long ProgramOnTerminal::memory_kilobytes(std::string_view field) const {
  std::ifstream rollup("/proc/" + std::to_string(pid_) + "/smaps_rollup");
  const std::string label = std::string(field) + ":";
  for (std::string name; rollup >> name;) {
    long kilobytes = 0;
    if (name == label && rollup >> kilobytes) return kilobytes;
    rollup.ignore(1 << 10, '\n');
  }
  // A missing field and an unreadable file both give 0.
  return 0;
}

}  // namespace blotbook::bench
