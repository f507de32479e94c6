#include "postgresql/server_wait.h"

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "postgresql/cancel.h"

namespace blotbook::postgresql {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

int milliseconds_until(steady_clock::time_point moment, steady_clock::time_point now) {
  const auto left = std::chrono::ceil<milliseconds>(moment - now).count();
  return static_cast<int>(std::max<milliseconds::rep>(left, 0));
}

}  // namespace

ServerWait::ServerWait(pg_conn* connection, const machine::OutsideWait& outside, bool statement)
    : connection_(connection),
      outside_(outside),
      statement_(statement),
      longest_silence_(outside.longest_silence),
      started_(steady_clock::now()),
      last_heard_(started_) {}

ServerWait::~ServerWait() {
  if (noted_ && outside_.show_waiting) outside_.show_waiting(false);
}

void ServerWait::until_ready(short events) {
  const int socket = PQsocket(connection_);
  if (socket < 0) return;  // failed: libpq says why
  std::vector<pollfd> watched{{socket, events, 0}};
  for (const int descriptor : outside_.descriptors) watched.push_back({descriptor, POLLIN, 0});
  while (true) {
    const auto now = steady_clock::now();
    const auto give_up = last_heard_ + longest_silence_;
    if (now >= give_up) {
      if (statement_) cancel_statement();
      throw NoAnswer(
          "no answer from the server for " +
          std::to_string(std::chrono::ceil<std::chrono::seconds>(longest_silence_).count()) + " s");
    }
    int timeout = milliseconds_until(give_up, now);
    if (!noted_)
      timeout = std::min(timeout, milliseconds_until(started_ + waiting_noted_after, now));
    for (pollfd& descriptor : watched) descriptor.revents = 0;
    const int ready = ::poll(watched.data(), watched.size(), timeout);
    if (ready < 0 && errno != EINTR) return;  // libpq meets the same fault and says it
    // A signal that interrupted the poll is looked for even where no descriptor tells of it.
    if (ready < 0 || std::any_of(watched.begin() + 1, watched.end(), [](const pollfd& descriptor) {
          return descriptor.revents != 0;
        })) {
      check_outside();
    }
    if (watched[0].revents != 0) {
      last_heard_ = steady_clock::now();
      return;
    }
    if (!noted_ && steady_clock::now() >= started_ + waiting_noted_after) {
      noted_ = true;
      if (outside_.show_waiting) outside_.show_waiting(true);
    }
  }
}

void ServerWait::look_outside() {
  std::vector<pollfd> watched;
  for (const int descriptor : outside_.descriptors) watched.push_back({descriptor, POLLIN, 0});
  if (watched.empty()) return;
  if (::poll(watched.data(), watched.size(), 0) > 0) check_outside();
}

void ServerWait::check_outside() {
  if (!outside_.check) return;
  try {
    outside_.check();
  } catch (...) {
    if (statement_) cancel_statement();
    throw;
  }
}

void ServerWait::cancel_statement() const {
  postgresql::cancel_statement(connection_);
}

}  // namespace blotbook::postgresql
