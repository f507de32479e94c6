// The PostgreSQL export against a real server, checked through psql. tools/test starts the
// server and names it in BLOTBOOK_TEST_POSTGRESQL; without it the test is skipped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "demo_data/sample_cases.h"
#include "testing/case_builder.h"
#include "testing/export_checks.h"
#include "testing/files_on_host.h"
#include "testing/host_command.h"
#include "testing/temporary_directory.h"

namespace blotbook::testing {
namespace {

// GoogleTest builds a new fixture for each test, so each starts in an empty database and can
// create, alter or fill the table cases without regard to the others.
class ExportPostgresqlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* server = std::getenv("BLOTBOOK_TEST_POSTGRESQL");
    if (server == nullptr || *server == '\0') GTEST_SKIP() << "BLOTBOOK_TEST_POSTGRESQL is unset";
    server_ = server;
    // A failed psql returns text that starts with "psql failed: ", so comparing with the exact
    // answer covers a missing client as well as an unreachable server.
    if (psql(server_, "SELECT 1") != "1\n") GTEST_SKIP() << "no PostgreSQL server at " << server_;
    // A database of this test's own, so that runs side by side do not meet.
    database_ = "blotexport_test_" + std::to_string(::getpid());
    ASSERT_EQ(psql(server_, "CREATE DATABASE " + database_), "");
    // The database is chosen by a query parameter of the connection URI: a server that ends in
    // ?host=/tmp gains &dbname=..., and one without parameters gains ?dbname=...
    uri_ = server_ + (server_.find('?') == std::string::npos ? "?" : "&") + "dbname=" + database_;
  }

  void TearDown() override {
    // The name is still empty when SetUp skipped the test, and then there is nothing to drop. IF
    // EXISTS covers a CREATE DATABASE that failed after the name was set.
    if (!database_.empty()) psql(server_, "DROP DATABASE IF EXISTS " + database_);
  }

  // The rows of a statement, one "a|b" line each.
  static std::string psql(const std::string& uri, const std::string& statement) {
    // --no-psqlrc keeps the user's own settings out of the output. --quiet drops command tags such
    // as CREATE TABLE, so a statement without rows gives "" when it succeeds, which the tests
    // compare with.
    const HostCommandResult result =
        run_host_command({"psql", uri, "--no-psqlrc", "--quiet", "--no-align", "--tuples-only",
                          "--field-separator=|", "--set=ON_ERROR_STOP=1", "--command", statement});
    return result.exit_status == 0 ? result.output : "psql failed: " + result.output;
  }

  std::string server_;
  // Set only once the server has answered; TearDown reads it to tell whether there may be a
  // database to drop.
  std::string database_;
  std::string uri_;
};

// A database without department.sql gets the department's table, the connecting role as
// the officer; a year loaded again is written in place, every record, nothing deleted.
TEST_F(ExportPostgresqlTest, ADatabaseWithoutTheDepartmentsTableGetsItAndKeepsEveryRecord) {
  TemporaryDirectory directory;
  machine::HostFiles files = testing::files_on_host(directory.path());
  demo_data::write_sample_cases(files, "ARREST91.DAT", 36);
  directory.write("ARREST92.DAT", year_file_bytes(awkward_cases()));
  const std::vector<std::string> arguments = {"--format",
                                              "postgresql",
                                              "--output",
                                              uri_,
                                              (directory.path() / "ARREST91.DAT").string(),
                                              (directory.path() / "ARREST92.DAT").string()};
  // The second run meets the rows of the first. The counts of 36 and 5 below hold only if it
  // neither doubles nor drops an entry.
  for (int run = 1; run <= 2; ++run) ASSERT_EQ(run_export(arguments), 0) << "run " << run;

  // psql ends the name with a newline, which substr cuts off before the name is built into the
  // expected rows.
  const std::string officer = psql(uri_, "SELECT current_user");
  EXPECT_EQ(psql(uri_, "SELECT officer, year, count(*) FROM cases GROUP BY 1, 2 ORDER BY 2"),
            officer.substr(0, officer.size() - 1) + "|1991|36\n" +
                officer.substr(0, officer.size() - 1) + "|1992|5\n");
  EXPECT_EQ(psql(uri_,
                 "SELECT name, city FROM cases WHERE year = 1992 AND entry IN (1, 4) ORDER BY "
                 "entry"),
            "O\"BRIEN, PAT \"THE KID\"|SAN JOSÉ\n  ╔═╗ NIÑO üß|SPRINGFIELD\n");
  // coalesce turns a NULL date into 'none', which psql would otherwise print like an empty text.
  // The brackets do the same for remarks_2: joining a NULL gives NULL and prints nothing, so []
  // shows that the column holds an empty string.
  EXPECT_EQ(psql(uri_,
                 "SELECT entry, status, coalesce(CAST(date_of_birth_iso AS text), 'none'), "
                 "coalesce(CAST(arrest_date_iso AS text), 'none'), '[' || remarks_2 || ']' "
                 "FROM cases WHERE year = 1992 AND entry >= 2 ORDER BY entry"),
            "2|active|none|none|[]\n3|deleted|1961-01-02|1991-03-15|[]\n"
            "4|active|none|1991-03-15|[]\n5|X|1961-01-02|1991-03-15|[]\n");
  // indkey lists the key's column numbers in key order. WITH ORDINALITY keeps each one's position,
  // so string_agg can give the names in that order and not in the table's.
  EXPECT_EQ(psql(uri_,
                 "SELECT string_agg(a.attname, ', ' ORDER BY k.n) FROM pg_index i, "
                 "unnest(i.indkey) WITH ORDINALITY AS k(attnum, n), pg_attribute a "
                 "WHERE i.indrelid = 'cases'::regclass AND i.indisprimary "
                 "AND a.attrelid = i.indrelid AND a.attnum = k.attnum"),
            "officer, year, entry\n");
  // cases_pkey is the name PostgreSQL itself gives the primary key's index when the table's
  // definition names none.
  EXPECT_EQ(psql(uri_, "SELECT indexname FROM pg_indexes WHERE tablename = 'cases' ORDER BY 1"),
            "cases_arrest_date\ncases_case_number\ncases_name\ncases_pkey\n");
  EXPECT_EQ(psql(uri_,
                 "SELECT column_name, data_type FROM information_schema.columns WHERE table_name "
                 "= 'cases' AND column_name IN ('entry', 'arrest_date_iso', 'record_number') "
                 "ORDER BY 1"),
            "arrest_date_iso|date\nentry|integer\nrecord_number|bigint\n");

  // A shorter 1992 is written over the first entry; the later ones stay, and are named.
  directory.write("ARREST92.DAT", year_file_bytes({filled_case(1)}));
  std::ostringstream warnings;
  ASSERT_EQ(run_export({"--format", "postgresql", "--output", uri_,
                        (directory.path() / "ARREST92.DAT").string()},
                       warnings),
            0);
  // The table held entries 1 to 5 of 1992 and the file now has one, so 5 - 1 = 4 entries are past
  // its end.
  EXPECT_NE(warnings.str().find("keeps 4 entries of 1992 past the file's last (entry 1)"),
            std::string::npos)
      << warnings.str();
  // Entry 1 has the new name, while entry 2 still has the blank name of the awkward year.
  EXPECT_EQ(psql(uri_, "SELECT entry, name FROM cases WHERE year = 1992 ORDER BY entry LIMIT 2"),
            "1|DEFENDANT 1\n2|\n");
  EXPECT_EQ(psql(uri_, "SELECT count(*) FROM cases WHERE year = 1992"), "5\n");
}

TEST_F(ExportPostgresqlTest, AnEarlierExportsTableWithoutTheOfficerIsNamedAndLeftAlone) {
  TemporaryDirectory directory;
  directory.write("ARREST92.DAT", year_file_bytes(awkward_cases()));
  // The table has the right name but lacks the officer column, which is what the export has to
  // notice before it writes.
  ASSERT_EQ(psql(uri_, "CREATE TABLE cases (year integer, entry integer)"), "");
  std::ostringstream errors;
  EXPECT_EQ(run_export({"--format", "postgresql", "--output", uri_,
                        (directory.path() / "ARREST92.DAT").string()},
                       errors),
            1);
  EXPECT_EQ(errors.str(),
            "blotexport: PostgreSQL: the table cases has no column officer (an earlier "
            "blotexport's): rename it (ALTER TABLE cases RENAME TO cases_old), then export "
            "again\n");
  // The table still answers under its old name and is empty: it was neither renamed nor filled.
  EXPECT_EQ(psql(uri_, "SELECT count(*) FROM cases"), "0\n");
}

TEST_F(ExportPostgresqlTest, AStatementTheServerRefusesEndsInItsOwnWordsWithTheYearAsItWas) {
  TemporaryDirectory directory;
  machine::HostFiles files = testing::files_on_host(directory.path());
  demo_data::write_sample_cases(files, "ARREST91.DAT", 36);
  const std::string year_file = (directory.path() / "ARREST91.DAT").string();
  ASSERT_EQ(run_export({"--format", "postgresql", "--output", uri_, year_file}), 0);
  // Taken after a complete export, as the state that the refused one must leave behind.
  const std::string before = psql(uri_, "SELECT count(*), max(entry) FROM cases");
  psql(uri_,
       "CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS "
       "$$ BEGIN RAISE EXCEPTION 'entry % refused', NEW.entry; END $$");
  // The trigger is made after the first export, so only the second one meets it. It fires for
  // entry 30 alone, a case within the year, not at its start.
  psql(uri_,
       "CREATE TRIGGER refuse BEFORE INSERT ON cases FOR EACH ROW WHEN (NEW.entry = 30) "
       "EXECUTE FUNCTION refuse()");

  std::ostringstream errors;
  EXPECT_EQ(
      run_export({"--format", "postgresql", "--output", uri_, "--deleted", year_file}, errors), 1);
  // Only the start is compared, because PostgreSQL can follow the message with further lines, such
  // as the context of the function that raised it.
  EXPECT_TRUE(errors.str().starts_with("blotexport: PostgreSQL: ERROR:  entry 30 refused"))
      << errors.str();
  EXPECT_EQ(psql(uri_, "SELECT count(*), max(entry) FROM cases"), before);
}

// A trigger's warnings come once per row, as text: no control of the terminal, no turn of
// the text's direction, reaches standard error.
TEST_F(ExportPostgresqlTest, TheServersNoticesAreShownAsText) {
  TemporaryDirectory directory;
  directory.write("ARREST92.DAT", year_file_bytes({filled_case(1), filled_case(2)}));
  const std::vector<std::string> arguments = {"--format", "postgresql", "--output", uri_,
                                              (directory.path() / "ARREST92.DAT").string()};
  ASSERT_EQ(run_export(arguments), 0);
  // The server decodes the escapes into ESC, BEL, the control character U+009B and the
  // right-to-left override U+202E. RETURN NEW lets the row through; a BEFORE trigger that returned
  // NULL would drop it.
  ASSERT_EQ(psql(uri_,
                 "CREATE FUNCTION warn() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE "
                 "WARNING E'entry % \\x1b]0;OWNED\\x07 \\u009b2J \\u202eTXT', NEW.entry; "
                 "RETURN NEW; END $$; CREATE TRIGGER warn BEFORE INSERT ON cases FOR EACH ROW "
                 "EXECUTE FUNCTION warn()"),
            "");
  std::ostringstream errors;
  ASSERT_EQ(run_export(arguments, errors), 0);
  // Each control comes out as visible text: ESC as \e, BEL as \x07, and the two characters beyond
  // ASCII as their UTF-8 bytes, U+009B as c2 9b and U+202E as e2 80 ae.
  EXPECT_EQ(errors.str(),
            "blotexport: PostgreSQL: WARNING:  entry 1 \\e]0;OWNED\\x07 \\xc2\\x9b2J "
            "\\xe2\\x80\\xaeTXT\n"
            "blotexport: PostgreSQL: WARNING:  entry 2 \\e]0;OWNED\\x07 \\xc2\\x9b2J "
            "\\xe2\\x80\\xaeTXT\n");
}

}  // namespace
}  // namespace blotbook::testing
