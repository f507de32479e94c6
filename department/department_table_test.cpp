// What the programs expect of the department's schema, against department.sql on a real
// server: the table's columns and types, the functions they call, and write_year's checks.
#include "department/department_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "testing/database_queries.h"
#include "testing/test_department.h"

namespace blotbook::department {
namespace {

// Gives each test a department with two logins, role(0) an officer and role(1) a supervisor, and
// skips the tests when no server is configured.
class DepartmentTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string server = testing::TestDepartment::shared_server();
    // A skip in SetUp keeps the test body from running, so department_ is not dereferenced while
    // empty.
    if (server.empty()) GTEST_SKIP() << "BLOTBOOK_TEST_POSTGRESQL is unset";
    ASSERT_EQ(testing::query_outcome(server, "SELECT 1"), "1\n");
    department_.emplace(server,
                        std::vector<testing::DepartmentLogin>{
                            {"officer"}, {"supervisor", testing::DepartmentGroup::supervisor}});
    // Turns any failure recorded so far into a fatal one, so that no test body runs against a
    // department that was not fully made.
    ASSERT_FALSE(HasFailure());
  }

  std::string owner(const std::string& statement) const {
    return testing::query_outcome(department_->owner_uri(), statement);
  }

  std::optional<testing::TestDepartment> department_;
};

TEST_F(DepartmentTableTest, TheProgramsColumnsAndFunctionsAreDepartmentSqls) {
  std::vector<std::string> expected;
  expected.reserve(key_columns.size() + case_columns.size());
  for (const Column& column : key_columns)
    expected.push_back(std::string(column.name) + " " + column.type);
  for (const Column& column : case_columns)
    expected.push_back(std::string(column.name) + " " + column.type);
  // Sorted by bytes here and by COLLATE "C" in the query, so the comparison ignores the table's
  // column order but fails on a missing, extra or retyped column.
  std::sort(expected.begin(), expected.end());
  std::string columns;
  for (const std::string& column : expected) columns += column + "\n";
  EXPECT_EQ(owner("SELECT c FROM (SELECT attname || ' ' || format_type(atttypid, atttypmod) AS c "
                  "FROM pg_attribute WHERE attrelid = '" +
                  std::string(cases_table) +
                  "'::regclass AND attnum > 0 AND NOT attisdropped) AS t ORDER BY c COLLATE \"C\""),
            columns);
  EXPECT_EQ(owner("SELECT max(version) FROM blotbook.schema_version"),
            std::to_string(schema_version) + "\n");
  for (const Function& function : called_functions()) {
    // to_regprocedure gives null for an unknown signature, so a missing function shows up as an
    // empty outcome instead of an SQL error. The closing t in the expected row is the officers'
    // group's right to execute it.
    const std::string signature = "blotbook." + function.name + "(" + function.arguments + ")";
    EXPECT_EQ(
        owner("SELECT pg_get_function_identity_arguments(p.oid), pg_get_function_result(p.oid), "
              "has_function_privilege('blotbook_officer', p.oid, 'EXECUTE') FROM pg_proc p "
              "WHERE p.oid = to_regprocedure('" +
              signature + "')"),
        function.arguments + "|" + function.result + "|t\n");
  }
}

// blotbook.write_year(1991, ...) of one case at each entry, its name `name`.
std::string write_year(const std::vector<int>& entries, const std::string& name = "X") {
  std::string numbers;
  std::string texts;
  std::string nulls;
  for (const int entry : entries) {
    // Taken before `numbers` grows, since all three lists need the same separator: {1, 3} gives
    // "1, 3", "'X', 'X'" and "NULL, NULL".
    const char* comma = numbers.empty() ? "" : ", ";
    numbers += comma + std::to_string(entry);
    texts += comma + std::string("'") + name + "'";
    nulls += comma + std::string("NULL");
  }
  // The casts let an empty list through, as PostgreSQL cannot tell the type of a bare ARRAY[]. The
  // entries serve as record numbers too.
  std::string statement = "SELECT blotbook.write_year(1991, ARRAY[" + numbers +
                          "]::integer[], ARRAY[" + texts + "]::text[], ARRAY[" + numbers +
                          "]::bigint[]";
  // Fourteen texts run from case_number to adjudication; with the entry, status, record number and
  // two dates they make the 19 arrays that follow the year.
  for (int text = 0; text < 14; ++text) statement += ", ARRAY[" + texts + "]::text[]";
  for (int date = 0; date < 2; ++date) statement += ", ARRAY[" + nulls + "]::date[]";
  return statement + ")";
}

// write_year checks what write_case checks, for each case it writes, and writes only what
// changed.
TEST_F(DepartmentTableTest, AYearIsWrittenByWriteCasesRules) {
  const std::string officer = department_->role(0);
  const std::string supervisor = department_->role(1);
  // Put in front of a write in the same query text. The expected outcomes hold only the write's
  // answer, not the claim's.
  const std::string claim = "SELECT blotbook.claim_year(1991, NULL); ";
  // One entry followed by 18 null arrays: the argument count is right, but the lengths differ.
  std::string uneven = "SELECT blotbook.write_year(1991, ARRAY[1]";
  for (int column = 0; column < 18; ++column) uneven += ", NULL";
  uneven += ")";
  // The entries must form an unbroken run starting no later than one past those stored. With 0
  // stored, 2 to 3 starts too late, 1 to 3 spans three numbers for two cases, and 1 to 1 repeats
  // one.
  const struct {
    std::string role;
    std::string statement;
    std::string expected;
  } cases[] = {
      {supervisor, write_year({1}), "refused"},
      {officer, "SET ROLE blotbook_officer; " + write_year({1}), "refused"},
      {officer, write_year({1}),
       "ERROR:  the year 1991 is not claimed by this program (blotbook.claim_year)\n"},
      {officer, claim + write_year({2, 3}),
       "ERROR:  the entries 2 to 3 of 2 cases are no run from at most one past the year 1991's 0 "
       "entries\n"},
      {officer, claim + write_year({1, 3}),
       "ERROR:  the entries 1 to 3 of 2 cases are no run from at most one past the year 1991's 0 "
       "entries\n"},
      {officer, claim + write_year({1, 1}),
       "ERROR:  the entries 1 to 1 of 2 cases are no run from at most one past the year 1991's 0 "
       "entries\n"},
      {officer, claim + uneven, "ERROR:  the year's columns are not all of 1 cases\n"},
      {officer, claim + write_year({}), "0\n"},
      {officer, claim + write_year({1, 2, 3}), "3\n"},
      {officer, claim + write_year({2, 3, 4}), "1\n"},
      {officer, claim + write_year({1, 2, 3, 4}), "0\n"},
      {officer, "SELECT count(*) FROM blotbook.case_history", "0\n"},
      {officer, claim + write_year({3}, "Y"), "1\n"},
      {officer, "SELECT entry, name, changed_by FROM blotbook.case_history",
       "3|X|" + officer + "\n"},
      {officer, "SELECT officer, count(*) FROM blotbook.cases GROUP BY 1", officer + "|4\n"},
  };
  // The order matters, because each row builds on what earlier ones stored. Entries 1 to 3 are new
  // and count 3; 2 to 4 then adds only entry 4 and counts 1; 1 to 4 changes nothing. History is
  // still empty at that point, and gains a row with the old name X only once entry 3 becomes Y.
  for (const auto& each : cases) {
    const std::string outcome =
        testing::query_outcome(department_->uri_of(each.role), each.statement);
    // Cuts off the CONTEXT part the server adds to errors raised inside a function; without one,
    // find returns npos and the whole outcome is compared.
    EXPECT_EQ(outcome.substr(0, outcome.find("CONTEXT:")), each.expected)
        << each.role << ": " << each.statement;
  }
}

}  // namespace
}  // namespace blotbook::department
