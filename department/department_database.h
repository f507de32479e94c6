#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "export/department_cases.h"
#include "postgresql/connection.h"
#include "postgresql/connection_uri.h"

struct pg_result;

namespace blotbook::department {

// The department database of one run, reached by a libpq connection URI whose password,
// if any, is kept in ~/.pgpass: one connection, opened at the first operation, checked
// for the schema department.sql makes, and opened again at an operation's start when it
// was lost since. Every failure is the fatal error stop (machine::FatalError), ending in
// libpq's own words.
class DepartmentDatabase {
 public:
  // Refuses (FatalError) a URI that holds a password or that libpq cannot read.
  explicit DepartmentDatabase(std::string uri);

  // Makes sure the connection is open and holds the schema, before an operation.
  void be_ready();

  struct Clear {
    void operator()(pg_result* result) const;
  };
  using Result = std::unique_ptr<pg_result, Clear>;

  // Runs one statement with text parameters, committed by itself; its rows when it
  // succeeds, the fatal error stop otherwise.
  Result run(const char* statement, const std::vector<std::string>& parameters);
  // Runs one statement, as run does; nullptr when the connection was lost on the way.
  Result run_unless_lost(const char* statement, const std::vector<std::string>& parameters);
  // Runs a COPY ... TO STDOUT and hands each row of its text form, without its line end,
  // to `row`; the fatal error stop when it fails. What `row` throws comes out once the
  // copy has ended, so the connection stays usable.
  void copy_out(const std::string& statement, const std::function<void(std::string_view)>& row);

 private:
  void connect();
  void check_schema();
  [[noreturn]] void fail() const;

  postgresql::ConnectionUri uri_;
  postgresql::Connection connection_;
  bool schema_checked_ = false;
  // A statement found the link gone: the next be_ready opens it again.
  bool lost_ = false;
};

// The schema version that this program reads and writes.
inline constexpr int schema_version = exporter::department_schema_version;

}  // namespace blotbook::department
