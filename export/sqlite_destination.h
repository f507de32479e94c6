#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "export/destination.h"
#include "export/temporary_file.h"
#include "machine/disk.h"

struct sqlite3;
struct sqlite3_stmt;

namespace blotbook::exporter {

// A SQLite database file holding the table `cases`, created where missing. Each year's
// rows are replaced in one transaction, so an export can be run again. A new database is
// built under a temporary name beside it on the disk and takes its own at finish, so that
// it never shows half an export; unfinished, it leaves nothing behind. SQLite writes the
// file itself.
class SqliteDestination final : public Destination {
 public:
  SqliteDestination(machine::Disk& disk, const std::filesystem::path& database);
  ~SqliteDestination() override;
  SqliteDestination(const SqliteDestination&) = delete;
  SqliteDestination& operator=(const SqliteDestination&) = delete;

  void begin_year(int year) override;
  void add(const Row& row, const records::CaseRecord&) override;
  void end_year() override;
  // A new database takes its name.
  void finish() override;

 private:
  struct Close {
    void operator()(sqlite3* database) const;
  };
  struct Finalize {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

  // Rows inserted by one statement: fewer statements run for a year.
  static constexpr std::size_t rows_per_insert = 16;
  // Statements run between two hints to write a new database's pages out: 2048 rows.
  static constexpr std::size_t inserts_per_writeback = 128;

  // Binds a row's values from parameter `first` on.
  void bind_row(sqlite3_stmt* statement, int first, const Row& row);
  // Inserts the rows waiting for a full statement.
  void insert_pending();
  // Has the kernel start writing a new database's pages to the disk.
  void start_writeback() const;
  void execute(const char* statement);
  Statement prepare(const std::string& statement);
  // Steps a statement that returns no rows, then resets it.
  void run(sqlite3_stmt* statement);
  [[noreturn]] void fail() const;

  machine::Disk& disk_;
  std::string name_;
  std::optional<TemporaryFile> new_database_;  // until finished; none for an existing one
  std::unique_ptr<sqlite3, Close> database_;
  Statement remove_year_;
  Statement insert_;
  Statement insert_many_;
  std::array<Row, rows_per_insert> pending_;
  std::size_t pending_count_ = 0;
  bool in_transaction_ = false;
  std::size_t inserts_ = 0;
};

}  // namespace blotbook::exporter
