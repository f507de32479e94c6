/*
 * Runs a unix socket server on a background thread that accepts clients and either leaves them
 * unanswered or relays their bytes to a real server. The atomic mode is the only state the thread
 * shares with callers while it runs; the loop polls with a short timeout and so notices a change.
 * Leaving the loop closes the connections, and the destructor then closes the listener.
 */
#include "testing/stand_in_sound_server.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <vector>

namespace blotbook::testing {
namespace {

sockaddr_un address_of(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The address starts zeroed and the last byte is never copied over, so the path stays
  // terminated.
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  return address;
}

// A connection to the real server, or -1.
int connect_to(const std::string& path) {
  const int connection = socket(AF_UNIX, SOCK_STREAM, 0);
  const sockaddr_un address = address_of(path);
  if (connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(connection);
    return -1;
  }
  return connection;
}

// Passes what one end has sent to the other; false once either is closed.
bool pass_on(int from, int to) {
  std::array<char, 4096> bytes{};
  const ssize_t count = read(from, bytes.data(), bytes.size());
  // A read of 0 means the other end has closed; an error or a short write ends the pair too.
  return count > 0 && write(to, bytes.data(), static_cast<std::size_t>(count)) == count;
}

}  // namespace

StandInSoundServer::StandInSoundServer(const std::filesystem::path& socket,
                                       const std::string& server)
    : socket_(socket), server_(server), mode_(server.empty() ? Mode::silent : Mode::relaying) {
  listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const sockaddr_un address = address_of(socket_.string());
  bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  listen(listener_, 8);
  // Started last, when the socket is already listening, so a client can connect as soon as the
  // constructor returns.
  thread_ = std::thread([this] { run(); });
}

StandInSoundServer::~StandInSoundServer() {
  mode_ = Mode::gone;
  // Joined before the listener is closed, because the thread still polls it.
  thread_.join();
  close(listener_);
}

void StandInSoundServer::run() {
  // Each connection taken, with its connection to the real server (-1 when silent).
  std::vector<std::array<int, 2>> pairs;
  while (mode_ != Mode::gone) {
    // Rebuilt on each pass: the listener is entry 0, and pair k takes entries 2k + 1 and 2k + 2.
    // When silent, pairs are left out and their bytes stay unread.
    std::vector<pollfd> watched{{listener_, POLLIN, 0}};
    if (mode_ == Mode::relaying) {
      for (const auto& pair : pairs) {
        for (const int end : pair) watched.push_back({end, POLLIN, 0});
      }
    }
    // A short sleep, so that a change of mode is taken up at once.
    if (poll(watched.data(), watched.size(), 10) <= 0) continue;
    if ((watched[0].revents & POLLIN) != 0) {
      const int taken = accept(listener_, nullptr, nullptr);
      const int relayed = mode_ == Mode::relaying ? connect_to(server_) : -1;
      // With no server to relay to, the client is dropped rather than left hanging.
      if (relayed < 0 && mode_ == Mode::relaying) {
        close(taken);
      } else {
        pairs.push_back({taken, relayed});
      }
    }
    for (std::size_t i = 1; i < watched.size(); ++i) {
      if (watched[i].revents == 0) continue;
      // Entries 3 and 4 both give pair 1. A pair accepted just above is at the end and has no
      // entry yet.
      auto& pair = pairs[(i - 1) / 2];
      const int from = watched[i].fd;
      const int to = from == pair[0] ? pair[1] : pair[0];
      // If the first end closed the pair in this pass, its second entry still holds the old
      // descriptor, but `to` is now -1 and it is skipped.
      if (from >= 0 && to >= 0 && !pass_on(from, to)) {
        close(pair[0]);
        close(pair[1]);
        // Kept as -1 instead of erased, so the index arithmetic holds; poll ignores negative
        // descriptors.
        pair = {-1, -1};
      }
    }
  }
  for (const auto& pair : pairs) {
    for (const int end : pair) {
      if (end >= 0) close(end);
    }
  }
}

}  // namespace blotbook::testing
