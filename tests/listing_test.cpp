/*
 * Drives the search and listing operations through whole scripted sessions and checks the screen,
 * the printed text and the data file afterwards. A test writes its data file, queues its
 * keystrokes and calls run once; the assertions then read what the machine holds when the script
 * runs out or the program stops. Two tests depend on the current entry number that a search or a
 * printed range leaves for the next listing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/errors.h"
#include "testing/scenario.h"

namespace blotbook::testing {
namespace {

using records::CaseRecord;

std::vector<records::CaseRecord> cases_named(const std::vector<std::string>& names) {
  std::vector<records::CaseRecord> cases;
  for (const std::string& name : names) {
    // The size is read before the push, so numbers follow file positions: ALPHA, BRAVO become
    // records 1 and 2.
    cases.push_back(filled_case(static_cast<int>(cases.size()) + 1, name));
  }
  return cases;
}

TEST(Listings, EachMenuEntryReachesItsOwnScreen) {
  struct Entry {
    const char* keys;
    int row, column;
    std::string text;
  };
  const Entry entries[] = {
      {"LP", 8, 32, "List to Printer"},
      {"SC", 4, 29, "SEARCHING BY CASE NUMBER"},
      {"SD", 4, 29, "SEARCHING BY DEFENDANT'S NAME"},
      {"SA", 4, 26, "SEARCHING BY DATE OF ARREST"},
  };
  for (const Entry& entry : entries) {
    SCOPED_TRACE(entry.keys);
    Scenario scenario;
    scenario.write_data_file("ARREST91.DAT", cases_named({"ALPHA"}));
    scenario.machine.type(entry.keys).type("1991\ry");
    EXPECT_EQ(scenario.run(), Ending::script_exhausted);
    // The compared width comes from the expected text, so whatever follows the heading on that row
    // is not checked.
    EXPECT_EQ(scenario.machine.text(entry.row, entry.column, static_cast<int>(entry.text.size())),
              entry.text)
        << scenario.machine.screen_dump();
  }
}

TEST(Listings, ScreenListingGoesOnAfterTheLastCaseASearchFound) {
  Scenario scenario;
  scenario.write_data_file("ARREST91.DAT",
                           cases_named({"ALPHA", "BRAVO", "ALPHONSE", "CHARLIE", "DELTA"}));
  // The search text alph matches records 1 and 3, ALPHA and ALPHONSE, so the listing's empty
  // answer must take entry 3 + 1 = 4.
  scenario.machine.type("SD").type("1991\ry").type("alph\r\r\rM");
  scenario.machine.type("LS").type("\r");
  EXPECT_EQ(scenario.run(), Ending::script_exhausted);
  EXPECT_EQ(scenario.machine.text(4, 34, 16), "Entry Number  4 ") << scenario.machine.screen_dump();
}

TEST(Listings, ScreenListingGoesOnTwoPastTheEndOfAPrintedRange) {
  Scenario scenario;
  // Twenty cases, so that entry 14, two past the printed 5 to 12, exists and can be shown.
  std::vector<std::string> names(20, "DEFENDANT");
  scenario.write_data_file("ARREST91.DAT", cases_named(names));
  scenario.machine.type("LP").type("1991\ry").type("y5\r12\rM");
  scenario.machine.type("LS").type("\r");
  EXPECT_EQ(scenario.run(), Ending::script_exhausted);
  EXPECT_EQ(scenario.machine.text(4, 34, 17), "Entry Number  14 ")
      << scenario.machine.screen_dump();
  ASSERT_EQ(scenario.machine.print_jobs.size(), 1u);
  EXPECT_EQ(scenario.machine.print_jobs[0], scenario.machine.printed);
  // Finding record 12 in the print-out shows that the upper end of the range is included.
  EXPECT_NE(scenario.machine.printed.find("RECORD #  12 "), std::string::npos);
}

TEST(Listings, PrinterThatFailsStopsTheProgramWithTheDataFileIntact) {
  Scenario scenario;
  scenario.write_data_file("ARREST91.DAT", cases_named({"ALPHA", "BRAVO", "CHARLIE"}));
  const std::string before = scenario.file_bytes("ARREST91.DAT");
  scenario.machine.printer_failure = machine::device_fault;
  scenario.machine.type("LP").type("1991\ry").type("y1\r3\rM");
  EXPECT_EQ(scenario.run(), Ending::fatal_error);
  EXPECT_EQ(scenario.exit_status, 1);
  bool message_shown = false;
  // The message may stand on any of the 25 rows, so its position is left open.
  for (int row = 1; row <= 25; ++row) {
    message_shown |= scenario.machine.row_text(row).find("Device fault") != std::string::npos;
  }
  EXPECT_TRUE(message_shown) << scenario.machine.screen_dump();
  EXPECT_EQ(scenario.file_bytes("ARREST91.DAT"), before);
}

}  // namespace
}  // namespace blotbook::testing
