#include "export/postgresql_destination.h"

#include <libpq-fe.h>

#include "export/department_cases.h"
#include "export/sql_schema.h"
#include "postgresql/server_wait.h"

namespace blotbook::exporter {
namespace {

constexpr const char* upsert_name = "blotexport_upsert";

// The lock that blotbook's department store holds on the officer's year while it has it open.
const std::string year_lock_statement =
    std::string("SELECT pg_try_advisory_xact_lock(") + year_lock_key + ")";

postgresql::ConnectionUri parsed(const std::string& uri) {
  try {
    return postgresql::ConnectionUri(uri);
  } catch (const postgresql::UnreadableUri& unreadable) {
    throw ExportError(unreadable.what());
  }
}

// A wait's note on a terminal's standard error: a line of its own, erased when it ends.
std::function<void(bool)> note_on(std::ostream& stream, bool shown) {
  if (!shown) return {};
  return [&stream](bool waiting) {
    stream << "\r\x1b[K"
           << (waiting ? "blotexport: waiting for the database (Ctrl-C ends the export)" : "")
           << std::flush;
  };
}

}  // namespace

template <typename Waited>
PostgresqlDestination::Result PostgresqlDestination::succeeded(Waited statement) {
  try {
    return statement();
  } catch (const postgresql::NoAnswer& silence) {
    throw ExportError("PostgreSQL: " + std::string(silence.what()) + ": " + uri_.shown());
  }
}

PostgresqlDestination::PostgresqlDestination(const std::string& uri, std::ostream& warnings,
                                             bool waits_noted)
    : uri_(parsed(uri)), warnings_(warnings), wait_(signals_.wait(note_on(warnings, waits_noted))) {
  succeeded([this] {
    connection_ = postgresql::connect(uri_, "blotexport", wait_);
    return Result();
  });
  if (!connection_) throw ExportError("PostgreSQL: out of memory");
  if (PQstatus(connection_.get()) != CONNECTION_OK) fail();
  create_missing_table();
  const Result prepared = succeeded([this] {
    return postgresql::prepare(connection_.get(), wait_, upsert_name,
                               upsert_statement(SameRow::left).c_str());
  });
  if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK) fail();
}

// An officer may not create tables in the department's database, where the table is.
void PostgresqlDestination::create_missing_table() {
  // A second exporter creating the table at the same moment waits for the first.
  execute("BEGIN");
  execute("SELECT pg_advisory_xact_lock(hashtext('blotexport cases schema'))");
  const Result found = execute(
      "SELECT to_regclass('cases') IS NULL, EXISTS (SELECT FROM pg_attribute WHERE attrelid = "
      "to_regclass('cases') AND attname = 'officer')");
  if (std::string(PQgetvalue(found.get(), 0, 0)) == "t") {
    execute(officer_table_statement());
    for (const std::string& statement : index_statements()) execute(statement);
  } else if (std::string(PQgetvalue(found.get(), 0, 1)) != "t") {
    throw ExportError(
        "PostgreSQL: the table cases has no column officer (an earlier blotexport's): rename "
        "it (ALTER TABLE cases RENAME TO cases_old), then export again");
  }
  execute("COMMIT");
}

void PostgresqlDestination::begin_year(int year) {
  year_ = std::to_string(year);
  last_entry_ = "0";
  execute("BEGIN");
  const Result locked = execute(year_lock_statement, {year_});
  if (std::string(PQgetvalue(locked.get(), 0, 0)) != "t") {
    throw ExportError("PostgreSQL: the year " + year_ +
                      " is open in another program of the same role (blotbook or blotexport)");
  }
}

void PostgresqlDestination::add(const Row& row, const records::CaseRecord& record) {
  const Result result = succeeded([&] {
    return postgresql::execute_prepared(connection_.get(), wait_, upsert_name,
                                        upsert_parameters(year_, row[1], record));
  });
  if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) fail();
  last_entry_ = row[1];
}

void PostgresqlDestination::end_year() {
  warn_of_later_entries();
  execute("COMMIT");
}

void PostgresqlDestination::warn_of_later_entries() {
  const Result later = execute(
      "SELECT count(*), min(entry), max(entry) FROM cases "
      "WHERE officer = current_user AND year = $1 AND entry > $2",
      {year_, last_entry_});
  const std::string count = PQgetvalue(later.get(), 0, 0);
  if (count == "0") return;
  warnings_ << "blotexport: warning: the table cases keeps " << count
            << (count == "1" ? " entry" : " entries") << " of " << year_
            << " past the file's last (entry " << last_entry_ << "), entries "
            << PQgetvalue(later.get(), 0, 1) << " to " << PQgetvalue(later.get(), 0, 2)
            << "; they stay as they were\n";
}

PostgresqlDestination::Result PostgresqlDestination::execute(
    const std::string& statement, const std::vector<std::string>& parameters) {
  Result result = succeeded(
      [&] { return postgresql::execute(connection_.get(), wait_, statement.c_str(), parameters); });
  const ExecStatusType status = PQresultStatus(result.get());
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) fail();
  return result;
}

void PostgresqlDestination::fail() const {
  throw ExportError("PostgreSQL: " + postgresql::error_text(connection_.get(), uri_));
}

}  // namespace blotbook::exporter
