/*
 * Passes bytes from one socket to another after a delay and, if asked, at a limited rate. read()
 * queues each piece with the time it falls due, and write() sends from the front of the queue, so
 * the order holds whatever the delays. wants_to_read() and next_write() tell a caller when to call
 * either.
 */
#include "testing/relayed_stream.h"

#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace blotbook::testing {
namespace {

// Beyond this the source is left unread, so that TCP's own flow control holds it back.
constexpr std::size_t most_held = std::size_t{1} << 20;
// Under a rate, the bytes sent at once: a hundredth of a second's worth, one at least.
std::size_t paced_share(std::size_t bytes_per_second) {
  return std::max<std::size_t>(1, bytes_per_second / 100);
}

// Errors that leave the connection usable: the call can simply be made again later.
bool would_block() {
  return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
}

}  // namespace

bool RelayedStream::wants_to_read() const {
  return !ended_ && held_bytes_ < most_held;
}

bool RelayedStream::ready_to_write(Clock::time_point now, std::size_t bytes_per_second) const {
  const std::optional<Clock::time_point> next = next_write(bytes_per_second);
  return next && *next <= now;
}

std::optional<RelayedStream::Clock::time_point> RelayedStream::next_write(
    std::size_t bytes_per_second) const {
  if (held_.empty()) return std::nullopt;
  return bytes_per_second == 0 ? held_.front().due : std::max(held_.front().due, paced_until_);
}

bool RelayedStream::read(Clock::time_point now, std::chrono::milliseconds delay) {
  std::array<char, 65536> bytes{};
  const ssize_t count = ::recv(from_, bytes.data(), bytes.size(), 0);
  if (count < 0) return would_block();
  if (count == 0) {
    ended_ = true;
    // With nothing held, next_write() gives no time and no later write may come to pass the end
    // on; otherwise write() does it after the last byte.
    if (held_.empty()) ::shutdown(to_, SHUT_WR);
    return true;
  }
  held_.push_back({now + delay, std::string(bytes.data(), static_cast<std::size_t>(count))});
  held_bytes_ += static_cast<std::size_t>(count);
  return true;
}

bool RelayedStream::write(Clock::time_point now, std::size_t bytes_per_second) {
  while (ready_to_write(now, bytes_per_second)) {
    Chunk& chunk = held_.front();
    std::size_t size = chunk.bytes.size() - chunk.written;
    // At 1000 bytes a second a share is 10 bytes and the next may go 10 ms later; at 50 it is 1
    // byte and 20 ms.
    if (bytes_per_second != 0) size = std::min(size, paced_share(bytes_per_second));
    const ssize_t count = ::send(to_, chunk.bytes.data() + chunk.written, size, MSG_NOSIGNAL);
    if (count < 0) return would_block();
    const auto sent = static_cast<std::size_t>(count);
    // Counted from now after an idle spell, so that unused time does not add up to a burst.
    if (bytes_per_second != 0) {
      paced_until_ = std::max(paced_until_, now) +
                     std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                         static_cast<double>(sent) / static_cast<double>(bytes_per_second)));
    }
    chunk.written += sent;
    held_bytes_ -= sent;
    if (chunk.written < chunk.bytes.size()) return true;
    held_.pop_front();
  }
  if (finished()) ::shutdown(to_, SHUT_WR);
  return true;
}

}  // namespace blotbook::testing
