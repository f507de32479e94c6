#include "tests/department/test_department.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <utility>

namespace blotbook::testing {
namespace {

std::string department_sql() {
  std::ifstream file(BLOTBOOK_DEPARTMENT_SQL);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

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
  if (query_outcome(owner_uri, department_sql()) != "") {
    EXPECT_EQ(query_outcome(owner_uri, department_sql()), "");
  }
  EXPECT_EQ(query_outcome(server_, "CREATE ROLE " + officer_ + " LOGIN IN ROLE blotbook_officer"),
            "");
  officer_uri_ = with_parameter(owner_uri, "user=" + officer_);
}

TestDepartment::~TestDepartment() {
  query_outcome(server_, "DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)");
  query_outcome(server_, "DROP ROLE IF EXISTS " + officer_);
}

std::string query_outcome(const std::string& uri, const std::string& statement) {
  const std::unique_ptr<PGconn, decltype(&PQfinish)> connection(PQconnectdb(uri.c_str()),
                                                                &PQfinish);
  if (PQstatus(connection.get()) != CONNECTION_OK) return PQerrorMessage(connection.get());
  const std::unique_ptr<PGresult, decltype(&PQclear)> result(
      PQexec(connection.get(), statement.c_str()), &PQclear);
  if (PQresultStatus(result.get()) == PGRES_FATAL_ERROR) {
    return PQresultErrorMessage(result.get());
  }
  std::string rows;
  for (int row = 0; row < PQntuples(result.get()); ++row) {
    for (int column = 0; column < PQnfields(result.get()); ++column) {
      rows += std::string(column > 0 ? "|" : "") + PQgetvalue(result.get(), row, column);
    }
    rows += '\n';
  }
  return rows;
}

}  // namespace blotbook::testing
