// Every operation gives the same screens on the department store as on the year file, and
// leaves the same record bytes, against the real server (skipped without
// BLOTBOOK_TEST_POSTGRESQL).
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "department/department_year_store.h"
#include "records/yearly_data_file.h"
#include "testing/scenario.h"
#include "testing/test_department.h"

namespace blotbook::testing {
namespace {

using records::CaseRecord;
using Years = std::map<std::string, std::vector<CaseRecord>>;

// The number is taken from the size before the push, so the cases count from 1: {"FIRST",
// "SECOND"} gives cases 1 and 2.
std::vector<CaseRecord> cases_named(const std::vector<std::string>& names) {
  std::vector<CaseRecord> cases;
  for (const std::string& name : names) {
    cases.push_back(filled_case(static_cast<int>(cases.size()) + 1, name));
  }
  return cases;
}

// The answers of a case with a name, every other question left blank.
std::string case_with_name(std::string_view name) {
  return "\r" + std::string(name) + "\r\rm\r1\r" + std::string(9, '\r');
}

// The years listed here are also the ones compared after the run, so a year that starts with no
// cases still needs its entry, as 1991 has in "Add".
struct Operation {
  std::string name;
  Years years;  // the cases each year holds before the run
  std::string keys;
};

// A failure names the operation, not its bytes.
void PrintTo(const Operation& operation, std::ostream* out) {
  *out << operation.name;
}

// Must stay above the table below: both are initialized at run time, in the order they are
// defined, and the table copies from this one.
const std::vector<std::string> twenty(20, "DEFENDANT");

// Each script has to use up its keys without ending the program, since the test expects the run to
// end as script_exhausted.
const Operation operations[] = {
    {"Add", {{"1991", {}}}, "CA1991\ry" + case_with_name("jane roe") + "MLS1\r"},
    {"Edit", {{"1991", cases_named(twenty)}}, "CE1991\ry7\ry02new name\rnMLS\r"},
    {"Delete", {{"1991", cases_named({"FIRST", "SECOND"})}}, "CD1991\ry1\ryMLS1\r"},
    {"Adjudication",
     {{"1991", {filled_case(1, "FIRST"), filled_case(2, "SECOND", 'N'), filled_case(3, "THIRD")}}},
     "CJ1991\ry\rn\r\r\ry\rguilty\rM\rLS3\r"},
    {"ScreenListing", {{"1991", cases_named(twenty)}}, "LS1991\ry5\r\r\r"},
    {"PrintedListing", {{"1991", cases_named(twenty)}}, "LP1991\ryy5\r12\rMLS\r"},
    {"SearchByCaseNumber", {{"1991", cases_named(twenty)}}, "SC1991\ryc-1\r\r\r\rM"},
    {"SearchByDefendant",
     {{"1991", cases_named({"ALPHA", "BRAVO", "ALPHONSE", "CHARLIE", "DELTA"})}},
     "SD1991\ryalph\r\r\rMLS\r"},
    {"SearchByDateOfArrest", {{"1991", cases_named(twenty)}}, "SA1991\ry03.15.91\r\r\r\rM"},
    {"ChangeWorkingYear",
     {{"1990", {filled_case(1, "OLD CASE")}}, {"1991", {}}},
     "CA1991\ry#\rUC1990\ryCD1\ryMCA"},
};

// What a run showed and left.
struct StoreRun {
  Ending ending = Ending::not_run;
  std::vector<std::string> journal;  // every screen drawn, one at least for each key
  std::string printed;
  std::map<std::string, std::string> year_bytes;  // each year's records, end to end
};

// Records are joined with no separator, so n cases give n * record_size bytes, the form in which
// the file's own bytes are compared with them.
std::string bytes_of(const std::vector<CaseRecord>& cases) {
  std::string bytes;
  for (const CaseRecord& record : cases) bytes.append(record.bytes.data(), records::record_size);
  return bytes;
}

// Shared by both stores so that the runs differ only in where the years are kept. The years must
// be in place before the call, and the journal is attached before the run so that it holds the
// first screen too.
StoreRun run_on(Scenario<>& scenario, const Operation& operation) {
  StoreRun run;
  scenario.machine.journal = &run.journal;
  type_paced(scenario.machine, operation.keys);
  run.ending = scenario.run();
  run.printed = scenario.machine.printed;
  return run;
}

StoreRun run_on_year_files(const Operation& operation) {
  Scenario scenario;
  for (const auto& [year, cases] : operation.years) {
    scenario.write_data_file(records::yearly_file_name("", year), cases);
  }
  StoreRun run = run_on(scenario, operation);
  for (const auto& [year, cases] : operation.years) {
    run.year_bytes[year] = scenario.file_bytes(records::yearly_file_name("", year));
  }
  return run;
}

// Fills the years through the store itself, then runs the operation and reads them back through
// newly opened stores, so what is compared is what the database kept.
StoreRun run_on_department(const Operation& operation, const std::string& uri) {
  const records::YearStoreOpener opener = department::department_year_opener(uri);
  for (const auto& [year, cases] : operation.years) {
    // Destroyed at the end of each turn, so the year is given up before the scenario opens it. A
    // year without cases is still opened once.
    const auto store = opener(year);
    for (std::size_t at = 0; at < cases.size(); ++at) {
      // Entries count from 1 and the vector from 0: cases[0] is written as entry 1.
      store->write(static_cast<int>(at) + 1, cases[at]);
    }
  }
  Scenario scenario;
  scenario.keep_years_in(uri, opener);
  StoreRun run = run_on(scenario, operation);
  for (const auto& [year, cases] : operation.years) {
    const auto store = opener(year);
    std::vector<CaseRecord> stored;
    store->read_range(1, store->record_count(), stored);
    run.year_bytes[year] = bytes_of(stored);
  }
  return run;
}

class StoreParity : public ::testing::TestWithParam<Operation> {};

TEST_P(StoreParity, TheDatabaseShowsTheSameScreensAndKeepsTheSameBytesAsTheFile) {
  const std::string server = TestDepartment::shared_server();
  if (server.empty()) GTEST_SKIP() << "BLOTBOOK_TEST_POSTGRESQL is unset";
  // A new database for each operation, so no cases from an earlier one are found in its years.
  const TestDepartment department(server);
  const StoreRun file = run_on_year_files(GetParam());
  const StoreRun database = run_on_department(GetParam(), department.officer_uri());
  // Checked against a fixed ending first; otherwise two runs that failed in the same way would
  // pass as equal.
  EXPECT_EQ(file.ending, Ending::script_exhausted);
  EXPECT_EQ(database.ending, file.ending);
  // Has to stop the test on a mismatch, because the loop indexes both journals by the file's
  // count.
  ASSERT_EQ(database.journal.size(), file.journal.size());
  for (std::size_t frame = 0; frame < file.journal.size(); ++frame) {
    // Stops at the first frame that differs, as the later ones would mostly repeat the same
    // difference.
    ASSERT_EQ(database.journal[frame], file.journal[frame]) << "frame " << frame;
  }
  EXPECT_EQ(database.printed, file.printed);
  EXPECT_EQ(database.year_bytes, file.year_bytes);
}

// The operation's name becomes the end of the test's name, as in ".../Add", so it must be unique
// in the table and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryOperation, StoreParity, ::testing::ValuesIn(operations),
                         [](const auto& operation) { return operation.param.name; });

}  // namespace
}  // namespace blotbook::testing
