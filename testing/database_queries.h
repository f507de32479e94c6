#pragma once

#include <memory>
#include <string>

struct pg_conn;

namespace blotbook::testing {

// The text of department.sql, the schema the department's administrator applies.
std::string department_schema();
// The text of department.sql's version 1, which departments upgrade from.
std::string department_schema_version_1();

// One connection kept open for a test's statements, as a colleague's psql holds one.
class DatabaseSession {
 public:
  explicit DatabaseSession(const std::string& uri);
  ~DatabaseSession();
  DatabaseSession(const DatabaseSession&) = delete;
  DatabaseSession& operator=(const DatabaseSession&) = delete;

  // The rows of the statements (those of the last one), one "a|b" line each; "refused"
  // when the server denies the role the right, else what the server said against them.
  std::string outcome(const std::string& statements);
  // Closes the connection as a program that ends does, without a word more.
  void close();

 private:
  pg_conn* connection_;
  std::string failed_;
};

// The outcome of statements run on a connection of their own.
std::string query_outcome(const std::string& uri, const std::string& statement);

}  // namespace blotbook::testing
