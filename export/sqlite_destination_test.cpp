/*
 * Follows a database that did not exist when the export began, on the real disk. Each test writes
 * one year of one record, then finishes, abandons the export, or finds its name taken by another
 * file.
 */
#include "export/sqlite_destination.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/host_disk.h"
#include "testing/temporary_directory.h"

namespace blotbook::exporter {
namespace {

namespace fs = std::filesystem;

// The names in the directory, hidden temporary files included.
std::vector<std::string> names_in(const fs::path& directory) {
  // Directory order is unspecified, so the tests compare only lists of one name or none.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

// Leaves the other columns empty, which the destination stores as NULL for a date and 0 for a
// number.
Row row_of(int entry) {
  Row row;
  row[0] = "1991";
  row[1] = std::to_string(entry);
  return row;
}

class NewSqliteDatabaseTest : public ::testing::Test {
 protected:
  void add_a_year(SqliteDestination& destination) {
    destination.begin_year(1991);
    destination.add(row_of(1), records::CaseRecord());
    destination.end_year();
  }

  testing::TemporaryDirectory directory;
  const fs::path database = directory.path() / "cases.db";
};

TEST_F(NewSqliteDatabaseTest, TakesItsNameOnlyWhenFinished) {
  {
    SqliteDestination destination(host::host_disk(), database);
    add_a_year(destination);
    // The year is already committed here, but into the temporary file.
    EXPECT_FALSE(fs::exists(database));
    destination.finish();
  }
  EXPECT_EQ(names_in(directory.path()), std::vector<std::string>{"cases.db"});
  // Masked with all permission bits, so any access for group or others fails the test.
  EXPECT_EQ(fs::status(database).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(NewSqliteDatabaseTest, LeavesNothingBehindWhenUnfinished) {
  {
    SqliteDestination destination(host::host_disk(), database);
    add_a_year(destination);
  }
  EXPECT_TRUE(names_in(directory.path()).empty());
}

TEST_F(NewSqliteDatabaseTest, RefusesADatabaseThatAppearedMeanwhile) {
  SqliteDestination destination(host::host_disk(), database);
  add_a_year(destination);
  // The destination chose to build a new database before this file existed, so only finish can
  // notice it.
  directory.write("cases.db", "another program's");

  EXPECT_THROW(
      {
        try {
          destination.finish();
        } catch (const ExportError& error) {
          EXPECT_EQ(std::string(error.what()), database.string() + ": File exists");
          // Rethrown so that EXPECT_THROW still sees the exception's type.
          throw;
        }
      },
      ExportError);
  EXPECT_EQ(directory.read("cases.db"), "another program's");
}

}  // namespace
}  // namespace blotbook::exporter
