#pragma once

#include <chrono>
#include <stdexcept>

#include "machine/outside_wait.h"

struct pg_conn;

namespace blotbook::postgresql {

// The server sent nothing for as long as the wait allows.
class NoAnswer : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How long a wait lasts before the user is told of it.
inline constexpr std::chrono::seconds waiting_noted_after{1};

// One wait for a server's answer on a connection: polls libpq's socket beside the outside
// wait's descriptors, shows the waiting note once it has lasted a second (and takes it away
// when the wait ends), gives up after the outside wait's longest silence, and ends at once
// when the outside wait's check throws. A statement in progress is cancelled before either
// way out.
class ServerWait {
 public:
  // `statement`: whether a statement is in progress, to cancel when the wait is given up.
  ServerWait(pg_conn* connection, const machine::OutsideWait& outside, bool statement);
  ~ServerWait();
  ServerWait(const ServerWait&) = delete;
  ServerWait& operator=(const ServerWait&) = delete;

  // Sleeps until the socket is ready for `events` (POLLIN, POLLOUT) or has failed. Throws
  // NoAnswer when the silence lasts too long, or what the check throws.
  void until_ready(short events);
  // Looks for what the check looks at without waiting, and throws as until_ready does.
  void look_outside();
  // A shorter silence than the outside wait's allows (a connect's own timeout).
  void allow_silence(std::chrono::milliseconds longest) { longest_silence_ = longest; }

 private:
  void check_outside();
  void cancel_statement() const;

  pg_conn* connection_;
  const machine::OutsideWait& outside_;
  bool statement_;
  std::chrono::milliseconds longest_silence_;
  std::chrono::steady_clock::time_point started_;
  std::chrono::steady_clock::time_point last_heard_;
  bool noted_ = false;
};

}  // namespace blotbook::postgresql
