#include "export/sqlite_destination.h"

#include <sqlite3.h>

#include <charconv>
#include <cstdint>

#include "export/sql_schema.h"

namespace blotbook::exporter {
namespace {

// Another program's write to the same database is waited for this long.
constexpr int busy_timeout_ms = 5000;

// An INSERT of `rows` rows, its parameters numbered row after row.
std::string insert_statement(std::size_t rows) {
  std::string insert = "INSERT INTO cases (" + column_list() + ") VALUES ";
  for (std::size_t row = 0; row < rows; ++row) {
    insert += row > 0 ? ", (" : "(";
    for (std::size_t i = 1; i <= column_count; ++i) {
      insert += (i > 1 ? ", ?" : "?") + std::to_string(row * column_count + i);
    }
    insert += ')';
  }
  return insert;
}

}  // namespace

void SqliteDestination::Close::operator()(sqlite3* database) const {
  sqlite3_close(database);
}

void SqliteDestination::Finalize::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

SqliteDestination::SqliteDestination(machine::Disk& disk, const std::filesystem::path& database)
    : disk_(disk), name_(database.string()) {
  const machine::EntryKind kind = disk_.kind(database);
  if (kind == machine::EntryKind::missing || kind == machine::EntryKind::broken_link) {
    new_database_.emplace(disk_, database);
  }
  const std::filesystem::path& file = new_database_ ? new_database_->path() : database;
  sqlite3* opened = nullptr;
  // One thread uses the connection: SQLite need not lock it.
  const int result =
      sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  database_.reset(opened);
  if (result != SQLITE_OK) {
    if (!database_) throw ExportError(name_ + ": " + sqlite3_errstr(result));
    fail();
  }
  sqlite3_busy_timeout(database_.get(), busy_timeout_ms);
  if (new_database_) {
    // A new database is built under a temporary name and takes its own only when whole:
    // no journal, and one sync at the end. Its pages go to the file as a small cache
    // fills, and the kernel writes them out while the export goes on, so that the last
    // sync has little left to wait for.
    execute("PRAGMA journal_mode = OFF");
    execute("PRAGMA synchronous = OFF");
    execute("PRAGMA cache_size = -1024");
  } else {
    // A full year's pages stay in memory until its commit instead of spilling mid-way.
    execute("PRAGMA cache_size = -131072");
    // A committed year is on the disk, journal and database both synced, before the next.
    execute("PRAGMA synchronous = FULL");
  }
}

SqliteDestination::~SqliteDestination() {
  // An unfinished year is rolled back: none of its new rows, and its old ones kept.
  if (in_transaction_) sqlite3_exec(database_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteDestination::finish() {
  if (!new_database_) return;
  remove_year_.reset();
  insert_.reset();
  insert_many_.reset();
  if (sqlite3_close(database_.get()) != SQLITE_OK) fail();
  database_.release();
  new_database_->put_in_place(machine::FileBeside::Placing::never_replace);
}

void SqliteDestination::begin_year(int year) {
  execute("BEGIN IMMEDIATE");
  in_transaction_ = true;
  // The table is made in the first year's transaction: one commit, with its syncs, fewer.
  if (!insert_) {
    execute(table_statement({"INTEGER", "TEXT", "TEXT"}).c_str());
    remove_year_ = prepare("DELETE FROM cases WHERE year = ?1");
    insert_ = prepare(insert_statement(1));
    insert_many_ = prepare(insert_statement(rows_per_insert));
  }
  sqlite3_bind_int(remove_year_.get(), 1, year);
  run(remove_year_.get());
}

void SqliteDestination::add(const Row& row, const records::CaseRecord&) {
  pending_[pending_count_++] = row;
  if (pending_count_ < rows_per_insert) return;
  for (std::size_t i = 0; i < rows_per_insert; ++i) {
    bind_row(insert_many_.get(), static_cast<int>(i * column_count) + 1, pending_[i]);
  }
  pending_count_ = 0;
  run(insert_many_.get());
  if (++inserts_ % inserts_per_writeback == 0) start_writeback();
}

void SqliteDestination::start_writeback() const {
  // Only a hint to the kernel: the sync at the end makes sure.
  if (new_database_) disk_.start_sync(new_database_->handle());
}

void SqliteDestination::insert_pending() {
  for (std::size_t i = 0; i < pending_count_; ++i) {
    bind_row(insert_.get(), 1, pending_[i]);
    run(insert_.get());
  }
  pending_count_ = 0;
}

void SqliteDestination::bind_row(sqlite3_stmt* insert, int first, const Row& row) {
  for (std::size_t i = 0; i < column_count; ++i) {
    const int parameter = first + static_cast<int>(i);
    const std::string& value = row[i];
    if (columns[i].kind == ColumnKind::number) {
      std::int64_t number = 0;
      std::from_chars(value.data(), value.data() + value.size(), number);
      sqlite3_bind_int64(insert, parameter, number);
    } else if (columns[i].kind == ColumnKind::date && value.empty()) {
      sqlite3_bind_null(insert, parameter);
    } else {
      sqlite3_bind_text(insert, parameter, value.data(), static_cast<int>(value.size()),
                        SQLITE_STATIC);
    }
  }
}

void SqliteDestination::end_year() {
  insert_pending();
  // A new table gets its indexes once its first year is in: one sorted build is much
  // quicker than keeping them up to date row by row.
  for (const std::string& statement : index_statements()) {
    execute(statement.c_str());
    start_writeback();
  }
  execute("COMMIT");
  in_transaction_ = false;
}

void SqliteDestination::execute(const char* statement) {
  if (sqlite3_exec(database_.get(), statement, nullptr, nullptr, nullptr) != SQLITE_OK) fail();
}

SqliteDestination::Statement SqliteDestination::prepare(const std::string& statement) {
  sqlite3_stmt* prepared = nullptr;
  const int result = sqlite3_prepare_v2(database_.get(), statement.c_str(), -1, &prepared, nullptr);
  Statement owned(prepared);
  if (result != SQLITE_OK) fail();
  return owned;
}

void SqliteDestination::run(sqlite3_stmt* statement) {
  if (sqlite3_step(statement) != SQLITE_DONE) {
    const std::string message = sqlite3_errmsg(database_.get());
    sqlite3_reset(statement);
    throw ExportError(name_ + ": " + message);
  }
  sqlite3_reset(statement);
}

void SqliteDestination::fail() const {
  throw ExportError(name_ + ": " + sqlite3_errmsg(database_.get()));
}

}  // namespace blotbook::exporter
