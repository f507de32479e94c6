// blotexport into the department's store against a real server, as officers who are not
// superusers (a superuser passes through row-level security), and read back as blotbook
// reads it. tools/test starts the server and names it in BLOTBOOK_TEST_POSTGRESQL; without
// it the tests are skipped.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "department/department_year_store.h"
#include "testing/case_builder.h"
#include "testing/database_queries.h"
#include "testing/export_checks.h"
#include "testing/host_command.h"
#include "testing/tcp_relay.h"
#include "testing/temporary_directory.h"
#include "testing/test_department.h"

namespace blotbook::testing {
namespace {

using namespace std::chrono_literals;

using records::CaseRecord;
using records::Field;

class ExportToDepartmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = TestDepartment::shared_server();
    if (server_.empty()) GTEST_SKIP() << "BLOTBOOK_TEST_POSTGRESQL is unset";
    if (query_outcome(server_, "SELECT 1") != "1\n")
      GTEST_SKIP() << "no PostgreSQL server at " << server_;
    department_.emplace(server_, std::vector<DepartmentLogin>{{"officer"}, {"other_officer"}});
    ASSERT_FALSE(HasFailure());
    owner_uri_ = department_->owner_uri();
    officer_ = department_->role(0);
    other_officer_ = department_->role(1);
  }

  std::string uri_of(const std::string& role) const { return department_->uri_of(role); }

  // Loads the cases as the year file ARREST92.DAT as the role, through the port given or
  // straight to the server; blotexport's exit status.
  int load(const std::string& role, const std::vector<CaseRecord>& cases,
           std::ostream& errors = std::cerr, std::optional<int> port = {}) {
    return run_export(arguments(role, cases, port), errors);
  }

  std::vector<std::string> arguments(const std::string& role, const std::vector<CaseRecord>& cases,
                                     std::optional<int> port = {}) {
    directory_.write("ARREST92.DAT", year_file_bytes(cases));
    return {"--format", "postgresql", "--output",
            port ? department_->uri_of(role, *port) : uri_of(role),
            (directory_.path() / "ARREST92.DAT").string()};
  }

  std::string superuser(const std::string& statement) const {
    return query_outcome(department_->superuser_uri(), statement);
  }

  // The officer's year 1992 as blotbook reads it from the store.
  std::vector<CaseRecord> read_back(const std::string& role) const {
    return read_back(department::department_year_opener(uri_of(role)));
  }
  static std::vector<CaseRecord> read_back(const records::YearStoreOpener& opener) {
    const auto store = opener("1992");
    std::vector<CaseRecord> cases;
    store->read_range(1, store->record_count(), cases);
    return cases;
  }

  TemporaryDirectory directory_;
  std::string server_;
  std::optional<TestDepartment> department_;
  std::string owner_uri_;
  std::string officer_;
  std::string other_officer_;
};

TEST_F(ExportToDepartmentTest, AYearReadsBackByteForByteAndLoadedAgainKeepsWhatChanged) {
  std::vector<CaseRecord> cases = awkward_cases();
  ASSERT_EQ(load(officer_, cases), 0);
  // A run of blotbook that keeps the year between its operations reads what a load changed.
  const records::YearStoreOpener kept = department::department_year_opener(uri_of(officer_));
  EXPECT_EQ(read_back(kept), cases);
  EXPECT_EQ(
      query_outcome(owner_uri_,
                    "SELECT officer, entry, status FROM blotbook.cases WHERE entry IN (3, 5)"),
      officer_ + "|3|deleted\n" + officer_ + "|5|X\n");

  const std::string first_name =
      query_outcome(owner_uri_, "SELECT name FROM blotbook.cases WHERE entry = 4");
  cases[3].set_field(Field::name, "EDITED, ONCE");
  ASSERT_EQ(load(officer_, cases), 0);
  EXPECT_EQ(read_back(kept), cases);
  // Only the edited row was updated, so only it is in the history.
  EXPECT_EQ(query_outcome(owner_uri_, "SELECT entry, name, changed_by FROM blotbook.case_history"),
            "4|" + first_name.substr(0, first_name.size() - 1) + "|" + officer_ + "\n");
}

TEST_F(ExportToDepartmentTest, OfficersKeepTheirOwnYearsAndEntriesPastTheFileStay) {
  const std::vector<CaseRecord> cases = awkward_cases();
  ASSERT_EQ(load(officer_, cases), 0);
  const std::vector<CaseRecord> other_cases = {filled_case(1, "OTHER, ONE"),
                                               filled_case(2, "OTHER, TWO")};
  ASSERT_EQ(load(other_officer_, other_cases), 0);
  EXPECT_EQ(read_back(other_officer_), other_cases);
  EXPECT_EQ(read_back(officer_), cases);

  std::ostringstream errors;
  ASSERT_EQ(load(officer_, {cases[0], cases[1]}, errors), 0);
  EXPECT_EQ(errors.str(),
            "blotexport: warning: the table cases keeps 3 entries of 1992 past the file's last "
            "(entry 2), entries 3 to 5; they stay as they were\n");
  EXPECT_EQ(read_back(officer_), cases);
  EXPECT_EQ(query_outcome(owner_uri_, "SELECT count(*) FROM blotbook.case_history"), "0\n");

  // A year open in blotbook is not loaded under it.
  const auto open = department::department_year_opener(uri_of(officer_))("1992");
  std::ostringstream refused;
  EXPECT_EQ(load(officer_, cases, refused), 1);
  EXPECT_EQ(refused.str(),
            "blotexport: PostgreSQL: the year 1992 is open in another program of this officer "
            "(blotbook or blotexport): export it once that program has closed it\n");
}

// What a colleague holds or makes, and the administrator applying department.sql again
// during a colleague's open transaction, hold no export up for more than a few seconds.
TEST_F(ExportToDepartmentTest, NothingAColleagueDoesHoldsTheExportUp) {
  DatabaseSession colleague(uri_of(other_officer_));
  EXPECT_EQ(colleague.outcome("SELECT pg_advisory_lock(oid::bigint * 65536 + 1992), "
                              "blotbook.claim_year(1992, NULL) FROM pg_roles WHERE rolname = '" +
                              officer_ + "'"),
            "|t\n");
  EXPECT_EQ(
      query_outcome(owner_uri_, "DO $$ BEGIN EXECUTE format('GRANT CREATE ON DATABASE %I TO " +
                                    other_officer_ + "', current_database()); END $$"),
      "");
  EXPECT_EQ(
      colleague.outcome("CREATE SCHEMA " + officer_ + "; GRANT ALL ON SCHEMA " + officer_ +
                        " TO PUBLIC; CREATE TABLE " + officer_ +
                        ".cases (officer text); GRANT ALL ON " + officer_ + ".cases TO PUBLIC"),
      "");
  EXPECT_EQ(colleague.outcome("BEGIN; SELECT count(*) FROM blotbook.cases, blotbook.case_history"),
            "0\n");
  EXPECT_EQ(query_outcome(owner_uri_, department_schema()), "");
  std::vector<CaseRecord> cases = awkward_cases();
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(load(officer_, cases), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(read_back(officer_), cases);
  EXPECT_EQ(query_outcome(owner_uri_, "SELECT count(*) FROM " + officer_ + ".cases"), "0\n");
}

std::vector<CaseRecord> numbered_cases(int count) {
  std::vector<CaseRecord> cases;
  for (int entry = 1; entry <= count; ++entry) {
    cases.push_back(filled_case(entry, "CASE, " + std::to_string(entry)));
  }
  return cases;
}

// A year goes over in a handful of round trips however many cases it holds.
TEST_F(ExportToDepartmentTest, AYearGoesInFewRoundTrips) {
  TcpRelay relay("127.0.0.1", department_->tcp_port());
  const auto round_trip = 200ms;
  relay.set_delay(round_trip / 2);
  const std::vector<CaseRecord> cases = numbered_cases(500);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(load(officer_, cases, std::cerr, relay.port()), 0);
  // The connection's own trips and the year's: far fewer than one per case.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 50 * round_trip);
  EXPECT_EQ(read_back(officer_), cases);
}

// SIGTERM while the year's copy is under way ends blotexport by the signal, its copy
// cancelled, nothing written and the year free for the next export.
TEST_F(ExportToDepartmentTest, ASignalDuringTheCopyEndsItWithNothingWritten) {
  TcpRelay relay("127.0.0.1", department_->tcp_port());
  relay.set_bandwidth(50 * 1024);
  const std::vector<CaseRecord> cases = numbered_cases(2000);
  const std::vector<std::string> argument_texts = arguments(officer_, cases, relay.port());
  std::vector<char*> argv{const_cast<char*>(BLOTBOOK_BLOTEXPORT)};
  for (const std::string& argument : argument_texts)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  ASSERT_EQ(::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ), 0);

  const std::string copying =
      "SELECT count(*) FROM pg_stat_activity WHERE application_name = 'blotexport' AND state = "
      "'active' AND query LIKE '%COPY pg_temp.blotbook_year%' AND datname = current_database()";
  const auto give_up = std::chrono::steady_clock::now() + 10s;
  while (superuser(copying) != "1\n" && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(20ms);
  }
  ASSERT_EQ(superuser(copying), "1\n");
  ::kill(child, SIGTERM);
  const auto signalled = std::chrono::steady_clock::now();
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0 &&
         std::chrono::steady_clock::now() < signalled + 5s) {
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - signalled, 1s);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_EQ(superuser("SELECT count(*) FROM blotbook.cases"), "0\n");
  // Its server side ends once the relay has passed the rest on and the close after it.
  const std::string exporting =
      "SELECT count(*) FROM pg_stat_activity WHERE application_name = 'blotexport' AND datname = "
      "current_database()";
  while (superuser(exporting) != "0\n" && std::chrono::steady_clock::now() < signalled + 20s) {
    std::this_thread::sleep_for(20ms);
  }
  ASSERT_EQ(load(officer_, cases), 0);
  EXPECT_EQ(read_back(officer_), cases);
}

}  // namespace
}  // namespace blotbook::testing
