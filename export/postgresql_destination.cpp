#include "export/postgresql_destination.h"

#include <libpq-fe.h>

#include "export/csv.h"
#include "export/sql_schema.h"

namespace blotbook::exporter {
namespace {

// Bytes of CSV gathered before one send.
constexpr std::size_t copy_bytes = 256 * 1024;

// Rows arrive as the CSV export writes them; an empty unquoted field is NULL, which only
// the dates may be, so every other column takes it as an empty text.
std::string copy_statement() {
  std::string not_null;
  for (const Column& column : columns) {
    if (column.kind == ColumnKind::date) continue;
    if (!not_null.empty()) not_null += ", ";
    not_null += column.name;
  }
  return "COPY cases (" + column_list() + ") FROM STDIN WITH (FORMAT csv, FORCE_NOT_NULL (" +
         not_null + "))";
}

postgresql::ConnectionUri parsed(const std::string& uri) {
  try {
    return postgresql::ConnectionUri(uri);
  } catch (const postgresql::UnreadableUri& unreadable) {
    throw ExportError(unreadable.what());
  }
}

}  // namespace

void PostgresqlDestination::Clear::operator()(pg_result* result) const {
  PQclear(result);
}

PostgresqlDestination::PostgresqlDestination(const std::string& uri)
    : uri_(parsed(uri)), connection_(postgresql::connect(uri_)) {
  if (!connection_) throw ExportError("PostgreSQL: out of memory");
  if (PQstatus(connection_.get()) != CONNECTION_OK) fail();
  if (PQsetClientEncoding(connection_.get(), "UTF8") != 0) fail();
  // "already exists, skipping" and the like are no news to the user.
  execute("SET client_min_messages = warning");
  // A second exporter creating the table at the same moment waits for the first.
  execute("BEGIN");
  execute("SELECT pg_advisory_xact_lock(hashtext('blotexport cases schema'))");
  execute(table_statement({"integer", "text", "date"}));
  for (const std::string& statement : index_statements()) execute(statement);
  execute("COMMIT");
}

void PostgresqlDestination::begin_year(int year) {
  execute("BEGIN");
  // Two exports of one year take turns instead of colliding on its new rows.
  execute("SELECT pg_advisory_xact_lock(hashtext('blotexport cases'), $1)", std::to_string(year));
  execute("DELETE FROM cases WHERE year = $1", std::to_string(year));
  const Result result(PQexec(connection_.get(), copy_statement().c_str()));
  if (PQresultStatus(result.get()) != PGRES_COPY_IN) fail();
}

void PostgresqlDestination::add(const Row& row) {
  append_csv_line(row, copied_);
  if (copied_.size() >= copy_bytes) send_copied_rows();
}

void PostgresqlDestination::end_year() {
  send_copied_rows();
  if (PQputCopyEnd(connection_.get(), nullptr) != 1) fail();
  const Result result(PQgetResult(connection_.get()));
  if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) fail();
  // The COPY's last result is followed by none.
  while (const Result rest{PQgetResult(connection_.get())}) {
  }
  execute("COMMIT");
}

void PostgresqlDestination::execute(const std::string& statement, const std::string& parameter) {
  const char* values[] = {parameter.c_str()};
  const Result result(PQexecParams(connection_.get(), statement.c_str(), parameter.empty() ? 0 : 1,
                                   nullptr, values, nullptr, nullptr, 0));
  const ExecStatusType status = PQresultStatus(result.get());
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) fail();
}

void PostgresqlDestination::send_copied_rows() {
  if (copied_.empty()) return;
  if (PQputCopyData(connection_.get(), copied_.data(), static_cast<int>(copied_.size())) != 1) {
    fail();
  }
  copied_.clear();
}

void PostgresqlDestination::fail() const {
  throw ExportError("PostgreSQL: " + postgresql::error_text(connection_.get(), uri_));
}

}  // namespace blotbook::exporter
