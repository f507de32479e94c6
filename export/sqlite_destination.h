#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "export/destination.h"
#include "export/temporary_file.h"
#include "machine/disk.h"
#include "machine/disk_file.h"

struct sqlite3;
struct sqlite3_stmt;

namespace blotbook::exporter {

// A SQLite database file holding the table `cases`. Every export builds the database anew
// in memory, from the old one's bytes where there is one, and writes it to a temporary file
// beside it on the disk, which takes its name at finish: it never shows half an export, a
// failed export leaves the old one as it was, and SQLite opens no file by name, so nothing
// another user leaves beside it is written or rolled in. The old database is read only when
// it is the user's own regular file that no one else may write, and stays locked against
// SQLite's writers until it is replaced; the files SQLite keeps beside it must be the user's
// own and hold no unfinished change. Each exported year's rows are replaced, other years'
// kept.
class SqliteDestination final : public Destination {
 public:
  SqliteDestination(machine::Disk& disk, const std::filesystem::path& database);
  ~SqliteDestination() override;
  SqliteDestination(const SqliteDestination&) = delete;
  SqliteDestination& operator=(const SqliteDestination&) = delete;

  void begin_year(int year) override;
  void add(const Row& row, const records::CaseRecord&) override;
  void end_year() override;
  // The database built takes its name.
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

  // Binds a row's values from parameter `first` on.
  void bind_row(sqlite3_stmt* statement, int first, const Row& row);
  // Inserts the rows waiting for a full statement.
  void insert_pending();
  // The old database's bytes, checked and locked, in memory SQLite may take over; none for
  // a new database.
  std::int64_t read_old_database(unsigned char*& bytes);
  // The database as built goes to the temporary file.
  void write_database();
  void execute(const char* statement);
  Statement prepare(const std::string& statement);
  // Steps a statement that returns no rows, then resets it.
  void run(sqlite3_stmt* statement);
  [[noreturn]] void fail() const;

  machine::Disk& disk_;
  std::string name_;
  bool replaces_ = false;  // something stood under the name at the start
  TemporaryFile new_database_;
  std::optional<machine::DiskFile> old_;  // locked until replaced; none for a new database
  std::unique_ptr<sqlite3, Close> database_;
  Statement remove_year_;
  Statement insert_;
  Statement insert_many_;
  std::array<Row, rows_per_insert> pending_;
  std::size_t pending_count_ = 0;
};

}  // namespace blotbook::exporter
