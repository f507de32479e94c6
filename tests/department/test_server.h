#pragma once

#include <string>

namespace blotbook::testing {

// A PostgreSQL server of one test's own in a fresh directory, as tools/postgresql-start
// runs it, so that the test may stop it without stopping the shared one. Stopped and its
// directory removed at the end.
class TestServer {
 public:
  TestServer();
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  // Its URI as the owner; empty when no server could start (none installed).
  const std::string& uri() const { return uri_; }
  // Stops it at once, as a crash or a pulled cable does, dropping every connection.
  void stop_immediately() const;
  void start_again() const;

 private:
  std::string directory_;
  std::string uri_;
};

}  // namespace blotbook::testing
