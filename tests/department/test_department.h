#pragma once

#include <string>

namespace blotbook::testing {

// A database of its own on a test server, made by department.sql, and an officer who logs
// in to it: neither a superuser nor the table's owner, since either passes through
// row-level security. Both are dropped at the end.
class TestDepartment {
 public:
  // The shared test server that BLOTBOOK_TEST_POSTGRESQL names; empty when it is unset.
  static std::string shared_server();

  // Fails the test (ADD_FAILURE) when the server cannot make them.
  explicit TestDepartment(std::string server);
  ~TestDepartment();
  TestDepartment(const TestDepartment&) = delete;
  TestDepartment& operator=(const TestDepartment&) = delete;

  // What the officer's BLOTBOOK.DEF holds as its data path.
  const std::string& officer_uri() const { return officer_uri_; }
  // The officer's login role.
  const std::string& officer() const { return officer_; }

 private:
  std::string server_;
  std::string database_;
  std::string officer_;
  std::string officer_uri_;
};

}  // namespace blotbook::testing
