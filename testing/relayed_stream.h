#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>

namespace blotbook::testing {

// One direction of a relayed TCP connection: what one socket sent, held until its time and
// then written to the other in order, at most at a given rate. The sockets are non-blocking
// and belong to the caller.
class RelayedStream {
 public:
  using Clock = std::chrono::steady_clock;

  RelayedStream(int from, int to) : from_(from), to_(to) {}

  int from() const { return from_; }
  int to() const { return to_; }
  // Whether it would take more from its source: not at its end, and not holding too much.
  bool wants_to_read() const;
  // Whether it has bytes whose time has come and whose rate allows them now.
  bool ready_to_write(Clock::time_point now, std::size_t bytes_per_second) const;
  // When it next has bytes to write, while it holds any.
  std::optional<Clock::time_point> next_write(std::size_t bytes_per_second) const;
  // Takes what the source has, due after the delay; false when the connection failed.
  bool read(Clock::time_point now, std::chrono::milliseconds delay);
  // Writes what is due, as much as the rate allows (0: no cap); false when the connection
  // failed. When the source has ended and all is written, the other end is told so.
  bool write(Clock::time_point now, std::size_t bytes_per_second);
  // Its source has ended and every byte is passed on.
  bool finished() const { return ended_ && held_.empty(); }

 private:
  struct Chunk {
    Clock::time_point due;
    std::string bytes;
    std::size_t written = 0;
  };

  int from_;
  int to_;
  std::deque<Chunk> held_;
  std::size_t held_bytes_ = 0;
  bool ended_ = false;
  // Under a rate, the earliest moment the next byte may go.
  Clock::time_point paced_until_;
};

}  // namespace blotbook::testing
