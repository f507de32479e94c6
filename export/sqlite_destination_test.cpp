/*
 * Runs whole exports against real files in a temporary directory and checks both what the database
 * then holds and what is left beside it. Most tests go through one helper that constructs the
 * destination, adds the years, finishes, and turns an ExportError into its message, so success is
 * an empty string. The others hold a destination open to look at the directory before finish, or
 * leave finish out. For the locked database a child process plays the other program.
 */
#include "export/sqlite_destination.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/host_disk.h"
#include "testing/sqlite_files.h"
#include "testing/temporary_directory.h"

namespace blotbook::exporter {
namespace {

namespace fs = std::filesystem;
using testing::sqlite_execute;
using testing::sqlite_rows;

// The names in the directory, hidden temporary files included, in order.
std::vector<std::string> names_in(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  // A directory is listed in no particular order, so the names are sorted for comparison.
  std::sort(names.begin(), names.end());
  return names;
}

// Only year and entry are filled; the rest stay empty, which the destination stores as NULL for a
// date and as an empty string for text.
Row row_of(int year, int entry) {
  Row row;
  row[0] = std::to_string(year);
  row[1] = std::to_string(entry);
  return row;
}

// How many cases of each year an export holds.
using Years = std::vector<std::pair<int, int>>;

void add_years(SqliteDestination& destination, const Years& years) {
  for (const auto& [year, cases] : years) {
    destination.begin_year(year);
    // Entries count from 1, so year and entry form a distinct primary key. A year of fewer than 16
    // rows waits in the destination until end_year inserts it.
    for (int entry = 1; entry <= cases; ++entry) {
      destination.add(row_of(year, entry), records::CaseRecord());
    }
    destination.end_year();
  }
}

// The export's message, empty when it went through.
std::string export_years(const fs::path& database, const Years& years) {
  // The destination is destroyed before the handler runs, so callers see the directory as a failed
  // export leaves it. Other exceptions pass through and fail the test.
  try {
    SqliteDestination destination(host::host_disk(), database);
    add_years(destination, years);
    destination.finish();
  } catch (const ExportError& error) {
    return error.what();
  }
  return {};
}

class SqliteDatabaseTest : public ::testing::Test {
 protected:
  // One string for each year, columns joined by a bar: two cases of 1990 give "1990|2".
  std::vector<std::string> counts() const {
    return sqlite_rows(database, "SELECT year, count(*) FROM cases GROUP BY year ORDER BY year");
  }

  // Must stay declared before `database`, whose initializer uses its path.
  testing::TemporaryDirectory directory;
  const fs::path database = directory.path() / "cases.db";
};

TEST_F(SqliteDatabaseTest, ANewDatabaseTakesItsNameOnlyWhenFinished) {
  {
    SqliteDestination destination(host::host_disk(), database);
    add_years(destination, {{1991, 1}});
    // Until finish the rows are only in memory, so nothing may stand under the final name yet.
    EXPECT_FALSE(fs::exists(database));
    destination.finish();
  }
  EXPECT_EQ(names_in(directory.path()), std::vector<std::string>{"cases.db"});
  EXPECT_EQ(fs::status(database).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(SqliteDatabaseTest, AnUnfinishedExportLeavesNothingBehind) {
  {
    SqliteDestination destination(host::host_disk(), database);
    add_years(destination, {{1991, 1}});
  }
  EXPECT_TRUE(names_in(directory.path()).empty());
}

TEST_F(SqliteDatabaseTest, ANewDatabaseRefusesOneThatAppearedMeanwhile) {
  SqliteDestination destination(host::host_disk(), database);
  add_years(destination, {{1991, 1}});
  // The destination noted at construction that the name was free, so finish must not replace a
  // file that has since taken it.
  directory.write("cases.db", "another program's");

  // The handler checks the message and rethrows, so that a finish that throws nothing fails the
  // test too.
  EXPECT_THROW(
      {
        try {
          destination.finish();
        } catch (const ExportError& error) {
          EXPECT_EQ(std::string(error.what()), database.string() + ": File exists");
          throw;
        }
      },
      ExportError);
  EXPECT_EQ(directory.read("cases.db"), "another program's");
}

TEST_F(SqliteDatabaseTest, AnExportReplacesItsYearsAndKeepsTheRestOfTheOldDatabase) {
  ASSERT_EQ(export_years(database, {{1990, 2}, {1991, 3}}), "");
  sqlite_execute(database, "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('mine')");
  // A mode other than a new database's 0600, to show that the replacement takes over the old
  // file's mode.
  fs::permissions(database, fs::perms(0640));

  ASSERT_EQ(export_years(database, {{1991, 1}, {1992, 1}}), "");
  // 1990 is not in the second export and keeps its 2 rows, 1991 goes from 3 to 1, and 1992 is new.
  EXPECT_EQ(counts(), (std::vector<std::string>{"1990|2", "1991|1", "1992|1"}));
  EXPECT_EQ(sqlite_rows(database, "SELECT text FROM notes"), std::vector<std::string>{"mine"});
  EXPECT_EQ(sqlite_rows(database, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
  EXPECT_EQ(fs::status(database).permissions(), fs::perms(0640));
  EXPECT_EQ(names_in(directory.path()), std::vector<std::string>{"cases.db"});
}

TEST_F(SqliteDatabaseTest, ADatabaseInWalModeKeepsItsRows) {
  ASSERT_EQ(export_years(database, {{1990, 2}}), "");
  // The last connection's close takes the log into the database and removes it.
  sqlite_execute(database,
                 "PRAGMA journal_mode = WAL; INSERT INTO cases (year, entry, status, "
                 "case_number, name, date_of_birth, sex, race, street, city, state, "
                 "zip, offense, arrest_date, remarks_1, remarks_2, adjudication) "
                 "VALUES (1990, 3, '', '', '', '', '', '', '', '', '', '', '', '', "
                 "'', '', '')");
  ASSERT_EQ(export_years(database, {{1991, 1}}), "");
  // The third row of 1990 was added in WAL mode; its presence shows the old file was read with its
  // contents after the header's WAL mark was changed in memory.
  EXPECT_EQ(counts(), (std::vector<std::string>{"1990|3", "1991|1"}));
}

TEST_F(SqliteDatabaseTest, AnOldDatabaseThatCannotBeReadWholeIsLeftAsItWas) {
  const std::string pending =
      "holds a change not yet in the database; let the program making it "
      "end, or open the database with sqlite3 to finish it, then export "
      "again";
  // Each case puts an obstacle in place, names the exact message expected, and takes the obstacle
  // away so that the next case meets only its own.
  const struct {
    const char* what;
    std::function<void()> make;
    std::function<void()> undo;
    std::string message;
  } cases[] = {
      {"its own hot journal", [&] { testing::leave_hot_journal(database); },
       // Opened as any program opens it, the database rolls its journal back.
       [&] { sqlite_execute(database, "PRAGMA integrity_check"); },
       database.string() + "-journal: " + pending},
      {"a log with changes", [&] { directory.write("cases.db-wal", "changes"); },
       [&] { fs::remove(database.string() + "-wal"); }, database.string() + "-wal: " + pending},
      {"another program's index of its log", [&] { directory.write("cases.db-shm", "index"); },
       [&] { fs::remove(database.string() + "-shm"); }, database.string() + "-shm: " + pending},
      {"writable by others", [&] { fs::permissions(database, fs::perms(0606)); },
       [&] { fs::permissions(database, fs::perms(0600)); },
       database.string() + ": File writable by other users"},
  };
  ASSERT_EQ(export_years(database, {{1990, 2}}), "");
  for (const auto& refused : cases) {
    SCOPED_TRACE(refused.what);
    refused.make();
    // Read after the obstacle is made, since making it may itself change the database file.
    const std::string bytes = directory.read("cases.db");
    EXPECT_EQ(export_years(database, {{1990, 1}}), refused.message);
    EXPECT_TRUE(directory.read("cases.db") == bytes);
    // A name starting with a dot would be a temporary file left by the refused export.
    for (const std::string& name : names_in(directory.path())) EXPECT_FALSE(name.starts_with("."));
    refused.undo();
  }
  EXPECT_EQ(export_years(database, {{1990, 1}}), "");
  // One row instead of the first export's two shows that this export, unlike the refused ones, was
  // written.
  EXPECT_EQ(counts(), std::vector<std::string>{"1990|1"});
}

// Another program within a change of the database, until it goes.
class Writer {
 public:
  // Returns once the child holds its lock or has failed to take it; started() tells which.
  explicit Writer(const fs::path& database) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    child_ = ::fork();
    if (child_ == 0) {
      ::alarm(10);  // ends it should the test not
      sqlite3* connection = nullptr;
      sqlite3_open(database.c_str(), &connection);
      // BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first
      // statement. The byte is sent only after that, and the child then pauses with the lock held.
      if (sqlite3_exec(connection, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK &&
          ::write(ready[1], "x", 1) == 1) {
        ::pause();
      }
      ::_exit(1);
    }
    ::close(ready[1]);
    char byte = 0;
    // The parent's write end is closed by now, so if the child ends without sending its byte the
    // read returns 0 instead of blocking.
    started_ = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
  }
  ~Writer() {
    // Without a child there is nothing to end, and kill with -1 would signal every process it may.
    // Otherwise the child is killed and waited for, so its lock is gone when the destructor
    // returns.
    if (child_ <= 0) return;
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
  }
  // A copy would kill and wait for the same child twice.
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  bool started() const { return started_; }

 private:
  pid_t child_ = -1;
  bool started_ = false;
};

TEST_F(SqliteDatabaseTest, AnOldDatabaseThatAnotherProgramIsChangingIsInUse) {
  ASSERT_EQ(export_years(database, {{1990, 2}}), "");
  const std::string bytes = directory.read("cases.db");
  {
    // The inner scope ends the writer before the last export, which must then succeed.
    const Writer writer(database);
    ASSERT_TRUE(writer.started());
    EXPECT_EQ(export_years(database, {{1990, 1}}),
              database.string() + ": in use by another program; try again later");
  }
  EXPECT_TRUE(directory.read("cases.db") == bytes);
  EXPECT_EQ(export_years(database, {{1990, 1}}), "");
}

}  // namespace
}  // namespace blotbook::exporter
