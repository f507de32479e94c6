#include "department/department_database.h"

#include <libpq-fe.h>

#include <exception>
#include <utility>

#include "machine/errors.h"

namespace blotbook::department {
namespace {

constexpr const char* password_refused =
    "the data path holds a password: keep it in ~/.pgpass (or the file PGPASSFILE names)";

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

void DepartmentDatabase::Clear::operator()(pg_result* result) const {
  PQclear(result);
}

DepartmentDatabase::DepartmentDatabase(std::string uri) : uri_(readable(std::move(uri))) {
  if (uri_.holds_password())
    throw machine::FatalError(machine::permission_denied, password_refused);
}

void DepartmentDatabase::be_ready() {
  if (!connection_) {
    connect();
  } else if (lost_ || PQstatus(connection_.get()) != CONNECTION_OK) {
    lost_ = false;
    PQreset(connection_.get());
    if (PQstatus(connection_.get()) != CONNECTION_OK) fail();
  }
  if (!schema_checked_) check_schema();
}

void DepartmentDatabase::connect() {
  connection_ = postgresql::connect(uri_);
  if (!connection_)
    throw machine::FatalError(machine::device_io_error, "PostgreSQL: out of memory");
  // libpq prints the server's notices on standard error, over the full-screen program.
  PQsetNoticeProcessor(
      connection_.get(), [](void*, const char*) {}, nullptr);
  if (PQstatus(connection_.get()) != CONNECTION_OK) fail();
  // Stored text is UTF-8, whatever the server's own encoding.
  if (PQsetClientEncoding(connection_.get(), "UTF8") != 0) fail();
}

void DepartmentDatabase::check_schema() {
  const Result result(
      PQexec(connection_.get(), "SELECT max(version) FROM blotbook.schema_version"));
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
  const std::vector<const char*> values = postgresql::values_of(parameters);
  Result result(PQexecParams(connection_.get(), statement, static_cast<int>(values.size()), nullptr,
                             values.data(), nullptr, nullptr, 0));
  const ExecStatusType status = PQresultStatus(result.get());
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
  lost_ = PQstatus(connection_.get()) != CONNECTION_OK || link_lost(result.get());
  if (lost_) return nullptr;
  fail();
}

void DepartmentDatabase::copy_out(const std::string& statement,
                                  const std::function<void(std::string_view)>& row) {
  const Result started(PQexec(connection_.get(), statement.c_str()));
  if (PQresultStatus(started.get()) != PGRES_COPY_OUT) fail();
  std::exception_ptr refused;
  char* buffer = nullptr;
  int length;
  while ((length = PQgetCopyData(connection_.get(), &buffer, 0)) > 0) {
    const std::unique_ptr<char, void (*)(void*)> held(buffer, PQfreemem);
    if (refused) continue;
    std::string_view line(buffer, static_cast<std::size_t>(length));
    if (line.ends_with('\n')) line.remove_suffix(1);
    try {
      row(line);
    } catch (...) {
      refused = std::current_exception();
    }
  }
  if (length == -2) fail();
  const Result finished(PQgetResult(connection_.get()));
  if (PQresultStatus(finished.get()) != PGRES_COMMAND_OK) fail();
  while (const Result rest{PQgetResult(connection_.get())}) {
  }
  if (refused) std::rethrow_exception(refused);
}

void DepartmentDatabase::fail() const {
  throw machine::FatalError(machine::device_io_error,
                            "PostgreSQL: " + postgresql::error_text(connection_.get(), uri_));
}

}  // namespace blotbook::department
