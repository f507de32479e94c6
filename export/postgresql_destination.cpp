#include "export/postgresql_destination.h"

#include <libpq-fe.h>

#include "department/department_table.h"
#include "export/sql_schema.h"
#include "postgresql/connection_uri.h"
#include "postgresql/server_wait.h"
#include "text/visible_text.h"

namespace blotbook::exporter {
namespace {

// The year's rows are sent in pieces of about this size, so that a slow link shows its
// progress and the year need not be held whole.
constexpr std::size_t copy_piece = 64 * 1024;

// In a database without the department's schema, two exports of the same role's year
// take turns by a lock on the role and the year.
constexpr const char* plain_year_lock_statement =
    "SELECT pg_try_advisory_xact_lock((SELECT oid::bigint * 65536 + $1::integer FROM pg_roles "
    "WHERE rolname = current_user))";

// The server's notices (a trigger's RAISE WARNING, say) as warnings, shown as text.
void show_notice(void* warnings, const char* message) {
  std::string_view line(message);
  if (line.ends_with('\n')) line.remove_suffix(1);
  *static_cast<std::ostream*>(warnings)
      << "blotexport: PostgreSQL: " << text::visible_text(postgresql::without_passwords(line))
      << '\n';
}

// A function of its own so that the translation to ExportError happens inside the constructor's
// initializer list, where uri_ must be ready before connection_ uses it.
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
    : uri_(parsed(uri)),
      warnings_(warnings),
      wait_(signals_.wait(note_on(warnings, waits_noted))),
      copy_(nullptr, wait_) {
  succeeded([this] {
    connection_ = postgresql::connect(uri_, "blotexport", wait_);
    return Result();
  });
  if (!connection_) throw ExportError("PostgreSQL: out of memory");
  if (PQstatus(connection_.get()) != CONNECTION_OK) fail();
  PQsetNoticeProcessor(connection_.get(), show_notice, &warnings_);
  department_ = department_schema_found();
  if (!department_) create_missing_table();
  copy_ = postgresql::CopyIn(connection_.get(), wait_);
}

// The department's schema (department.sql) is written only through its own functions.
bool PostgresqlDestination::department_schema_found() {
  // Version 1 kept its version in blotbook_schema, where the search path found it.
  // "already exists, skipping" and the like are no news to the user.
  const Result found = script(
      "SET client_min_messages = warning; "
      "SELECT pg_catalog.to_regclass('blotbook.schema_version') IS NOT NULL, "
      "pg_catalog.to_regclass('blotbook_schema') IS NOT NULL");
  std::string version;
  if (std::string_view(PQgetvalue(found.get(), 0, 0)) == "t") {
    version = PQgetvalue(execute("SELECT max(version) FROM blotbook.schema_version").get(), 0, 0);
  } else if (std::string_view(PQgetvalue(found.get(), 0, 1)) == "t") {
    version = "1";
  } else {
    return false;
  }
  if (version != std::to_string(department::schema_version)) {
    throw ExportError("PostgreSQL: the database's BLOTBOOK schema is version " +
                      (version.empty() ? std::string("none") : version) + ", not " +
                      std::to_string(department::schema_version) +
                      ": apply department.sql of this program");
  }
  return true;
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
    execute(department::plain_table_statement());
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
  // The department's claim outlasts the year's transaction, which it comes before.
  if (department_) {
    claimed(execute(department::claim_statement, {year_, ""}));
  } else {
    execute("BEGIN");
    claimed(execute(plain_year_lock_statement, {year_}));
  }
  // The copy lasts as long as the link takes, bounded by the wait on each piece instead.
  const Result started = succeeded([this] {
    return copy_.start(std::string(department_ ? "BEGIN; " : "") +
                       "SET LOCAL statement_timeout = 0; " + department::year_table_statement() +
                       "; " + department::year_copy_statement());
  });
  if (PQresultStatus(started.get()) != PGRES_COPY_IN) fail();
}

void PostgresqlDestination::claimed(const Result& result) const {
  if (std::string(PQgetvalue(result.get(), 0, 0)) != "t") {
    throw ExportError("PostgreSQL: the year " + year_ +
                      " is open in another program of this officer (blotbook or blotexport): "
                      "export it once that program has closed it");
  }
}

void PostgresqlDestination::add(const Row& row, const records::CaseRecord& record) {
  department::append_year_row(std::stoi(year_), std::stoi(row[1]), record, rows_);
  last_entry_ = row[1];
  if (rows_.size() >= copy_piece) send_rows();
}

void PostgresqlDestination::send_rows() {
  if (rows_.empty()) return;
  bool sent = false;
  succeeded([&] {
    sent = copy_.put(rows_);
    return Result();
  });
  if (!sent) fail();
  rows_.clear();
}

void PostgresqlDestination::end_year() {
  send_rows();
  const Result copied = succeeded([this] { return copy_.end(); });
  if (PQresultStatus(copied.get()) != PGRES_COMMAND_OK) fail();
  // The year's write and the look at what lies past the file's end go in one round trip,
  // the commit and the claim's release in another: every value in them is a number.
  const int year = std::stoi(year_);
  warn_of_later_entries(
      script("SET LOCAL statement_timeout TO DEFAULT; " +
             (department_ ? department::write_year_statement(year)
                          : department::plain_write_year_statement(year)) +
             "; SELECT count(*), min(entry), max(entry) FROM " +
             (department_ ? department::cases_table : "cases") +
             " WHERE officer = " + (department_ ? "session_user" : "current_user") +
             " AND year = " + year_ + " AND entry > " + last_entry_));
  script(department_ ? "COMMIT; " + department::release_statement_of(year) : "COMMIT");
}

void PostgresqlDestination::warn_of_later_entries(const Result& later) {
  const std::string count = PQgetvalue(later.get(), 0, 0);
  if (count == "0") return;
  warnings_ << "blotexport: warning: the table cases keeps " << count
            << (count == "1" ? " entry" : " entries") << " of " << year_
            << " past the file's last (entry " << last_entry_ << "), entries "
            << PQgetvalue(later.get(), 0, 1) << " to " << PQgetvalue(later.get(), 0, 2)
            << "; they stay as they were\n";
}

PostgresqlDestination::Result PostgresqlDestination::script(const std::string& statements) {
  return checked(
      succeeded([&] { return postgresql::execute_script(connection_.get(), wait_, statements); }));
}

PostgresqlDestination::Result PostgresqlDestination::execute(
    const std::string& statement, const std::vector<std::string>& parameters) {
  return checked(succeeded([&] {
    return postgresql::execute(connection_.get(), wait_, statement.c_str(), parameters);
  }));
}

PostgresqlDestination::Result PostgresqlDestination::checked(Result result) const {
  const ExecStatusType status = PQresultStatus(result.get());
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) fail();
  return result;
}

void PostgresqlDestination::fail() const {
  throw ExportError("PostgreSQL: " + postgresql::error_text(connection_.get(), uri_));
}

}  // namespace blotbook::exporter
