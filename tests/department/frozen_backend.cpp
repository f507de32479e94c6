/*
 * Asks the server, as the owner, for the process behind a role's connection, stops it by signal
 * and continues it on destruction, so server and test must share one host.
 */
#include "tests/department/frozen_backend.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>

#include "testing/database_queries.h"

namespace blotbook::testing {

FrozenBackend::FrozenBackend(const std::string& owner_uri, const std::string& role) {
  const std::string found =
      query_outcome(owner_uri, "SELECT pid FROM pg_stat_activity WHERE usename = '" + role + "'");
  // One row such as "4711\n" passes, as its first newline is its last character; "1\n2\n" fails,
  // since 2 is not 4.
  if (found.empty() || found.find('\n') + 1 != found.size()) {
    ADD_FAILURE() << "the connections of " << role << ": " << found;
    return;
  }
  process_ = std::atoi(found.c_str());
  EXPECT_EQ(::kill(process_, SIGSTOP), 0);
}

FrozenBackend::~FrozenBackend() {
  // The id is still 0 after a failed lookup, and kill with 0 would signal the test's own process
  // group.
  if (process_ > 0) ::kill(process_, SIGCONT);
}

}  // namespace blotbook::testing
