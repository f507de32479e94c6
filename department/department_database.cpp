#include "department/department_database.h"

#include <libpq-fe.h>

#include <utility>

#include "department/department_table.h"
#include "machine/errors.h"
#include "postgresql/server_wait.h"
#include "records/uri_password.h"

namespace blotbook::department {
namespace {

// The URI as libpq reads it; one it cannot read is the fatal stop, without its text.
postgresql::ConnectionUri readable(std::string uri) {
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
  return code.starts_with("08") || code.starts_with("57P0");
}

}  // namespace

DepartmentDatabase::DepartmentDatabase(std::string uri, machine::OutsideWait wait)
    : uri_(readable(std::move(uri))), wait_(std::move(wait)) {
  if (uri_.holds_password())
    throw machine::FatalError(machine::permission_denied, records::data_path_password_refused);
}

template <typename Waited>
DepartmentDatabase::Result DepartmentDatabase::waited(Waited statement) {
  try {
    return statement();
  } catch (const postgresql::NoAnswer& silence) {
    connection_.reset();
    throw machine::FatalError(machine::device_io_error,
                              "PostgreSQL: " + std::string(silence.what()) + ": " + uri_.shown());
  } catch (...) {
    connection_.reset();
    throw;
  }
}

void DepartmentDatabase::be_ready() {
  if (!connection_ || lost_ || PQstatus(connection_.get()) != CONNECTION_OK) {
    lost_ = false;
    connect();
  }
  if (!schema_checked_) check_schema();
}

void DepartmentDatabase::connect() {
  connection_.reset();
  waited([this] {
    connection_ = postgresql::connect(uri_, "blotbook", wait_);
    return Result();
  });
  if (!connection_)
    throw machine::FatalError(machine::device_io_error, "PostgreSQL: out of memory");
  if (PQstatus(connection_.get()) != CONNECTION_OK) fail();
}

void DepartmentDatabase::check_schema() {
  const Result result = waited([this] {
    return postgresql::execute(connection_.get(), wait_,
                               "SELECT max(version) FROM blotbook.schema_version");
  });
  if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
    if (PQstatus(connection_.get()) != CONNECTION_OK) fail();
    throw machine::FatalError(machine::file_not_found,
                              "the database has no BLOTBOOK schema: apply department.sql");
  }
  const std::string version = PQgetvalue(result.get(), 0, 0);
  if (version != std::to_string(schema_version)) {
    throw machine::FatalError(machine::file_not_found,
                              "the database's BLOTBOOK schema is version " +
                                  (version.empty() ? std::string("none") : version) + ", not " +
                                  std::to_string(schema_version) +
                                  ": apply department.sql of this program");
  }
  schema_checked_ = true;
}

DepartmentDatabase::Result DepartmentDatabase::run(const char* statement,
                                                   const std::vector<std::string>& parameters) {
  Result result = run_unless_lost(statement, parameters);
  if (!result) fail();
  return result;
}

DepartmentDatabase::Result DepartmentDatabase::run_unless_lost(
    const char* statement, const std::vector<std::string>& parameters) {
  Result result =
      waited([&] { return postgresql::execute(connection_.get(), wait_, statement, parameters); });
  const ExecStatusType status = PQresultStatus(result.get());
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
  lost_ = PQstatus(connection_.get()) != CONNECTION_OK || link_lost(result.get());
  if (lost_) return nullptr;
  fail();
}

void DepartmentDatabase::copy_out(const std::string& statement,
                                  const std::function<void(std::string_view)>& row) {
  const Result finished = waited(
      [&] { return postgresql::copy_out(connection_.get(), wait_, statement.c_str(), row); });
  if (PQresultStatus(finished.get()) != PGRES_COMMAND_OK) fail();
}

void DepartmentDatabase::fail() const {
  throw machine::FatalError(machine::device_io_error,
                            "PostgreSQL: " + postgresql::error_text(connection_.get(), uri_));
}

}  // namespace blotbook::department
