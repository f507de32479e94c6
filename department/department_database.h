#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "machine/outside_wait.h"
#include "postgresql/connection.h"
#include "postgresql/connection_uri.h"
#include "postgresql/waited_statement.h"

namespace blotbook::department {

// The department database of one run, reached by a libpq connection URI whose password,
// if any, is kept in ~/.pgpass: one connection, opened at the first operation, checked
// for the schema department.sql makes, and opened again at an operation's start when it
// was lost since. Every failure is the fatal error stop (machine::FatalError), ending in
// libpq's own words. Every wait on the server is bounded and ended as `wait` says: no
// answer for its longest silence is the fatal stop naming the database, and a signal
// (machine::Interrupted) cancels the statement in progress; either closes the connection,
// so that nothing after it waits again.
class DepartmentDatabase {
 public:
  // Refuses (FatalError) a URI that holds a password or that libpq cannot read.
  explicit DepartmentDatabase(std::string uri, machine::OutsideWait wait = {});

  // Makes sure the connection is open and holds the schema, before an operation.
  void be_ready();

  using Clear = postgresql::Clear;
  using Result = postgresql::Result;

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
  // What a statement's wait gives; the fatal stop when the server stayed silent.
  template <typename Waited>
  Result waited(Waited statement);
  [[noreturn]] void fail() const;

  postgresql::ConnectionUri uri_;
  machine::OutsideWait wait_;
  postgresql::Connection connection_;
  bool schema_checked_ = false;
  // A statement found the link gone: the next be_ready opens it again.
  bool lost_ = false;
};

}  // namespace blotbook::department
