#include "testing/test_department.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

#include "testing/database_queries.h"

namespace blotbook::testing {
namespace {

std::string unique_suffix() {
  static int made = 0;
  return "_" + std::to_string(::getpid()) + "_" + std::to_string(++made);
}

std::string with_parameter(const std::string& uri, const std::string& parameter) {
  return uri + (uri.find('?') == std::string::npos ? "?" : "&") + parameter;
}

const char* group_role(DepartmentGroup group) {
  return group == DepartmentGroup::supervisor ? "blotbook_supervisor" : "blotbook_officer";
}

}  // namespace

std::string TestDepartment::shared_server() {
  const char* server = std::getenv("BLOTBOOK_TEST_POSTGRESQL");
  return server == nullptr ? "" : server;
}

TestDepartment::TestDepartment(std::string server, const std::vector<DepartmentLogin>& logins,
                               const std::string& schema)
    : server_(std::move(server)) {
  const std::string suffix = unique_suffix();
  database_ = "blotbook_test" + suffix;
  // The administrator's role as a department has it: no superuser.
  owner_ = "blotbook_owner" + suffix;
  EXPECT_EQ(query_outcome(server_, "CREATE ROLE " + owner_ + " LOGIN CREATEDB CREATEROLE"), "");
  EXPECT_EQ(query_outcome(server_, "CREATE DATABASE " + database_ + " OWNER " + owner_), "");
  database_uri_ = with_parameter(server_, "dbname=" + database_);
  owner_uri_ = database_uri_ + "&user=" + owner_;
  // Another test creating the group roles at the same moment can make one attempt fail.
  if (query_outcome(owner_uri_, schema) != "") {
    EXPECT_EQ(query_outcome(owner_uri_, schema), "");
  }
  for (const DepartmentLogin& login : logins) {
    roles_.push_back(login.name + suffix);
    EXPECT_EQ(query_outcome(server_, "CREATE ROLE " + roles_.back() + " LOGIN IN ROLE " +
                                         group_role(login.group)),
              "");
  }
}

TestDepartment::~TestDepartment() {
  query_outcome(server_, "DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)");
  for (const std::string& role : roles_) query_outcome(server_, "DROP ROLE IF EXISTS " + role);
  query_outcome(server_, "DROP ROLE IF EXISTS " + owner_);
}

}  // namespace blotbook::testing
