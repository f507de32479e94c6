#pragma once

#include <string>

namespace blotbook::testing {

// The server's process for a role's one connection, stopped (SIGSTOP) while the instance
// lives: its TCP stays up and takes what is sent, and nothing comes back, as through a
// stuck link. Continued at the end.
class FrozenBackend {
 public:
  // Fails the test (ADD_FAILURE) when the role has not exactly one connection.
  FrozenBackend(const std::string& owner_uri, const std::string& role);
  ~FrozenBackend();
  FrozenBackend(const FrozenBackend&) = delete;
  FrozenBackend& operator=(const FrozenBackend&) = delete;

 private:
  int process_ = 0;
};

}  // namespace blotbook::testing
