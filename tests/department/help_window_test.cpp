/*
 * Opens a year kept in the department database, presses F1 and checks that the help window names
 * the database and the year where a file would otherwise stand.
 */
#include <gtest/gtest.h>

#include <string>

#include "department/department_year_store.h"
#include "testing/scenario.h"
#include "testing/test_department.h"

namespace blotbook::testing {
namespace {

TEST(HelpWindowOnTheDepartment, F1ShowsTheDatabaseAndTheYearRatherThanAFile) {
  const std::string server = TestDepartment::shared_server();
  if (server.empty()) GTEST_SKIP() << "BLOTBOOK_TEST_POSTGRESQL is unset";
  const TestDepartment department(server);
  // officer_uri returns a temporary; binding it to this reference keeps it alive to the end of the
  // test.
  const std::string& uri = department.officer_uri();
  Scenario scenario;
  scenario.keep_years_in(uri, department::department_year_opener(uri));
  scenario.machine.type("UC1991\ry").key(machine::keys::function(1));
  EXPECT_EQ(scenario.run(), Ending::script_exhausted);
  const std::string database = scenario.machine.text(14, 13, 60);
  EXPECT_EQ(database.substr(0, 15), "Database:      ") << scenario.machine.screen_dump();
  // A long URI keeps its end, where the database and the officer are.
  const std::string end = uri.substr(uri.size() - 30);
  // The label takes 15 of the 60 columns read, so 30 characters fit in the other 45. The URI is
  // never shorter than that, as its database and user parameters alone are longer.
  EXPECT_NE(database.find(end), std::string::npos) << database;
  EXPECT_EQ(scenario.machine.text(15, 13, 30), "Year:          the year 1991  ");
}

}  // namespace
}  // namespace blotbook::testing
