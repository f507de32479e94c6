#pragma once

#include <sys/socket.h>

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

#include "testing/loopback_listener.h"

namespace blotbook::testing {

// A TCP relay on 127.0.0.1, at a port the kernel chooses, that forwards every connection it
// takes to a target, as the network between a program and its server does; it can be made
// slow, narrow, stuck or cut while connections pass through it. Its own thread does the
// work; the settings may change at any time from any thread.
class TcpRelay {
 public:
  // The target is an IPv4 address or a name of one. Throws std::system_error when there is
  // no such address or it cannot listen.
  TcpRelay(const std::string& target_host, int target_port);
  // Closes every connection and ends its thread, within the bound of a connect to the target.
  ~TcpRelay();
  TcpRelay(const TcpRelay&) = delete;
  TcpRelay& operator=(const TcpRelay&) = delete;

  // The port of 127.0.0.1 it listens on.
  int port() const { return listener_.port(); }
  // Each chunk read either way is passed on this much later, in order.
  void set_delay(std::chrono::milliseconds delay);
  // At most this many bytes a second each way; 0, the default, for no cap.
  void set_bandwidth(std::size_t bytes_per_second);
  // Passes nothing either way, keeping every connection up and taking new ones, which pass
  // nothing either, as a stuck middlebox does; thaw() lets everything held go on.
  void freeze();
  void thaw();
  // Closes every connection at once, both ends, as a relay killed does; new ones are taken.
  void cut();

 private:
  struct Settings {
    std::chrono::milliseconds delay{0};
    std::size_t bytes_per_second = 0;
    bool frozen = false;
    bool cut = false;  // asked for and not yet done
    bool ending = false;
  };

  template <typename Change>
  void change(Change how) {
    {
      const std::scoped_lock lock(mutex_);
      how(settings_);
    }
    wake();
  }
  void wake() const;
  // The thread's loop: takes connections and passes their bytes until it is to end.
  void run();

  sockaddr_storage target_{};
  socklen_t target_size_ = 0;
  LoopbackListener listener_{SOCK_NONBLOCK};
  int wake_ = -1;  // an eventfd that tells the thread its settings changed
  std::mutex mutex_;
  Settings settings_;
  std::thread thread_;
};

}  // namespace blotbook::testing
