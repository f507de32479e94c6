#pragma once

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace blotbook::exporter {

// The progress line of a long export on a terminal: "NAME: done of total records sent,
// left left", written over itself on standard error at most ten times a second and erased
// at the end. Short exports show none.
class Progress {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  // `shown` is whether standard error is a terminal.
  Progress(std::ostream& stream, bool shown, int total,
           Clock clock = std::chrono::steady_clock::now);
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  // `done` more records of the year file `name` are sent to the output.
  void advance(std::string_view name, int done);
  // Erases the line, if one is shown; a warning can then start on a clean line.
  void erase();

 private:
  std::ostream& stream_;
  bool shown_;
  int total_;
  int done_ = 0;
  Clock clock_;
  std::chrono::steady_clock::time_point next_update_;
  bool on_screen_ = false;
};

}  // namespace blotbook::exporter
