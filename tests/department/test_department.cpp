#include "tests/department/test_department.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

#include "testing/database_queries.h"

namespace blotbook::testing {
namespace {

// Names of this process's own, since roles are the whole server's and runs side by side
// must not meet.
std::string unique_suffix() {
  static int made = 0;
  return "_" + std::to_string(::getpid()) + "_" + std::to_string(++made);
}

std::string with_parameter(const std::string& uri, const std::string& parameter) {
  return uri + (uri.find('?') == std::string::npos ? "?" : "&") + parameter;
}

}  // namespace

std::string TestDepartment::shared_server() {
  const char* server = std::getenv("BLOTBOOK_TEST_POSTGRESQL");
  return server == nullptr ? "" : server;
}

TestDepartment::TestDepartment(std::string server) : server_(std::move(server)) {
  const std::string suffix = unique_suffix();
  database_ = "blotbook_scenario" + suffix;
  officer_ = "scenario_officer" + suffix;
  EXPECT_EQ(query_outcome(server_, "CREATE DATABASE " + database_), "");
  const std::string owner_uri = with_parameter(server_, "dbname=" + database_);
  // Another test creating the group roles at the same moment can make one attempt fail.
  if (query_outcome(owner_uri, department_schema()) != "") {
    EXPECT_EQ(query_outcome(owner_uri, department_schema()), "");
  }
  EXPECT_EQ(query_outcome(server_, "CREATE ROLE " + officer_ + " LOGIN IN ROLE blotbook_officer"),
            "");
  officer_uri_ = with_parameter(owner_uri, "user=" + officer_);
}

TestDepartment::~TestDepartment() {
  query_outcome(server_, "DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)");
  query_outcome(server_, "DROP ROLE IF EXISTS " + officer_);
}

}  // namespace blotbook::testing
