#pragma once

namespace blotbook::testing {

// A TCP socket listening on 127.0.0.1 at a port the kernel chose, closed at the end. The
// kernel completes connections to it whether or not anyone accepts them, so one nobody
// reads stands for a server that never answers.
class LoopbackListener {
 public:
  // `flags` are added to the socket's (SOCK_NONBLOCK, say). Throws std::system_error when
  // it cannot listen.
  explicit LoopbackListener(int flags = 0);
  ~LoopbackListener();
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;

  int descriptor() const { return descriptor_; }
  int port() const { return port_; }

 private:
  int descriptor_;
  int port_ = 0;
};

}  // namespace blotbook::testing
