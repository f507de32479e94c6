#include "export/sqlite_destination.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <string_view>

#include "export/files_beside_database.h"
#include "export/sql_schema.h"
#include "machine/errors.h"

namespace blotbook::exporter {
namespace {

// The database grows in memory up to this; SQLite's own limit is 1 GiB.
constexpr sqlite3_int64 largest_database = sqlite3_int64{1} << 40;

// Bytes written between two hints to send them on to the disk.
constexpr std::size_t bytes_per_write = 8 * 1024 * 1024;

// Where a database file's header keeps its write and read versions: 2 for WAL.
constexpr std::size_t versions_at = 18;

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

// A database kept in WAL mode is read as one in rollback mode: SQLite has no log in memory.
void as_rollback_mode(unsigned char* bytes, std::int64_t size) {
  if (size < static_cast<std::int64_t>(versions_at + 2)) return;
  if (bytes[versions_at] == 2 && bytes[versions_at + 1] == 2) {
    bytes[versions_at] = 1;
    bytes[versions_at + 1] = 1;
  }
}

}  // namespace

void SqliteDestination::Close::operator()(sqlite3* database) const {
  sqlite3_close(database);
}

void SqliteDestination::Finalize::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

SqliteDestination::SqliteDestination(machine::Disk& disk, const std::filesystem::path& database)
    : disk_(disk),
      name_(database.string()),
      replaces_(disk.kind(database) != machine::EntryKind::missing),
      new_database_(disk, database) {
  unsigned char* bytes = nullptr;
  const std::int64_t size = read_old_database(bytes);
  sqlite3* opened = nullptr;
  // One thread uses the connection: SQLite need not lock it.
  const int result =
      sqlite3_open_v2(":memory:", &opened,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  database_.reset(opened);
  if (result != SQLITE_OK) {
    sqlite3_free(bytes);
    if (!database_) throw ExportError(name_ + ": " + sqlite3_errstr(result));
    fail();
  }
  // The old database's views and triggers may only compute: no function of theirs reaches
  // outside it.
  sqlite3_db_config(database_.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  // SQLite owns the bytes from here on, failing or not.
  if (sqlite3_deserialize(database_.get(), "main", bytes, size, size,
                          SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) !=
      SQLITE_OK) {
    fail();
  }
  sqlite3_int64 limit = largest_database;
  sqlite3_file_control(database_.get(), "main", SQLITE_FCNTL_SIZE_LIMIT, &limit);
  // A failed export is thrown away whole: no year needs rolling back.
  execute("PRAGMA journal_mode = OFF");
}

SqliteDestination::~SqliteDestination() = default;

std::int64_t SqliteDestination::read_old_database(unsigned char*& bytes) {
  const std::filesystem::path& path = new_database_.final_path();
  const machine::Disk::Opened opened = disk_.open(path, machine::OpenMode::read_private);
  if (opened.error != machine::DiskError::not_found) {
    if (opened.error != machine::DiskError::none) throw disk_failure(path, opened.error);
    old_.emplace(disk_, path, opened);
  }
  try {
    // Locked, no other program is within a change of it, and none starts one.
    if (old_ && !old_->lock()) {
      throw ExportError(name_ + ": in use by another program; try again later");
    }
    check_files_beside_database(disk_, path);
    if (!old_) return 0;
    const std::uint64_t size = old_->size();
    bytes = static_cast<unsigned char*>(sqlite3_malloc64(size));
    if (bytes == nullptr && size > 0)
      throw ExportError(name_ + ": " + sqlite3_errstr(SQLITE_NOMEM));
    const std::size_t got =
        old_->read_at(0, reinterpret_cast<char*>(bytes), static_cast<std::size_t>(size));
    as_rollback_mode(bytes, static_cast<std::int64_t>(got));
    return static_cast<std::int64_t>(got);
  } catch (const machine::FatalError& error) {
    sqlite3_free(bytes);
    throw ExportError(path.string() + ": " + error.what());
  } catch (...) {
    sqlite3_free(bytes);
    throw;
  }
}

void SqliteDestination::finish() {
  remove_year_.reset();
  insert_.reset();
  insert_many_.reset();
  write_database();
  new_database_.put_in_place(replaces_ ? machine::FileBeside::Placing::replace
                                       : machine::FileBeside::Placing::never_replace);
  old_.reset();
}

void SqliteDestination::write_database() {
  sqlite3_int64 size = 0;
  const unsigned char* bytes =
      sqlite3_serialize(database_.get(), "main", &size, SQLITE_SERIALIZE_NOCOPY);
  if (bytes == nullptr && size > 0) fail();
  for (sqlite3_int64 at = 0; at < size;) {
    const auto length =
        static_cast<std::size_t>(std::min<sqlite3_int64>(size - at, bytes_per_write));
    const std::string_view part(reinterpret_cast<const char*>(bytes) + at, length);
    if (const machine::DiskResult error = disk_.append(new_database_.handle(), part);
        error != machine::DiskError::none) {
      throw disk_failure(new_database_.final_path(), error);
    }
    // Only a hint to the kernel: the sync when it takes its name makes sure.
    disk_.start_sync(new_database_.handle());
    at += static_cast<sqlite3_int64>(length);
  }
}

void SqliteDestination::begin_year(int year) {
  execute("BEGIN");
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
  for (const std::string& statement : index_statements()) execute(statement.c_str());
  execute("COMMIT");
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
