// The PostgreSQL export against a real server, checked through psql. tools/test starts the
// server and names it in BLOTBOOK_TEST_POSTGRESQL; without it the test is skipped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "recordbook/sample_cases.h"
#include "testing/export_checks.h"
#include "testing/files_on_host.h"
#include "testing/host_command.h"
#include "testing/temporary_directory.h"

namespace blotbook::testing {
namespace {

class ExportPostgresqlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* server = std::getenv("BLOTBOOK_TEST_POSTGRESQL");
    if (server == nullptr || *server == '\0') GTEST_SKIP() << "BLOTBOOK_TEST_POSTGRESQL is unset";
    server_ = server;
    if (psql(server_, "SELECT 1") != "1\n") GTEST_SKIP() << "no PostgreSQL server at " << server_;
    // A database of this test's own, so that runs side by side do not meet.
    database_ = "blotexport_test_" + std::to_string(::getpid());
    ASSERT_EQ(psql(server_, "CREATE DATABASE " + database_), "");
    uri_ = server_ + (server_.find('?') == std::string::npos ? "?" : "&") + "dbname=" + database_;
  }

  void TearDown() override {
    if (!database_.empty()) psql(server_, "DROP DATABASE IF EXISTS " + database_);
  }

  // The rows of a statement, one "a|b" line each.
  static std::string psql(const std::string& uri, const std::string& statement) {
    const HostCommandResult result =
        run_host_command({"psql", uri, "--no-psqlrc", "--quiet", "--no-align", "--tuples-only",
                          "--field-separator=|", "--set=ON_ERROR_STOP=1", "--command", statement});
    return result.exit_status == 0 ? result.output : "psql failed: " + result.output;
  }

  std::string server_;
  std::string database_;
  std::string uri_;
};

TEST_F(ExportPostgresqlTest, RepeatedExportsReplaceEachYearsRows) {
  expect_repeatable_database_export(
      {"--format", "postgresql", "--output", uri_},
      [&](const std::string& statement) { return psql(uri_, statement); });
  EXPECT_EQ(psql(uri_, "SELECT indexname FROM pg_indexes WHERE tablename = 'cases' ORDER BY 1"),
            "cases_arrest_date\ncases_case_number\ncases_name\ncases_pkey\n");
  EXPECT_EQ(psql(uri_,
                 "SELECT data_type FROM information_schema.columns WHERE table_name = "
                 "'cases' AND column_name IN ('entry', 'arrest_date_iso') ORDER BY 1"),
            "date\ninteger\n");
}

TEST_F(ExportPostgresqlTest, AStatementTheServerRefusesEndsInItsOwnWordsWithTheYearAsItWas) {
  TemporaryDirectory directory;
  machine::HostFiles files = testing::files_on_host();
  files.current_directory = directory.path();
  recordbook::write_sample_cases(files, "ARREST91.DAT", 36);
  const std::string year_file = (directory.path() / "ARREST91.DAT").string();
  ASSERT_EQ(run_export({"--format", "postgresql", "--output", uri_, year_file}), 0);
  const std::string before = psql(uri_, "SELECT count(*), max(entry) FROM cases");
  psql(uri_,
       "CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS "
       "$$ BEGIN RAISE EXCEPTION 'entry % refused', NEW.entry; END $$");
  psql(uri_,
       "CREATE TRIGGER refuse BEFORE INSERT ON cases FOR EACH ROW WHEN (NEW.entry = 30) "
       "EXECUTE FUNCTION refuse()");

  std::ostringstream errors;
  EXPECT_EQ(
      run_export({"--format", "postgresql", "--output", uri_, "--deleted", year_file}, errors), 1);
  EXPECT_TRUE(errors.str().starts_with("blotexport: PostgreSQL: ERROR:  entry 30 refused"))
      << errors.str();
  EXPECT_EQ(psql(uri_, "SELECT count(*), max(entry) FROM cases"), before);
}

}  // namespace
}  // namespace blotbook::testing
