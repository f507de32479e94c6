/*
 * Relays TCP connections to a target from one thread that sleeps in poll. The setters change the
 * settings under the mutex and write to an eventfd; the thread wakes, copies the settings and
 * works a whole round from the copy, so the links, which it alone touches, need no lock. Each link
 * has one stream each way, given the delay when it reads and the bandwidth cap when it writes. A
 * round lists the sockets, waits, takes at most one new connection and then serves the links in
 * the order they were listed.
 */
#include "testing/tcp_relay.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <list>
#include <optional>
#include <system_error>
#include <vector>

#include "testing/relayed_stream.h"

namespace blotbook::testing {
namespace {

using Clock = RelayedStream::Clock;

// A connect to the target that takes longer than this fails, so the thread never hangs on it.
constexpr int connect_bound_milliseconds = 2000;

// Takes the error from errno, so call it straight after the failing call, before another can
// overwrite it.
[[noreturn]] void fail(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

// A socket closed when it goes.
class Socket {
 public:
  explicit Socket(int descriptor) : descriptor_(descriptor) {}
  ~Socket() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  // A copy would close the same descriptor a second time, by then perhaps another socket's.
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int get() const { return descriptor_; }

 private:
  int descriptor_;
};

// A connection taken and its own connection to the target, and the bytes each way.
struct Link {
  // The streams get the same descriptors crosswise: up reads the client and writes the target,
  // down the reverse.
  Link(int client_descriptor, int target_descriptor)
      : client(client_descriptor),
        target(target_descriptor),
        up(client_descriptor, target_descriptor),
        down(target_descriptor, client_descriptor) {}
  // The sockets are declared before the streams and so destroyed after them: no stream outlives
  // the descriptors it was given.
  Socket client;
  Socket target;
  RelayedStream up;
  RelayedStream down;
};

// A non-blocking connection to the target's address, made within the bound; -1 when refused.
int connect_to(const sockaddr_storage& address, socklen_t size) {
  // Non-blocking, so that connect returns at once and the poll below can bound the wait.
  const int descriptor = ::socket(address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (descriptor < 0) return -1;
  if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), size) == 0) {
    return descriptor;
  }
  pollfd watched{descriptor, POLLOUT, 0};
  // If the poll times out, this stays EINPROGRESS and the connect counts as failed.
  int error = errno;
  if (error == EINPROGRESS && ::poll(&watched, 1, connect_bound_milliseconds) == 1) {
    // A writable socket only tells that the attempt is over; SO_ERROR tells how it ended, with 0
    // for success.
    socklen_t length = sizeof error;
    if (::getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
  }
  if (error == 0 || error == EISCONN) return descriptor;
  ::close(descriptor);
  return -1;
}

// Which of a socket's events a stream wants: to read from its source, to write to its end.
short wanted(const RelayedStream& reading, const RelayedStream& writing, Clock::time_point now,
             std::size_t bytes_per_second) {
  // Even with no events asked for, poll reports errors and hangups, which gone() relies on.
  short events = 0;
  if (reading.wants_to_read()) events |= POLLIN;
  if (writing.ready_to_write(now, bytes_per_second)) events |= POLLOUT;
  return events;
}

// Whether a socket's peer is gone with nothing left to read: reset, or closed after its end.
bool gone(const pollfd& each) {
  // A hangup that comes with POLLIN still has bytes to read, so the link is kept until they are
  // drained.
  return (each.revents & (POLLERR | POLLHUP)) != 0 && (each.revents & POLLIN) == 0;
}

// Moves one link's bytes as its sockets allow; false when the link is to be closed.
bool serve(Link& link, const pollfd& client, const pollfd& target, std::chrono::milliseconds delay,
           std::size_t bytes_per_second, Clock::time_point now) {
  if (gone(client) || gone(target)) return false;
  const auto readable = [](const pollfd& each) { return (each.revents & POLLIN) != 0; };
  const auto writable = [](const pollfd& each) { return (each.revents & POLLOUT) != 0; };
  if (readable(client) && !link.up.read(now, delay)) return false;
  if (readable(target) && !link.down.read(now, delay)) return false;
  if (writable(target) && !link.up.write(now, bytes_per_second)) return false;
  if (writable(client) && !link.down.write(now, bytes_per_second)) return false;
  // One way may finish long before the other, as when a client ends its sending and waits for the
  // answer, so the link stays until both have.
  return !(link.up.finished() && link.down.finished());
}

}  // namespace

TcpRelay::TcpRelay(const std::string& target_host, int target_port) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(target_host.c_str(), std::to_string(target_port).c_str(), &hints, &found) !=
          0 ||
      found == nullptr) {
    // getaddrinfo returns codes of its own and need not set errno, so fail() would not do here.
    throw std::system_error(EHOSTUNREACH, std::generic_category(), "no address for " + target_host);
  }
  // Only the first address found is used, copied because the list is freed just below.
  std::copy_n(reinterpret_cast<const char*>(found->ai_addr), found->ai_addrlen,
              reinterpret_cast<char*>(&target_));
  target_size_ = found->ai_addrlen;
  ::freeaddrinfo(found);

  wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (wake_ < 0) fail("relay eventfd");
  // Started last, because run() uses the target, the listener and the eventfd at once.
  thread_ = std::thread([this] { run(); });
}

TcpRelay::~TcpRelay() {
  // Without the wake, the thread could sleep in poll with no timeout and the join would never
  // return. The eventfd is closed only after the join, as the thread still polls it until then.
  change([](Settings& settings) { settings.ending = true; });
  thread_.join();
  ::close(wake_);
}

void TcpRelay::set_delay(std::chrono::milliseconds delay) {
  change([delay](Settings& settings) { settings.delay = delay; });
}

void TcpRelay::set_bandwidth(std::size_t bytes_per_second) {
  change([bytes_per_second](Settings& settings) { settings.bytes_per_second = bytes_per_second; });
}

void TcpRelay::freeze() {
  change([](Settings& settings) { settings.frozen = true; });
}

void TcpRelay::thaw() {
  change([](Settings& settings) { settings.frozen = false; });
}

void TcpRelay::cut() {
  // Only asks for the cut: this returns before the thread has closed anything, and two requests
  // made before it wakes count as one.
  change([](Settings& settings) { settings.cut = true; });
}

void TcpRelay::wake() const {
  const std::uint64_t one = 1;
  // A counter already set wakes the thread as well, so a failed write loses nothing.
  (void)::write(wake_, &one, sizeof one);
}

void TcpRelay::run() {
  std::list<Link> links;
  for (;;) {
    Settings settings;
    {
      const std::scoped_lock lock(mutex_);
      // Copied so that no setter waits while the thread polls or connects. The cut is cleared
      // under the same lock, so one asked for later is kept for the next round.
      settings = settings_;
      settings_.cut = false;
    }
    if (settings.ending) return;
    // Erasing the links closes both sockets of each. It comes before the check for a freeze, so a
    // cut works on a frozen relay too.
    if (settings.cut) links.clear();

    Clock::time_point now = Clock::now();
    // Entry 0 is the eventfd and entry 1 the listener; each link then adds its client and its
    // target, in list order from entry 2. A frozen relay lists no links, so their traffic does not
    // wake it.
    std::vector<pollfd> watched{{wake_, POLLIN, 0}, {listener_.descriptor(), POLLIN, 0}};
    std::optional<Clock::time_point> next;
    if (!settings.frozen) {
      for (const Link& link : links) {
        watched.push_back(
            {link.client.get(), wanted(link.up, link.down, now, settings.bytes_per_second), 0});
        watched.push_back(
            {link.target.get(), wanted(link.down, link.up, now, settings.bytes_per_second), 0});
        for (const RelayedStream* stream : {&link.up, &link.down}) {
          const auto due = stream->next_write(settings.bytes_per_second);
          // Only a write still to come sets the timeout. One already due would make it zero or
          // less and is left to the socket's own events.
          if (due && *due > now && (!next || *due < *next)) next = due;
        }
      }
    }
    int timeout = -1;
    if (next) {
      // Rounded up, since 0.4 ms cut down to 0 would make the loop spin until the write is due.
      timeout = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(*next - now).count());
    }
    if (::poll(watched.data(), watched.size(), timeout) < 0 && errno != EINTR) return;

    // Reading sets the counter back to 0; otherwise poll would find the eventfd readable in every
    // round. When nothing was written, the non-blocking read just fails.
    std::uint64_t count = 0;
    (void)::read(wake_, &count, sizeof count);
    if ((watched[1].revents & POLLIN) != 0) {
      const int client =
          ::accept4(listener_.descriptor(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (client >= 0) {
        // Runs on the relay's only thread, so the other links wait for it, up to the bound.
        const int target = connect_to(target_, target_size_);
        if (target < 0) {
          ::close(client);
        } else {
          links.emplace_back(client, target);
        }
      }
    }
    if (settings.frozen) continue;
    // Taken again because the poll and the connect may have used up time.
    now = Clock::now();
    std::size_t at = 2;
    // A link taken in this round is in the list but has no entries in watched, and the size check
    // stops before it. With one older link watched has 4 entries: at = 2 serves that link, and at
    // = 4 ends the loop before the new one.
    for (auto link = links.begin(); link != links.end() && at + 1 < watched.size(); at += 2) {
      link =
          serve(*link, watched[at], watched[at + 1], settings.delay, settings.bytes_per_second, now)
              ? std::next(link)
              : links.erase(link);
    }
  }
}

}  // namespace blotbook::testing
