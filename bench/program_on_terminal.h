#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace blotbook::bench {

using Clock = std::chrono::steady_clock;

// A program started on a pseudo-terminal of 80 x 25 (TERM=xterm-256color, UTF-8), its
// output read and timed as it arrives; killed when it goes.
class ProgramOnTerminal {
 public:
  ProgramOnTerminal(const std::filesystem::path& program, const std::filesystem::path& directory);
  ~ProgramOnTerminal();
  ProgramOnTerminal(const ProgramOnTerminal&) = delete;
  ProgramOnTerminal& operator=(const ProgramOnTerminal&) = delete;

  // Reads until the output holds the text; false when it has not come within the limit.
  bool wait_for(std::string_view text, std::chrono::milliseconds limit);
  // Reads until the output has been quiet that long; false when it never was within the limit.
  bool wait_for_quiet(std::chrono::milliseconds quiet, std::chrono::milliseconds limit);
  // Types the bytes and reads until the first byte that follows; its time after the typing.
  std::optional<Clock::duration> answer_time(std::string_view typed,
                                             std::chrono::milliseconds limit);
  // A field of the program's /proc/PID/smaps_rollup (Pss, Rss, Private_Dirty...), in kilobytes.
  long memory_kilobytes(std::string_view field) const;

  Clock::time_point started() const { return started_; }
  Clock::time_point last_byte() const { return last_byte_; }

 private:
  // Reads what is there or comes within the wait; false when nothing came.
  bool read_some(std::chrono::milliseconds wait);

  Clock::time_point started_;
  Clock::time_point last_byte_;
  pid_t pid_ = -1;
  int terminal_ = -1;
  std::string output_;
};

}  // namespace blotbook::bench
