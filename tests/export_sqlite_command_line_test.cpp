// The SQLite export queried through the sqlite3 command line.
#include <gtest/gtest.h>

#include "testing/export_checks.h"
#include "testing/host_command.h"
#include "testing/temporary_directory.h"

namespace blotbook::testing {
namespace {

// The shared helper holds the checks; this test supplies the arguments and a callback that runs
// each statement in a new sqlite3 process, which sees only what the export has committed to the
// file.
TEST(ExportSqliteCommandLine, RepeatedExportsReplaceEachYearsRows) {
  if (run_host_command({"sqlite3", "-version"}).exit_status == 127) GTEST_SKIP() << "no sqlite3";
  TemporaryDirectory directory;
  const std::string database = (directory.path() / "cases.db").string();
  expect_repeatable_database_export(
      {"--format", "sqlite", "--output", database}, [&](const std::string& statement) {
        const HostCommandResult sqlite =
            run_host_command({"sqlite3", "-batch", database, statement});
        EXPECT_EQ(sqlite.exit_status, 0) << statement;
        return sqlite.output;
      });
  // SQLite names the indexes it makes for constraints sqlite_autoindex_..., so the name pattern
  // leaves them out.
  EXPECT_EQ(run_host_command({"sqlite3", "-batch", database,
                              "SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE "
                              "'cases_%' ORDER BY name"})
                .output,
            "cases_arrest_date\ncases_case_number\ncases_name\n");
}

}  // namespace
}  // namespace blotbook::testing
