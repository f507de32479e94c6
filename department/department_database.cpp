/*
 * Runs each statement over one libpq connection and sorts its outcome into a result, a lost link
 * or the fatal stop. The run methods all go through attempted, which first reads the answer still
 * owed to an earlier send_unanswered. Connecting, sending, reading and copying pass through
 * waited, which closes the connection when an exception ends the wait. Two flags carry state
 * between calls: pending_ for an unread answer and lost_ for a link found gone. The run methods
 * open no connection themselves, so be_ready must come first.
 */
#include "department/department_database.h"

#include <libpq-fe.h>

#include <utility>

#include "department/department_table.h"
#include "machine/errors.h"
#include "postgresql/password_file.h"
#include "postgresql/server_wait.h"
#include "records/uri_password.h"

namespace blotbook::department {
namespace {

// The URI as libpq reads it; one it cannot read is the fatal stop, without its text.
postgresql::ConnectionUri readable(std::string uri) {
  // The constructor calls this in its initialiser list, so the exception has to be translated
  // here, before its body runs.
  try {
    return postgresql::ConnectionUri(std::move(uri));
  } catch (const postgresql::UnreadableUri& unreadable) {
    throw machine::FatalError(machine::path_not_found, unreadable.what());
  }
}

// Whether a statement failed because the link to the server went: libpq says so of its own
// (no SQLSTATE) or the server did as it ended the session. libpq still calls such a
// connection open until it is used once more.
bool link_lost(const pg_result* result) {
  const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
  if (state == nullptr) return true;
  const std::string_view code(state);
  // Class 08 holds the connection exceptions, and the prefix 57P0 takes in 57P01, an
  // administrator's shutdown. A cancelled query is 57014 and does not match, since its session
  // lives on.
  return code.starts_with("08") || code.starts_with("57P0");
}

bool succeeded(const pg_result* result) {
  const ExecStatusType status = PQresultStatus(result);
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

// Whether a statement failed for want of a schema, table or function that department.sql
// makes.
bool names_missing(const pg_result* result) {
  const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
  if (state == nullptr) return false;
  const std::string_view code(state);
  // In order: unknown schema, undefined table, undefined function.
  return code == "3F000" || code == "42P01" || code == "42883";
}

}  // namespace

DepartmentDatabase::DepartmentDatabase(std::string uri, machine::OutsideWait wait)
    : uri_(readable(std::move(uri))), wait_(std::move(wait)) {
  if (uri_.holds_password())
    throw machine::FatalError(machine::permission_denied, records::data_path_password_refused);
}

template <typename Waited>
auto DepartmentDatabase::waited(Waited statement) -> decltype(statement()) {
  try {
    return statement();
  } catch (const postgresql::NoAnswer& silence) {
    // close also clears pending_, so no later call waits for an answer this connection still owed.
    close();
    throw machine::FatalError(machine::device_io_error,
                              "PostgreSQL: " + std::string(silence.what()) + ": " + uri_.shown());
  } catch (...) {
    close();
    throw;
  }
}

void DepartmentDatabase::be_ready() {
  // lost_ is tested besides PQstatus because libpq may still report CONNECTION_OK for a link whose
  // end only a statement's error revealed.
  if (!connection_ || lost_ || PQstatus(connection_.get()) != CONNECTION_OK) {
    lost_ = false;
    connect();
  }
}

void DepartmentDatabase::close() {
  connection_.reset();
  pending_ = false;
}

void DepartmentDatabase::connect() {
  close();
  // connection_ is set inside the lambda; the empty Result is returned only because waited needs a
  // value to pass on.
  waited([this] {
    connection_ = postgresql::connect(uri_, "blotbook", wait_);
    return Result();
  });
  if (!connection_)
    throw machine::FatalError(machine::device_io_error, "PostgreSQL: out of memory");
  // Noted before the status is looked at, so the reason is kept both when the connect succeeds and
  // when the stop below is thrown.
  ignored_password_file_ = postgresql::ignored_password_file(connection_.get());
  if (PQstatus(connection_.get()) == CONNECTION_OK) return;
  // libpq's words as ever, and below them the password file it passed over, if that is why.
  throw machine::FatalError(
      machine::device_io_error, "PostgreSQL: " + postgresql::error_text(connection_.get(), uri_),
      PQconnectionNeedsPassword(connection_.get()) != 0 ? ignored_password_file_ : "");
}

bool DepartmentDatabase::answered_pending() {
  if (!pending_) return true;
  pending_ = false;
  const Result answer =
      waited([this] { return postgresql::answer_of_sent(connection_.get(), wait_); });
  // Only a dead link counts here. An answer that failed with, say, 42P01 is dropped and the next
  // statement goes ahead, while one with 57P01 sets lost_.
  if (PQstatus(connection_.get()) != CONNECTION_OK ||
      (answer && !succeeded(answer.get()) && link_lost(answer.get()))) {
    lost_ = true;
  }
  return !lost_;
}

void DepartmentDatabase::send_unanswered(const char* statement,
                                         const std::vector<std::string>& parameters) {
  if (!connection_ || lost_ || !answered_pending()) return;
  pending_ = waited(
      [&] { return postgresql::send_only(connection_.get(), wait_, statement, parameters); });
  if (!pending_) lost_ = PQstatus(connection_.get()) != CONNECTION_OK;
}

DepartmentDatabase::Result DepartmentDatabase::run(const char* statement,
                                                   const std::vector<std::string>& parameters) {
  Result result = run_unless_lost(statement, parameters);
  // A null result means the link went; run has no way to report that to its caller, so it becomes
  // the fatal stop.
  if (!result) fail();
  return result;
}

DepartmentDatabase::Result DepartmentDatabase::run_unless_lost(
    const char* statement, const std::vector<std::string>& parameters) {
  Result result = attempted(statement, parameters);
  if (result && !succeeded(result.get())) fail();
  return result;
}

DepartmentDatabase::Result DepartmentDatabase::run_schema_checked(
    const char* statement, const std::vector<std::string>& parameters) {
  // Calls attempted rather than run_unless_lost, which would raise the general stop before
  // names_missing could look at the SQLSTATE.
  Result result = attempted(statement, parameters);
  if (!result) return result;
  if (!succeeded(result.get())) {
    if (names_missing(result.get())) {
      throw machine::FatalError(machine::file_not_found,
                                "the database has no BLOTBOOK schema of version " +
                                    std::to_string(schema_version) + ": apply department.sql");
    }
    fail();
  }
  // max(version) gives one row even over an empty table, so row 0 exists; its null reads as an
  // empty string and is reported as "none".
  const std::string version = PQgetvalue(result.get(), 0, 0);
  if (version != std::to_string(schema_version)) {
    throw machine::FatalError(machine::file_not_found,
                              "the database's BLOTBOOK schema is version " +
                                  (version.empty() ? std::string("none") : version) + ", not " +
                                  std::to_string(schema_version) +
                                  ": apply department.sql of this program");
  }
  return result;
}

DepartmentDatabase::Result DepartmentDatabase::attempted(
    const char* statement, const std::vector<std::string>& parameters) {
  if (!answered_pending()) return nullptr;
  Result result =
      waited([&] { return postgresql::execute(connection_.get(), wait_, statement, parameters); });
  if (succeeded(result.get())) return result;
  // Must be settled before returning: a null result tells the caller the link is gone, whereas a
  // failed result means the server refused the statement on a working connection.
  lost_ = PQstatus(connection_.get()) != CONNECTION_OK || link_lost(result.get());
  if (lost_) return nullptr;
  return result;
}

void DepartmentDatabase::copy_out(const std::string& statement,
                                  const std::function<void(std::string_view)>& row) {
  // An answer still to read would make libpq refuse the copy as a command in progress.
  if (!connection_ || !answered_pending()) fail();
  const Result finished = waited(
      [&] { return postgresql::copy_out(connection_.get(), wait_, statement.c_str(), row); });
  // A finished COPY reports PGRES_COMMAND_OK. By the time it fails, `row` may already have
  // received some rows, so callers must not take those for the whole table.
  if (PQresultStatus(finished.get()) != PGRES_COMMAND_OK) fail();
}

void DepartmentDatabase::fail() const {
  throw machine::FatalError(machine::device_io_error,
                            "PostgreSQL: " + postgresql::error_text(connection_.get(), uri_));
}

}  // namespace blotbook::department
