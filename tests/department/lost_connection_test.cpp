// A connection to the department database lost in the middle of a run.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "department/department_year_store.h"
#include "testing/database_queries.h"
#include "testing/scenario.h"
#include "testing/test_department.h"
#include "tests/department/test_server.h"

namespace blotbook::testing {
namespace {

using records::CaseRecord;
using records::Field;

// A machine that does something once, the first time the program waits on a screen that
// shows the text.
class ActingMachine : public RecordingMachine {
 public:
  using RecordingMachine::RecordingMachine;
  // The action runs before the base class waits, so the connection is already gone when the
  // program goes on from this screen.
  void idle(std::optional<std::chrono::milliseconds> timeout) override {
    // The exchange empties action before the call, so a later wait on the same text does nothing.
    // The tests also read an empty action as proof that the text appeared.
    if (action && screen_dump().find(text) != std::string::npos) std::exchange(action, {})();
    RecordingMachine::idle(timeout);
  }

  std::string text;
  std::function<void()> action;
};

// The first Enter leaves the case number blank, the name follows, and the remaining keys carry the
// form to its end.
std::string case_with_name(std::string_view name) {
  return "\r" + std::string(name) + "\r\rm\r1\r" + std::string(9, '\r');
}

// The screen text at which both tests cut the connection, after the first case has been entered.
const std::string acknowledged = "Press <ENTER> to add another entry";

// The names of the officer's cases of 1991 as the database keeps them.
std::vector<std::string> names_kept(const std::string& uri) {
  const auto store = department::department_year_opener(uri)("1991");
  std::vector<CaseRecord> cases;
  store->read_range(1, store->record_count(), cases);
  std::vector<std::string> names;
  for (const CaseRecord& record : cases) {
    const std::string name = record.field(Field::name);
    names.push_back(name.substr(0, name.find_last_not_of(' ') + 1));
  }
  return names;
}

TEST(LostConnection, AServerGoneInTheMiddleEndsInTheFatalStopWithEveryAcknowledgedCaseKept) {
  if (test_login_password().empty())
    GTEST_SKIP() << "PGPASSFILE is unset: its logins need the run's password file";
  const TestServer server;
  if (server.uri().empty()) GTEST_SKIP() << "no PostgreSQL server installed";
  const TestDepartment department(server.uri());
  Scenario<ActingMachine> scenario;
  scenario.keep_years_in(department.officer_uri(),
                         department::department_year_opener(department.officer_uri()));
  scenario.machine.text = acknowledged;
  scenario.machine.action = [&] { server.stop_immediately(); };
  type_paced(scenario.machine,
             "CA1991\ry" + case_with_name("jane roe") + "\r" + case_with_name("john doe"));
  // Whatever the process writes there would land on the real terminal's screen.
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(scenario.run(), Ending::fatal_error) << scenario.machine.screen_dump();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(scenario.machine.action);
  // The case typed last stays on the screen the fatal stop leaves.
  EXPECT_NE(scenario.machine.screen_dump().find("JOHN DOE"), std::string::npos)
      << scenario.machine.screen_dump();
  server.start_again();
  EXPECT_EQ(names_kept(department.officer_uri()), std::vector<std::string>{"JANE ROE"});
}

// The link lost while the officer types, and back before his last Enter: the case is
// written once, on a connection opened again, the year claimed again.
TEST(LostConnection, ALinkBackBeforeTheLastEnterGetsTheCaseWrittenOnce) {
  if (test_login_password().empty())
    GTEST_SKIP() << "PGPASSFILE is unset: its logins need the run's password file";
  const TestServer server;
  if (server.uri().empty()) GTEST_SKIP() << "no PostgreSQL server installed";
  const TestDepartment department(server.uri());
  Scenario<ActingMachine> scenario;
  scenario.keep_years_in(department.officer_uri(),
                         department::department_year_opener(department.officer_uri()));
  scenario.machine.text = "ADJUDICATION:";
  scenario.machine.action = [&] {
    server.stop_immediately();
    server.start_again();
  };
  type_paced(scenario.machine, "CA1991\ry" + case_with_name("jane roe") + "M");
  EXPECT_EQ(scenario.run(), Ending::script_exhausted) << scenario.machine.screen_dump();
  EXPECT_FALSE(scenario.machine.action);
  EXPECT_EQ(names_kept(department.officer_uri()), std::vector<std::string>{"JANE ROE"});
  EXPECT_EQ(query_outcome(department.owner_uri(), "SELECT count(*) FROM blotbook.case_history"),
            "0\n");
}

TEST(LostConnection, AConnectionLostBetweenOperationsIsOpenedAgainAtTheNext) {
  const std::string server = TestDepartment::shared_server();
  if (server.empty()) GTEST_SKIP() << "BLOTBOOK_TEST_POSTGRESQL is unset";
  const TestDepartment department(server);
  Scenario<ActingMachine> scenario;
  scenario.keep_years_in(department.officer_uri(),
                         department::department_year_opener(department.officer_uri()));
  scenario.machine.text = acknowledged;
  scenario.machine.action = [&] {
    // The role belongs to this test alone, so no other test's connection is ended; the count of 1
    // shows that the program had exactly one open.
    EXPECT_EQ(query_outcome(server,
                            "SELECT count(pg_terminate_backend(pid)) FROM "
                            "pg_stat_activity WHERE usename = '" +
                                department.officer() + "'"),
              "1\n");
  };
  // "M" leaves the operation after the loss, and "CA" starts adding again without asking for the
  // year. The second case is therefore kept only if the program connects anew.
  type_paced(scenario.machine,
             "CA1991\ry" + case_with_name("jane roe") + "MCA" + case_with_name("john doe") + "M");
  EXPECT_EQ(scenario.run(), Ending::script_exhausted) << scenario.machine.screen_dump();
  EXPECT_FALSE(scenario.machine.action);
  EXPECT_EQ(names_kept(department.officer_uri()),
            (std::vector<std::string>{"JANE ROE", "JOHN DOE"}));
}

}  // namespace
}  // namespace blotbook::testing
