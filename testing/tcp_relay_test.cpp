/*
 * Tests the relay over real loopback sockets: a client Connection talks to the relay, which
 * forwards to an EchoServer on a thread of its own, so bytes that come back have crossed the relay
 * once each way. The tests change the relay's settings while connections are open, then check the
 * bytes, the time taken or the closing. The delay and bandwidth tests assert a least time, which a
 * slow machine can only lengthen.
 */
#include "testing/tcp_relay.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <list>
#include <string>
#include <thread>
#include <vector>

namespace blotbook::testing {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// A socket of the test's, closed at the end.
class Connection {
 public:
  explicit Connection(int port) : descriptor_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    // Success does not yet mean that the relay took the connection: the kernel completes it while
    // it waits in the listen queue.
    EXPECT_EQ(::connect(descriptor_, reinterpret_cast<const sockaddr*>(&address), sizeof address),
              0);
  }
  ~Connection() { ::close(descriptor_); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Sends the bytes while reading what comes back, until as many came back or the time is up.
  std::string round_trip(const std::string& bytes, milliseconds bound = milliseconds(5000)) const {
    return exchange(bytes, bytes.size(), bound);
  }
  // The same until `expected` bytes came back.
  std::string exchange(const std::string& bytes, std::size_t expected,
                       milliseconds bound = milliseconds(5000)) const {
    std::string received;
    std::size_t sent = 0;
    const Clock::time_point end = Clock::now() + bound;
    while (received.size() < expected && Clock::now() < end) {
      // Sending and reading take turns because the echo comes back meanwhile: if megabytes were
      // sent first with nothing read, the buffers on the way back would fill and both ends would
      // stall. POLLOUT is asked for only while bytes are left, or poll would return at once each
      // time.
      pollfd watched{descriptor_, static_cast<short>(POLLIN | (sent < bytes.size() ? POLLOUT : 0)),
                     0};
      // Waits in steps of 10 ms, so that the deadline is checked even when nothing happens.
      if (::poll(&watched, 1, 10) <= 0) continue;
      if ((watched.revents & POLLOUT) != 0) {
        const ssize_t count =
            ::send(descriptor_, bytes.data() + sent,
                   std::min<std::size_t>(bytes.size() - sent, 16384), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count > 0) sent += static_cast<std::size_t>(count);
      }
      if ((watched.revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
        std::string chunk(65536, '\0');
        const ssize_t count = ::recv(descriptor_, chunk.data(), chunk.size(), MSG_DONTWAIT);
        // An end or a reset returns what came so far, so the caller's comparison fails without
        // waiting out the bound.
        if (count <= 0) break;
        received.append(chunk.data(), static_cast<std::size_t>(count));
      }
    }
    return received;
  }
  void send(const std::string& bytes) const {
    ASSERT_EQ(::send(descriptor_, bytes.data(), bytes.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(bytes.size()));
  }
  // Whether anything (bytes or the connection's end) arrives within the time.
  bool hears_within(milliseconds time) const {
    pollfd watched{descriptor_, POLLIN, 0};
    return ::poll(&watched, 1, static_cast<int>(time.count())) == 1;
  }
  // Whether the connection is closed: an end or a reset, nothing else first.
  bool closed_within(milliseconds time) const {
    if (!hears_within(time)) return false;
    char byte = 0;
    // An orderly end gives 0 and a reset -1; a byte that arrives first gives 1, and so false.
    return ::recv(descriptor_, &byte, 1, MSG_DONTWAIT) <= 0;
  }

 private:
  int descriptor_;
};

// A server on 127.0.0.1 that sends back whatever each connection sends it.
class EchoServer {
 public:
  EchoServer() : thread_([this] { run(); }) {}
  ~EchoServer() {
    // Seen within about 10 ms, the timeout of the loop's poll, so the thread needs no wake.
    ending_ = true;
    thread_.join();
  }
  EchoServer(const EchoServer&) = delete;
  EchoServer& operator=(const EchoServer&) = delete;
  int port() const { return listener_.port(); }

 private:
  void run() const {
    std::vector<int> clients;
    while (!ending_) {
      std::vector<pollfd> watched{{listener_.descriptor(), POLLIN, 0}};
      for (const int client : clients) watched.push_back({client, POLLIN, 0});
      if (::poll(watched.data(), watched.size(), 10) <= 0) continue;
      if ((watched[0].revents & POLLIN) != 0)
        clients.push_back(::accept(listener_.descriptor(), nullptr, nullptr));
      // Goes through watched, not clients: a client just accepted has no entry there yet, and
      // erasing from clients below does not disturb the loop.
      for (std::size_t at = 1; at < watched.size(); ++at) {
        if (watched[at].revents == 0) continue;
        std::string bytes(65536, '\0');
        const ssize_t count = ::recv(watched[at].fd, bytes.data(), bytes.size(), 0);
        // Blocking, so what is sent back is sent whole, however slowly the relay takes it.
        if (count > 0) {
          ::send(watched[at].fd, bytes.data(), static_cast<std::size_t>(count), MSG_NOSIGNAL);
        } else {
          // Closed by the relay: polled no more, or every poll would return at once.
          ::close(watched[at].fd);
          std::erase(clients, watched[at].fd);
        }
      }
    }
    for (const int client : clients) ::close(client);
  }

  // The listener and the flag are declared before the thread, because run() uses both as soon as
  // it starts.
  LoopbackListener listener_;
  std::atomic<bool> ending_ = false;
  std::thread thread_;
};

// Bytes of every value, long enough to cross many reads and writes.
std::string pattern(std::size_t size) {
  std::string bytes(size, '\0');
  // at * 7 alone repeats every 256 bytes and would hide a lost or swapped block of that size. The
  // second term breaks the period: position 250 gives 214 and position 251 gives 222, a step of 8
  // where the others before it are 7 (mod 256).
  for (std::size_t at = 0; at < size; ++at)
    bytes[at] = static_cast<char>((at * 7 + at / 251) % 256);
  return bytes;
}

class TcpRelayTest : public ::testing::Test {
 protected:
  // Declared first, as the relay needs its port; the relay is also destroyed first, while its
  // target still runs.
  EchoServer echo_;
  TcpRelay relay_{"127.0.0.1", echo_.port()};
};

TEST_F(TcpRelayTest, BytesPassUnchangedBothWaysOnConnectionsSideBySide) {
  const Connection first(relay_.port());
  const Connection second(relay_.port());
  // 3 MiB. The comparisons are made inside EXPECT_TRUE so that a failure does not print it all.
  const std::string bytes = pattern(3 << 20);
  EXPECT_TRUE(first.round_trip(bytes) == bytes);
  // Starts 1000 bytes further on, so that bytes of the first connection turning up here would not
  // match.
  EXPECT_TRUE(second.round_trip(bytes.substr(1000)) == bytes.substr(1000));
  EXPECT_EQ(first.round_trip("again"), "again");
}

TEST_F(TcpRelayTest, ADelayHoldsEachWayAndTheOrderStays) {
  const Connection connection(relay_.port());
  relay_.set_delay(milliseconds(150));
  const Clock::time_point start = Clock::now();
  const std::string bytes = pattern(200000);
  EXPECT_TRUE(connection.round_trip(bytes) == bytes);
  // There and back: the delay twice.
  EXPECT_GE(Clock::now() - start, milliseconds(300));
  // Everything sent so far is back by now, so no chunk held under the old delay stands before the
  // next text.
  relay_.set_delay(milliseconds(0));
  EXPECT_EQ(connection.round_trip("quick", milliseconds(1000)), "quick");
}

TEST_F(TcpRelayTest, TheBandwidthCapHoldsEachWay) {
  const Connection connection(relay_.port());
  // At this cap the 200000 bytes below take one second; the check asks for 900 ms to leave some
  // slack.
  relay_.set_bandwidth(200000);
  const Clock::time_point start = Clock::now();
  const std::string bytes = pattern(200000);
  EXPECT_TRUE(connection.round_trip(bytes) == bytes);
  // A second's worth each way, the two ways overlapping.
  EXPECT_GE(Clock::now() - start, milliseconds(900));
}

TEST_F(TcpRelayTest, AFreezePassesNothingAndKeepsEveryConnectionUpUntilTheThaw) {
  const Connection before(relay_.port());
  // The answer proves that this link is up before the freeze, unlike the one opened during it.
  EXPECT_EQ(before.round_trip("up"), "up");
  relay_.freeze();
  before.send("held");
  const Connection during(relay_.port());
  during.send("taken");
  EXPECT_FALSE(before.hears_within(milliseconds(300)));
  // No further wait is needed: the 300 ms just spent on the other connection covered this one too.
  EXPECT_FALSE(during.hears_within(milliseconds(0)));
  relay_.thaw();
  // The 4 bytes held and the 1 sent now make 5, and their order shows that the held ones went
  // first.
  EXPECT_EQ(before.exchange("!", 5), "held!");
  EXPECT_EQ(during.exchange("?", 6), "taken?");
}

TEST_F(TcpRelayTest, ACutClosesEveryConnectionAndNewOnesPassAgain) {
  const Connection first(relay_.port());
  const Connection second(relay_.port());
  EXPECT_EQ(first.round_trip("one"), "one");
  // Frozen so that the next text is not echoed: closed_within() would read its first byte and
  // answer false.
  relay_.freeze();
  second.send("never");
  relay_.cut();
  EXPECT_TRUE(first.closed_within(milliseconds(2000)));
  EXPECT_TRUE(second.closed_within(milliseconds(2000)));
  // The cut was done once, but the freeze stays set until this call, and the new connection would
  // pass nothing.
  relay_.thaw();
  const Connection after(relay_.port());
  EXPECT_EQ(after.round_trip("after"), "after");
}

}  // namespace
}  // namespace blotbook::testing
