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
// if any, is kept in ~/.pgpass: one connection, opened at the first operation and opened
// again at an operation's start when it was lost since. The first statement of an
// operation checks the schema department.sql makes as it goes. Every failure is the fatal
// error stop (machine::FatalError), ending in libpq's own words. Every wait on the server
// is bounded and ended as `wait` says: no answer for its longest silence is the fatal stop
// naming the database, and a signal (machine::Interrupted) cancels the statement in
// progress; either closes the connection, so that nothing after it waits again. A
// statement sent unanswered has its answer read before the next one is sent.
class DepartmentDatabase {
 public:
  // Refuses (FatalError) a URI that holds a password or that libpq cannot read.
  explicit DepartmentDatabase(std::string uri, machine::OutsideWait wait = {});

  // Makes sure the connection is open, before an operation. A connect refused for want of a
  // password notes the password file libpq ignored, if it did.
  void be_ready();
  // Why libpq ignored the password file on the last connect; empty when it did not.
  const std::string& ignored_password_file() const { return ignored_password_file_; }

  using Clear = postgresql::Clear;
  using Result = postgresql::Result;

  // Runs one statement with text parameters, committed by itself; its rows when it
  // succeeds, the fatal error stop otherwise.
  Result run(const char* statement, const std::vector<std::string>& parameters);
  // Runs one statement, as run does; nullptr when the connection was lost on the way.
  Result run_unless_lost(const char* statement, const std::vector<std::string>& parameters);
  // Runs one statement as run_unless_lost does, one whose first column is the schema's
  // version (max(version) of blotbook.schema_version): the fatal stop when the database
  // has no such schema, or one of another version.
  Result run_schema_checked(const char* statement, const std::vector<std::string>& parameters);
  // Sends one statement without waiting for its answer, which the next statement reads
  // first; its failure changes nothing unless the link went, which that statement then
  // finds. Nothing is sent on a connection closed or lost.
  void send_unanswered(const char* statement, const std::vector<std::string>& parameters);
  // Runs a COPY ... TO STDOUT and hands each row of its text form, without its line end,
  // to `row`; the fatal error stop when it fails. What `row` throws comes out once the
  // copy has ended, so the connection stays usable.
  void copy_out(const std::string& statement, const std::function<void(std::string_view)>& row);
  // The fatal stop, in libpq's words for the connection's last failure.
  [[noreturn]] void fail() const;

 private:
  void connect();
  void close();
  // Runs one statement; nullptr when the link went, the failed result when it failed else.
  Result attempted(const char* statement, const std::vector<std::string>& parameters);
  // Reads the answer of the statement sent unanswered, if any; false when the link went.
  bool answered_pending();
  // What a statement's wait gives; the fatal stop when the server stayed silent.
  template <typename Waited>
  auto waited(Waited statement) -> decltype(statement());

  postgresql::ConnectionUri uri_;
  machine::OutsideWait wait_;
  postgresql::Connection connection_;
  // A statement was sent whose answer is still to read.
  bool pending_ = false;
  // A statement found the link gone: the next be_ready opens it again.
  bool lost_ = false;
  std::string ignored_password_file_;
};

}  // namespace blotbook::department
