/*
 * Builds a throwaway department on a PostgreSQL server and drops it again. The constructor asks
 * the server for its TCP port and root certificate, then makes the owner, the database, the schema
 * and the logins in that order, because each step needs the one before. The socket URIs extend the
 * server's URI, while uri_of builds a TCP one from what the server answered.
 */
#include "testing/test_department.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <utility>

#include "testing/database_queries.h"

namespace blotbook::testing {
namespace {

// The process id keeps parallel runs apart and the counter keeps departments within one process
// apart: process 4711 gets _4711_1, then _4711_2.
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

// A password file line's fields, split at colons that no backslash escapes.
std::vector<std::string> password_file_fields(const std::string& line) {
  // Starts with one empty field, so an empty line gives one field and a trailing colon gives an
  // empty last one. The text a\:b:c splits into a:b and c.
  std::vector<std::string> fields(1);
  for (std::size_t at = 0; at < line.size(); ++at) {
    if (line[at] == '\\' && at + 1 < line.size()) {
      fields.back() += line[++at];
    } else if (line[at] == ':') {
      fields.emplace_back();
    } else {
      fields.back() += line[at];
    }
  }
  return fields;
}

// The password as an SQL string literal: doubled quotes, no backslash escapes.
std::string quoted(const std::string& text) {
  std::string literal = "'";
  for (const char each : text) literal += each == '\'' ? std::string("''") : std::string(1, each);
  return literal + "'";
}

}  // namespace

std::string test_login_password() {
  const char* name = std::getenv("PGPASSFILE");
  if (name == nullptr) return "";
  std::ifstream file(name);
  for (std::string line; std::getline(file, line);) {
    const std::vector<std::string> fields = password_file_fields(line);
    // The first line with five fields and a matching host wins; its port, database and user are
    // not compared.
    if (fields.size() == 5 && (fields[0] == "localhost" || fields[0] == "*")) return fields[4];
  }
  return "";
}

// The role goes in unquoted, so PostgreSQL folds capitals to lower case; keep login names
// lower-case for the user in uri_of to match.
std::string login_statement(const std::string& role, DepartmentGroup group) {
  return "CREATE ROLE " + role + " LOGIN PASSWORD " + quoted(test_login_password()) + " IN ROLE " +
         group_role(group);
}

std::string TestDepartment::shared_server() {
  const char* server = std::getenv("BLOTBOOK_TEST_POSTGRESQL");
  return server == nullptr ? "" : server;
}

TestDepartment::TestDepartment(std::string server, const std::vector<DepartmentLogin>& logins,
                               const std::string& schema)
    : server_(std::move(server)) {
  const std::string password = test_login_password();
  EXPECT_NE(password, "") << "PGPASSFILE gives localhost no password: source the environment "
                             "file that tools/postgresql-start writes";
  // The server says where it listens and which authority its clients trust.
  const std::string tcp = query_outcome(server_,
                                        "SELECT current_setting('port') || '|' || "
                                        "current_setting('blotbook_test.root_certificate', true)");
  const std::size_t bar = tcp.find('|');
  // The answer ends in a newline, so at least one character must stand between the bar and it.
  // From "5432|/r.crt" and its newline come port 5432 and "/r.crt".
  if (bar == std::string::npos || bar + 2 >= tcp.size()) {
    ADD_FAILURE() << "not a server of tools/postgresql-start: " << tcp;
  } else {
    tcp_port_ = std::stoi(tcp.substr(0, bar));
    root_certificate_ = tcp.substr(bar + 1, tcp.size() - bar - 2);
  }
  const std::string suffix = unique_suffix();
  database_ = "blotbook_test" + suffix;
  // The administrator's role as a department has it: no superuser.
  owner_ = "blotbook_owner" + suffix;
  // EXPECT_ is used because ASSERT_ cannot return from a constructor; after a failure the later
  // steps still run.
  EXPECT_EQ(query_outcome(server_, "CREATE ROLE " + owner_ + " LOGIN CREATEDB CREATEROLE"), "");
  EXPECT_EQ(query_outcome(server_, "CREATE DATABASE " + database_ + " OWNER " + owner_), "");
  database_uri_ = with_parameter(server_, "dbname=" + database_);
  // The URI already holds a "?" from with_parameter, so "&" is right here.
  owner_uri_ = database_uri_ + "&user=" + owner_;
  EXPECT_EQ(query_outcome(owner_uri_, schema), "");
  for (const DepartmentLogin& login : logins) {
    roles_.push_back(login.name + suffix);
    EXPECT_EQ(query_outcome(server_, login_statement(roles_.back(), login.group)), "");
  }
}

TestDepartment::~TestDepartment() {
  // The database goes first, since PostgreSQL refuses to drop a role that still owns something or
  // holds privileges in it; FORCE ends sessions left open.
  query_outcome(server_, "DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)");
  for (const std::string& role : roles_) query_outcome(server_, "DROP ROLE IF EXISTS " + role);
  query_outcome(server_, "DROP ROLE IF EXISTS " + owner_);
}

std::string TestDepartment::uri_of(const std::string& role, int port) const {
  return "postgresql://localhost:" + std::to_string(port) +
         "/?sslmode=verify-full&sslrootcert=" + root_certificate_ + "&dbname=" + database_ +
         "&user=" + role;
}

}  // namespace blotbook::testing
